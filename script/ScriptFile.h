// A compiled script file: its enumerations, static variables and functions, each function a flat
// list of blocks with pre-parsed expressions and jump links. Complete when the compiler returns it;
// afterwards only its static variables change.
#pragma once

#include "script/ASTVariableList.h"
#include "script/ParseAST.h"
#include "script/ScriptBlock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class TextAsset;
}

namespace SVM {

class ScriptFile;

/// A declared parameter; the type word is stored as written and never checked.
struct ScriptFunctionArgument {
    std::string name;
    std::string type;
};

/// One function: its header is block 0, followed by every block up to the next function header.
struct ScriptFunction {
    ScriptFile* ownerFile = nullptr;  ///< not owned; the file owns the function
    std::vector<ScriptBlock*> blocks; ///< the file's blocks (not owned)
    std::string name;
    /// Parameters in order; empty until the first one is added, so a function without parameters has none.
    std::optional<std::vector<ScriptFunctionArgument>> args;

    /// `index` is valid in `blocks` and that block has type `bt`. (Inline: threads ask it for
    /// every opening brace they run.)
    bool isBlockType(int index, BlockType bt) const
    {
        return index >= 0 && index < static_cast<int>(blocks.size()) && blocks[static_cast<size_t>(index)]->type == bt;
    }
    /// That block when isBlockType holds, else null.
    ScriptBlock* getBlockOnlyIf(int index, BlockType bt) const
    {
        return isBlockType(index, bt) ? blocks[static_cast<size_t>(index)] : nullptr;
    }
    std::string getFileName() const;
    void addArgument(const std::string& arg_type, const std::string& arg_name);

    /// Binds the names and calls of every expression of the function (ASTNode::binding): a name
    /// of a file static to that static, any other plain name to a slot of frameNames, a call to
    /// the same-file function of its name. Run once the file's statics and functions are complete.
    void bindNames();
    /// The bindings still describe the file: its statics are the ones they were made against.
    bool bindingsHold() const;

    /// The frame variables that names were bound to, by slot: a frame of the function keeps one
    /// entry per slot (ScriptThreadCall::frameVariable).
    std::vector<std::string> frameNames;
    /// Per declared parameter, its slot of frameNames; -1 for one bound by name (a file static,
    /// or a name that is not plain).
    std::vector<int> parameterSlots;
    int boundStatics = -1; ///< the file's static count at binding; -1: never bound
    std::uint32_t boundGeneration = 0;
};

struct ScriptEnumValue {
    std::string label;
    int index = 0;
};

/// An enumeration; its name is read and dropped, its labels are file-wide.
struct ScriptEnum {
    std::string label;
    std::vector<ScriptEnumValue> vals;

    ScriptEnumValue& addValue(const std::string& s, int i);
    /// Appends with the last index + 1 (0 for the first label).
    ScriptEnumValue& addValue(const std::string& s) { return addValue(s, getLastIndex() + 1); }
    /// The last value's index, or -1 when there is none.
    int getLastIndex() const;
    /// The first value labelled `s`, or null.
    const ScriptEnumValue* findValue(const std::string& s) const;
};

class ScriptFile : public ScriptConstantResolver {
public:
    ScriptFile() = default;
    // Blocks and functions point into the file, so it stays where it was built.
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    void addBlock(BlockType bt, std::string bText, int lineIndex, int level);
    /// The first function named `name`, or null.
    ScriptFunction* findFunction(const std::string& name) const;
    /// `v` is a valid index into `blocks` and that block has type `t`.
    bool isBlock(int v, BlockType t) const;
    /// An enumeration label (first enumeration holding it wins): its index, `vt` = Float.
    /// Otherwise `s` unchanged, `vt` = String.
    std::string resolveConstant(const std::string& s, ValueType& vt) const override;
    /// Logs "Static variables of <fileName>" and one "Var - <name> value <text>" line per static.
    void printStaticVariablesList() const;

    std::vector<ScriptEnum> enums;
    std::vector<std::unique_ptr<ScriptBlock>> blocks;   ///< every block in text order
    std::vector<std::unique_ptr<ScriptFunction>> funcs; ///< in file order
    ASTVariableList staticVars;                         ///< shared by every thread running a function of the file
    std::string fileName;
    /// The text asset the file was compiled from; null for a file compiled from storage or text.
    std::shared_ptr<const engine::TextAsset> textAsset;
    /// Read from the scripts folder of a downloaded map package rather than the game's own.
    bool bFromMapPackage = false;

private:
    // Label lookup is by map: a file may hold many labels and every name in it asks. Rebuilt when
    // the number of labels changes (enumerations only grow, and only while compiling).
    mutable std::unordered_map<std::string, int> labelIndex;
    mutable size_t indexedLabels = 0;
};

inline bool ScriptFunction::bindingsHold() const
{
    return ownerFile != nullptr && boundStatics == ownerFile->staticVars.Count() &&
           boundGeneration == ownerFile->staticVars.generation();
}

} // namespace SVM
