// Declaring a reflected type: one short declaration beside the class, e.g.
//
//   static const auto doorReflection = engine::reflectComponent<Door>("Door")
//       .field("speed", &Door::speed)
//       .field("target", &Door::target)
//       .method("open", &Door::open);
//
// Fields are public data members of a supported kind (bool, int, float, std::string, enums with
// their value names, Vector2/3, Quaternion, Color, GameObject/Transform/component pointers or
// engine::Ref handles, std::shared_ptr of a registered asset type, std::vector of any of these);
// properties are a getter and an optional setter for state behind accessors. Methods take no
// argument. In a header, declare it `inline const auto` so it is made once. In a .cpp, put it in
// the file that defines the class's virtual functions: a static library drops an object file that
// nothing refers to, and its declaration with it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace reflect_detail {

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
/// What an object-reference member (T* or Ref<T>) points to.
template <class M>
struct ObjectTarget {
    using Type = std::remove_pointer_t<M>;
};
template <class T>
struct ObjectTarget<Ref<T>> {
    using Type = T;
};
template <class T>
constexpr bool isObjectPointer = std::is_pointer_v<T>&& std::is_base_of_v<Object, std::remove_pointer_t<T>>;

/// `object` seen as a T: a game object stands for its components and a component for its object.
template <class T>
T* objectAs(Object* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, Object>) {
        return object;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* g = dynamic_cast<GameObject*>(object)) {
            return g;
        }
        auto* c = dynamic_cast<Component*>(object);
        return c != nullptr ? &c->gameObject() : nullptr;
    } else {
        if (auto* t = dynamic_cast<T*>(object)) {
            return t;
        }
        if (auto* g = dynamic_cast<GameObject*>(object)) {
            return g->getComponent<T>();
        }
        auto* c = dynamic_cast<Component*>(object);
        return c != nullptr ? c->gameObject().template getComponent<T>() : nullptr;
    }
}

/// How one C++ member type maps to a field kind and to FieldValue.
template <class M>
struct Codec {
    static constexpr FieldKind kind()
    {
        if constexpr (std::is_same_v<M, bool>) {
            return FieldKind::Bool;
        } else if constexpr (std::is_enum_v<M>) {
            return FieldKind::Enum;
        } else if constexpr (std::is_integral_v<M>) {
            return FieldKind::Int;
        } else if constexpr (std::is_floating_point_v<M>) {
            return FieldKind::Float;
        } else if constexpr (std::is_same_v<M, std::string>) {
            return FieldKind::String;
        } else if constexpr (std::is_same_v<M, Vector2>) {
            return FieldKind::Vector2;
        } else if constexpr (std::is_same_v<M, Vector3>) {
            return FieldKind::Vector3;
        } else if constexpr (std::is_same_v<M, Quaternion>) {
            return FieldKind::Quaternion;
        } else if constexpr (std::is_same_v<M, Color>) {
            return FieldKind::Color;
        } else if constexpr (isObjectPointer<M> || IsRef<M>::value) {
            return FieldKind::Object;
        } else if constexpr (IsShared<M>::value) {
            return FieldKind::Asset;
        } else if constexpr (IsVector<M>::value) {
            return FieldKind::List;
        } else {
            static_assert(sizeof(M) == 0, "engine::reflect: unsupported field type");
        }
    }

    static std::type_index target()
    {
        if constexpr (isObjectPointer<M>) {
            return typeid(std::remove_pointer_t<M>);
        } else if constexpr (IsRef<M>::value) {
            return typeid(typename IsRef<M>::Target);
        } else if constexpr (IsShared<M>::value) {
            return typeid(typename IsShared<M>::Target);
        } else if constexpr (IsVector<M>::value) {
            return Codec<typename IsVector<M>::Element>::target();
        } else {
            return typeid(void);
        }
    }

