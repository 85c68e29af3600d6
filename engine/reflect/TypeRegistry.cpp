/*
 * Stores the reflected types, joins each with its registered base, and uses the result to look up
 * types, call methods by name and rewrite object references. Declarations only mark the registry
 * dirty; the next lookup goes through ready(), which registers the engine's types once and then
 * rebuilds the merged lists. Instances travel as untyped pointers, so a pointer must first be cast
 * to the type whose getter, setter or method receives it. All of this works on one shared state
 * with no locking in this code.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/EngineTypes.h"

#include <memory>
#include <unordered_map>

namespace engine {

namespace {

/// Longest chain of bases followed; a longer one is a cycle in the declarations.
constexpr int MAX_BASE_DEPTH = 32;

// types owns the entries and the two maps only point at them. Holding each entry by unique_ptr
// keeps its address fixed while the vector grows.
struct RegistryState {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    bool bDirty = true;
    bool bEngineRegistered = false;
};

// Built on first use, so a type may be declared during static initialisation without depending on
// the order of source files.
RegistryState& state()
{
    static RegistryState registry;
    return registry;
}

// "SVM::ScriptRotater" becomes "SVM.ScriptRotater"; a single colon is kept as it is.
std::string normalized(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The base's getter and setter expect a pointer to the base, which can differ in address from one
// to the derived type, so each access converts it first. Static fields ignore the instance and are
// copied unchanged.
FieldInfo throughBase(const FieldInfo& field, const std::function<void*(void*)>& toBase)
{
    FieldInfo f = field;
    if (f.bStatic) {
        return f;
    }
    f.getter = [getter = field.getter, toBase](const void* p) { return getter(toBase(const_cast<void*>(p))); };
    f.setter = [setter = field.setter, toBase](void* p, const FieldValue& v) { return setter(toBase(p), v); };
    return f;
}

// Rebuilds the lists from scratch, so running it again adds no duplicates. The base is merged
// first because its lists must already hold what it inherits. FieldInfo and MethodInfo pointers
// taken earlier become invalid here, while TypeInfo addresses stay good.
void merge(TypeInfo& type, int depth)
{
    type.fields.clear();
    type.methods.clear();
    type.base = nullptr;
    if (type.baseType) {
        const auto it = state().byType.find(*type.baseType);
        if (it == state().byType.end() || depth > MAX_BASE_DEPTH) {
            Log::warning("TypeRegistry::find: the base of '" + type.name +
                         "' is not registered; its fields are left out");
        } else {
            TypeInfo& base = *it->second;
            merge(base, depth + 1);
            type.base = &base;
            for (const FieldInfo& f : base.fields) {
                type.fields.push_back(throughBase(f, type.toBase));
            }
            for (const MethodInfo& m : base.methods) {
                type.methods.push_back(
                    MethodInfo{m.name, [call = m.call, toBase = type.toBase](void* p) { call(toBase(p)); }});
            }
        }
    }
    type.fields.insert(type.fields.end(), type.ownFields.begin(), type.ownFields.end());
    type.methods.insert(type.methods.end(), type.ownMethods.begin(), type.ownMethods.end());
}

RegistryState& ready()
{
    RegistryState& s = state();
    if (!s.bEngineRegistered) {
        // Set before the calls below, so a lookup made during registration would not start it
        // again.
        s.bEngineRegistered = true;
        registerEngineTypes();
        registerPhysicsTypes();
        registerUiTypes();
        registerServiceTypes();
        registerAnimTypes();
        registerNavTypes();
    }
    if (s.bDirty) {
        s.bDirty = false;
        for (auto& type : s.types) {
            merge(*type, 0);
        }
    }
    return s;
}

// Counts the registered bases above a type, 0 for one with none; the limit ends the count if the
// chain loops.
int baseDepth(const TypeInfo& type)
{
    int depth = 0;
    for (const TypeInfo* t = type.base; t != nullptr && depth < MAX_BASE_DEPTH; t = t->base) {
        ++depth;
    }
    return depth;
}

int sendTo(GameObject& object, std::string_view method)
{
    // The receivers are gathered before the first call, because a called method may change the
    // object's component list. Components added meanwhile are not called, and a reference that has
    // become null is skipped.
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        receivers.emplace_back(object.componentAt(i));
    }
    int called = 0;
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        const TypeInfo* type = c != nullptr ? TypeRegistry::typeOf(*c) : nullptr;
        const MethodInfo* m = type != nullptr ? type->findMethod(method) : nullptr;
        if (m != nullptr) {
            m->call(type->cast(*c));
            ++called;
        }
    }
    return called;
}

} // namespace

TypeInfo& TypeRegistry::define(std::string name, std::type_index type, TypeCategory category)
{
    RegistryState& s = state();
    name = normalized(name);
    TypeInfo* entry = nullptr;
    if (const auto it = s.byName.find(name); it != s.byName.end()) {
        Log::warning("TypeRegistry::define: '" + name + "' registered again; the later declaration wins");
        // The entry is reset in place, so TypeInfo pointers handed out earlier remain valid and
        // show the new declaration.
        entry = it->second;
        *entry = TypeInfo{};
    } else {
        s.types.push_back(std::make_unique<TypeInfo>());
        entry = s.types.back().get();
        s.byName[name] = entry;
    }
    entry->name = std::move(name);
    entry->type = type;
    entry->category = category;
    s.byType[type] = entry;
    // The caller fills the entry after this returns, and must finish before the next lookup, which
    // clears the flag and merges.
    s.bDirty = true;
    return *entry;
}

const TypeInfo* TypeRegistry::find(std::string_view name)
{
    RegistryState& s = ready();
    const std::string key = normalized(name);
    if (const auto it = s.byName.find(key); it != s.byName.end()) {
        return it->second;
    }
    // "Transform" reaches "engine.Transform" here, unless a type at global scope has that plain
    // name and was found above.
    if (const auto it = s.byName.find(std::string(ENGINE_PREFIX) + key); it != s.byName.end()) {
        return it->second;
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::findByType(std::type_index type)
{
    RegistryState& s = ready();
    const auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::typeOf(const Component& component)
{
    if (const TypeInfo* exact = findByType(typeid(component))) {
        return exact;
    }
    // An unregistered subclass answers as its most derived registered base.
    const TypeInfo* best = nullptr;
    auto& mutableComponent = const_cast<Component&>(component);
    // state() is enough here, since findByType has already brought the registry up to date. On
    // equal depth the type registered first is kept.
    for (const auto& type : state().types) {
        if (type->category == TypeCategory::Component && type->cast(mutableComponent) != nullptr &&
            (best == nullptr || baseDepth(*type) > baseDepth(*best))) {
            best = type.get();
        }
    }
    return best;
}

std::vector<const TypeInfo*> TypeRegistry::types()
{
    RegistryState& s = ready();
    std::vector<const TypeInfo*> out;
    out.reserve(s.types.size());
    for (const auto& type : s.types) {
        out.push_back(type.get());
    }
    return out;
}

std::string TypeRegistry::nameOf(std::type_index type)
{
    if (type == typeid(GameObject)) {
        return std::string(ENGINE_PREFIX) + "GameObject";
    }
    const TypeInfo* info = findByType(type);
    return info != nullptr ? info->name : std::string();
}

// A component of a derived class also matches. The result points to the requested type, while
// componentOut receives the component itself and is left untouched when nothing matches.
void* TypeRegistry::findInstance(GameObject& object, const TypeInfo& type, Component** componentOut)
{
    if (type.category != TypeCategory::Component) {
        return nullptr;
    }
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        if (void* p = type.cast(*c)) {
            if (componentOut != nullptr) {
                *componentOut = c;
            }
            return p;
        }
    }
    return nullptr;
}

int TypeRegistry::sendMessage(GameObject& object, std::string_view method)
{
    const int called = sendTo(object, method);
    if (called == 0) {
        Log::error("TypeRegistry::sendMessage: '" + std::string(method) + "' has no receiver on '" + object.name() +
                   "'");
    }
    return called;
}

// Only a total of 0 is an error: no receiver on the object but two on its parent returns 2 and
// logs nothing.
int TypeRegistry::sendMessageUpwards(GameObject& object, std::string_view method)
{
    int called = 0;
    for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        called += sendTo(t->gameObject(), method);
    }
    if (called == 0) {
        Log::error("TypeRegistry::sendMessageUpwards: '" + std::string(method) + "' has no receiver on '" +
                   object.name() + "' or above");
    }
    return called;
}

void TypeRegistry::remapReferences(Component& component, const CloneMap& map)
{
    const TypeInfo* type = typeOf(component);
    void* instance = type != nullptr ? type->cast(component) : nullptr;
    if (instance == nullptr) {
        return;
    }
    for (const FieldInfo& f : type->fields) {
        // elementKind equals kind for single values, so this one test lets through both object
        // fields and lists of objects.
        if (f.bStatic || f.bReadOnly || f.elementKind != FieldKind::Object) {
            continue;
        }
        FieldValue value = f.get(instance);
        if (Object* const* object = value.get<Object*>()) {
            Object* mapped = map.map(*object);
            // Writing only on a change avoids running the setter for references that the map
            // leaves alone.
            if (mapped != *object) {
                f.set(instance, FieldValue(mapped));
            }
        } else if (const FieldValue::List* list = value.get<FieldValue::List>()) {
            // Works on a copy and writes the list back whole, at most once: if only A has a copy
            // A2, {A, B, A} becomes {A2, B, A2}.
            FieldValue::List remapped = *list;
            bool bChanged = false;
            for (FieldValue& element : remapped) {
                Object* const* object = element.get<Object*>();
                if (object != nullptr && map.map(*object) != *object) {
                    element = FieldValue(map.map(*object));
                    bChanged = true;
                }
            }
            if (bChanged) {
                f.set(instance, FieldValue(std::move(remapped)));
            }
        }
    }
}

std::shared_ptr<void> TypeRegistry::assetAs(const AssetRef& asset, std::type_index target)
{
    std::shared_ptr<void> pointer = asset.asset;
    std::type_index type = asset.type;
    // Depth 0 tests the asset's own type, which may match even when unregistered; each further
    // pass climbs one registered base.
    for (int depth = 0; pointer != nullptr && depth <= MAX_BASE_DEPTH; ++depth) {
        if (type == target) {
            return pointer;
        }
        const TypeInfo* info = findByType(type);
        if (info == nullptr || !info->assetToBase || !info->baseType) {
            return nullptr;
        }
        // Pointer and type must move together, because the untyped pointer is only meaningful as
        // the type beside it.
        pointer = info->assetToBase(pointer);
        type = *info->baseType;
    }
    return nullptr;
}

} // namespace engine
