// Keyboard keys and mouse buttons, and their names. Every key has two names, both matched
// ignoring case: its enumerator name ("LeftShift", "Alpha1", "Mouse0") and its classic key name
// ("left shift", "1", "mouse 0").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint16_t {
    None,
    Backspace,
    Tab,
    Clear,
    Return,
    Pause,
    Escape,
    Space,
    Delete,
    Quote,
    Comma,
    Minus,
    Period,
    Slash,
    Semicolon,
    Equals,
    LeftBracket,
    Backslash,
    RightBracket,
    BackQuote,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    KeypadEquals,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    Numlock,
    CapsLock,
    ScrollLock,
    RightShift,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    RightCommand,
    LeftCommand,
    Menu,
    Mouse0,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
    Count ///< Number of key codes; not a key.
};

/// Number of key codes, None included.
inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::Count);
/// Mouse buttons 0..MOUSE_BUTTON_COUNT-1 are KeyCode::Mouse0 onwards.
inline constexpr int MOUSE_BUTTON_COUNT = 7;

/// The key with this enumerator or classic name, ignoring case; nullopt when none has it.
std::optional<KeyCode> keyCodeFromName(std::string_view name);
/// The enumerator name ("LeftShift"); "None" for out-of-range values.
std::string_view keyCodeName(KeyCode key);
/// The classic key name ("left shift"); empty for None and out-of-range values.
std::string_view keyCodeKeyName(KeyCode key);
/// KeyCode::Mouse0 + button, or nullopt outside 0..MOUSE_BUTTON_COUNT-1.
std::optional<KeyCode> mouseButtonKey(int button);

} // namespace engine
