#include "script/ScriptFile.h"

#include "engine/core/Log.h"

namespace SVM {

const char* blockTypeName(BlockType type)
{
    switch (type) {
    case BlockType::Unknown:
        return "Unknown";
    case BlockType::Bracket_Curly_Open:
        return "Bracket_Curly_Open";
    case BlockType::Bracket_Curly_Close:
        return "Bracket_Curly_Close";
    case BlockType::Operand:
        return "Operand";
    case BlockType::Operand_FunctionHeader:
        return "Operand_FunctionHeader";
    case BlockType::Operand_If:
        return "Operand_If";
    case BlockType::Operand_While:
        return "Operand_While";
    case BlockType::Operand_For:
        return "Operand_For";
    case BlockType::Operand_Else:
        return "Operand_Else";
    case BlockType::Operand_ElseIf:
        return "Operand_ElseIf";
    case BlockType::Operand_Generic:
        return "Operand_Generic";
    case BlockType::Operand_StaticVariable:
        return "Operand_StaticVariable";
    case BlockType::Operand_Return:
        return "Operand_Return";
    case BlockType::Label:
        return "Label";
    case BlockType::Operand_Goto:
        return "Operand_Goto";
    case BlockType::EnumHeader:
        return "EnumHeader";
    }
    return "Unknown";
}

std::string ScriptBlock::ToString() const
{
    return std::string("[") + blockTypeName(type) + "; " + std::to_string(level) + "] " + buffer;
}

std::string ScriptFunction::getFileName() const
{
    return ownerFile ? ownerFile->fileName : std::string();
}

void ScriptFunction::addArgument(const std::string& arg_type, const std::string& arg_name)
{
    if (!args)
        args.emplace();
    args->push_back({arg_name, arg_type});
}

ScriptEnumValue& ScriptEnum::addValue(const std::string& s, int i)
{
    vals.push_back({s, i});
    return vals.back();
}

int ScriptEnum::getLastIndex() const
{
    return vals.empty() ? -1 : vals.back().index;
}

const ScriptEnumValue* ScriptEnum::findValue(const std::string& s) const
{
    for (const ScriptEnumValue& value : vals) {
        if (value.label == s)
            return &value;
    }
    return nullptr;
}

void ScriptFile::addBlock(BlockType bt, std::string bText, int lineIndex, int level)
{
    auto block = std::make_unique<ScriptBlock>();
    block->type = bt;
    block->buffer = std::move(bText);
    block->line = lineIndex;
    block->level = level;
    blocks.push_back(std::move(block));
}

ScriptFunction* ScriptFile::findFunction(const std::string& name) const
{
    for (const auto& function : funcs) {
        if (function->name == name)
            return function.get();
    }
    return nullptr;
}

bool ScriptFile::isBlock(int v, BlockType t) const
{
    return v >= 0 && v < static_cast<int>(blocks.size()) && blocks[static_cast<size_t>(v)]->type == t;
}

std::string ScriptFile::resolveConstant(const std::string& s, ValueType& vt) const
{
    size_t labels = 0;
    for (const ScriptEnum& e : enums)
        labels += e.vals.size();
    if (labels != indexedLabels) {
        labelIndex.clear();
        for (const ScriptEnum& e : enums) {
            for (const ScriptEnumValue& value : e.vals)
                labelIndex.emplace(value.label, value.index); // the first enumeration wins
        }
        indexedLabels = labels;
    }
    const auto found = labelIndex.find(s);
    if (found == labelIndex.end()) {
        vt = ValueType::String;
        return s;
    }
    vt = ValueType::Float;
    return std::to_string(found->second);
}

void ScriptFile::printStaticVariablesList() const
{
    engine::Log::info("ScriptFile::printStaticVariablesList: Static variables of " + fileName);
    for (int i = 0; i < staticVars.Count(); ++i) {
        const ASTVariableValue& variable = staticVars.getByIndex(i);
        engine::Log::info("ScriptFile::printStaticVariablesList: Var - " + variable.name + " value " +
                          variable.getStringValue());
    }
}

} // namespace SVM
