/*
 * Turns reflected values into text and finds fields, methods, enum names and bases within one
 * type's description. Value text goes through a visitor over the stored variant, while enum fields
 * first try their own name list. The lookups scan lists that the registry fills when it merges a
 * type with its base, so inherited members appear only after that merge.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/core/Object.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// Gives the shortest text that reads back as the same float, whatever the locale: 0.5 gives "0.5"
// and 1 gives "1".
std::string number(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the end pointer it returns sets the length.
    return std::string(buffer, result.ptr);
}

std::string vectorText(std::initializer_list<float> values)
{
    std::string out = "(";
    bool bFirst = true;
    for (float v : values) {
        out += bFirst ? "" : ", ";
        out += number(v);
        bFirst = false;
    }
    return out + ")";
}

} // namespace

const char* fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::Enum:
        return "enum";
    case FieldKind::Vector2:
        return "vector2";
    case FieldKind::Vector3:
        return "vector3";
    case FieldKind::Quaternion:
        return "quaternion";
    case FieldKind::Color:
        return "colour";
    case FieldKind::Object:
        return "object";
    case FieldKind::Asset:
        return "asset";
    case FieldKind::List:
        return "list";
    }
    return "unknown";
}

// A list yields only its element count, such as "list of 3", and an empty value yields empty text.
std::string FieldValue::toText() const
{
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return number(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Vector2& v) const { return vectorText({v.x, v.y}); }
        std::string operator()(const Vector3& v) const { return vectorText({v.x, v.y, v.z}); }
        std::string operator()(const Quaternion& v) const { return vectorText({v.x, v.y, v.z, v.w}); }
        std::string operator()(const Color& v) const { return vectorText({v.r, v.g, v.b, v.a}); }
        std::string operator()(Object* v) const { return v == nullptr ? "null" : v->name(); }
        std::string operator()(const AssetRef& v) const { return v.isNull() ? "null" : "asset"; }
        std::string operator()(const List& v) const { return "list of " + std::to_string(v.size()); }
    };
    return std::visit(Visitor{}, storage);
}

bool FieldInfo::set(void* instance, const FieldValue& value) const
{
    // The read-only test comes first, so the setter is not called at all for such a field.
    return !bReadOnly && setter(instance, value);
}

std::string FieldInfo::enumName(int value) const
{
    if (value >= 0 && static_cast<std::size_t>(value) < enumNames.size()) {
        return enumNames[static_cast<std::size_t>(value)];
    }
    return std::to_string(value);
}

// Matches the exact spelling, case included. The decimal text that enumName gives for an unnamed
// value is not accepted here.
std::optional<int> FieldInfo::enumValue(std::string_view valueName) const
{
    for (std::size_t i = 0; i < enumNames.size(); ++i) {
        if (enumNames[i] == valueName) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string FieldInfo::textOf(const FieldValue& value) const
{
    if (kind == FieldKind::Enum && value.is<int>()) {
        return enumName(*value.get<int>());
    }
    return value.toText();
}

// "engine.Transform" gives "Transform". The result is a view into name, so it lasts only as long
// as that string stays unchanged.
std::string_view TypeInfo::shortName() const
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(dot + 1);
}

// The first match wins, and inherited fields come first in the list. The pointer refers into
// fields and dies when the registry rebuilds that list.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const
{
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const
{
    for (const MethodInfo& m : methods) {
        if (m.name == methodName) {
            return &m;
        }
    }
    return nullptr;
}

// Compares addresses, which works because the registry keeps one entry for each registered name.
bool TypeInfo::isA(const TypeInfo& other) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

} // namespace engine
