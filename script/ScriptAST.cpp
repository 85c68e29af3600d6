#include "script/ScriptAST.h"

#include "engine/core/Log.h"
#include "script/ASTInput.h"
#include "script/NumberText.h"
#include "script/ScriptValue.h"

#include <array>
#include <vector>

namespace SVM {

namespace {

const char* operatorText(LexemType type)
{
    switch (type) {
    case LexemType::Operation_AddTo:
        return "+=";
    case LexemType::Operation_Add:
        return "+";
    case LexemType::Operation_SubTo:
        return "-=";
    case LexemType::Operation_Sub:
        return "-";
    case LexemType::Operation_MulTo:
        return "*=";
    case LexemType::Operation_Mul:
        return "*";
    case LexemType::Operation_DivTo:
        return "/=";
    case LexemType::Operation_Div:
        return "/";
    case LexemType::Operation_Equals:
        return "==";
    case LexemType::Operation_Set:
        return "=";
    case LexemType::Operation_Less:
        return "<";
    case LexemType::Operation_More:
        return ">";
    case LexemType::Operation_LessEq:
        return "<=";
    case LexemType::Operation_MoreEq:
        return ">=";
    case LexemType::Operation_And:
        return "&&";
    case LexemType::Operation_Or:
        return "||";
    case LexemType::Operation_NotEquals:
        return "!=";
    default:
        return "?";
    }
}

// resolveNullRref without the copy: operands are only read here.
const ScriptValuePtr& orNullVariable(const ScriptValuePtr& sv)
{
    return sv ? sv : ScriptAST::NullVariable;
}

ScriptValuePtr withSource(ScriptValuePtr value, ASTInput& p)
{
    value->src = p.sourceRef();
    return value;
}

// A name operand that the input would only look up: it is read straight through getVariable,
// which spares making the name value that resolution would drop at once.
bool isDirectName(const ASTNode* node, const ASTInput& p)
{
    return node != nullptr && node->type == LexemType::Text && p.resolvesNamesByGetVariable();
}

ScriptValuePtr evaluateResolved(const ASTNode* node, ASTInput& p)
{
    if (node != nullptr && p.resolvesNamesByGetVariable()) {
        if (node->type == LexemType::Text)
            return p.getVariable(node->stringValue);
        if (node->type == LexemType::Number) // resolution leaves every other value unchanged
            return ScriptAST::evaluateAST_r(node, p);
    }
    return p.resolveVariable(ScriptAST::evaluateAST_r(node, p));
}

// Calls gather their arguments on the stack, in the smallest of these buffers that fits: clearing
// and releasing a buffer costs by its size, and most calls pass one or two. Longer calls allocate.
constexpr size_t SMALL_ARGUMENTS = 2;
constexpr size_t INLINE_ARGUMENTS = 8;

template <size_t N>
ScriptValuePtr callWithInlineArguments(const ASTNode& node, ASTInput& p)
{
    const size_t count = node.children.size();
    std::array<ScriptValuePtr, N> values;
    for (size_t i = 0; i < count; ++i)
        values[i] = evaluateResolved(node.children[i].get(), p);
    return p.runFunctionCall(node.stringValue, std::span<const ScriptValuePtr>(values.data(), count));
}

ScriptValuePtr evaluateCall(const ASTNode& node, ASTInput& p)
{
    const size_t count = node.children.size();
    if (count == 0)
        return p.runFunctionCall(node.stringValue, {});
    if (count <= SMALL_ARGUMENTS)
        return callWithInlineArguments<SMALL_ARGUMENTS>(node, p);
    if (count <= INLINE_ARGUMENTS)
        return callWithInlineArguments<INLINE_ARGUMENTS>(node, p);
    std::vector<ScriptValuePtr> values;
    values.reserve(count);
    for (const auto& child : node.children)
        values.push_back(evaluateResolved(child.get(), p));
    return p.runFunctionCall(node.stringValue, values);
}

// The name an assignment writes: the text of a name or of a quoted text on its left.
const std::string* assignmentTarget(const ScriptValuePtr& left)
{
    const bool bHasText =
        left && (left->type == ValueType::Variable || left->type == ValueType::String) && !left->valueString.empty();
    return bHasText ? &left->valueString : nullptr;
}

ScriptValuePtr applyCompound(LexemType type, const ScriptValuePtr& current, const ScriptValuePtr& right)
{
    const ScriptValuePtr& c = current ? current : ScriptAST::NullVariable;
    switch (type) {
    case LexemType::Operation_AddTo:
        return ScriptValue::op_Addition(current, right);
    case LexemType::Operation_SubTo:
        return ScriptValue::op_Subtraction(c, right);
    case LexemType::Operation_MulTo:
        return ScriptValue::op_Multiply(c, right);
    default:
        return ScriptValue::op_Division(c, right);
    }
}

// `target` must outlive the write: a name node's text, or the text of a value the caller holds.
ScriptValuePtr evaluateAssignment(LexemType type, const std::string& target, const ScriptValuePtr& right, ASTInput& p)
{
    const ScriptValuePtr& r = orNullVariable(right);
    const ScriptValuePtr v = type == LexemType::Operation_Set ? r : applyCompound(type, p.getVariable(target), r);
    p.setVariable(target, v);
    return v;
}

ScriptValuePtr evaluateBinary(LexemType type, const ScriptValuePtr& left, const ScriptValuePtr& right)
{
    const ScriptValuePtr& l = orNullVariable(left);
    const ScriptValuePtr& r = orNullVariable(right);
    switch (type) {
    case LexemType::Operation_Add:
        return ScriptValue::op_Addition(l, r);
    case LexemType::Operation_Sub:
        return ScriptValue::op_Subtraction(l, r);
    case LexemType::Operation_Mul:
        return ScriptValue::op_Multiply(l, r);
    case LexemType::Operation_Div:
        return ScriptValue::op_Division(l, r);
    case LexemType::Operation_Less:
        return ScriptValue::op_LessThan(l, r);
    case LexemType::Operation_More:
        return ScriptValue::op_GreaterThan(l, r);
    case LexemType::Operation_LessEq:
        return ScriptValue::op_LessThanOrEqual(l, r);
    case LexemType::Operation_MoreEq:
        return ScriptValue::op_GreaterThanOrEqual(l, r);
    case LexemType::Operation_Equals:
        return !left && !right ? ScriptValue::truthValue(true) : l->myEquals(r);
    case LexemType::Operation_NotEquals:
        return !left && !right ? ScriptValue::truthValue(false) : ScriptValue::op_LogicalNot(l->myEquals(r));
    case LexemType::Operation_And:
        return ScriptValue::truthValue(l->isTrue() && r->isTrue());
    default:
        return ScriptValue::truthValue(l->isTrue() || r->isTrue());
    }
}

// Both sides are always evaluated, left first: && and || do not short-circuit.
ScriptValuePtr evaluateOperator(const ASTNode& node, ASTInput& p)
{
    const ASTNode* leftNode = node.children.size() > 0 ? node.children[0].get() : nullptr;
    const ASTNode* rightNode = node.children.size() > 1 ? node.children[1].get() : nullptr;
    if (isAssignmentType(node.type)) {
        if (leftNode != nullptr && leftNode->type == LexemType::Text && !leftNode->stringValue.empty()) {
            // a name on the left is only its text: no value is made for it
            const ScriptValuePtr right = evaluateResolved(rightNode, p);
            return evaluateAssignment(node.type, leftNode->stringValue, right, p);
        }
        const ScriptValuePtr left = ScriptAST::evaluateAST_r(leftNode, p);
        const ScriptValuePtr right = evaluateResolved(rightNode, p);
        const std::string* name = assignmentTarget(left);
        if (name == nullptr)
            return ScriptAST::resolveNullRref(right);
        return evaluateAssignment(node.type, *name, right, p);
    }
    // The left side is resolved after the right is evaluated: in `x + (x = 5)` it reads 5.
    const bool bLeftIsName = isDirectName(leftNode, p);
    ScriptValuePtr left = bLeftIsName ? nullptr : ScriptAST::evaluateAST_r(leftNode, p);
    const ScriptValuePtr right = evaluateResolved(rightNode, p);
    left = bLeftIsName ? p.getVariable(leftNode->stringValue) : p.resolveVariable(std::move(left));
    return evaluateBinary(node.type, left, right);
}

} // namespace

const ScriptValuePtr ScriptAST::NullVariable = std::make_shared<ScriptValue>(0.0f);

ScriptValuePtr ScriptAST::evaluateAST(ASTInput& p) const
{
    return evaluateAST_r(root.get(), p);
}

ScriptValuePtr ScriptAST::evaluateAST_r(const ASTNode* node, ASTInput& p)
{
    if (node == nullptr)
        return nullptr;
    switch (node->type) {
    case LexemType::Number:
        if (!node->literal)
            node->literal = withSource(ScriptValue::make(node->floatValue), p);
        return node->literal;
    case LexemType::Text:
        return withSource(ScriptValue::make(ValueType::Variable, node->stringValue), p);
    case LexemType::QuotedText:
        return withSource(ScriptValue::make(node->stringValue), p);
    case LexemType::FunctionCall:
        return evaluateCall(*node, p);
    default:
        break;
    }
    if (isOperatorType(node->type))
        return evaluateOperator(*node, p);
    engine::Log::error(std::string("ScriptAST::evaluateAST_r: TODO - ") + lexemTypeName(node->type));
    return nullptr;
}

ScriptValuePtr ScriptAST::resolveNullRref(const ScriptValuePtr& sv)
{
    return sv ? sv : NullVariable;
}

std::string ScriptAST::toString() const
{
    return root ? nodeToString(root.get()) : std::string();
}

std::string ScriptAST::nodeToString(const ASTNode* node)
{
    if (node == nullptr)
        return "_";
    switch (node->type) {
    case LexemType::Number:
        return numberToText(node->floatValue);
    case LexemType::Text:
        return node->stringValue;
    case LexemType::QuotedText:
        return "\"" + node->stringValue + "\"";
    case LexemType::FunctionCall: {
        std::string text = node->stringValue + "(";
        for (size_t i = 0; i < node->children.size(); ++i)
            text += (i > 0 ? ", " : "") + nodeToString(node->children[i].get());
        return text + ")";
    }
    default:
        break;
    }
    if (!isOperatorType(node->type))
        return lexemTypeName(node->type);
    const ASTNode* left = node->children.size() > 0 ? node->children[0].get() : nullptr;
    const ASTNode* right = node->children.size() > 1 ? node->children[1].get() : nullptr;
    return std::string("(") + operatorText(node->type) + " " + nodeToString(left) + " " + nodeToString(right) + ")";
}

} // namespace SVM
