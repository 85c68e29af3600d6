// Template bodies of EventSystem's handler lookups, kept apart so EventSystem.h stays readable.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {

// Handler need not be an event interface: handlePress looks up Selectable the same way. Null,
// disabled and dying components come out as null, as do those that do not implement Handler.
template <class Handler>
Handler* enabledHandler(Component* component)
{
    Handler* handler = dynamic_cast<Handler*>(component);
    return handler && component->isEnabled() && !component->isDestroyPending() ? handler : nullptr;
}

} // namespace detail

template <class Handler>
GameObject* EventSystem::getEventHandler(GameObject* start)
{
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject* object = &t->gameObject();
        // An inactive object is passed over, but the search goes on with its parents.
        if (!object->activeInHierarchy()) {
            continue;
        }
        for (Component* component : object->getComponents<Component>()) {
            if (detail::enabledHandler<Handler>(component)) {
                return object;
            }
        }
    }
    return nullptr;
}

template <class Handler, class Call>
bool EventSystem::execute(GameObject* target, Call call)
{
    if (!target || target->isDestroyPending() || !target->activeInHierarchy()) {
        return false;
    }
    bool handled = false;
    // A snapshot: handlers may add or destroy components while the event runs.
    const std::vector<Ref<Component>> components = [&] {
        std::vector<Ref<Component>> refs;
        for (Component* component : target->getComponents<Component>()) {
            refs.emplace_back(component);
        }
        return refs;
    }();
    for (const Ref<Component>& ref : components) {
        // Each handle is tested again just before its call: a component that an earlier handler
        // destroyed or disabled is skipped, and one added meanwhile is not in the snapshot and
        // gets nothing.
        if (Handler* handler = ref ? detail::enabledHandler<Handler>(ref.get()) : nullptr) {
            call(*handler);
            handled = true;
        }
    }
    return handled;
}

template <class Handler, class Call>
GameObject* EventSystem::executeHierarchy(GameObject* start, Call call)
{
    // With no handler found, target is null; execute then reports false and the caller gets null.
    GameObject* target = getEventHandler<Handler>(start);
    return execute<Handler>(target, call) ? target : nullptr;
}

} // namespace engine
