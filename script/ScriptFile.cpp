/*
 * Implements the queries and bookkeeping of a compiled script: storing blocks, finding functions
 * and labels, and binding the names inside expressions. Binding is the central step. It walks
 * every expression tree of a function, ties each plain name to a file static or a frame slot and
 * each call to a function of the file, then marks the operators that work on numbers and names
 * alone. It also records the state of the statics, which is how stale bindings are recognised
 * later.
 */
#include "script/ScriptFile.h"

#include "engine/core/Log.h"

#include <unordered_map>

namespace SVM {

const char* blockTypeName(BlockType type)
{
    // There is no default, so a compiler can warn when a new enumerator lacks its case; values
    // outside the enumeration fall through to the last return.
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

// Braces have an empty buffer, so an opening brace at level 1 reads "[Bracket_Curly_Open; 1] "
// with a trailing space.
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
    // The parameters come as type, name but the struct holds name, type, so the two are swapped
    // here.
    args->push_back({arg_name, arg_type});
}

namespace {

// A name the frame or the statics hold as it stands: no path, no scene object.
bool isPlainName(const std::string& name)
{
    // The empty test must come first, as front() needs at least one character. Names such as "$a"
    // and "a.b" are refused and stay unbound.
    return !name.empty() && name.front() != '$' && name.find('.') == std::string::npos;
}

// Assignments are left out, so neither an assignment nor an operator with one as its operand is
// ever marked numeric.
bool isNumericOperator(LexemType type)
{
    return isOperatorType(type) && !isAssignmentType(type);
}

// Post order, without recursion: a node is numeric when it is such an operator and both of its
// operands are numbers, names or numeric operators.
void markNumeric(ASTNode* root)
{
    std::vector<std::pair<ASTNode*, bool>> pending{{root, false}};
    while (!pending.empty()) {
        // Copied, not referenced, because the pop destroys the element. A node is popped twice:
        // first it goes back under its children, then, with all of them decided, it is judged
        // itself.
        auto [node, bChildrenDone] = pending.back();
        pending.pop_back();
        if (!bChildrenDone) {
            pending.push_back({node, true});
            for (const auto& child : node->children) {
                if (child)
                    pending.push_back({child.get(), false});
            }
            continue;
        }
        if (!isNumericOperator(node->type) || node->children.size() != 2)
            continue;
        const auto isLeafOrNumeric = [](const std::unique_ptr<ASTNode>& child) {
            // A name counts only once bindNames has set its binding, so "a + 2" is marked while
            // "$a + 2" is not.
            const bool bBoundName = child && child->type == LexemType::Text && child->binding.function != nullptr;
            return child && (child->type == LexemType::Number || bBoundName || child->bNumeric);
        };
        node->bNumeric = isLeafOrNumeric(node->children[0]) && isLeafOrNumeric(node->children[1]);
    }
}

// What the thread does with the block is to go to the next one (see ScriptThread::runBlock).
bool passesThrough(const ScriptBlock& block, const ScriptBlock* previous)
{
    switch (block.type) {
    case BlockType::Bracket_Curly_Open:
        // The brace that opens a for body is not skipped, so the block before it has to be known.
        return previous == nullptr || previous->type != BlockType::Operand_For;
    case BlockType::Operand_Generic:
        return !block.ast;
    case BlockType::Bracket_Curly_Close:
    case BlockType::Operand_If:
    case BlockType::Operand_ElseIf:
    case BlockType::Operand_While:
    case BlockType::Operand_For:
    case BlockType::Operand_Return:
    case BlockType::Operand_Goto:
        return false;
    default:
        return true;
    }
}

} // namespace

void ScriptFunction::bindNames()
{
    frameNames.clear();
    // bindingsHold compares both values with the list's current ones. Without an owner the count
    // stays -1 and nothing below is bound.
    boundStatics = ownerFile != nullptr ? ownerFile->staticVars.Count() : -1;
    boundGeneration = ownerFile != nullptr ? ownerFile->staticVars.generation() : 0;
    if (ownerFile == nullptr)
        return;
    std::unordered_map<std::string, int> slots;
    const auto slotOf = [&](const std::string& name) {
        // The size before the insertion is the next free slot, and emplace keeps an existing
        // entry. The names i, n, i therefore get slots 0, 1, 0, and frameNames holds i, n.
        const auto [at, bNew] = slots.emplace(name, static_cast<int>(frameNames.size()));
        if (bNew)
            frameNames.push_back(name);
        return at->second;
    };
    for (size_t k = 0; k < blocks.size(); ++k)
        blocks[k]->bPassThrough = passesThrough(*blocks[k], k > 0 ? blocks[k - 1] : nullptr);
    parameterSlots.clear();
    if (args) {
        for (const ScriptFunctionArgument& arg : *args) {
            // Parameters are bound before any expression, so they take the lowest slots in order.
            // For parameters a and b, where b is also a file static, the result is 0, -1.
            const bool bFrameName = isPlainName(arg.name) && !ownerFile->staticVars.hasVariableNamed(arg.name);
            parameterSlots.push_back(bFrameName ? slotOf(arg.name) : -1);
        }
    }
    std::vector<ASTNode*> pending;
    for (ScriptBlock* block : blocks) {
        for (const auto* ast : {&block->ast, &block->ast_for_startOperand, &block->ast_for_postOperation}) {
            if (*ast && (*ast)->root)
                pending.push_back((*ast)->root.get());
        }
    }
    // iterative: expression trees of hostile text may be deep
    while (!pending.empty()) {
        // Nodes are taken from the back, so the last block's expressions come first. Slots after
        // the parameters follow this walk, not the order of the text.
        ASTNode& node = *pending.back();
        pending.pop_back();
        if (node.type == LexemType::Text && isPlainName(node.stringValue)) {
            node.binding.function = this;
            // Statics are asked first, so a static hides a frame variable of the same name; a slot
            // is given only when there is none.
            node.binding.staticVariable = ownerFile->staticVars.findVariable(node.stringValue);
            if (node.binding.staticVariable == nullptr)
                node.binding.frameSlot = slotOf(node.stringValue);
        } else if (node.type == LexemType::FunctionCall) {
            node.binding.function = this;
            // Null when the file has no function of that name; the call node still records the
            // function it belongs to.
            node.binding.callee = ownerFile->findFunction(node.stringValue);
        }
        for (const auto& child : node.children) {
            if (child)
                pending.push_back(child.get());
        }
    }
    // A second pass, because marking reads the bindings that the walk above must have finished
    // setting.
    for (ScriptBlock* block : blocks) {
        for (const auto* ast : {&block->ast, &block->ast_for_startOperand, &block->ast_for_postOperation}) {
            if (*ast && (*ast)->root)
                markNumeric((*ast)->root.get());
        }
    }
}

ScriptEnumValue& ScriptEnum::addValue(const std::string& s, int i)
{
    vals.push_back({s, i});
    // The reference points into the vector, so the next addValue may invalidate it.
    return vals.back();
}

// The last index added, not the highest: after labels with 5 and then 2, the next automatic one is
// 3.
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
    // Functions and jump links keep raw pointers to blocks. Owning each block through its own
    // pointer keeps those addresses valid while the vector grows.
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
    // The sign is tested before the cast, so a negative position gives false instead of a huge
    // index.
    return v >= 0 && v < static_cast<int>(blocks.size()) && blocks[static_cast<size_t>(v)]->type == t;
}

std::string ScriptFile::resolveConstant(const std::string& s, ValueType& vt) const
{
    size_t labels = 0;
    for (const ScriptEnum& e : enums)
        labels += e.vals.size();
    // The total counts repeated labels too, so it can exceed the map's size and has to be
    // remembered separately.
    if (labels != indexedLabels) {
        labelIndex.clear();
        for (const ScriptEnum& e : enums) {
            // emplace ignores a key it already has: if X is 1 in one enumeration and 7 in a later
            // one, X resolves to "1".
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
    // The number is returned as text; vt tells the caller to read it as a Float.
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
