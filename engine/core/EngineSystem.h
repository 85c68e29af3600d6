// The seam through which engine modules built on core (physics, render, ui, services) join the
// frame without core knowing them. A module derives from EngineSystem, overrides the phases it
// needs and registers itself with Engine::addSystem. Systems run in registration order.
//
// Within Engine::step:
//   input; start pass; then per fixed step: beforeFixedStep, fixedStep, components' FixedUpdate,
//   afterFixedStep (contacts and triggers), routines waiting for the fixed step;
//   start pass; components' Update, update; routines; delayed calls; components' LateUpdate,
//   lateUpdate; scene loads; destroys; endOfFrame.
#pragma once

namespace engine {

class GameObject;
class Component;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void beforeFixedStep() {}
    /// One simulation step of `dt` seconds (Time::fixedDeltaTime).
    virtual void fixedStep(float dt) { (void)dt; }
    /// After FixedUpdate: where contact and trigger callbacks are sent.
    virtual void afterFixedStep() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    /// After scene loads and destroys, last in the frame.
    virtual void endOfFrame() {}

    /// `object` is being destroyed: its components' OnDisable/OnDestroy have run, its handles
    /// already read null, its memory lasts until the end of the frame.
    virtual void onObjectDestroyed(GameObject& object) { (void)object; }
    /// A component is being removed (alone or with its object), after its OnDestroy.
    virtual void onComponentDestroyed(Component& component) { (void)component; }
    /// `object`'s activeInHierarchy changed to `active`, after its components' callbacks.
    virtual void onActiveChanged(GameObject& object, bool active)
    {
        (void)object;
        (void)active;
    }
    /// Engine::reset has cleared the world; drop everything that pointed into it.
    virtual void onReset() {}
};

} // namespace engine
