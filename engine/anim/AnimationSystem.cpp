#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void addOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <class T>
void erase(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

/// Runs `step` on each live member of a snapshot, since a pass may enable or destroy others.
template <class T, class Step>
void runEach(const std::vector<T*>& list, Step step)
{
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
    erase(animators, &animator);
}

void AnimationSystem::add(Animation& animation)
{
    addOnce(animations, &animation);
}

void AnimationSystem::remove(Animation& animation)
{
    erase(animations, &animation);
}

void AnimationSystem::update()
{
    runEach(animators, [](Animator& a) {
        a.update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
    runEach(animations, [](Animation& a) { a.update(Time::deltaTime()); });
}

void AnimationSystem::onComponentDestroyed(Component& component)
{
    if (const auto* animator = dynamic_cast<const Animator*>(&component)) {
        erase(animators, animator);
    } else if (const auto* animation = dynamic_cast<const Animation*>(&component)) {
        erase(animations, animation);
    }
}

void AnimationSystem::onReset()
{
    animators.clear();
    animations.clear();
}

} // namespace engine
