// Unicode general categories the game needs: letters and numbers, by code point.
#pragma once

namespace engine {

/// Classification from a built-in table of Unicode 14.0 (so it does not depend on the system's
/// locales). Surrogates and values past U+10FFFF are neither.
class Unicode {
public:
    /// General category L: Lu, Ll, Lt, Lm, Lo.
    static bool isLetter(char32_t codePoint);
    /// General category N: Nd, Nl, No (digits of every script, Roman numerals, fractions, superscripts).
    static bool isNumber(char32_t codePoint);
};

} // namespace engine
