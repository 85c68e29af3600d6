#include "script/ScriptAST.h"

#include "engine/core/Log.h"
#include "script/ASTInput.h"
#include "script/NumberText.h"
#include "script/ScriptValue.h"

#include <array>
#include <cmath>
#include <cstdint>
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

// A node's result while its expression is evaluated. A number that arithmetic makes stays a plain
// float until something keeps it, and a value that lives elsewhere is pointed at rather than
// shared: most operators then neither allocate nor touch a reference count. What the rules make
// of a result is unchanged; only the boxing into a value waits until one is needed.
class Operand {
public:
    static Operand none() { return {}; }
    static Operand number(float f)
    {
        Operand o;
        o.kind = Kind::Number;
        o.f = f;
        return o;
    }
    /// A value that never changes where it lives: a literal, a truth value, NullVariable.
    static Operand stable(const ScriptValuePtr& v) { return pointingAt(v, Kind::Stable); }
    /// A value held by a variable: valid until that variable is next written (see keep()).
    static Operand borrowed(const ScriptValuePtr& v) { return pointingAt(v, Kind::Borrowed); }
    static Operand owned(ScriptValuePtr v)
    {
        Operand o;
        if (v) {
            o.kind = Kind::Owned;
            o.held = std::move(v);
        }
        return o;
    }
    static Operand truth(bool b);

    bool isNone() const { return kind == Kind::None; }
    bool isNumber() const { return kind == Kind::Number; }
    float numberValue() const { return f; }
    /// The value; null for no value and for a plain number.
    const ScriptValue* value() const
    {
        switch (kind) {
        case Kind::Stable:
        case Kind::Borrowed:
            return ref->get();
        case Kind::Owned:
            return held.get();
        default:
            return nullptr;
        }
    }
    /// The number of a plain number or of a Float value; no value counts as NullVariable (0).
    /// False for every other value.
    bool floatOrNull(float& out) const
    {
        if (kind == Kind::Number || kind == Kind::None) {
            out = f;
            return true;
        }
        const ScriptValue* v = value();
        if (v->type != ValueType::Float)
            return false;
        out = v->valueFloat;
        return true;
    }
    /// The operand as a shared value: a plain number becomes a new Float; null for no value.
    ScriptValuePtr share() const
    {
        switch (kind) {
        case Kind::Number:
            return ScriptValue::make(f);
        case Kind::Stable:
        case Kind::Borrowed:
            return *ref;
        case Kind::Owned:
            return held;
        default:
            return nullptr;
        }
    }
    /// The value as the value operators take it: `scratch` holds a boxed number; no value gives
    /// `ifNone`.
    const ScriptValuePtr& pointer(ScriptValuePtr& scratch, const ScriptValuePtr& ifNone) const
    {
        switch (kind) {
        case Kind::Number:
            scratch = ScriptValue::make(f);
            return scratch;
        case Kind::Stable:
        case Kind::Borrowed:
            return *ref;
        case Kind::Owned:
            return held;
        default:
            return ifNone;
        }
    }
    /// A value borrowed from a variable becomes shared, so that a later write of that variable
    /// within the same expression leaves this operand as it was.
    void keep()
    {
        if (kind == Kind::Borrowed) {
            held = *ref;
            kind = Kind::Owned;
        }
    }

private:
    enum class Kind : std::uint8_t { None, Number, Stable, Borrowed, Owned };

    static Operand pointingAt(const ScriptValuePtr& v, Kind k)
    {
        Operand o;
        if (v) {
            o.kind = k;
            o.ref = &v;
        }
        return o;
    }

    Kind kind = Kind::None;
    float f = 0.0f; ///< Number; 0 for None, as NullVariable
    const ScriptValuePtr* ref = nullptr;
    ScriptValuePtr held;
};

// The shared truth values, looked up once: comparisons yield them in every loop test.
struct TruthValues {
    const ScriptValuePtr& yes = ScriptValue::truthValue(true);
    const ScriptValuePtr& no = ScriptValue::truthValue(false);
};

Operand Operand::truth(bool b)
{
    static const TruthValues truths;
    return stable(b ? truths.yes : truths.no);
}

