// An expression tree: the parsed form of one expression, evaluated each time its statement runs.
#pragma once

#include "script/FunctionAccessors.h"
#include "script/LexemType.h"
#include "script/ValueType.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace SVM {

class ASTInput;
class ScriptValue;
struct ASTVariableValue;
struct ScriptFunction;
using ScriptValuePtr = std::shared_ptr<ScriptValue>;

/// What a name or a call in a compiled function stands for, found once when its file was compiled
/// (ScriptFunction::bindNames), so that a thread running the function skips the search by name.
/// Only a thread whose running frame belongs to `function` uses it, and only while the file's
/// statics are as they were at binding; everything else goes by name.
struct NameBinding {
    const ScriptFunction* function = nullptr; ///< null: not bound
    /// Text nodes: the file static the name is; null when it is a variable of the frame.
    ASTVariableValue* staticVariable = nullptr;
    int frameSlot = -1; ///< Text nodes naming a frame variable: its index in the function's frameNames
    /// FunctionCall nodes: the function of the same file called, null when the name is not one.
    ScriptFunction* callee = nullptr;
};

/// A call node's built-in, found on first use in one table; looked up again when the thread's
/// table or its size differs.
struct BuiltInCache {
    const FunctionAccessors::FunctionAccessorManager* table = nullptr;
    int tableSize = -1;
    const FunctionAccessors::FunctionAccessor* accessor = nullptr; ///< null: the table lacks the name
};

/// One node of an expression tree. Nodes are never changed after parsing, but for `literal`, the
/// binding made when the file is compiled, and the built-in cache.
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
    /// An operator whose operands are all numbers, names or such operators, with no assignment
    /// or call among them: it is first evaluated on floats alone (set with the binding).
    bool bNumeric = false;
    NameBinding binding;
    mutable BuiltInCache builtIn;
};

/// One parsed expression. An empty expression has no root and evaluates to no value.
class ScriptAST {
public:
    /// The shared `Float` 0 that stands in for a missing operand. Never modified.
    static const ScriptValuePtr NullVariable;

    std::unique_ptr<ASTNode> root;

    /// Evaluates the tree against `p`; null when the expression yields no value.
    ScriptValuePtr evaluateAST(ASTInput& p) const;
    /// Evaluates the tree for its effects (a statement): the same steps as evaluateAST, but the
    /// result is dropped without being made.
    void evaluateForEffect(ASTInput& p) const;
    /// Evaluates the tree as a condition: a result of type Variable is looked up through
    /// p.getVariable, then the truth test applies; no value is false.
    bool evaluateCondition(ASTInput& p) const;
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
