/*
 * Walks the text one decoded UTF-8 code point at a time and stops at the first one that fails.
 */
#include "common/StringExt.h"

#include "engine/io/Unicode.h"
#include "engine/io/Utf8.h"

bool StringExt::IsAlphaNum(std::string_view str)
{
    if (str.empty())
        return false;
    for (std::size_t pos = 0; pos < str.size();) {
        const auto decoded = engine::Utf8::decode(str, pos);
        if (!decoded.valid)
            return false;
        if (!engine::Unicode::isLetter(decoded.codePoint) && !engine::Unicode::isNumber(decoded.codePoint))
            return false;
        // Steps by the bytes used, such as 2 for Ä, so pos stays on a character's start.
        pos += decoded.length;
    }
    return true;
}

bool StringExt::IsAlphaNum(const char* str)
{
    // Null is tested first because a string_view cannot be built from it.
    return str != nullptr && IsAlphaNum(std::string_view(str));
}
