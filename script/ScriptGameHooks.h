// What the script built-ins reach in the folders above script; each is filled by its owner when
// the game links and is null (the built-in then does nothing) without it.
#pragma once

#include "common/Hook.h"
#include "engine/math/Color.h"

#include <string>

namespace SVM {

struct ScriptGameHooks {
    /// Binds the script function `fullFunctionName` to the named game event of the event bus,
    /// replacing the one bound before; nothing without a bus.
    static inline Hook<void(const std::string& eventName, const std::string& fullFunctionName)> setEventCallback{
        "ScriptGameHooks::setEventCallback"};
    /// Shows the big centred HUD text for `seconds` of game time; nothing without that text.
    static inline Hook<void(const std::string& text, float seconds, const engine::Color& color)> centerPrint{
        "ScriptGameHooks::centerPrint"};
    /// Opens the modal info box (a Close button only), which stops game time until closed;
    /// nothing without a message box.
    static inline Hook<void(const std::string& title, const std::string& text)> showInfoBox{
        "ScriptGameHooks::showInfoBox"};
};

} // namespace SVM
