// What the script built-ins reach in the folders above script; each is filled by its owner when
// the game links and is null (the built-in then does nothing) without it.
#pragma once

#include "engine/math/Color.h"

#include <string>

namespace SVM {

struct ScriptGameHooks {
    /// Binds the script function `fullFunctionName` to the named game event of the event bus,
    /// replacing the one bound before; nothing without a bus.
    static inline void (*setEventCallback)(const std::string& eventName, const std::string& fullFunctionName) = nullptr;
    /// Shows the big centred HUD text for `seconds` of game time; nothing without that text.
    static inline void (*centerPrint)(const std::string& text, float seconds, const engine::Color& color) = nullptr;
    /// Opens the modal info box (a Close button only), which stops game time until closed;
    /// nothing without a message box.
    static inline void (*showInfoBox)(const std::string& title, const std::string& text) = nullptr;
};

} // namespace SVM