const ScriptValuePtr& noValue()
{
    static const ScriptValuePtr none;
    return none;
}

ScriptValuePtr withSource(ScriptValuePtr value, ASTInput& p)
{
    value->src = p.sourceRef();
    return value;
}

bool isTrueNumber(float f)
{
    return !(std::fabs(f) < ScriptValue::FALSE_EPSILON);
}

bool operandIsTrue(const Operand& o)
{
    if (o.isNumber())
        return isTrueNumber(o.numberValue());
    const ScriptValue* v = o.value();
    return v != nullptr && v->isTrue();
}

Operand evaluateNode(const ASTNode* node, ASTInput& p);

// A name operand that the input would only look up: it is read straight through the input, which
// spares making the name value that resolution would drop at once.
bool isDirectName(const ASTNode* node, const ASTInput& p)
{
    return node != nullptr && node->type == LexemType::Text && p.resolvesNamesByGetVariable();
}

Operand readName(const ASTNode& name, ASTInput& p)
{
    if (const ScriptValuePtr* stored = p.variableStorage(name, false))
        return Operand::borrowed(*stored);
    return Operand::owned(p.getVariable(name.stringValue));
}

// What p.resolveVariable makes of the operand; for an input that resolves by getVariable, without
// sharing a value that is not a name.
Operand resolved(Operand o, ASTInput& p)
{
    if (!p.resolvesNamesByGetVariable())
        return Operand::owned(p.resolveVariable(o.share()));
    const ScriptValue* v = o.value();
    if (v != nullptr && v->type == ValueType::Variable)
        return Operand::owned(p.getVariable(v->valueString));
    return o;
}

bool tryNumeric(const ASTNode& node, ASTInput& p, Operand& out);

Operand evaluateResolved(const ASTNode* node, ASTInput& p)
{
    if (isDirectName(node, p))
        return readName(*node, p);
    Operand o;
    if (node != nullptr && node->bNumeric && tryNumeric(*node, p, o))
        return o;
    o = evaluateNode(node, p);
    const ScriptValue* v = o.value();
    // only a name changes: spare the rest the trip through resolution
    if (p.resolvesNamesByGetVariable() && (v == nullptr || v->type != ValueType::Variable))
        return o;
    return resolved(std::move(o), p);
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
        values[i] = evaluateResolved(node.children[i].get(), p).share();
    return p.runFunctionCallNode(node, std::span<ScriptValuePtr>(values.data(), count));
}

Operand evaluateCall(const ASTNode& node, ASTInput& p)
{
    const size_t count = node.children.size();
    if (count == 0)
        return Operand::owned(p.runFunctionCallNode(node, {}));
    if (count <= SMALL_ARGUMENTS)
        return Operand::owned(callWithInlineArguments<SMALL_ARGUMENTS>(node, p));
    if (count <= INLINE_ARGUMENTS)
        return Operand::owned(callWithInlineArguments<INLINE_ARGUMENTS>(node, p));
    std::vector<ScriptValuePtr> values;
    values.reserve(count);
    for (const auto& child : node.children)
        values.push_back(evaluateResolved(child.get(), p).share());
    return Operand::owned(p.runFunctionCallNode(node, values));
}

// The name an assignment writes: the text of a name or of a quoted text on its left.
const std::string* assignmentTarget(const ScriptValue* left)
{
    const bool bHasText = left != nullptr && (left->type == ValueType::Variable || left->type == ValueType::String) &&
                          !left->valueString.empty();
    return bHasText ? &left->valueString : nullptr;
}

float applyNumbers(LexemType type, float a, float b)
{
    switch (type) {
    case LexemType::Operation_Add:
    case LexemType::Operation_AddTo:
        return a + b;
    case LexemType::Operation_Sub:
    case LexemType::Operation_SubTo:
        return a - b;
    case LexemType::Operation_Mul:
    case LexemType::Operation_MulTo:
        return a * b;
    default:
        return a / b;
    }
}

// `current` is what the variable held (null for no value), `right` already NullVariable for none.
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

