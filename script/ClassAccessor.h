// Name-to-property tables: one entry per script-visible property of a kind of engine object, with
// a read and an optional write function. Entries that reach an engine type's own state go through
// the engine's reflection registry (reflected), so a script sees only what that allow-list holds.
#pragma once

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "script/ScriptValue.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace SVM {

class ClassAccessorBase {
public:
    ClassAccessorBase(std::string propertyName, std::type_index type) : name(std::move(propertyName)), myType(type) {}

    std::string name;
    std::type_index myType;
};

/// What a reflected field or method gives a script and takes from it.
namespace reflected_detail {
/// The field's value as a script value: truth values and numbers as Float, texts as String,
/// vectors as Vector3; no value for the other kinds.
ScriptValuePtr toScript(const engine::FieldValue& value);
/// The script value as a value of the field's kind; empty for a kind scripts cannot write.
engine::FieldValue fromScript(const engine::FieldInfo& field, const ScriptValue& value);
} // namespace reflected_detail

template <class T>
class ClassAccessor : public ClassAccessorBase {
public:
    using Getter = std::function<ScriptValuePtr(T&)>;
    using Setter = std::function<ScriptValuePtr(T&, const ScriptValuePtr&)>;

    /// An entry without setter is read only: writes change nothing and give no value.
    ClassAccessor(std::string propertyName, Getter getter, Setter setter = {})
        : ClassAccessorBase(std::move(propertyName), typeid(T)), GetProperty(std::move(getter)),
          SetProperty(std::move(setter))
    {}

    /// The script property `propertyName` over the registered field or no-argument method
    /// `member` of T. Without such a registration the entry has no getter and the table refuses it.
    static ClassAccessor reflected(std::string propertyName, std::string_view member)
    {
        const engine::TypeInfo* type = engine::TypeRegistry::of<T>();
        const engine::FieldInfo* field = type != nullptr ? type->findField(member) : nullptr;
        if (field != nullptr) {
            Getter getter = [field](T& t) { return reflected_detail::toScript(field->get(&t)); };
            Setter setter;
            if (!field->bReadOnly) {
                setter = [field](T& t, const ScriptValuePtr& v) -> ScriptValuePtr {
                    if (v)
                        field->set(&t, reflected_detail::fromScript(*field, *v));
                    return nullptr;
                };
            }
            return ClassAccessor(std::move(propertyName), std::move(getter), std::move(setter));
        }
        const engine::MethodInfo* method = type != nullptr ? type->findMethod(member) : nullptr;
        if (method != nullptr) {
            return ClassAccessor(std::move(propertyName), [method](T& t) -> ScriptValuePtr {
                method->call(&t);
                return nullptr;
            });
        }
        return ClassAccessor(std::move(propertyName), Getter());
    }

    Getter GetProperty;
    Setter SetProperty;
};

template <class T>
class ClassAccessorManager {
public:
    explicit ClassAccessorManager(std::span<const ClassAccessor<T>> list) { registerHandlers(list); }

    /// Adds every entry under its name, in list order. An entry without getter (a member the
    /// registry does not allow) or under a name already held is logged and left out.
    void registerHandlers(std::span<const ClassAccessor<T>> list)
    {
        for (const ClassAccessor<T>& entry : list) {
            if (!entry.GetProperty) {
                engine::Log::error("ClassAccessorManager::registerHandlers: " + entry.name +
                                   " is not a registered member");
                continue;
            }
            if (!dict.emplace(entry.name, entry).second)
                engine::Log::error("ClassAccessorManager::registerHandlers: duplicate name " + entry.name);
        }
    }

    /// The entry's read of `t`, bFound set; else bFound cleared and no value.
    ScriptValuePtr getPropertyValue(T& t, const std::string& n, bool& bFound) const
    {
        const auto it = dict.find(n);
        bFound = it != dict.end();
        return bFound ? it->second.GetProperty(t) : nullptr;
    }
    ScriptValuePtr getPropertyValue(T& t, const std::string& n) const
    {
        bool bFound = false;
        return getPropertyValue(t, n, bFound);
    }
    /// The entry's write; an entry without setter counts as found and changes nothing.
    ScriptValuePtr setPropertyValue(T& t, const std::string& n, const ScriptValuePtr& sv, bool& bFound) const
    {
        const auto it = dict.find(n);
        bFound = it != dict.end();
        return bFound && it->second.SetProperty ? it->second.SetProperty(t, sv) : nullptr;
    }
    ScriptValuePtr setPropertyValue(T& t, const std::string& n, const ScriptValuePtr& sv) const
    {
        bool bFound = false;
        return setPropertyValue(t, n, sv, bFound);
    }
    bool has(const std::string& n) const { return dict.contains(n); }

private:
    std::unordered_map<std::string, ClassAccessor<T>> dict;
};

} // namespace SVM
