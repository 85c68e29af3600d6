// What the registry knows of one type: its names, its fields with get and set, its no-argument
// methods, and how to make one. Only what is declared here is reachable by name.
#pragma once

#include "engine/reflect/FieldValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

enum class TypeCategory : std::uint8_t { Component, Asset };

/// Who uses a component type when no content file places it and no game code adds it.
enum class TypeUse : std::uint8_t {
    Game,        ///< the game: a scene or template places it, or code adds it
    Editor,      ///< an authoring aid of the editor; no game code calls it
    OfflineTool, ///< a tool run once to make content; no game code calls it
    KernelTest,  ///< a harness that tries the geometry kernel out on a scene
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    /// The element kind of a List; equals `kind` otherwise.
    FieldKind elementKind = FieldKind::Int;
    /// Object and Asset fields (and lists of them): the C++ type referred to.
    std::type_index targetType = typeid(void);
    /// Enum fields (and lists of them): the names of the values 0, 1, 2...
    std::vector<std::string> enumNames;
    /// A class-wide field: the instance pointer is ignored.
    bool bStatic = false;
    bool bReadOnly = false;
    /// Reads the field of `instance` (a pointer to the declaring type). [instance non-null unless bStatic]
    std::function<FieldValue(const void* instance)> getter;
    /// Writes it; false when the value is of the wrong kind (nothing written).
    std::function<bool(void* instance, const FieldValue& value)> setter;

    FieldValue get(const void* instance) const { return getter(instance); }
    /// False for a read-only field or a value of the wrong kind.
    bool set(void* instance, const FieldValue& value) const;
    /// The enum value's name, or its decimal text when out of range.
    std::string enumName(int value) const;
    /// The value of an enum name; none when the field has no such name.
    std::optional<int> enumValue(std::string_view valueName) const;
    /// Text form of a value of this field: enum values by name, others as FieldValue::toText.
    std::string textOf(const FieldValue& value) const;
};

struct MethodInfo {
    std::string name;
    std::function<void(void* instance)> call;
};

struct TypeInfo {
    /// Namespace-qualified with dots ("engine.Transform", "SVM.ScriptRotater"; plain for a
    /// class at global scope).
    std::string name;
    std::type_index type = typeid(void);
    TypeCategory category = TypeCategory::Component;
    /// Components: a behaviour that game code or the UI toolkit defines; false for the engine's
    /// built-in components (transforms, renderers, colliders, lights...).
    bool bBehaviour = true;
    /// Components: who uses the type, as its declaration says.
    TypeUse use = TypeUse::Game;
    /// The registered base whose fields and methods this type took over, or null.
    const TypeInfo* base = nullptr;
    /// Own and inherited fields, base first, in declaration order.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// Components: the instance as a pointer to this type, or null when it is not one.
    std::function<void*(Component& component)> cast;
    /// Components: adds one to the object as addComponent<T> would; null for types that cannot
    /// be added (Transform, abstract bases).
    std::function<Component*(GameObject& object)> add;
    /// Assets: a new default-constructed one; null when the type has no default.
    std::function<std::shared_ptr<void>()> createAsset;

    // Declared by the type itself; the registry merges them with the base's into the lists above.
    std::vector<FieldInfo> ownFields;
    std::vector<MethodInfo> ownMethods;
    std::optional<std::type_index> baseType;
    /// A pointer to this type as a pointer to its base.
    std::function<void*(void*)> toBase;
    /// Assets: a shared pointer to this type as one to its base.
    std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)> assetToBase;

    /// The part after the last dot ("Transform").
    std::string_view shortName() const;
    const FieldInfo* findField(std::string_view fieldName) const;
    const MethodInfo* findMethod(std::string_view methodName) const;
    /// True when `other` is this type or one of its registered bases.
    bool isA(const TypeInfo& other) const;
};

} // namespace engine
