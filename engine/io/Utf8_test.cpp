/*
 * Tests Utf8 with literal byte strings: sanitize and isValid over a table of good and broken
 * input, then decode and append on single code points.
 */
#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

using engine::Utf8;

TEST(Utf8, SanitizeReplacesEachMaximalInvalidSubpart)
{
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // The number of R shows how many bytes each error takes. ED A0 80 fails at its second byte, so
    // ED, A0 and 80 are replaced one by one, while the cut-off E2 82 is a single error.
    const Case cases[] = {
        {"ascii", "Save1", "Save1"},
        {"two to four bytes", "\xC3\xA4\xE9\x9B\xAA\xF0\x9F\x98\x80", "\xC3\xA4\xE9\x9B\xAA\xF0\x9F\x98\x80"},
        {"truncated three-byte form", "a\xE2\x82", "a" + R},
        {"overlong nul", "\xC0\x80", R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"lone continuation", "\x80z", R + "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::sanitize(c.in), c.out);
        // No separate flag is needed: a row is well-formed exactly when sanitize should leave it
        // alone.
        EXPECT_EQ(Utf8::isValid(c.in), c.in == c.out);
    }
}

TEST(Utf8, DecodeGivesCodePointsAndAlwaysAdvances)
{
    // A two-byte character at 0, an impossible lead byte at 2 and a four-byte character at 3.
    const std::string text = "\xC3\xA4\xFF\xF0\x9F\x98\x80";
    const auto a = Utf8::decode(text, 0);
    EXPECT_EQ(a.codePoint, U'\u00E4');
    EXPECT_EQ(a.length, 2u);
    const auto bad = Utf8::decode(text, 2);
    EXPECT_FALSE(bad.valid);
    EXPECT_EQ(bad.length, 1u);
    EXPECT_EQ(Utf8::decode(text, 3).codePoint, U'\U0001F600');

    std::string out;
    Utf8::append(out, U'\U0001F600');
    Utf8::append(out, char32_t{0xD800});
    EXPECT_EQ(out, "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}