    static FieldValue encode(const M& value)
    {
        // Each branch converts a different member type. NOLINTNEXTLINE(bugprone-branch-clone)
        if constexpr (std::is_same_v<M, bool>) {
            return FieldValue(value);
        } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
            return FieldValue(static_cast<int>(value));
        } else if constexpr (std::is_floating_point_v<M>) {
            return FieldValue(static_cast<float>(value));
        } else if constexpr (isObjectPointer<M>) {
            return FieldValue(static_cast<Object*>(const_cast<std::remove_const_t<std::remove_pointer_t<M>>*>(value)));
        } else if constexpr (IsRef<M>::value) {
            return FieldValue(static_cast<Object*>(value.get()));
        } else if constexpr (IsShared<M>::value) {
            using Target = typename IsShared<M>::Target;
            return FieldValue(AssetRef{std::const_pointer_cast<std::remove_const_t<Target>>(value), typeid(Target)});
        } else if constexpr (IsVector<M>::value) {
            FieldValue::List list;
            list.reserve(value.size());
            for (const auto& element : value) {
                list.push_back(Codec<typename IsVector<M>::Element>::encode(element));
            }
            return FieldValue(std::move(list));
        } else {
            return FieldValue(value);
        }
    }

    /// Writes `value` into `out`; false (out unchanged) when it is of the wrong kind.
    static bool decode(const FieldValue& value, M& out)
    {
        if constexpr (std::is_same_v<M, bool>) {
            return take<bool>(value, out);
        } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
            const int* i = value.get<int>();
            if (i != nullptr) {
                out = static_cast<M>(*i);
            }
            return i != nullptr;
        } else if constexpr (std::is_floating_point_v<M>) {
            if (const float* f = value.get<float>()) {
                out = static_cast<M>(*f);
                return true;
            }
            const int* i = value.get<int>();
            if (i != nullptr) {
                out = static_cast<M>(*i);
            }
            return i != nullptr;
        } else if constexpr (isObjectPointer<M> || IsRef<M>::value) {
            using Target = typename ObjectTarget<M>::Type;
            Object* const* object = value.get<Object*>();
            if (object == nullptr) {
                return false;
            }
            Target* typed = objectAs<std::remove_const_t<Target>>(*object);
            if (*object != nullptr && typed == nullptr) {
                return false;
            }
            out = typed;
            return true;
        } else if constexpr (IsShared<M>::value) {
            using Target = typename IsShared<M>::Target;
            const AssetRef* ref = value.get<AssetRef>();
            if (ref == nullptr) {
                return false;
            }
            std::shared_ptr<void> typed = TypeRegistry::assetAs(*ref, typeid(Target));
            if (!ref->isNull() && typed == nullptr) {
                return false;
            }
            out = std::static_pointer_cast<Target>(typed);
            return true;
        } else if constexpr (IsVector<M>::value) {
            const FieldValue::List* list = value.get<FieldValue::List>();
            if (list == nullptr) {
                return false;
            }
            M decoded;
            decoded.reserve(list->size());
            for (const FieldValue& element : *list) {
                typename IsVector<M>::Element e{};
                if (!Codec<typename IsVector<M>::Element>::decode(element, e)) {
                    return false;
                }
                decoded.push_back(std::move(e));
            }
            out = std::move(decoded);
            return true;
        } else {
            return take<M>(value, out);
        }
    }

    template <class V>
    static bool take(const FieldValue& value, M& out)
    {
        const V* v = value.get<V>();
        if (v != nullptr) {
            out = *v;
        }
        return v != nullptr;
    }
};

