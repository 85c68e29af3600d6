/*
 * Takes a snapshot of the hook registry as sorted states and renders it as text; the names are
 * copied, so a snapshot stays readable after its hooks are gone.
 */
#include "common/Hook.h"

#include <algorithm>

std::vector<HookState> HookList::all()
{
    const std::vector<const HookBase*>& hooks = HookBase::registry();
    std::vector<HookState> states;
    states.reserve(hooks.size());
    for (const HookBase* hook : hooks) {
        states.push_back({hook->name(), hook->isFilled()});
    }
    // Sorts the copy, which leaves the registry in creation order. Hooks that share a name may
    // come out in either order.
    std::sort(states.begin(), states.end(), [](const HookState& a, const HookState& b) { return a.name < b.name; });
    return states;
}

std::string HookList::describe()
{
    std::string text;
    for (const HookState& state : all()) {
        text += state.name;
        text += state.bFilled ? " filled\n" : " empty\n";
    }
    return text;
}
