// An expression tree: the parsed form of one expression, evaluated each time its statement runs.
#pragma once

#include "script/LexemType.h"
#include "script/ValueType.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace SVM {

class ASTInput;
class ScriptValue;
using ScriptValuePtr = std::shared_ptr<ScriptValue>;

/// One node of an expression tree. Nodes are never changed after parsing, but for `literal`.
struct ASTNode {
    LexemType type = LexemType::Bad;
    /// Operators: exactly two, left then right; either may be null (a missing operand, evaluated
    /// as no value). Calls: the arguments in order, none for `f()`. Other kinds: none.
    std::vector<std::unique_ptr<ASTNode>> children;
    float floatValue = 0.0f; ///< Number nodes
    std::string stringValue; ///< Text: the name; FunctionCall: the function name; QuotedText: the text
    /// Number nodes: the value they evaluate to, made on first use and shared by every evaluation
    /// after it. Sound because a Float value is never changed in place, and it needs no source.
    mutable ScriptValuePtr literal;
};

/// One parsed expression. An empty expression has no root and evaluates to no value.
class ScriptAST {
public:
    /// The shared `Float` 0 that stands in for a missing operand. Never modified.
    static const ScriptValuePtr NullVariable;

    std::unique_ptr<ASTNode> root;

    /// Evaluates the tree against `p`; null when the expression yields no value.
    ScriptValuePtr evaluateAST(ASTInput& p) const;
    /// Evaluates one node and its children; null for a null node or no value.
    static ScriptValuePtr evaluateAST_r(const ASTNode* node, ASTInput& p);
    /// `sv`, or NullVariable when `sv` is no value.
    static ScriptValuePtr resolveNullRref(const ScriptValuePtr& sv);

    /// The tree in prefix form for diagnostics and tests: `(- (- 10 2) 3)`, `f(a, "t")`; a
    /// missing operand prints as `_`, an empty tree as the empty text.
    std::string toString() const;
    static std::string nodeToString(const ASTNode* node);
};

} // namespace SVM