// C op R for a compound assignment, R not none. Two numbers are combined as the value operators
// would; a missing C counts as NullVariable but for +=, whose rule then gives R itself.
Operand combine(LexemType type, const Operand& current, const Operand& right)
{
    float c = 0.0f;
    float r = 0.0f;
    if (current.floatOrNull(c) && right.floatOrNull(r)) {
        if (current.isNone() && type == LexemType::Operation_AddTo)
            return right;
        return Operand::number(applyNumbers(type, c, r));
    }
    ScriptValuePtr scratchC;
    ScriptValuePtr scratchR;
    const ScriptValuePtr& cp = current.pointer(scratchC, noValue());
    const ScriptValuePtr& rp = right.pointer(scratchR, noValue());
    return Operand::owned(applyCompound(type, cp, rp));
}

// A Float that nothing but its variable refers to, with nothing besides its number: giving it a
// new number is the same as storing a new value, and spares the allocation.
bool isReusableFloat(const ScriptValuePtr& held)
{
    return held && held.use_count() == 1 && held->type == ValueType::Float && held->valueString.empty() &&
           !held->valueGo;
}

Operand storeInto(ScriptValuePtr& slot, const Operand& v)
{
    if (!v.isNumber()) {
        slot = v.share();
    } else if (isReusableFloat(slot)) {
        ScriptValue& held = *slot;
        held.valueFloat = v.numberValue();
        held.vec3 = {0.0f, 0.0f, 0.0f};
        held.src.reset();
        held.scriptThread.reset();
    } else {
        slot = ScriptValue::make(v.numberValue());
    }
    return Operand::borrowed(slot);
}

Operand orNullVariable(Operand o)
{
    if (o.isNone())
        return Operand::stable(ScriptAST::NullVariable);
    return o;
}

// An assignment to a name node, with R evaluated: through the input's storage when it has one.
Operand assignToName(LexemType type, const ASTNode& target, Operand right, ASTInput& p)
{
    right = orNullVariable(std::move(right));
    if (type == LexemType::Operation_Set) {
        if (ScriptValuePtr* slot = p.variableStorage(target, true))
            return storeInto(*slot, right);
        ScriptValuePtr v = right.share();
        p.setVariable(target.stringValue, v);
        return Operand::owned(std::move(v));
    }
    const ScriptValuePtr* current = p.variableStorage(target, false);
    const Operand c =
        current != nullptr ? Operand::borrowed(*current) : Operand::owned(p.getVariable(target.stringValue));
    const Operand v = combine(type, c, right);
    if (ScriptValuePtr* slot = p.variableStorage(target, true))
        return storeInto(*slot, v);
    ScriptValuePtr shared = v.share();
    p.setVariable(target.stringValue, shared);
    return Operand::owned(std::move(shared));
}

// The same by a name taken from a value; `name` must outlive the call (the caller holds its value).
Operand assignByName(LexemType type, const std::string& name, Operand right, ASTInput& p)
{
    right = orNullVariable(std::move(right));
    ScriptValuePtr v;
    if (type == LexemType::Operation_Set) {
        v = right.share();
    } else {
        v = combine(type, Operand::owned(p.getVariable(name)), right).share();
    }
    p.setVariable(name, v);
    return Operand::owned(std::move(v));
}

ScriptValuePtr applyValues(LexemType type, const ScriptValuePtr& l, const ScriptValuePtr& r, bool bBothMissing)
{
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
        return bBothMissing ? ScriptValue::truthValue(true) : l->myEquals(r);
    case LexemType::Operation_NotEquals:
        return bBothMissing ? ScriptValue::truthValue(false) : ScriptValue::op_LogicalNot(l->myEquals(r));
    case LexemType::Operation_And:
        return ScriptValue::truthValue(l->isTrue() && r->isTrue());
    default:
        return ScriptValue::truthValue(l->isTrue() || r->isTrue());
    }
}

