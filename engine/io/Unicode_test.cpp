/*
 * Checks Unicode::isLetter and Unicode::isNumber against one table of code points, both of them
 * for each row.
 */
#include "engine/io/Unicode.h"

#include <gtest/gtest.h>

using engine::Unicode;

TEST(Unicode, LettersAndNumbersOfEveryPlane)
{
    struct Case {
        char32_t cp;
        bool letter;
        bool number;
    };
    // The last two rows are built from numbers because a character literal cannot name a surrogate
    // or a value past U+10FFFF.
    const Case cases[] = {
        {U'A', true, false},
        {U'z', true, false},
        {U'\u00C4', true, false}, // Ä
        {U'\u96EA', true, false},
        {U'\u0416', true, false},
        {U'\u02B0', true, false}, // 雪, Ж, modifier h
        {U'7', false, true},
        {U'\u0663', false, true},
        {U'\u00BD', false, true}, // Arabic-Indic 3, ½
        {U'\u216B', false, true},
        {U'\U00010400', true, false}, // Roman twelve, Deseret
        {U' ', false, false},
        {U'_', false, false},
        {U'\u0301', false, false}, // combining acute
        {U'\U0001F600', false, false},
        {char32_t{0xD800}, false, false},
        {char32_t{0x110000}, false, false},
    };
    for (const Case& c : cases) {
        // All rows share the two checks below, so the trace tells which one failed, in decimal:
        // U+0663 appears as 1635.
        SCOPED_TRACE(static_cast<unsigned>(c.cp));
        EXPECT_EQ(Unicode::isLetter(c.cp), c.letter);
        EXPECT_EQ(Unicode::isNumber(c.cp), c.number);
    }
}
