/*
 * Turns a fired hook or game event into started script functions. A group finds the list for the
 * event name, the list wraps objects and texts as script values, and each name goes through
 * SVMCallbacksGroup::run to one shared runner. Lists used outside a group take the same path, so
 * replacing the runner redirects them too.
 */
#include "script/SVMCallbacksGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

#include <memory>
#include <utility>

namespace SVM {

namespace {

// Matches the runner hook's signature. NOLINTNEXTLINE(performance-unnecessary-value-param)
void defaultRunner(engine::GameObject* self, const std::string& fullFunctionPath, ScriptValuePtr first,
                   ScriptValuePtr second)
{
    ScriptManager::Singleton().runScriptFileOn(self, fullFunctionPath, std::move(first), std::move(second));
}

// A function-local static is built on first use, so it is ready even when called during static
// initialisation. Callers get a reference, and setRunner assigns through it.
SVMCallbacksGroup::Runner& runner()
{
    static SVMCallbacksGroup::Runner current = defaultRunner;
    return current;
}

// The runner a test set goes with the world it ran in.
const engine::StaticReset staticReset{[] { SVMCallbacksGroup::setRunner({}); }};

// No object gives a null pointer, meaning no argument at all, whereas objectOrNullValue gives the
// script a Null value.
ScriptValuePtr objectValue(engine::GameObject* object)
{
    if (object == nullptr)
        return nullptr;
    return ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(object)));
}

// Only an absent text means no argument; an empty string is still passed as a value.
ScriptValuePtr stringValue(const std::optional<std::string>& text)
{
    return text ? ScriptValue::make(*text) : nullptr;
}

} // namespace

ScriptValuePtr objectOrNullValue(engine::GameObject* object)
{
    return object != nullptr ? objectValue(object) : ScriptValue::make();
}

void SVMCallbackList::setSingle(const std::string& s)
{
    toCall.clear();
    toCall.push_back(s);
}

void SVMCallbackList::executeAll(engine::GameObject* self, const ScriptValuePtr& arg, const ScriptValuePtr& arg2) const
{
    // Copied: a started function may register this hook again.
    const std::vector<std::string> names = toCall;
    for (const std::string& name : names)
        SVMCallbacksGroup::run(self, name, arg, arg2);
}

void SVMCallbackList::executeAllGo(engine::GameObject* self, engine::GameObject* arg) const
{
    executeAll(self, objectValue(arg), nullptr);
}

void SVMCallbackList::executeAllStr(engine::GameObject* self, const std::optional<std::string>& ss,
                                    const std::optional<std::string>& ss2) const
{
    executeAll(self, stringValue(ss), stringValue(ss2));
}

void SVMCallbacksGroup::setSingle(const std::string& eventName, const std::string& s)
{
    toCall[eventName].setSingle(s);
}

void SVMCallbacksGroup::executeAll(const std::string& eventName, engine::GameObject* self,
                                   const ScriptValuePtr& arg) const
{
    // An event without a registered callback is ignored. Using find rather than operator[] keeps
    // the lookup from adding an empty list.
    if (const SVMCallbackList* list = find(eventName))
        list->executeAll(self, arg, nullptr);
}

void SVMCallbacksGroup::executeAll(const std::string& eventName, engine::GameObject* self,
                                   engine::GameObject* arg) const
{
    if (const SVMCallbackList* list = find(eventName))
        list->executeAllGo(self, arg);
}

void SVMCallbacksGroup::executeAll(const std::string& eventName, engine::GameObject* self,
                                   const std::optional<std::string>& str, const std::optional<std::string>& str2) const
{
    if (const SVMCallbackList* list = find(eventName))
        list->executeAllStr(self, str, str2);
}

// The pointer refers into the map. Registering other events does not move the list, but it must
// not be kept beyond the group or the entry.
const SVMCallbackList* SVMCallbacksGroup::find(const std::string& eventName) const
{
    const auto it = toCall.find(eventName);
    return it == toCall.end() ? nullptr : &it->second;
}

void SVMCallbacksGroup::setRunner(Runner r)
{
    // Calling an empty std::function throws, so the default takes its place and run needs no
    // check.
    runner() = r ? std::move(r) : Runner(defaultRunner);
}

void SVMCallbacksGroup::run(engine::GameObject* self, const std::string& fullFunctionPath, const ScriptValuePtr& first,
                            const ScriptValuePtr& second)
{
    // An empty name starts nothing and logs nothing.
    if (!fullFunctionPath.empty())
        runner()(self, fullFunctionPath, first, second);
}

} // namespace SVM
