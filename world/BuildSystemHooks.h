// What the building system asks of the game flow and the scripts above it. Each owner fills its
// hook while the program starts; unfilled, the event or script call does nothing.
#pragma once

#include "common/Hook.h"
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

struct BuildSystemHooks {
    /// Raises a named game event with up to two texts on the event bus
    /// (PlayerUIEventsWrapper::onGUIActionStr). [self, str, str2: opt]
    static inline Hook<void(const std::string& name, engine::GameObject* self, const std::optional<std::string>& str,
                            const std::optional<std::string>& str2)>
        raiseGameEventStr{"BuildSystemHooks::raiseGameEventStr"};
    /// Runs the script function fqfn on self with the built object as its first argument.
    static inline Hook<void(const std::string& fqfn, engine::GameObject* self, engine::GameObject* built)>
        runPlayerBuildScript{"BuildSystemHooks::runPlayerBuildScript"};
    /// The game starter exists (the developer builders wait for it); unfilled counts as yes.
    static inline Hook<bool()> hasGameStarter{"BuildSystemHooks::hasGameStarter"};

    static bool gameStarterReady() { return hasGameStarter == nullptr || hasGameStarter(); }
};
