/*
 * Stores a script value as a type tag plus separate payload fields, and derives text, number,
 * truth and engine objects from them. The conversions switch on the tag, and the operators build
 * on the conversions: they read a missing operand as zero (addition has its own rule), choose a
 * rule from the operand tags and return a new value or a shared one. Component and asset getters
 * pass through the object handle and give null when the tag is not SVMObject. Names are resolved
 * at the moment of reading, through a weak reference to the input that made them.
 */
#include "script/ScriptValue.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "script/ASTInput.h"
#include "script/NumberText.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptThread.h"

#include <cmath>

namespace SVM {

namespace {

// Lets the operators use either operand without a null check. The result is a reference, so for a
// non-null operand it is valid only while the caller's pointer keeps the value alive.
const ScriptValue& orZero(const ScriptValuePtr& v)
{
    static const ScriptValue zero(0.0f);
    return v ? *v : zero;
}

ScriptValuePtr makeVector(float x, float y, float z)
{
    return ScriptValue::make(engine::Vector3{x, y, z});
}

// A side without a text form, such as Null or Variable, adds nothing. Float 3 joined with the text
// "2" gives "32".
ScriptValuePtr joinTexts(const ScriptValue& a, const ScriptValue& b)
{
    return ScriptValue::make(a.getStringValue() + b.getStringValue());
}

} // namespace

const char* valueTypeName(ValueType type)
{
    switch (type) {
    case ValueType::Null:
        return "Null";
    case ValueType::Float:
        return "Float";
    case ValueType::String:
        return "String";
    case ValueType::Variable:
        return "Variable";
    case ValueType::SVMObject:
        return "SVMObject";
    case ValueType::Vector3:
        return "Vector3";
    case ValueType::ScriptThread:
        return "ScriptThread";
    }
    // Reached only for a tag outside the listed ones; without it control would run off the end of
    // a non-void function.
    return "Null";
}

ScriptValue::ScriptValue(float floatValue) : type(ValueType::Float), valueFloat(floatValue) {}

// Floats hold whole numbers exactly only up to 2^24, so 16777217 is stored as 16777216.
ScriptValue::ScriptValue(int intValue) : ScriptValue(static_cast<float>(intValue)) {}

ScriptValue::ScriptValue(bool b) : ScriptValue(b ? 1.0f : 0.0f) {}

ScriptValue::ScriptValue(std::string ss) : type(ValueType::String), valueString(std::move(ss)) {}

// Without this overload a string literal would pick the bool constructor, because pointer to bool
// is a standard conversion and beats building a std::string. The null test is needed because
// std::string must not be built from a null pointer.
ScriptValue::ScriptValue(const char* ss) : ScriptValue(std::string(ss ? ss : "")) {}

// src stays empty here, so a Variable made this way reads as 0 until its maker sets src.
ScriptValue::ScriptValue(ValueType vt, std::string ss) : type(vt), valueString(std::move(ss)) {}

ScriptValue::ScriptValue(const engine::Vector3& v) : type(ValueType::Vector3), vec3(v) {}

ScriptValue::ScriptValue(std::weak_ptr<ScriptThread> st) : scriptThread(std::move(st)), type(ValueType::ScriptThread) {}

ScriptValue::ScriptValue(std::shared_ptr<SVMObjectAccessor> go) : type(ValueType::SVMObject), valueGo(std::move(go)) {}

bool ScriptValue::isFalse() const
{
    switch (type) {
    case ValueType::Float:
        // The comparison is strict: 0.00005 is false, while 0.0001f itself is already true.
        return std::fabs(valueFloat) < FALSE_EPSILON;
    case ValueType::String:
        // Only emptiness counts, so the text "0" is true.
        return valueString.empty();
    case ValueType::SVMObject:
        return valueGo == nullptr;
    default:
        // Vectors land here whatever their components, and names too: truth does not look up what
        // a name holds.
        return true;
    }
}

// A name is read through the input that made it; what it holds may be another name, so the chain
// is followed, within a bound, until something else is found.
float ScriptValue::convertedFloatValue() const
{
    const ScriptValue* value = this;
    ScriptValuePtr held; // keeps the value under inspection alive
    // The bound is inclusive, so 64 names can be followed and the value behind the last one is
    // still examined on the final pass.
    for (int step = 0; step <= MAX_NAME_CHAIN; ++step) {
        switch (value->type) {
        case ValueType::Float:
            return value->valueFloat;
        case ValueType::String:
            return parseNumberText(value->valueString).value_or(0.0f);
        case ValueType::Variable:
            // Leaves the switch, not the loop, so the lookup below runs.
            break;
        default:
            return 0.0f;
        }
        // Each value is looked up through its own src, so a chain may pass from one input to
        // another. Locking keeps the input alive during the lookup.
        const std::shared_ptr<ASTInput> source = value->src.lock();
        if (!source)
            return 0.0f;
        // The assignment may free the previous value, which `value` still points at, so `value`
        // must be moved on before it is read again.
        held = source->getVariable(value->valueString);
        if (!held)
            return 0.0f;
        value = held.get();
    }
    engine::Log::error("ScriptValue::getFloatValue: the name " + valueString +
                       " leads to names without end; read as 0");
    return 0.0f;
}

std::string ScriptValue::getStringValue() const
{
    switch (type) {
    case ValueType::Float:
        return numberToText(valueFloat);
    case ValueType::String:
        return valueString;
    case ValueType::SVMObject:
        return "[Object=" + (valueGo ? valueGo->getStringShortName() : std::string("GenericSVMObject")) + "]";
    case ValueType::Vector3:
        return "(" + componentToText(vec3.x) + ", " + componentToText(vec3.y) + ", " + componentToText(vec3.z) + ")";
    default:
        return {};
    }
}

bool ScriptValue::isNonNumericalString() const
{
    // Uses the same parser as the number conversion, so "1.0" counts as a number and "abc" does
    // not.
    return type == ValueType::String && !parseNumberText(valueString).has_value();
}

// The tag test also keeps the shared truth values, which are Floats, unchanged by component
// writes.
void ScriptValue::setX(float f)
{
    if (isVec3())
        vec3.x = f;
}

void ScriptValue::setY(float f)
{
    if (isVec3())
        vec3.y = f;
}

void ScriptValue::setZ(float f)
{
    if (isVec3())
        vec3.z = f;
}

engine::Color ScriptValue::getColor() const
{
    struct Named {
        const char* name;
        engine::Color color;
    };
    static constexpr Named named[] = {
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},   {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},  {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}}, {"yellow", {1.0f, 0.92156863f, 0.015686275f, 1.0f}},
    };
    if (type == ValueType::String) {
        for (const Named& n : named) {
            // The whole text must match, including case: "Red" falls through to white.
            if (valueString == n.name)
                return n.color;
        }
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

bool ScriptValue::isArray() const
{
    return type == ValueType::SVMObject && valueGo && valueGo->isArray();
}

SVMObject* ScriptValue::getSVMObject() const
{
    return valueGo ? valueGo->getSVMObject() : nullptr;
}

engine::GameObject* ScriptValue::getGameObject() const
{
    return type == ValueType::SVMObject && valueGo ? valueGo->getGameObject() : nullptr;
}

engine::Transform* ScriptValue::getTransform() const
{
    return type == ValueType::SVMObject && valueGo ? valueGo->getTransform() : nullptr;
}

// valueGo is a public field and may be set on a value of another type; testing the tag makes such
// a value hold nothing.
const SVMObjectAccessor* ScriptValue::handle() const
{
    return type == ValueType::SVMObject ? valueGo.get() : nullptr;
}

engine::MeshRenderer* ScriptValue::getMeshRenderer() const
{
    // handle() serves as the test for both tag and null pointer, so valueGo can be dereferenced
    // here.
    return handle() != nullptr ? valueGo->getMeshRenderer() : nullptr;
}

engine::Text* ScriptValue::getText() const
{
    return handle() != nullptr ? valueGo->getText() : nullptr;
}

engine::Image* ScriptValue::getImage() const
{
    return handle() != nullptr ? valueGo->getImage() : nullptr;
}

engine::Button* ScriptValue::getButton() const
{
    return handle() != nullptr ? valueGo->getButton() : nullptr;
}

std::shared_ptr<engine::Material> ScriptValue::getMaterial() const
{
    return handle() != nullptr ? valueGo->getMaterial() : nullptr;
}

std::shared_ptr<engine::Shader> ScriptValue::getShader() const
{
    return handle() != nullptr ? valueGo->getShader() : nullptr;
}

std::shared_ptr<engine::Texture2D> ScriptValue::getTexture() const
{
    return handle() != nullptr ? valueGo->tex : nullptr;
}

std::shared_ptr<engine::Sprite> ScriptValue::getSprite() const
{
    return handle() != nullptr ? valueGo->getSprite() : nullptr;
}

bool ScriptValue::isMaterial() const
{
    return getMaterial() != nullptr;
}

engine::Vector3 ScriptValue::getVec3OrPosition() const
{
    if (isVec3())
        return vec3;
    const engine::Transform* transform = getTransform();
    return transform != nullptr ? transform->position() : engine::Vector3{0.0f, 0.0f, 0.0f};
}

void ScriptValue::shuffleArray()
{
    // The list belongs to the handle, so other values sharing that handle see the new order as
    // well.
    if (isArray())
        valueGo->shuffleArray();
}

std::string ScriptValue::getFullFunctionName(const ScriptThread* caller) const
{
    std::string name = getStringValue();
    if (name.empty() || name.find("::") != std::string::npos)
        return name;
    // An idle thread has no top call, which ends in the same empty file name as a null caller:
    // "onHit" becomes "::onHit".
    const ScriptThreadCall* top = caller != nullptr ? caller->getTopCall() : nullptr;
    return (top != nullptr ? top->getFileName() : std::string()) + "::" + name;
}

const ScriptValuePtr& ScriptValue::truthValue(bool b)
{
    // Built once on first use. Many results point to these two objects, so writing valueFloat
    // through one of them would change later comparisons too.
    static const ScriptValuePtr bTrue = make(true);
    static const ScriptValuePtr bFalse = make(false);
    return b ? bTrue : bFalse;
}

ScriptValuePtr ScriptValue::op_Addition(const ScriptValuePtr& a, const ScriptValuePtr& b)
{
    // Missing sides are settled first because everything below dereferences both pointers. Where
    // an operand itself is returned, the result shares it, and a later setX() on one shows in the
    // other.
    if (!a) {
        if (b && b->type == ValueType::String)
            return make("NULL" + b->valueString);
        return b;
    }
    if (!b)
        return a->type == ValueType::String ? make(a->valueString + "NULL") : a;
    if (a->type == ValueType::String)
        return joinTexts(*a, *b);
    if (a->isVec3() && b->isVec3())
        return makeVector(a->vec3.x + b->vec3.x, a->vec3.y + b->vec3.y, a->vec3.z + b->vec3.z);
    if (b->type == ValueType::String)
        return joinTexts(*a, *b);
    // A vector's stored number is 0, so (1, 2, 3) + 1 gives Float 1.
    return make(a->valueFloat + b->valueFloat);
}

ScriptValuePtr ScriptValue::op_Subtraction(const ScriptValuePtr& a, const ScriptValuePtr& b)
{
    const ScriptValue& l = orZero(a);
    const ScriptValue& r = orZero(b);
    if (l.isVec3() && r.isVec3())
        return makeVector(l.vec3.x - r.vec3.x, l.vec3.y - r.vec3.y, l.vec3.z - r.vec3.z);
    // Only the right side is converted: 5 - "2" is 3, while "5" - 2 is 0 - 2 = -2.
    return make(l.valueFloat - r.getFloatValue());
}

ScriptValuePtr ScriptValue::op_Multiply(const ScriptValuePtr& a, const ScriptValuePtr& b)
{
    const ScriptValue& l = orZero(a);
    const ScriptValue& r = orZero(b);
    if (l.isVec3()) {
        // A vector on the right converts to 0, so vector times vector gives the zero vector.
        const float k = r.getFloatValue();
        return makeVector(l.vec3.x * k, l.vec3.y * k, l.vec3.z * k);
    }
    if (r.isVec3()) {
        const float k = l.getFloatValue();
        return makeVector(r.vec3.x * k, r.vec3.y * k, r.vec3.z * k);
    }
    return make(l.valueFloat * r.getFloatValue());
}

ScriptValuePtr ScriptValue::op_Division(const ScriptValuePtr& a, const ScriptValuePtr& b)
{
    const ScriptValue& l = orZero(a);
    const ScriptValue& r = orZero(b);
    // A missing or non-numeric divisor also becomes 0 here; 1 / 0 gives Infinity and raises no
    // error.
    const float k = r.getFloatValue();
    if (l.isVec3())
        return makeVector(l.vec3.x / k, l.vec3.y / k, l.vec3.z / k);
    return make(l.valueFloat / k);
}

ScriptValuePtr ScriptValue::op_LessThan(const ScriptValuePtr& a, const ScriptValuePtr& b)
{
    // Both sides are converted, so the text "1" is less than 2, and a missing side takes part as
    // 0.
    return truthValue(orZero(a).getFloatValue() < orZero(b).getFloatValue());
}

ScriptValuePtr ScriptValue::op_GreaterThan(const ScriptValuePtr& a, const ScriptValuePtr& b)
{
    return truthValue(orZero(a).getFloatValue() > orZero(b).getFloatValue());
}

ScriptValuePtr ScriptValue::op_LessThanOrEqual(const ScriptValuePtr& a, const ScriptValuePtr& b)
{
    return truthValue(orZero(a).getFloatValue() <= orZero(b).getFloatValue());
}

ScriptValuePtr ScriptValue::op_GreaterThanOrEqual(const ScriptValuePtr& a, const ScriptValuePtr& b)
{
    return truthValue(orZero(a).getFloatValue() >= orZero(b).getFloatValue());
}

ScriptValuePtr ScriptValue::op_LogicalNot(const ScriptValuePtr& a)
{
    // Reads the stored number instead of calling isFalse(), so the text "0" yields 1 although it
    // counts as true in a truth test.
    return truthValue(std::fabs(orZero(a).valueFloat) < FALSE_EPSILON);
}

ScriptValuePtr ScriptValue::myEquals(const ScriptValuePtr& b) const
{
    return truthValue(equalsByRules(orZero(b)));
}

bool ScriptValue::equalsByRules(const ScriptValue& b) const
{
    // The object rules come before the text rule; otherwise an object compared with "abc" would be
    // matched by its "[Object=...]" text.
    if (type == ValueType::SVMObject)
        return !b.isFalse();
    if (b.type == ValueType::SVMObject)
        return !isFalse();
    const bool bBothTexts = type == ValueType::String && b.type == ValueType::String;
    // Float 1 equals the text "1.0" because neither condition holds and the numbers decide, but
    // the texts "1" and "1.0" differ.
    if (isNonNumericalString() || b.isNonNumericalString() || bBothTexts)
        return getStringValue() == b.getStringValue();
    if (isVec3() && b.isVec3()) {
        return std::fabs(vec3.x - b.vec3.x) < EQUALS_EPSILON && std::fabs(vec3.y - b.vec3.y) < EQUALS_EPSILON &&
               std::fabs(vec3.z - b.vec3.z) < EQUALS_EPSILON;
    }
    // A vector against a non-vector also ends here and takes part as 0, so (1, 2, 3) equals 0.
    // Names are resolved by the conversion.
    return std::fabs(getFloatValue() - b.getFloatValue()) < EQUALS_EPSILON;
}

} // namespace SVM
