// Text checks shared by the game's dialogs.
#pragma once

#include <string_view>

class StringExt {
public:
    /// True when str is non-empty and every character is a Unicode letter or number (categories L
    /// and N, code point by code point). Text that is not valid UTF-8 is false.
    static bool IsAlphaNum(std::string_view str);
    /// As above; a null pointer is false.
    static bool IsAlphaNum(const char* str);
};
