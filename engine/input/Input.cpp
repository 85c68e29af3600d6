/*
 * Input events collect in one process-wide InputState, and the code here turns them into per-frame
 * answers about keys, touches, mouse, text, axes and buttons. Input::newFrame is the step that
 * moves pending data into the visible fields, and the query methods then read those fields until
 * the next call. Queries by name are lowered and matched against small constant tables, with a
 * single warning for a name that matches nothing. Button queries end in the same key checks as
 * direct ones, while key axes combine held keys with smoothing and injected values. Nothing locks
 * the shared state, so calls must stay on one thread.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {

// Keys that drive a key axis: negative ones pull to -1, positive ones to +1.
struct KeyAxis {
    // Compared exactly with the output of lowerName, so an entry containing a capital would never
    // be found.
    std::string_view name; ///< lowered
    std::array<KeyCode, 2> negative;
    std::array<KeyCode, 2> positive;
};

// The position of an entry is also its index in InputState::smoothedKeyAxes: smoothKeyAxes writes
// by that index and readAxis recovers it from the entry's address.
constexpr std::array<KeyAxis, InputState::KEY_AXIS_COUNT> KEY_AXES{
    KeyAxis{"horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}},
    KeyAxis{"vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}},
};

// Either key triggers the button. A button with one key fills the other slot with KeyCode::None,
// which anyButtonKey skips through validKey.
struct VirtualButton {
    std::string_view name; ///< lowered
    std::array<KeyCode, 2> keys;
};

constexpr std::array VIRTUAL_BUTTONS{
    VirtualButton{"fire1", {KeyCode::LeftControl, KeyCode::Mouse0}},
    VirtualButton{"fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}},
    VirtualButton{"fire3", {KeyCode::LeftShift, KeyCode::Mouse2}},
    VirtualButton{"jump", {KeyCode::Space, KeyCode::None}},
    VirtualButton{"submit", {KeyCode::Return, KeyCode::KeypadEnter}},
    VirtualButton{"cancel", {KeyCode::Escape, KeyCode::None}},
};

constexpr std::string_view MOUSE_X = "mouse x";
constexpr std::string_view MOUSE_Y = "mouse y";
constexpr std::string_view MOUSE_SCROLL = "mouse scrollwheel";

InputState& state()
{
    return InputState::instance();
}

// Guards the per-key arrays: a code must pass here before a query uses keyIndex on it.
bool validKey(KeyCode key)
{
    return key != KeyCode::None && static_cast<int>(key) < KEY_CODE_COUNT;
}

int keyIndex(KeyCode key)
{
    return static_cast<int>(key);
}

// The insert succeeds only for a name not yet in the set, which keeps a query repeated every frame
// from flooding the log. Keys, buttons and axes share the set, so a name already reported as an
// unknown key is not reported again as an unknown axis.
void warnOnce(std::string_view method, const std::string& lowered, std::string_view what, std::string_view name)
{
    if (state().warnedNames.insert(lowered).second) {
        Log::warning("Input::" + std::string(method) + ": unknown " + std::string(what) + " '" + std::string(name) +
                     "'");
    }
}

// The key named `name`, warning once (as `method`) when there is none.
std::optional<KeyCode> namedKey(std::string_view method, std::string_view name)
{
    const std::optional<KeyCode> key = keyCodeFromName(name);
    if (!key) {
        warnOnce(method, lowerName(name), "key", name);
    }
    return key;
}

// Returns a pointer into KEY_AXES itself, not to a copy, because readAxis subtracts the table's
// start from it to get the index.
const KeyAxis* findKeyAxis(std::string_view lowered)
{
    for (const KeyAxis& axis : KEY_AXES) {
        if (axis.name == lowered) {
            return &axis;
        }
    }
    return nullptr;
}

// Gives null after warning about an unknown name; anyButtonKey accepts that null and reads false.
const VirtualButton* findButton(std::string_view method, std::string_view name)
{
    const std::string lowered = lowerName(name);
    for (const VirtualButton& button : VIRTUAL_BUTTONS) {
        if (button.name == lowered) {
            return &button;
        }
    }
    warnOnce(method, lowered, "button", name);
    return nullptr;
}

// Applies one key query to each usable key and stops at the first hit. The keys are judged
// separately: with left control already held, clicking mouse 0 still makes "fire1" read as down in
// that frame.
template <class Read>
bool anyButtonKey(const VirtualButton* button, Read read)
{
    if (button == nullptr) {
        return false;
    }
    for (KeyCode key : button->keys) {
        if (validKey(key) && read(key)) {
            return true;
        }
    }
    return false;
}

// -1, 0 or 1 from the axis's held keys; opposite keys cancel.
float rawKeyValue(const KeyAxis& axis)
{
    const InputState& s = state(); // once: every frame reads each axis's keys
    float value = 0.0f;
    for (KeyCode key : axis.negative) {
        // One held key per side is enough, hence the break: A and the left arrow together give -1,
        // not -2.
        if (s.held[keyIndex(key)]) {
            value -= 1.0f;
            break;
        }
    }
    for (KeyCode key : axis.positive) {
        if (s.held[keyIndex(key)]) {
            value += 1.0f;
            break;
        }
    }
    return value;
}

// Moves towards the target at the sensitivity, back to 0 at gravity, and snaps through 0 when
// the direction reverses so a turn starts at once.
float smoothTowards(float current, float target, float deltaTime)
{
    if (target == 0.0f) {
        return Mathf::moveTowards(current, 0.0f, Input::AXIS_GRAVITY * deltaTime);
    }
    // With current 0.5, target -1 and a 0.1 s frame, the value restarts at 0 and reaches -0.3;
    // without the snap it would only have dropped to 0.2.
    if (current != 0.0f && Mathf::sign(current) != Mathf::sign(target)) {
        current = 0.0f;
    }
    return Mathf::moveTowards(current, target, Input::AXIS_SENSITIVITY * deltaTime);
}

// Last frame's edges are cleared first, then the queue is replayed in order against the held
// flags. A held key released and pressed again before one newFrame therefore ends with up, down
// and held all true. Codes are used as indices unchecked here, so the queue must hold only valid
// ones.
void applyKeyEvents()
{
    InputState& s = state();
    s.down.fill(false);
    s.up.fill(false);
    for (const auto& [key, bPressed] : s.pendingKeys) {
        const int i = keyIndex(key);
        if (bPressed && !s.held[i]) {
            s.held[i] = true;
            s.down[i] = true;
        } else if (!bPressed && s.held[i]) {
            s.held[i] = false;
            s.up[i] = true;
        }
    }
    s.pendingKeys.clear();
}

// The order of the branches matters. An unshown finger reports Began even if its end has already
// arrived; bEndPending stays set, so the next call takes the second branch and reports the end.
void applyFinger(Finger& finger)
{
    if (!finger.bShown) {
        finger.bShown = true;
        finger.phase = TouchPhase::Began;
        finger.delta = Vector2::zero();
    } else if (finger.bEndPending) {
        finger.bEndPending = false;
        finger.phase = finger.pendingEnd;
        finger.delta = finger.position - finger.framePosition;
    } else if (finger.position != finger.framePosition) {
        finger.phase = TouchPhase::Moved;
        finger.delta = finger.position - finger.framePosition;
    } else {
        finger.phase = TouchPhase::Stationary;
        finger.delta = Vector2::zero();
    }
    // Must come last, since the deltas above measure from the previous frame's position. For a new
    // finger it also makes the next delta start where Began was reported.
    finger.framePosition = finger.position;
}

void applyTouchEvents()
{
    std::vector<Finger>& fingers = state().fingers;
    // Drops fingers whose end was already reported, before the phases advance, so an end stays
    // readable for one whole frame. The bShown test keeps a finger that has not been reported yet.
    std::erase_if(fingers, [](const Finger& finger) {
        return finger.bShown && (finger.phase == TouchPhase::Ended || finger.phase == TouchPhase::Canceled);
    });
    for (Finger& finger : fingers) {
        applyFinger(finger);
    }
}

void applyMouseEvents()
{
    InputState& s = state();
    // The delta has to be taken before mousePosition is overwritten. Moving from x 100 to x 130
    // gives 30, which "mouse x" reads as 3.0 at a scale of 0.1. The pending position is kept, so a
    // mouse that gets no new event yields a zero delta next frame.
    s.mouseDelta = s.pendingMousePosition - s.mousePosition;
    s.mousePosition = s.pendingMousePosition;
    s.scroll = s.pendingScroll;
    s.pendingScroll = Vector2::zero();
}

void applyTypedText()
{
    InputState& s = state();
    s.inputString = std::move(s.pendingText);
    // A moved-from string has unspecified contents, so it is cleared explicitly to keep old text
    // out of the next frame.
    s.pendingText.clear();
}

// Reads the held flags, so it must run after applyKeyEvents. A zero deltaTime puts the value
// straight on its target.
void smoothKeyAxes(float deltaTime)
{
    InputState& s = state();
    for (int i = 0; i < InputState::KEY_AXIS_COUNT; ++i) {
        const float target = rawKeyValue(KEY_AXES[i]);
        s.smoothedKeyAxes[i] = deltaTime > 0.0f ? smoothTowards(s.smoothedKeyAxes[i], target, deltaTime) : target;
    }
}

// The flag separates a name injected with value 0 from one never injected, which readAxis needs to
// decide whether to warn.
float injectedAxis(const std::string& lowered, bool& bFound)
{
    const auto found = state().injectedAxes.find(lowered);
    bFound = found != state().injectedAxes.end();
    return bFound ? found->second : 0.0f;
}

// Axis value with the key part either smoothed or raw; unknown names warn once and read 0.
float readAxis(std::string_view method, std::string_view name, bool bSmoothed)
{
    const std::string lowered = lowerName(name);
    bool bInjected = false;
    const float injected = injectedAxis(lowered, bInjected);
    if (const KeyAxis* axis = findKeyAxis(lowered)) {
        const float keys = bSmoothed ? state().smoothedKeyAxes[axis - KEY_AXES.data()] : rawKeyValue(*axis);
        // The sum is clamped, not the parts: keys 1 plus injected 0.5 gives 1, while keys -1 plus
        // 0.5 gives -0.5.
        return Mathf::clamp(keys + injected, -1.0f, 1.0f);
    }
    if (lowered == MOUSE_X) {
        return state().mouseDelta.x * Input::MOUSE_AXIS_SCALE + injected;
    }
    if (lowered == MOUSE_Y) {
        return state().mouseDelta.y * Input::MOUSE_AXIS_SCALE + injected;
    }
    if (lowered == MOUSE_SCROLL) {
        return state().scroll.y + injected;
    }
    // A name known only through injection is valid and returns its injected value without a
    // warning.
    if (!bInjected) {
        warnOnce(method, lowered, "axis", name);
    }
    return injected;
}

} // namespace

// The state is built on first use and the same object is returned from then on.
InputState& InputState::instance()
{
    static InputState inputState;
    return inputState;
}

void Input::newFrame(float deltaTime)
{
    // Written as a negated comparison so that NaN is caught as well as negative values. The frame
    // still runs, just without smoothing.
    if (!(deltaTime >= 0.0f)) {
        Log::error("Input::newFrame: deltaTime must be >= 0, got " + std::to_string(deltaTime));
        deltaTime = 0.0f;
    }
    applyKeyEvents();
    applyTouchEvents();
    applyMouseEvents();
    applyTypedText();
    smoothKeyAxes(deltaTime);
}

void Input::reset()
{
    state() = InputState{};
}

bool Input::getKey(KeyCode key)
{
    // The validity test comes first and short-circuits, so a bad code never reaches the array.
    return validKey(key) && state().held[keyIndex(key)];
}

bool Input::getKeyDown(KeyCode key)
{
    return validKey(key) && state().down[keyIndex(key)];
}

bool Input::getKeyUp(KeyCode key)
{
    return validKey(key) && state().up[keyIndex(key)];
}

bool Input::getKey(std::string_view name)
{
    const std::optional<KeyCode> key = namedKey("getKey", name);
    return key && getKey(*key);
}

bool Input::getKeyDown(std::string_view name)
{
    const std::optional<KeyCode> key = namedKey("getKeyDown", name);
    return key && getKeyDown(*key);
}

bool Input::getKeyUp(std::string_view name)
{
    const std::optional<KeyCode> key = namedKey("getKeyUp", name);
    return key && getKeyUp(*key);
}

bool Input::anyKey()
{
    // Mouse buttons count too, because they are key codes held in the same array.
    for (bool bHeld : state().held) {
        if (bHeld) {
            return true;
        }
    }
    return false;
}

bool Input::anyKeyDown()
{
    for (bool bDown : state().down) {
        if (bDown) {
            return true;
        }
    }
    return false;
}

bool Input::getMouseButton(int button)
{
    // Unlike unknown names, a bad button number logs an error on every call.
    const std::optional<KeyCode> key = mouseButtonKey(button);
    if (!key) {
        Log::error("Input::getMouseButton: no mouse button " + std::to_string(button));
    }
    return key && getKey(*key);
}

bool Input::getMouseButtonDown(int button)
{
    const std::optional<KeyCode> key = mouseButtonKey(button);
    if (!key) {
        Log::error("Input::getMouseButtonDown: no mouse button " + std::to_string(button));
    }
    return key && getKeyDown(*key);
}

bool Input::getMouseButtonUp(int button)
{
    const std::optional<KeyCode> key = mouseButtonKey(button);
    if (!key) {
        Log::error("Input::getMouseButtonUp: no mouse button " + std::to_string(button));
    }
    return key && getKeyUp(*key);
}

Vector3 Input::mousePosition()
{
    return Vector3(state().mousePosition, 0.0f);
}

Vector2 Input::mouseScrollDelta()
{
    return state().scroll;
}

// Refers to the live state, whose text the next newFrame replaces; copy it to keep it longer.
const std::string& Input::inputString()
{
    return state().inputString;
}

int Input::touchCount()
{
    return static_cast<int>(state().fingers.size());
}

Touch Input::getTouch(int index)
{
    if (index < 0 || index >= touchCount()) {
        Log::error("Input::getTouch: index " + std::to_string(index) + " out of range, " +
                   std::to_string(touchCount()) + " touches");
        return {};
    }
    const Finger& finger = state().fingers[index];
    // Hands out framePosition, so a move that arrives in mid-frame stays hidden until the next
    // newFrame and always agrees with delta.
    return {finger.fingerId, finger.phase, finger.framePosition, finger.delta};
}

float Input::getAxis(std::string_view name)
{
    return readAxis("getAxis", name, true);
}

float Input::getAxisRaw(std::string_view name)
{
    return readAxis("getAxisRaw", name, false);
}

bool Input::getButton(std::string_view name)
{
    // The lambda picks the KeyCode overload, since the overloaded name getKey could not be deduced
    // as a template argument.
    return anyButtonKey(findButton("getButton", name), [](KeyCode key) { return getKey(key); });
}

bool Input::getButtonDown(std::string_view name)
{
    return anyButtonKey(findButton("getButtonDown", name), [](KeyCode key) { return getKeyDown(key); });
}

bool Input::getButtonUp(std::string_view name)
{
    return anyButtonKey(findButton("getButtonUp", name), [](KeyCode key) { return getKeyUp(key); });
}

// These spellings must match the lookup tables once lowered, because the id overloads go through
// the name lookup.
std::string_view Input::axisName(InputAxis axis)
{
    switch (axis) {
    case InputAxis::Horizontal:
        return "Horizontal";
    case InputAxis::Vertical:
        return "Vertical";
    case InputAxis::MouseX:
        return "Mouse X";
    case InputAxis::MouseY:
        return "Mouse Y";
    case InputAxis::MouseScrollWheel:
        return "Mouse ScrollWheel";
    }
    return "";
}

std::string_view Input::buttonName(InputButton button)
{
    switch (button) {
    case InputButton::Fire1:
        return "Fire1";
    case InputButton::Fire2:
        return "Fire2";
    case InputButton::Fire3:
        return "Fire3";
    case InputButton::Jump:
        return "Jump";
    case InputButton::Submit:
        return "Submit";
    case InputButton::Cancel:
        return "Cancel";
    }
    // Reached only by a value outside the listed enumerators.
    return "";
}

float Input::getAxis(InputAxis axis)
{
    return getAxis(axisName(axis));
}

float Input::getAxisRaw(InputAxis axis)
{
    return getAxisRaw(axisName(axis));
}

bool Input::getButton(InputButton button)
{
    return getButton(buttonName(button));
}

bool Input::getButtonDown(InputButton button)
{
    return getButtonDown(buttonName(button));
}

bool Input::getButtonUp(InputButton button)
{
    return getButtonUp(buttonName(button));
}

CursorLockMode Input::cursorLockState()
{
    return state().cursorLock;
}

// Takes effect at once rather than waiting for newFrame, and only stores the mode.
void Input::setCursorLockState(CursorLockMode mode)
{
    state().cursorLock = mode;
}

int Input::screenWidth()
{
    return state().screenWidth;
}

int Input::screenHeight()
{
    return state().screenHeight;
}

} // namespace engine
