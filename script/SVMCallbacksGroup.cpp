#include "script/SVMCallbacksGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

#include <memory>
#include <utility>

namespace SVM {

namespace {

// Matches the runner hook's signature. NOLINTNEXTLINE(performance-unnecessary-value-param)
void defaultRunner(engine::GameObject*, const std::string& fullFunctionPath, ScriptValuePtr, ScriptValuePtr)
{
    if (!fullFunctionPath.empty()) {
        engine::Log::warning("runScriptFileOn: failed to run " + fullFunctionPath);
    }
}

SVMCallbacksGroup::Runner& runner()
{
    static SVMCallbacksGroup::Runner current = defaultRunner;
    return current;
}

ScriptValuePtr objectValue(engine::GameObject* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    return ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(object)));
}

ScriptValuePtr stringValue(const std::optional<std::string>& text)
{
    return text ? ScriptValue::make(*text) : nullptr;
}

} // namespace

void SVMCallbacksGroup::setSingle(const std::string& eventName, const std::string& s)
{
    SVMCallbackList& list = lists[eventName];
    list.functions.clear();
    list.functions.push_back(s);
}

void SVMCallbacksGroup::executeAll(const std::string& eventName, engine::GameObject* self,
                                   engine::GameObject* arg) const
{
    if (find(eventName) != nullptr) {
        runAll(eventName, self, objectValue(arg), nullptr);
    }
}

void SVMCallbacksGroup::executeAll(const std::string& eventName, engine::GameObject* self,
                                   const std::optional<std::string>& str, const std::optional<std::string>& str2) const
{
    if (find(eventName) != nullptr) {
        runAll(eventName, self, stringValue(str), stringValue(str2));
    }
}

const SVMCallbackList* SVMCallbacksGroup::find(const std::string& eventName) const
{
    const auto it = lists.find(eventName);
    return it == lists.end() ? nullptr : &it->second;
}

void SVMCallbacksGroup::setRunner(Runner r)
{
    runner() = r ? std::move(r) : Runner(defaultRunner);
}

void SVMCallbacksGroup::runAll(const std::string& eventName, engine::GameObject* self, const ScriptValuePtr& first,
                               const ScriptValuePtr& second) const
{
    // Copied: a started function may bind this event again.
    const std::vector<std::string> functions = find(eventName)->functions;
    for (const std::string& name : functions) {
        runner()(self, name, first, second);
    }
}

namespace {

// The runner a test or a script manager set goes with the world it ran in.
const engine::StaticReset staticReset{[] { SVMCallbacksGroup::setRunner({}); }};

} // namespace

} // namespace SVM