template <class M>
FieldInfo makeField(std::string name, std::vector<std::string> enumNames)
{
    FieldInfo info;
    info.name = std::move(name);
    info.kind = Codec<M>::kind();
    if constexpr (IsVector<M>::value) {
        info.elementKind = Codec<typename IsVector<M>::Element>::kind();
    } else {
        info.elementKind = info.kind;
    }
    info.targetType = Codec<M>::target();
    info.enumNames = std::move(enumNames);
    return info;
}

} // namespace reflect_detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& entry) : info(&entry) {}

    /// A public data member. [enumNames: the names of values 0, 1, 2... for an enum member]
    template <class M>
    TypeBuilder& field(std::string name, M T::*member, std::vector<std::string> enumNames = {})
    {
        FieldInfo f = reflect_detail::makeField<M>(std::move(name), std::move(enumNames));
        f.getter = [member](const void* p) {
            return reflect_detail::Codec<M>::encode(static_cast<const T*>(p)->*member);
        };
        f.setter = [member](void* p, const FieldValue& v) {
            return reflect_detail::Codec<M>::decode(v, static_cast<T*>(p)->*member);
        };
        info->ownFields.push_back(std::move(f));
        return *this;
    }

    /// A class-wide variable.
    template <class M>
    TypeBuilder& staticField(std::string name, M* variable, std::vector<std::string> enumNames = {})
    {
        FieldInfo f = reflect_detail::makeField<M>(std::move(name), std::move(enumNames));
        f.bStatic = true;
        f.getter = [variable](const void*) { return reflect_detail::Codec<M>::encode(*variable); };
        f.setter = [variable](void*, const FieldValue& v) { return reflect_detail::Codec<M>::decode(v, *variable); };
        info->ownFields.push_back(std::move(f));
        return *this;
    }

    /// State behind accessors: `getter(const T&)` returns the value, `setter(T&, value)` takes it
    /// (a bool result of false counts as refused). Member function pointers serve as both.
    template <class Getter, class Setter>
    TypeBuilder& property(std::string name, Getter getter, Setter setter, std::vector<std::string> enumNames = {})
    {
        using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo f = reflect_detail::makeField<M>(std::move(name), std::move(enumNames));
        f.getter = [getter](const void* p) {
            return reflect_detail::Codec<M>::encode(std::invoke(getter, *static_cast<const T*>(p)));
        };
        f.setter = [setter](void* p, const FieldValue& v) {
            M decoded{};
            if (!reflect_detail::Codec<M>::decode(v, decoded)) {
                return false;
            }
            using Result = std::invoke_result_t<Setter, T&, M>;
            if constexpr (std::is_convertible_v<Result, bool>) {
                return static_cast<bool>(std::invoke(setter, *static_cast<T*>(p), std::move(decoded)));
            } else {
                std::invoke(setter, *static_cast<T*>(p), std::move(decoded));
                return true;
            }
        };
        info->ownFields.push_back(std::move(f));
        return *this;
    }

    /// A read-only property.
    template <class Getter>
    TypeBuilder& property(std::string name, Getter getter)
    {
        using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo f = reflect_detail::makeField<M>(std::move(name), {});
        f.bReadOnly = true;
        f.getter = [getter](const void* p) {
            return reflect_detail::Codec<M>::encode(std::invoke(getter, *static_cast<const T*>(p)));
        };
        f.setter = [](void*, const FieldValue&) { return false; };
        info->ownFields.push_back(std::move(f));
        return *this;
    }

    /// A no-argument method: a member function or a callable taking T&.
    template <class Method>
    TypeBuilder& method(std::string name, Method fn)
    {
        info->ownMethods.push_back(
            MethodInfo{std::move(name), [fn](void* p) { std::invoke(fn, *static_cast<T*>(p)); }});
        return *this;
    }

    /// Takes over the fields and methods of the registered base B (registered before or after).
    template <class B>
    TypeBuilder& base()
    {
        static_assert(std::is_base_of_v<B, T>, "engine::TypeBuilder::base: not a base");
        info->baseType = std::type_index(typeid(B));
        info->toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        if (info->category == TypeCategory::Asset) {
            info->assetToBase = [](const std::shared_ptr<void>& p) -> std::shared_ptr<void> {
                return std::static_pointer_cast<B>(std::static_pointer_cast<T>(p));
            };
        }
        return *this;
    }

    /// Marks an engine built-in component (not a behaviour).
    TypeBuilder& builtIn()
    {
        info->bBehaviour = false;
        return *this;
    }

    /// Who uses the type when the game neither places nor adds it (an editor aid, an offline tool...).
    TypeBuilder& usedBy(TypeUse use)
    {
        info->use = use;
        return *this;
    }

    const TypeInfo& type() const { return *info; }

private:
    TypeInfo* info;
};

/// Registers component type T under `name` (dot-qualified, see TypeRegistry).
template <class T>
TypeBuilder<T> reflectComponent(std::string name)
{
    static_assert(std::is_base_of_v<Component, T>, "engine::reflectComponent: T must be a component");
    TypeInfo& info = TypeRegistry::define(std::move(name), typeid(T), TypeCategory::Component);
    info.cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, Transform>) {
        info.add = [](GameObject& g) -> Component* { return g.addComponent<T>(); };
    }
    return TypeBuilder<T>(info);
}

/// Registers asset type T under `name`; content files make one with its default constructor.
template <class T>
TypeBuilder<T> reflectAsset(std::string name)
{
    TypeInfo& info = TypeRegistry::define(std::move(name), typeid(T), TypeCategory::Asset);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.createAsset = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    return TypeBuilder<T>(info);
}

} // namespace engine
