/*
 * Keeps plain pointers to the enabled animators and legacy animations and steps them once per
 * update, animators first. Components add and remove themselves, and destruction or a reset also
 * takes them off, so that no pointer outlives its object.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/PointerList.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

/// Runs `step` on each live member of a snapshot, since a pass may enable or destroy others.
template <class T, class Step>
void runEach(const std::vector<T*>& list, Step step)
{
    // One that joins during the pass waits for the next update; one that an earlier step disabled
    // or destroyed is skipped.
    std::vector<Ref<T>> snapshot(list.begin(), list.end());
    for (const Ref<T>& ref : snapshot) {
        if (T* item = ref.get(); item != nullptr && item->isActiveAndEnabled()) {
            step(*item);
        }
    }
}

} // namespace

AnimationSystem& AnimationSystem::get()
{
    // The initialiser runs once, so the engine gets the system a single time; get() does not
    // register it again after a reset.
    static AnimationSystem* system = [] {
        static AnimationSystem instance;
        Engine::addSystem(&instance);
        return &instance;
    }();
    return *system;
}

void AnimationSystem::add(Animator& animator)
{
    addOnce(animators, &animator);
}

void AnimationSystem::remove(Animator& animator)
{
    removeAll(animators, &animator);
}

void AnimationSystem::add(Animation& animation)
{
    addOnce(animations, &animation);
}

void AnimationSystem::remove(Animation& animation)
{
    removeAll(animations, &animation);
}

void AnimationSystem::update()
{
    runEach(animators, [](Animator& a) {
        // An animator can choose unscaled time for itself; legacy animations below use the scaled
        // step.
        a.update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
    runEach(animations, [](Animation& a) { a.update(Time::deltaTime()); });
}

void AnimationSystem::onComponentDestroyed(Component& component)
{
    if (const auto* animator = dynamic_cast<const Animator*>(&component)) {
        removeAll(animators, animator);
    } else if (const auto* animation = dynamic_cast<const Animation*>(&component)) {
        removeAll(animations, animation);
    }
}

void AnimationSystem::onReset()
{
    animators.clear();
    animations.clear();
}

} // namespace engine
