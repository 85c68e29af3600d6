// The expression parser: cuts one expression text into lexemes and splits them into a tree at the
// loosest-binding operator of every range. There is no unary operator.
#pragma once

#include "script/LexemType.h"
#include "script/ScriptAST.h"
#include "script/ValueType.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace SVM {

/// Turns names into compile-time constants; the compiled file answers for its enumeration labels.
class ScriptConstantResolver {
public:
    virtual ~ScriptConstantResolver() = default;
    /// For a constant: its value as decimal text, `vt` = Float. Otherwise `s` unchanged, `vt` = String.
    virtual std::string resolveConstant(const std::string& s, ValueType& vt) const = 0;
};

/// Parser of one expression. Traces and parse diagnostics go to the output stream given at
/// construction (standard output by default); only an over-deep expression is logged as an error.
class ParseAST {
public:
    struct ASTLexem {
        LexemType type = LexemType::Bad;
        std::string text; ///< the number's text, the name, or the quoted text without its quotes

        std::string ToString() const; ///< "[Kind] - 'text'"
        bool isOperator() const { return isOperatorType(type); }
    };

    /// Deepest nesting of ranges the splitter descends; deeper parts of a tree are left missing.
    /// Real scripts nest a few levels; the limit keeps hostile text from exhausting the stack.
    static constexpr int MAX_TREE_DEPTH = 200;

    explicit ParseAST(std::ostream& out = std::cout);

    /// Parses `s` into a tree; never fails. `pRes` [opt] turns enumeration labels into numbers.
    ScriptAST parseAST(const std::string& s, const ScriptConstantResolver* pRes);

    void addLexem(LexemType lt, std::string s);
    /// `i` is a valid index and lexeme `i` has kind `lex`.
    bool isLex(int i, LexemType lex) const;
    /// The tree of lexemes [s, e); null for an empty range or a range without candidate.
    std::unique_ptr<ASTNode> generateNode_r(int s, int e) { return generateNode(s, e, 0); }
    /// The splitting priority (lower binds looser), or -1 for kinds without one.
    static int getPriority(LexemType t);
    /// Lexeme `s` is `(`, lexeme `e` is `)`, and that `)` closes that `(`.
    bool isMatchingBracesPair(int s, int e) const;
    /// Lexemes of kind `tt` in [openeing, closing).
    int countLexemsBetween(int openeing, int closing, LexemType tt) const;

    std::vector<ASTLexem> lexems;
    int p = 0; ///< the lexer's position
    std::string curWord;
    const ScriptConstantResolver* constantResolver = nullptr;

private:
    void lex(const std::string& text);
    int lexOperator(const std::string& text);
    void lexQuote(const std::string& text);
    void lexNumber(const std::string& text);
    void lexName(const std::string& text);
    void foldNegativeNumbers();
    void markCalls();
    void matchBraces();

    std::unique_ptr<ASTNode> generateNode(int s, int e, int depth);
    int chooseRoot(int s, int e);
    std::unique_ptr<ASTNode> makeCallNode(int root, int e, int depth);
    std::unique_ptr<ASTNode> makeTextNode(const std::string& name) const;

    std::ostream* out;
    std::vector<int> closingOf; ///< per lexeme: index of the `)` closing a `(`, else -1
    bool bTooDeepReported = false;
};

} // namespace SVM
