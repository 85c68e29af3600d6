#include "script/ScriptManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "script/SVMObject.h"

#include <algorithm>

namespace SVM {

ScriptManager& ScriptManager::Singleton()
{
    if (ScriptManager* manager = prvSng.get())
        return *manager;
    engine::GameObject* object = engine::GameObject::create("ScriptManager");
    ScriptManager* manager = object->addComponent<ScriptManager>();
    prvSng = manager;
    return *manager;
}

void ScriptManager::Update()
{
    updateThreads(engine::Time::deltaTime());
}

void ScriptManager::updateThreads(float dt)
{
    // Indexed, with the count read again each time: a thread may start threads while it runs.
    for (size_t i = 0; i < threads.size(); ++i) {
        const std::shared_ptr<ScriptThread> thread = threads[i];
        currentThread = thread.get();
        thread->updateThread(dt);
    }
    currentThread = nullptr;
    // A finished thread never runs again; keeping it would let a script that starts threads
    // forever grow the list without end.
    std::erase_if(threads, [](const std::shared_ptr<ScriptThread>& t) { return t->isFinished(); });
}

std::shared_ptr<ScriptThread> ScriptManager::createThread(engine::GameObject* self, ScriptFunction* func)
{
    std::shared_ptr<ScriptThread> thread = createThread(ScriptValuePtr(), func);
    if (thread)
        thread->setSelf(self);
    return thread;
}

std::shared_ptr<ScriptThread> ScriptManager::createThread(ScriptValuePtr self, ScriptFunction* func)
{
    if (func == nullptr) {
        engine::Log::error("ScriptManager::createThread: no function");
        return nullptr;
    }
    auto thread = std::make_shared<ScriptThread>();
    thread->addFunctionCall(func, {});
    thread->setSelf(std::move(self));
    threads.push_back(thread);
    return thread;
}

void ScriptManager::broadcastScriptEvent(EventForThreadToWait eve, SVMObject* src)
{
    for (size_t i = 0; i < threads.size(); ++i)
        threads[i]->processScriptEvent(eve, src);
}

SVMObject* ScriptManager::findFirstObject(const std::string& name) const
{
    for (const engine::Ref<SVMObject>& entry : gameObjects) {
        SVMObject* object = entry.get();
        if (object != nullptr && object->gameObject().name() == name)
            return object;
    }
    return nullptr;
}

SVMObject* ScriptManager::getSVMObject(engine::GameObject* self)
{
    if (self == nullptr)
        return nullptr;
    if (SVMObject* object = self->getComponent<SVMObject>())
        return object;
    return self->addComponent<SVMObject>();
}

void ScriptManager::registerObject(SVMObject* object)
{
    gameObjects.emplace_back(object);
}

void ScriptManager::unregisterObject(const SVMObject* object)
{
    std::erase_if(gameObjects, [object](const engine::Ref<SVMObject>& entry) {
        return entry.get() == object || entry.get() == nullptr;
    });
}

} // namespace SVM
