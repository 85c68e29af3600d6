// UTF-8 decoding shared by the binary reader, preferences and text checks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = U'\uFFFD';

    /// One decoded code point and the bytes it took. An invalid sequence gives REPLACEMENT,
    /// valid = false and length = the maximal invalid prefix (at least 1), so decoding always advances.
    struct Decoded {
        char32_t codePoint = REPLACEMENT;
        std::size_t length = 1;
        bool valid = false;
    };

    /// Decodes the code point starting at text[pos]. [Limit: pos < text.size()]
    static Decoded decode(std::string_view text, std::size_t pos);
    /// True when the whole text is well-formed UTF-8 (the empty text is).
    static bool isValid(std::string_view text);
    /// The text with every invalid sequence replaced by U+FFFD; valid text comes back unchanged.
    static std::string sanitize(std::string_view text);
    /// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF append U+FFFD.
    static void append(std::string& out, char32_t codePoint);
};

} // namespace engine
