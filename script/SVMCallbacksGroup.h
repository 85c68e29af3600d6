// Script callbacks by game event name: each name keeps one callback list, made the first time a
// callback is registered for it. Names match exactly, case included.
#pragma once

#include "script/SVMCallbackList.h"
#include "script/ScriptValue.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {
class GameObject;
}

namespace SVM {

class SVMCallbacksGroup {
public:
    /// Starts the script function `fullFunctionPath` on `self` with up to two argument values
    /// [each opt: null for none].
    using Runner = std::function<void(engine::GameObject* self, const std::string& fullFunctionPath,
                                      ScriptValuePtr first, ScriptValuePtr second)>;

    /// Creates the list of `eventName` when missing, then makes `s` its one function.
    void setSingle(const std::string& eventName, const std::string& s);
    /// Runs every function bound to `eventName` on `self` [opt] with `arg` [opt] as the first argument.
    void executeAll(const std::string& eventName, engine::GameObject* self, const ScriptValuePtr& arg) const;
    void executeAll(const std::string& eventName, engine::GameObject* self, engine::GameObject* arg) const;
    /// The same with two string arguments [each opt: none when absent].
    void executeAll(const std::string& eventName, engine::GameObject* self, const std::optional<std::string>& str,
                    const std::optional<std::string>& str2) const;

    /// The list bound to `eventName`, or null.
    const SVMCallbackList* find(const std::string& eventName) const;

    /// How every callback list starts its functions; an empty runner restores the default, the
    /// script manager's runScriptFileOn. Lets game code be tested without running scripts.
    static void setRunner(Runner runner);
    static void run(engine::GameObject* self, const std::string& fullFunctionPath, const ScriptValuePtr& first,
                    const ScriptValuePtr& second);

    std::unordered_map<std::string, SVMCallbackList> toCall;
};

} // namespace SVM
