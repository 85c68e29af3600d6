// A list of named script variables: a call frame's own, a compiled file's statics, or a script
// object's. Names are unique and case-sensitive; values are shared, never copied. The list also
// resolves the whole of a name: dotted paths through vectors and object handles, and `$Name`
// objects of the scene.
#pragma once

#include "script/ScriptValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace SVM {

class SVMObject;
class SVMObjectAccessor;

/// One variable; `value` is null until something is stored.
struct ASTVariableValue {
    ScriptValuePtr value;
    std::string name;

    /// The value's text, or "NULL" when it holds no value.
    std::string getStringValue() const;
};

class ASTVariableList {
public:
    int Count() const { return static_cast<int>(used); }
    /// Changes with every clear(): a variable found before stays the same variable, at the same
    /// address, while this is unchanged.
    std::uint32_t generation() const { return clears; }
    /// The i-th variable in registration order. [Limit: 0 <= i < Count()]
    const ASTVariableValue& getByIndex(int i) const { return *vars[static_cast<size_t>(i)]; }

    /// Forgets every variable and drops its value; the variables' storage is kept for the next
    /// registrations, so a call frame reused for call after call does not allocate its variables.
    void clear();
    /// The variable named `s`, appended with no value when missing. The reference stays valid.
    ASTVariableValue& registerVariable(const std::string& s);
    /// The variable named `s`, or null.
    ASTVariableValue* findVariable(std::string_view s) const;
    bool hasVariableNamed(std::string_view s) const { return findVariable(s) != nullptr; }

    /// Reads a name. Empty: no value. Plain: the variable's value (no value when it holds none), a
    /// new Null for a name not held; `$Name`: an object value on the scene object (an empty handle
    /// when none). Dotted: split at the last `.`; the member of a `$` prefix is read through the
    /// object's handle (Null when no object); any other prefix is read by these same rules and its
    /// member taken: x, y, z, magnitude, normalized, sqrMagnitude of a vector, or the handle's
    /// member of an object. A prefix with no value, an unknown vector member and an owner of another
    /// type each log an error and give a Null value.
    ScriptValuePtr getVariableInternal(const std::string& valueString) const;
    /// Writes `v` itself [opt]. Plain: the variable (registered when missing). Dotted: split at the
    /// first `.`: a `$` prefix's object, or an object value held under the prefix, is handed the
    /// rest; a vector held under the prefix has component x, y or z set in place to v's number.
    /// Anything else changes nothing. Never logs.
    void setVariableInternal(const std::string& valueString, ScriptValuePtr v);

    /// The scene object called `name`: a registered script object first, then an active game
    /// object, then any object of the active scene, inactive ones included, depth first. The
    /// game object's script object is added when missing. Null when none has the name.
    static SVMObject* getSVMObjectForGetterName(const std::string& name);
    /// The first object called `name` among the active scene's roots and their descendants,
    /// inactive ones included, roots in order and each depth first; null when none.
    static engine::GameObject* FindIncludingInactive(const std::string& name);
    /// The first descendant of `go` called `name` (children in order, each depth first), or null.
    static engine::GameObject* FindInChildrenIncludingInactive(const engine::GameObject* go, const std::string& name);

    /// The one handle that every `$Name` member access re-points and uses at once.
    static SVMObjectAccessor& temp_hack_accessor();

private:
    ScriptValuePtr readMember(const std::string& prefix, const std::string& member) const;

    /// The first `used` entries are the variables; the rest are emptied ones kept for reuse.
    std::vector<std::unique_ptr<ASTVariableValue>> vars;
    size_t used = 0;
    std::uint32_t clears = 0;
};

} // namespace SVM
