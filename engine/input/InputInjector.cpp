/*
 * Checks injected events and stores them in the process-wide InputState until Input::newFrame
 * takes them up. Key events, named or numeric, narrow down to one queue of key codes, while typed
 * text and scroll pile up and the mouse position is overwritten. Touches are edited in the list of
 * fingers itself, where flags mark what the next frame has still to show. Bad input is logged
 * under the public method's name and leaves the state as it was.
 */
#include "engine/input/InputInjector.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {

InputState& state()
{
    return InputState::instance();
}

// Press and release wait in one queue in call order, so both survive when they arrive between the
// same two frames. `method` only names the public caller in the log.
void queueKey(std::string_view method, KeyCode key, bool bPressed)
{
    if (key == KeyCode::None || static_cast<int>(key) >= KEY_CODE_COUNT) {
        Log::error("InputInjector::" + std::string(method) + ": not a key (" + std::to_string(static_cast<int>(key)) +
                   ")");
        return;
    }
    state().pendingKeys.emplace_back(key, bPressed);
}

void queueNamedKey(std::string_view method, std::string_view name, bool bPressed)
{
    const std::optional<KeyCode> key = keyCodeFromName(name);
    if (!key) {
        Log::error("InputInjector::" + std::string(method) + ": unknown key '" + std::string(name) + "'");
        return;
    }
    queueKey(method, *key, bPressed);
}

// Mouse buttons are ordinary key codes from here on: button 1 becomes Mouse1 and joins the same
// queue as the keyboard.
void queueMouseButton(std::string_view method, int button, bool bPressed)
{
    const std::optional<KeyCode> key = mouseButtonKey(button);
    if (!key) {
        Log::error("InputInjector::" + std::string(method) + ": no mouse button " + std::to_string(button));
        return;
    }
    queueKey(method, *key, bPressed);
}

// The finger with this id that is still on the screen, or null (logged as `method`).
Finger* liveFinger(std::string_view method, int fingerId)
{
    // An ended finger can share its id with a newer one in this list, so the id alone is not
    // enough. The pointer goes into a vector that beginTouch grows; use it at once and don't keep
    // it.
    for (Finger& finger : state().fingers) {
        if (finger.fingerId == fingerId && finger.isLive()) {
            return &finger;
        }
    }
    Log::warning("InputInjector::" + std::string(method) + ": no finger " + std::to_string(fingerId) +
                 " on the screen");
    return nullptr;
}

// Only marks the finger, which stays listed so that a coming frame can report the phase. The mark
// also makes it no longer live: a second end or a move before that frame finds no finger and logs
// a warning, so the first ending wins.
void finishTouch(std::string_view method, int fingerId, TouchPhase phase)
{
    if (Finger* finger = liveFinger(method, fingerId)) {
        finger->bEndPending = true;
        finger->pendingEnd = phase;
    }
}

bool checkPosition(std::string_view method, const Vector2& position)
{
    if (!position.isFinite()) {
        Log::error("InputInjector::" + std::string(method) + ": position is not finite");
        return false;
    }
    return true;
}

// Bytes the UTF-8 sequence led by `lead` takes, or 0 for a byte that cannot lead one.
int sequenceLength(unsigned char lead)
{
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only lead overlong forms, and
    // leads above 0xF4 would pass U+10FFFF.
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        // Must come before the continuation bytes are read. For "a\xC3" the second byte asks for 2
        // bytes at i = 1, and 3 > 2 rejects it.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        // Four leads allow only part of the continuation range as second byte. ED A0 80 has the
        // right shape, but A0 > 9F marks a surrogate.
        const auto second = static_cast<unsigned char>(length > 1 ? text[i + 1] : 0);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace

void InputInjector::typeText(std::string_view text)
{
    // Checked before the first byte is appended, so a bad text never leaves half of itself in
    // pendingText.
    if (!isValidUtf8(text)) {
        Log::error("InputInjector::typeText: text is not valid UTF-8, dropped");
        return;
    }
    std::string& pending = state().pendingText;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            pending.push_back(text[i]);
            continue;
        }
        pending.push_back('\n');
        // Skips the '\n' of a pair because one was just written: "\r\nok\r" becomes "\nok\n".
        if (i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
    }
}

void InputInjector::pressKey(KeyCode key)
{
    queueKey("pressKey", key, true);
}

void InputInjector::releaseKey(KeyCode key)
{
    queueKey("releaseKey", key, false);
}

void InputInjector::pressKey(std::string_view name)
{
    queueNamedKey("pressKey", name, true);
}

void InputInjector::releaseKey(std::string_view name)
{
    queueNamedKey("releaseKey", name, false);
}

void InputInjector::pressMouseButton(int button)
{
    queueMouseButton("pressMouseButton", button, true);
}

void InputInjector::releaseMouseButton(int button)
{
    queueMouseButton("releaseMouseButton", button, false);
}

void InputInjector::setMousePosition(const Vector2& position)
{
    if (checkPosition("setMousePosition", position)) {
        state().pendingMousePosition = position;
    }
}

void InputInjector::scrollMouse(const Vector2& delta)
{
    if (checkPosition("scrollMouse", delta)) {
        // Scroll adds up between frames, whereas a later mouse position replaces the earlier one.
        state().pendingScroll += delta;
    }
}

void InputInjector::beginTouch(int fingerId, const Vector2& position)
{
    if (!checkPosition("beginTouch", position)) {
        return;
    }
    // Not done through liveFinger, which would log a warning in the normal case where the id is
    // free.
    for (const Finger& finger : state().fingers) {
        if (finger.fingerId == fingerId && finger.isLive()) {
            Log::warning("InputInjector::beginTouch: finger " + std::to_string(fingerId) + " is already down");
            return;
        }
    }
    Finger finger;
    finger.fingerId = fingerId;
    finger.position = position;
    finger.framePosition = position;
    state().fingers.push_back(finger);
}

void InputInjector::moveTouch(int fingerId, const Vector2& position)
{
    if (!checkPosition("moveTouch", position)) {
        return;
    }
    if (Finger* finger = liveFinger("moveTouch", fingerId)) {
        finger->position = position;
        // Until a frame has shown the finger, its start moves along, so it begins with no delta.
        // Later framePosition stays put as the base for the frame's movement.
        if (!finger->bShown) {
            finger->framePosition = position;
        }
    }
}

void InputInjector::endTouch(int fingerId)
{
    finishTouch("endTouch", fingerId, TouchPhase::Ended);
}

void InputInjector::cancelTouch(int fingerId)
{
    finishTouch("cancelTouch", fingerId, TouchPhase::Canceled);
}

void InputInjector::setAxis(std::string_view name, float value)
{
    if (!std::isfinite(value)) {
        Log::error("InputInjector::setAxis: value for '" + std::string(name) + "' is not finite");
        return;
    }
    // Lowering the name gives every spelling of an axis the same entry.
    state().injectedAxes[lowerName(name)] = value;
}

void InputInjector::setScreenSize(int width, int height)
{
    // Both sides are tested before either is stored, so width and height change together or not at
    // all.
    if (width <= 0 || height <= 0) {
        Log::error("InputInjector::setScreenSize: size must be positive, got " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    state().screenWidth = width;
    state().screenHeight = height;
}

} // namespace engine
