// The registry of reflected types by name: component types (the engine's and the game's) and
// asset types, with their fields and no-argument methods. It is the allow-list of everything that
// content files and scripts may reach by name: a field or method that is not registered does not
// exist for them.
//
// Names are namespace-qualified with dots ("engine.MeshRenderer", "SVM.ScriptRotater", "Tree" for
// a class at global scope). Lookup tries the name as given, then "engine." + name, so an engine
// type is also known by its short name. "::" is read as ".".
//
// The engine's own types register themselves on the first lookup; game types register with one
// declaration beside their class (see Reflect.h). Types may register in any order: a base named by
// a derived type is joined in on the next lookup.
#pragma once

#include "engine/reflect/TypeInfo.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class CloneMap;
class Component;
class GameObject;

class TypeRegistry {
public:
    static constexpr std::string_view ENGINE_PREFIX = "engine.";

    /// A new (or replaced, with a warning) entry; the builders of Reflect.h fill it. [internal]
    static TypeInfo& define(std::string name, std::type_index type, TypeCategory category);

    /// The type of that name (see the lookup order above), or null.
    static const TypeInfo* find(std::string_view name);
    /// The type registered for exactly this C++ type, or null.
    static const TypeInfo* findByType(std::type_index type);
    template <class T>
    static const TypeInfo* of()
    {
        return findByType(typeid(T));
    }
    /// The most derived registered type that `component` is an instance of, or null.
    static const TypeInfo* typeOf(const Component& component);
    /// Every registered type, in registration order.
    static std::vector<const TypeInfo*> types();
    /// Qualified name of a registered type, "engine.GameObject" for game objects, else empty.
    static std::string nameOf(std::type_index type);

    /// The first component of `object` that is a `type`, as a pointer to that type, or null.
    static void* findInstance(GameObject& object, const TypeInfo& type, Component** componentOut = nullptr);

    /// Calls the registered no-argument method `method` on every component of `object` whose
    /// type has it, in component order; returns how many were called. None: logs an error.
    static int sendMessage(GameObject& object, std::string_view method);
    /// sendMessage on the object, then on each of its ancestors; returns the total.
    static int sendMessageUpwards(GameObject& object, std::string_view method);

    /// Points every registered object reference of `component` (lists too) that `map` knows at
    /// its copy. A component's remapReferences may call it to remap its reflected fields.
    static void remapReferences(Component& component, const CloneMap& map);

    /// `asset` as a shared pointer to `target`, walking the registered bases; null when it is
    /// not one (or is null).
    static std::shared_ptr<void> assetAs(const AssetRef& asset, std::type_index target);
};

} // namespace engine
