/*
 * Translates between key codes and their names, and from mouse button numbers to key codes. Tables
 * of single keys and of numbered runs, plus a loop for the letters, fill one array indexed by
 * code, and a reverse map is derived from that array. Both are built on first use and then stay
 * unchanged, so code-to-name calls index the array and name-to-code calls search the map with a
 * lowered name.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <unordered_map>

#include "engine/input/InputState.h"

namespace engine {

namespace {

// Owns its strings because the numbered names are put together at run time and have no literal to
// point to.
struct KeyNames {
    std::string enumName;
    std::string keyName;
};

// Keys whose names follow no pattern, with their classic names.
struct NamedKey {
    KeyCode key;
    std::string_view enumName;
    std::string_view keyName;
};

constexpr std::array NAMED_KEYS{
    NamedKey{KeyCode::None, "None", ""},
    NamedKey{KeyCode::Backspace, "Backspace", "backspace"},
    NamedKey{KeyCode::Tab, "Tab", "tab"},
    NamedKey{KeyCode::Clear, "Clear", "clear"},
    NamedKey{KeyCode::Return, "Return", "return"},
    NamedKey{KeyCode::Pause, "Pause", "pause"},
    NamedKey{KeyCode::Escape, "Escape", "escape"},
    NamedKey{KeyCode::Space, "Space", "space"},
    NamedKey{KeyCode::Delete, "Delete", "delete"},
    NamedKey{KeyCode::Quote, "Quote", "'"},
    NamedKey{KeyCode::Comma, "Comma", ","},
    NamedKey{KeyCode::Minus, "Minus", "-"},
    NamedKey{KeyCode::Period, "Period", "."},
    NamedKey{KeyCode::Slash, "Slash", "/"},
    NamedKey{KeyCode::Semicolon, "Semicolon", ";"},
    NamedKey{KeyCode::Equals, "Equals", "="},
    NamedKey{KeyCode::LeftBracket, "LeftBracket", "["},
    NamedKey{KeyCode::Backslash, "Backslash", "\\"},
    NamedKey{KeyCode::RightBracket, "RightBracket", "]"},
    NamedKey{KeyCode::BackQuote, "BackQuote", "`"},
    NamedKey{KeyCode::KeypadPeriod, "KeypadPeriod", "[.]"},
    NamedKey{KeyCode::KeypadDivide, "KeypadDivide", "[/]"},
    NamedKey{KeyCode::KeypadMultiply, "KeypadMultiply", "[*]"},
    NamedKey{KeyCode::KeypadMinus, "KeypadMinus", "[-]"},
    NamedKey{KeyCode::KeypadPlus, "KeypadPlus", "[+]"},
    NamedKey{KeyCode::KeypadEnter, "KeypadEnter", "enter"},
    NamedKey{KeyCode::KeypadEquals, "KeypadEquals", "equals"},
    NamedKey{KeyCode::UpArrow, "UpArrow", "up"},
    NamedKey{KeyCode::DownArrow, "DownArrow", "down"},
    NamedKey{KeyCode::RightArrow, "RightArrow", "right"},
    NamedKey{KeyCode::LeftArrow, "LeftArrow", "left"},
    NamedKey{KeyCode::Insert, "Insert", "insert"},
    NamedKey{KeyCode::Home, "Home", "home"},
    NamedKey{KeyCode::End, "End", "end"},
    NamedKey{KeyCode::PageUp, "PageUp", "page up"},
    NamedKey{KeyCode::PageDown, "PageDown", "page down"},
    NamedKey{KeyCode::Numlock, "Numlock", "numlock"},
    NamedKey{KeyCode::CapsLock, "CapsLock", "caps lock"},
    NamedKey{KeyCode::ScrollLock, "ScrollLock", "scroll lock"},
    NamedKey{KeyCode::RightShift, "RightShift", "right shift"},
    NamedKey{KeyCode::LeftShift, "LeftShift", "left shift"},
    NamedKey{KeyCode::RightControl, "RightControl", "right ctrl"},
    NamedKey{KeyCode::LeftControl, "LeftControl", "left ctrl"},
    NamedKey{KeyCode::RightAlt, "RightAlt", "right alt"},
    NamedKey{KeyCode::LeftAlt, "LeftAlt", "left alt"},
    NamedKey{KeyCode::RightCommand, "RightCommand", "right cmd"},
    NamedKey{KeyCode::LeftCommand, "LeftCommand", "left cmd"},
    NamedKey{KeyCode::Menu, "Menu", "menu"},
};

// A run of keys named by a prefix and a counter: Alpha0 "0", F1 "f1", Keypad0 "[0]", Mouse0 "mouse 0".
struct KeyRange {
    KeyCode first;
    // The codes from `first` on must be consecutive for this many keys.
    int count;
    // Number in the name of the first key: F1 starts at 1, the other runs at 0.
    int firstNumber;
    std::string_view enumPrefix;
    std::string_view keyPrefix;
    std::string_view keySuffix;
};

constexpr std::array KEY_RANGES{
    KeyRange{KeyCode::Alpha0, 10, 0, "Alpha", "", ""},
    KeyRange{KeyCode::Keypad0, 10, 0, "Keypad", "[", "]"},
    KeyRange{KeyCode::F1, 15, 1, "F", "f", ""},
    KeyRange{KeyCode::Mouse0, MOUSE_BUTTON_COUNT, 0, "Mouse", "mouse ", ""},
};

// Only meaningful inside a run of consecutive codes; it does not check that the result is a key.
KeyCode offsetKey(KeyCode first, int offset)
{
    return static_cast<KeyCode>(static_cast<int>(first) + offset);
}

// Each code indexes its own slot, so a key entered in two tables would keep the names written
// last.
std::array<KeyNames, KEY_CODE_COUNT> buildNames()
{
    std::array<KeyNames, KEY_CODE_COUNT> names;
    for (const NamedKey& named : NAMED_KEYS) {
        names[static_cast<int>(named.key)] = {std::string(named.enumName), std::string(named.keyName)};
    }
    for (const KeyRange& range : KEY_RANGES) {
        for (int i = 0; i < range.count; ++i) {
            // For the F run, i = 11 gives 1 + 11 = 12, hence "F12" and "f12"; for the keypad, i =
            // 3 gives "Keypad3" and "[3]".
            const std::string number = std::to_string(range.firstNumber + i);
            names[static_cast<int>(offsetKey(range.first, i))] = {std::string(range.enumPrefix) + number,
                                                                  std::string(range.keyPrefix) + number +
                                                                      std::string(range.keySuffix)};
        }
    }
    // Relies on the codes from KeyCode::A on following the alphabet. The upper-case letter is the
    // enum name and the lower-case one the key name.
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        names[static_cast<int>(offsetKey(KeyCode::A, i))] = {letter, lowerName(letter)};
    }
    return names;
}

// Built once, on the first call, and kept until the program ends. The string views handed out
// below point into this array, so it must not be changed or rebuilt.
const std::array<KeyNames, KEY_CODE_COUNT>& allNames()
{
    static const std::array<KeyNames, KEY_CODE_COUNT> names = buildNames();
    return names;
}

// Maps both names of a key, lowered, to its code. It reads allNames, which is therefore complete
// before the map is filled.
const std::unordered_map<std::string, KeyCode>& nameLookup()
{
    static const std::unordered_map<std::string, KeyCode> lookup = [] {
        std::unordered_map<std::string, KeyCode> result;
        const auto& names = allNames();
        // Code 0 is skipped, so it cannot be reached by name.
        for (int i = 1; i < KEY_CODE_COUNT; ++i) {
            // emplace keeps the entry that is already there. For Space the second call changes
            // nothing, as both names lower to "space"; when two keys share a name, as Equals and
            // KeypadEquals do with "equals", the lower code gets it.
            result.emplace(lowerName(names[i].enumName), static_cast<KeyCode>(i));
            result.emplace(lowerName(names[i].keyName), static_cast<KeyCode>(i));
        }
        return result;
    }();
    return lookup;
}

bool inRange(KeyCode key)
{
    return static_cast<int>(key) < KEY_CODE_COUNT;
}

} // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name)
{
    const auto& lookup = nameLookup();
    // The map holds lowered names only, so the query has to be lowered the same way: "LEFT SHIFT"
    // finds "left shift". Spaces count, and "left  shift" with two of them is not found.
    const auto found = lookup.find(lowerName(name));
    if (found == lookup.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The view stays valid for the rest of the program and needs no copy. Codes at or past
// KEY_CODE_COUNT read as "None" and never reach the array.
std::string_view keyCodeName(KeyCode key)
{
    return inRange(key) ? std::string_view(allNames()[static_cast<int>(key)].enumName) : "None";
}

std::string_view keyCodeKeyName(KeyCode key)
{
    return inRange(key) ? std::string_view(allNames()[static_cast<int>(key)].keyName) : "";
}

std::optional<KeyCode> mouseButtonKey(int button)
{
    // Checked before the offset is added, since a larger number would land on codes beyond the
    // mouse buttons and a negative one on codes before them.
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) {
        return std::nullopt;
    }
    return offsetKey(KeyCode::Mouse0, button);
}

} // namespace engine
