// One block of a compiled script: a statement, a label or a brace, with its pre-parsed
// expressions and the jump links a thread follows.
#pragma once

#include "script/ScriptAST.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SVM {

enum class BlockType : std::int32_t {
    Unknown = 0,
    Bracket_Curly_Open = 1,
    Bracket_Curly_Close = 2,
    Operand = 3, ///< a statement before classification; none is left after it
    Operand_FunctionHeader = 4,
    Operand_If = 5,
    Operand_While = 6,
    Operand_For = 7,
    Operand_Else = 8,
    Operand_ElseIf = 9,
    Operand_Generic = 10,
    Operand_StaticVariable = 11,
    Operand_Return = 12,
    Label = 13,
    Operand_Goto = 14,
    EnumHeader = 15,
};

/// The type's name as written in the enumeration; "Unknown" for values outside it.
const char* blockTypeName(BlockType type);

struct ScriptBlock {
    int indexInFunction = 0; ///< position in its function's block list; 0 outside functions
    int line = 0;            ///< source line (from 1) of the block's terminating character
    BlockType type = BlockType::Unknown;
    std::string buffer; ///< the text after trimming and classification; empty for braces
    /// Brace depth: inside an opening brace, after a closing one, else where the block stands.
    /// Negative after unbalanced closing braces.
    int level = 0;
    /// if, else if, while, generic: the expression; for: the condition. Null for other blocks.
    std::unique_ptr<ScriptAST> ast;
    /// if, else if, while, for: the closing brace of the body; null when it has none.
    ScriptBlock* jumpIfFalse = nullptr;
    /// Closing brace: where to go on reaching it (a loop header, or the closing brace after the
    /// next else / else-if body); goto: its label. Null when there is none. Not owned.
    ScriptBlock* alwaysJumpTowards = nullptr;
    std::unique_ptr<ScriptAST> ast_for_startOperand;  ///< for: the start expression
    std::unique_ptr<ScriptAST> ast_for_postOperation; ///< for: the post expression
    /// Running the block only moves on to the next one: a header, label, else, a statement
    /// without expression, an opening brace not after a for. Set with the function's bindings.
    bool bPassThrough = false;

    /// "[<type name>; <level>] <buffer>"
    std::string ToString() const;
};

} // namespace SVM
