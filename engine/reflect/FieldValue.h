// A field value read from or written to a reflected field: one of the field kinds the registry
// knows (bool, int, float, string, enum as its int, vectors, quaternion, colour, an object or
// component reference, an asset reference, or a list of these).
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Object;

enum class FieldKind : std::uint8_t {
    Bool,
    Int,
    Float,
    String,
    Enum, // stored as its int; the field carries the names
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Object, // a game object, transform or component reference (may be null)
    Asset,  // a shared asset: mesh, material, texture, text, a game database...
    List,   // a list of one of the kinds above
};

/// Name of a kind as content files and messages spell it ("bool", "vector3", "list"...).
const char* fieldKindName(FieldKind kind);

/// A shared asset of a registered asset type. `type` is the exact C++ type `asset` points to.
struct AssetRef {
    std::shared_ptr<void> asset;
    std::type_index type = typeid(void);

    bool isNull() const { return asset == nullptr; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset == b.asset; }
};

class FieldValue {
public:
    using List = std::vector<FieldValue>;
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Quaternion, Color,
                                 Object*, AssetRef, List>;

    /// The empty value: what a failed read gives.
    FieldValue() = default;
    FieldValue(bool value) : storage(value) {}
    FieldValue(int value) : storage(value) {}
    FieldValue(float value) : storage(value) {}
    FieldValue(std::string value) : storage(std::move(value)) {}
    FieldValue(const char* value) : storage(std::string(value)) {}
    FieldValue(const Vector2& value) : storage(value) {}
    FieldValue(const Vector3& value) : storage(value) {}
    FieldValue(const Quaternion& value) : storage(value) {}
    FieldValue(const Color& value) : storage(value) {}
    /// A reference; null is a valid value ("refers to nothing"), unlike the empty value.
    FieldValue(Object* value) : storage(value) {}
    FieldValue(AssetRef value) : storage(std::move(value)) {}
    FieldValue(List value) : storage(std::move(value)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(storage); }
    template <class T>
    bool is() const
    {
        return std::holds_alternative<T>(storage);
    }
    /// The value when it holds a T, else null.
    template <class T>
    const T* get() const
    {
        return std::get_if<T>(&storage);
    }

    /// Text form: bools "True"/"False", numbers in decimal, vectors "(x, y, z)", a reference by
    /// its object's name ("null" when null), a list as its count; empty for the empty value.
    std::string toText() const;
    const Storage& raw() const { return storage; }

    friend bool operator==(const FieldValue& a, const FieldValue& b) { return a.storage == b.storage; }

private:
    Storage storage;
};

} // namespace engine
