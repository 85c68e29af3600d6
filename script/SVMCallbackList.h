// The script callback of one hook on one object: full function names ("file::function") started
// as new threads, in order, each time the hook fires. Every setter keeps a single name, so a hook
// runs the function registered last.
#pragma once

#include "script/ScriptValue.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace SVM {

class SVMCallbackList {
public:
    /// Makes `s` the one name.
    void setSingle(const std::string& s);
    /// One new thread per name on `self` [opt], with `arg` and `arg2` [each opt] bound to the
    /// function's first two declared parameters.
    void executeAll(engine::GameObject* self, const ScriptValuePtr& arg, const ScriptValuePtr& arg2) const;
    /// executeAll with an object value of `arg` (none for no object).
    void executeAllGo(engine::GameObject* self, engine::GameObject* arg) const;
    /// executeAll with String values of the two texts (none for none).
    void executeAllStr(engine::GameObject* self, const std::optional<std::string>& ss,
                       const std::optional<std::string>& ss2) const;

    std::vector<std::string> toCall;
};

/// An object value of the object, with a script object added when it has none; a Null value for
/// no object. The hooks whose owners make the argument themselves pass it on like this.
ScriptValuePtr objectOrNullValue(engine::GameObject* object);

} // namespace SVM
