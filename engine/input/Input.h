// What the player is pressing and touching, as the current frame sees it: keys, mouse buttons,
// the mouse position, touches, named axes and the screen size. Process-wide and single-threaded;
// fed through InputInjector by tests, the autopilot and the app.
//
// Frame semantics. Injected events queue up and change nothing visible until the engine calls
// newFrame() at the start of the next frame, which applies them in order:
//  - Keys and mouse buttons: a press of a released key sets getKeyDown and getKey; a release of
//    a held key sets getKeyUp and clears getKey. Down and up are true only in that one frame.
//    A press and a release before the same newFrame give down and up both true in that frame,
//    with getKey false. Pressing a held key or releasing a released one changes nothing.
//  - Touches: a finger begun since the last frame reads Began (delta zero) at its latest
//    position; one moved reads Moved with the delta since the previous frame; one untouched
//    reads Stationary; one ended or cancelled reads Ended or Canceled (with its last delta) for
//    one frame and is gone the frame after. A finger begun and ended before the same newFrame
//    reads Began, then Ended in the following frame, so a quick tap is never lost.
//    Touches are listed in the order they began.
//  - The mouse position jumps to the last injected one; "Mouse X"/"Mouse Y" read the movement
//    since the previous frame times MOUSE_AXIS_SCALE, plus any injected value.
//  - A scroll reads in mouseScrollDelta and "Mouse ScrollWheel" for that one frame.
//  - Typed text reads in inputString for that one frame, then is gone.
// Axis values set through InputInjector::setAxis hold until set again; the screen size takes
// effect at once.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The engine's named axes by a neutral id, so game code names no platform input string.
enum class InputAxis { Horizontal, Vertical, MouseX, MouseY, MouseScrollWheel };
/// The engine's virtual buttons by a neutral id.
enum class InputButton { Fire1, Fire2, Fire3, Jump, Submit, Cancel };

/// Whether the mouse pointer is held in place (mouse look) or free.
enum class CursorLockMode { None, Locked, Confined };

class Input {
public:
    /// "Mouse X"/"Mouse Y" per pixel of mouse movement in one frame.
    static constexpr float MOUSE_AXIS_SCALE = 0.1f;
    /// getAxis() of a key axis moves towards its target at this rate. [Units: per s]
    static constexpr float AXIS_SENSITIVITY = 3.0f;
    /// getAxis() of a key axis falls back to 0 at this rate when no key is held. [Units: per s]
    static constexpr float AXIS_GRAVITY = 3.0f;
    static constexpr int DEFAULT_SCREEN_WIDTH = 1920;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1080;

    /// Starts a frame: applies every event injected since the last call (see above).
    /// @param deltaTime  frame time for getAxis smoothing. [Units: s] [Limit: >= 0] 0 (the default)
    ///                   turns smoothing off, so getAxis equals getAxisRaw.
    static void newFrame(float deltaTime = 0.0f);
    /// Back to the start-up state: nothing held, no touches, no axis values, no pending events,
    /// mouse at (0, 0), screen 1920x1080, unknown-name warnings forgotten.
    static void reset();

    /// Held in this frame. KeyCode::None and out-of-range codes read false.
    static bool getKey(KeyCode key);
    /// Went down / up in this frame.
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    /// As above, by name ignoring case (see KeyCode.h). An unknown name logs a warning the first
    /// time it is seen and reads false.
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);
    /// Some key or mouse button is held / went down in this frame.
    static bool anyKey();
    static bool anyKeyDown();

    /// Mouse button 0 (left), 1 (right), 2 (middle) up to 6. Other numbers log an error and read false.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    /// Screen position of the mouse, origin bottom left, z = 0. [Units: pixels]
    static Vector3 mousePosition();
    /// Scroll injected since the last frame. [Units: lines]
    static Vector2 mouseScrollDelta();

    /// The characters typed since the last frame, in order, as UTF-8; backspace reads '\b' and
    /// return '\n'. Empty when nothing was typed.
    static const std::string& inputString();

    static int touchCount();
    /// Touch 0..touchCount()-1 in the order they began; another index logs an error and gives a
    /// Touch with fingerId -1.
    static Touch getTouch(int index);

    /// Named axis, ignoring case: "Horizontal" (A/D, left/right arrows), "Vertical" (S/W, down/up
    /// arrows), "Mouse X", "Mouse Y", "Mouse ScrollWheel", plus any name given to
    /// InputInjector::setAxis. Key axes add the injected value and clamp to [-1, 1]; the mouse
    /// axes do not clamp. An unknown name logs a warning the first time and reads 0.
    /// getAxisRaw gives -1, 0 or 1 from the keys; getAxis smooths the key part (see newFrame).
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);
    /// Virtual buttons by name, ignoring case: "Fire1" (left ctrl, mouse 0), "Fire2" (left alt,
    /// mouse 1), "Fire3" (left shift, mouse 2), "Jump" (space), "Submit" (return, keypad enter),
    /// "Cancel" (escape). Unknown names log a warning the first time and read false.
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    /// The same by neutral id: "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    static float getAxis(InputAxis axis);
    static float getAxisRaw(InputAxis axis);
    /// The same by neutral id: "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel".
    static bool getButton(InputButton button);
    static bool getButtonDown(InputButton button);
    static bool getButtonUp(InputButton button);
    /// The name an id stands for.
    static std::string_view axisName(InputAxis axis);
    static std::string_view buttonName(InputButton button);

    /// The pointer's lock; headless it only records the request. None after reset.
    static CursorLockMode cursorLockState();
    static void setCursorLockState(CursorLockMode mode);

    /// [Units: pixels]
    static int screenWidth();
    static int screenHeight();
};

} // namespace engine
