// The kinds of lexemes and of expression tree nodes.
#pragma once

#include <cstdint>

namespace SVM {

/// A lexeme's kind; a tree node keeps the kind of the lexeme it was made from.
enum class LexemType : std::int32_t {
    Bad = 0,
    Number = 1,
    Operation_AddTo = 2,
    Operation_Add = 3,
    Operation_SubTo = 4,
    Operation_Sub = 5,
    Operation_MulTo = 6,
    Operation_Mul = 7,
    Operation_DivTo = 8,
    Operation_Div = 9,
    Operation_Equals = 10,
    Operation_Set = 11,
    Brace_Open = 12,
    Brace_Close = 13,
    Text = 14,
    FunctionCall = 15,
    Comma = 16,
    QuotedText = 17,
    Operation_Less = 18,
    Operation_More = 19,
    Operation_LessEq = 20,
    Operation_MoreEq = 21,
    Operation_And = 22,
    Operation_Or = 23,
    Operation_NotEquals = 24,
};

/// The kind's name as written in the enumeration ("Brace_Close"); "Bad" for values outside it.
const char* lexemTypeName(LexemType type);

/// True for the seventeen operator kinds (2 to 11 and 18 to 24).
bool isOperatorType(LexemType type);

/// True for `=`, `+=`, `-=`, `*=` and `/=`, whose left side names the variable written.
bool isAssignmentType(LexemType type);

} // namespace SVM