// Two numbers (a missing side is NullVariable, 0): the value operators' results, without values.
Operand applyFloats(LexemType type, float a, float b, bool bBothMissing)
{
    switch (type) {
    case LexemType::Operation_Add:
    case LexemType::Operation_Sub:
    case LexemType::Operation_Mul:
    case LexemType::Operation_Div:
        return Operand::number(applyNumbers(type, a, b));
    case LexemType::Operation_Less:
        return Operand::truth(a < b);
    case LexemType::Operation_More:
        return Operand::truth(a > b);
    case LexemType::Operation_LessEq:
        return Operand::truth(a <= b);
    case LexemType::Operation_MoreEq:
        return Operand::truth(a >= b);
    case LexemType::Operation_Equals:
        return Operand::truth(bBothMissing || std::fabs(a - b) < ScriptValue::EQUALS_EPSILON);
    case LexemType::Operation_NotEquals:
        return Operand::truth(!bBothMissing && !(std::fabs(a - b) < ScriptValue::EQUALS_EPSILON));
    case LexemType::Operation_And:
        return Operand::truth(isTrueNumber(a) && isTrueNumber(b));
    default:
        return Operand::truth(isTrueNumber(a) || isTrueNumber(b));
    }
}

Operand evaluateBinary(LexemType type, const Operand& left, const Operand& right)
{
    const bool bBothMissing = left.isNone() && right.isNone();
    float a = 0.0f;
    float b = 0.0f;
    if (left.floatOrNull(a) && right.floatOrNull(b))
        return applyFloats(type, a, b, bBothMissing);
    ScriptValuePtr scratchL;
    ScriptValuePtr scratchR;
    const ScriptValuePtr& l = left.pointer(scratchL, ScriptAST::NullVariable);
    const ScriptValuePtr& r = right.pointer(scratchR, ScriptAST::NullVariable);
    return Operand::owned(applyValues(type, l, r, bBothMissing));
}

// Both sides are always evaluated, left first: && and || do not short-circuit.
Operand evaluateOperator(const ASTNode& node, ASTInput& p)
{
    const ASTNode* leftNode = node.children.size() > 0 ? node.children[0].get() : nullptr;
    const ASTNode* rightNode = node.children.size() > 1 ? node.children[1].get() : nullptr;
    if (isAssignmentType(node.type)) {
        // a name on the left is only its text: no value is made for it
        if (leftNode != nullptr && leftNode->type == LexemType::Text && !leftNode->stringValue.empty())
            return assignToName(node.type, *leftNode, evaluateResolved(rightNode, p), p);
        Operand left = evaluateNode(leftNode, p);
        left.keep();
        Operand right = evaluateResolved(rightNode, p);
        const std::string* name = assignmentTarget(left.value());
        if (name == nullptr)
            return orNullVariable(std::move(right));
        return assignByName(node.type, *name, std::move(right), p);
    }
    // The left side is resolved after the right is evaluated: in `x + (x = 5)` it reads 5.
    const bool bLeftIsName = isDirectName(leftNode, p);
    Operand left = bLeftIsName ? Operand::none() : evaluateNode(leftNode, p);
    left.keep();
    const Operand right = evaluateResolved(rightNode, p);
    left = bLeftIsName ? readName(*leftNode, p) : resolved(std::move(left), p);
    return evaluateBinary(node.type, left, right);
}

bool isComparison(LexemType type)
{
    switch (type) {
    case LexemType::Operation_Add:
    case LexemType::Operation_Sub:
    case LexemType::Operation_Mul:
    case LexemType::Operation_Div:
        return false;
    default:
        return true;
    }
}

// An operator on two Float operands, as the value operators compute it; a comparison gives 1 or 0,
// the number of its truth value.
float applyNumericOperator(LexemType type, float a, float b)
{
    const auto truth = [](bool t) { return t ? 1.0f : 0.0f; };
    switch (type) {
    case LexemType::Operation_Less:
        return truth(a < b);
    case LexemType::Operation_More:
        return truth(a > b);
    case LexemType::Operation_LessEq:
        return truth(a <= b);
    case LexemType::Operation_MoreEq:
        return truth(a >= b);
    case LexemType::Operation_Equals:
        return truth(std::fabs(a - b) < ScriptValue::EQUALS_EPSILON);
    case LexemType::Operation_NotEquals:
        return truth(!(std::fabs(a - b) < ScriptValue::EQUALS_EPSILON));
    case LexemType::Operation_And:
        return truth(isTrueNumber(a) && isTrueNumber(b));
    case LexemType::Operation_Or:
        return truth(isTrueNumber(a) || isTrueNumber(b));
    default:
        return applyNumbers(type, a, b);
    }
}

