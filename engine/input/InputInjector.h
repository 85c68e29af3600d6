// Feeds events to Input: the one way tests, the autopilot and the app press keys, type text,
// move the mouse and touch the screen. Events take effect at the next Input::newFrame (see Input.h);
// the screen size takes effect at once.
#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputInjector {
public:
    /// KeyCode::None and out-of-range codes log an error and are ignored.
    static void pressKey(KeyCode key);
    static void releaseKey(KeyCode key);
    /// By name ignoring case (see KeyCode.h); unknown names log an error and are ignored.
    static void pressKey(std::string_view name);
    static void releaseKey(std::string_view name);

    /// Mouse buttons 0..6; other numbers log an error and are ignored.
    static void pressMouseButton(int button);
    static void releaseMouseButton(int button);
    /// [Units: pixels] Non-finite positions log an error and are ignored.
    static void setMousePosition(const Vector2& position);
    /// Adds to the scroll of the coming frame. [Units: lines]
    static void scrollMouse(const Vector2& delta);

    /// Types `text` (UTF-8) for the coming frame's Input::inputString, after anything typed before.
    /// '\b' is backspace and '\n' return; a '\r' (alone or before '\n') reads as one '\n'.
    /// Text that is not valid UTF-8 logs an error and is dropped whole.
    static void typeText(std::string_view text);

    /// A finger touches down. A fingerId already on the screen logs a warning and is ignored.
    /// [Units: pixels]
    static void beginTouch(int fingerId, const Vector2& position);
    /// A finger slides to position. Unknown fingers log a warning and are ignored.
    static void moveTouch(int fingerId, const Vector2& position);
    /// A finger lifts, at its last position.
    static void endTouch(int fingerId);
    /// The system takes the finger away (reads Canceled instead of Ended).
    static void cancelTouch(int fingerId);

    /// Sets an axis's injected value, held until set again; names ignore case and any name may
    /// be used. Non-finite values log an error and are ignored.
    static void setAxis(std::string_view name, float value);

    /// Non-positive sizes log an error and are ignored. [Units: pixels]
    static void setScreenSize(int width, int height);
};

} // namespace engine
