// What the script built-ins reach in the folders above script; each is filled by its owner when
// the game links and is null (the built-in then does nothing) without it.
#pragma once

#include <string>

namespace SVM {

struct ScriptGameHooks {
    /// Binds the script function `fullFunctionName` to the named game event of the event bus,
    /// replacing the one bound before; nothing without a bus.
    static inline void (*setEventCallback)(const std::string& eventName, const std::string& fullFunctionName) = nullptr;
};

} // namespace SVM