// A numeric tree (ASTNode::bNumeric) on floats alone, as the value operators would compute it
// for Float operands. False as soon as a name does not hold a Float in storage the input keeps:
// nothing has happened then, since reading a name has no effect, and the caller evaluates the
// tree the general way.
bool evaluateNumeric(const ASTNode& node, ASTInput& p, float& out)
{
    if (node.type == LexemType::Number) {
        out = node.floatValue;
        return true;
    }
    if (node.type == LexemType::Text) {
        const ScriptValuePtr* stored = p.variableStorage(node, false);
        if (stored == nullptr || !*stored || (*stored)->type != ValueType::Float)
            return false;
        out = (*stored)->valueFloat;
        return true;
    }
    float a = 0.0f;
    float b = 0.0f;
    if (!evaluateNumeric(*node.children[0], p, a) || !evaluateNumeric(*node.children[1], p, b))
        return false;
    out = applyNumericOperator(node.type, a, b);
    return true;
}

bool tryNumeric(const ASTNode& node, ASTInput& p, Operand& out)
{
    float f = 0.0f;
    if (!evaluateNumeric(node, p, f))
        return false;
    out = isComparison(node.type) ? Operand::truth(f != 0.0f) : Operand::number(f);
    return true;
}

Operand evaluateNode(const ASTNode* node, ASTInput& p)
{
    Operand numeric;
    if (node != nullptr && node->bNumeric && tryNumeric(*node, p, numeric))
        return numeric;
    if (node == nullptr)
        return Operand::none();
    switch (node->type) {
    case LexemType::Number:
        if (!node->literal)
            node->literal = withSource(ScriptValue::make(node->floatValue), p);
        return Operand::stable(node->literal);
    case LexemType::Text:
        return Operand::owned(withSource(ScriptValue::make(ValueType::Variable, node->stringValue), p));
    case LexemType::QuotedText:
        return Operand::owned(withSource(ScriptValue::make(node->stringValue), p));
    case LexemType::FunctionCall:
        return evaluateCall(*node, p);
    default:
        break;
    }
    if (isOperatorType(node->type))
        return evaluateOperator(*node, p);
    engine::Log::error(std::string("ScriptAST::evaluateAST_r: TODO - ") + lexemTypeName(node->type));
    return Operand::none();
}

} // namespace

const ScriptValuePtr ScriptAST::NullVariable = std::make_shared<ScriptValue>(0.0f);

ScriptValuePtr* ASTInput::variableStorage(const ASTNode& name, bool bCreate)
{
    (void)name;
    (void)bCreate;
    return nullptr;
}

ScriptValuePtr ASTInput::runFunctionCallNode(const ASTNode& call, std::span<ScriptValuePtr> vals)
{
    return runFunctionCall(call.stringValue, vals);
}

ScriptValuePtr ScriptAST::evaluateAST(ASTInput& p) const
{
    return evaluateNode(root.get(), p).share();
}

void ScriptAST::evaluateForEffect(ASTInput& p) const
{
    // a lone name is only its name value, which nothing keeps: there is nothing to do
    if (root && root->type != LexemType::Text)
        evaluateNode(root.get(), p);
}

bool ScriptAST::evaluateCondition(ASTInput& p) const
{
    if (!root)
        return false;
    float f = 0.0f;
    if (root->bNumeric && evaluateNumeric(*root, p, f))
        return isTrueNumber(f);
    // a lone name is looked up once, as its name value would be
    if (root->type == LexemType::Text)
        return operandIsTrue(readName(*root, p));
    Operand result = evaluateNode(root.get(), p);
    const ScriptValue* v = result.value();
    if (v != nullptr && v->type == ValueType::Variable)
        result = Operand::owned(p.getVariable(v->valueString));
    return operandIsTrue(result);
}

ScriptValuePtr ScriptAST::evaluateAST_r(const ASTNode* node, ASTInput& p)
{
    return evaluateNode(node, p).share();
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
