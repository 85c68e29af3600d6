/*
 * Runs one table of accepted and rejected texts through both overloads of IsAlphaNum, then tries
 * the null pointer on its own.
 */
#include "common/StringExt.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringExt, IsAlphaNumAcceptsLettersAndNumbersOfAnyScript)
{
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"Save1", true},
        {"\xC3\x84pfel\xE9\x9B\xAA", true}, // Äpfel雪
        {"\xD9\xA3\xC2\xBD", true},         // Arabic-Indic 3, ½
        {"my save", false},
        {"save_1", false},
        {"save-1", false},
        {"a\xCC\x81", false},        // combining accent is a mark, not a letter
        {"\xF0\x9F\x98\x80", false}, // emoji
        {"abc\xFF", false},          // not UTF-8
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringExt::IsAlphaNum(c.text), c.expected);
        // A std::string converts to string_view, so this line reaches the other overload.
        EXPECT_EQ(StringExt::IsAlphaNum(std::string(c.text)), c.expected);
    }
    // The cast makes the choice of the pointer overload explicit.
    EXPECT_FALSE(StringExt::IsAlphaNum(static_cast<const char*>(nullptr)));
}
