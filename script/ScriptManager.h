// The script run time's scene component: owns the script threads and steps them once per frame in
// creation order, and keeps the script objects that scripts find by name. Made on demand in the
// active scene (Singleton) and gone with it, threads included.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "script/ScriptThread.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace SVM {

class SVMObject;
struct ScriptFunction;

class ScriptManager : public engine::Component {
public:
    ScriptManager() = default;
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;

    /// The manager, created on a new "ScriptManager" object in the active scene when there is none.
    static ScriptManager& Singleton();
    /// The manager when one exists, else null; never creates one.
    static ScriptManager* existing() { return prvSng.get(); }

    /// Steps every thread with the frame's scaled time.
    void Update() override;
    /// One pass over the threads in creation order: threads created during the pass are stepped
    /// in it too, after those before them. Finished threads are dropped after the pass.
    /// @param dt  the frame's time step in game time. [Units: s] [Limit: >= 0]
    void updateThreads(float dt);

    /// A new thread with one frame of `func` (no arguments bound) and `self` set from the object
    /// [self opt]; appended to the thread list. Null `func`: logged, null.
    std::shared_ptr<ScriptThread> createThread(engine::GameObject* self, ScriptFunction* func);
    /// As above with `self` set to the given value. [self opt: no value]
    std::shared_ptr<ScriptThread> createThread(ScriptValuePtr self, ScriptFunction* func);

    /// Every thread, in list order, gets processScriptEvent(eve, src). [src opt]
    void broadcastScriptEvent(EventForThreadToWait eve, SVMObject* src);

    /// The first registered script object whose game object is named `name`, else null.
    SVMObject* findFirstObject(const std::string& name) const;
    /// The object's script object, added when it has none; null for no object.
    static SVMObject* getSVMObject(engine::GameObject* self);

    /// Called by script objects at their first frame and when destroyed.
    void registerObject(SVMObject* object);
    void unregisterObject(const SVMObject* object);

    /// The thread being stepped, null outside the pass. Not owned.
    ScriptThread* currentThread = nullptr;
    /// In creation order; finished threads are removed after each pass.
    std::vector<std::shared_ptr<ScriptThread>> threads;
    std::vector<engine::Ref<SVMObject>> gameObjects;

private:
    static inline engine::Ref<ScriptManager> prvSng;
};

} // namespace SVM
