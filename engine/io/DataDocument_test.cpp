/*
 * Parses small JSON texts and checks three results: the value tree, the document's error text and
 * what reached the log. The first two tests read good texts and cover the typed accessors,
 * including the null or empty answer for a wrong kind. The other two cover refused texts, where a
 * LogCapture must exist before the parse whose message it is to count. Tables of cases pass the
 * text to each check, so a failing row names itself.
 */
#include "engine/io/DataDocument.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

using engine::DataDocument;
using engine::DataKind;
using engine::DataValue;

namespace {

TEST(DataDocumentTest, EveryKindIsReadAndWrongKindsAnswerNone)
{
    const DataDocument doc =
        DataDocument::parseJson("\xEF\xBB\xBF"
                                R"({"name": "Caf\u00e9 \"A\"", "on": true, "off": false, "none": null,
                                                         "count": 3, "ratio": -2.5, "big": 18446744073709551615,
                                                         "list": [1, "two", [3]], "inner": {"x": 1}, "twice": 1, "twice": 2})");
    ASSERT_TRUE(doc.isLoaded());
    EXPECT_EQ(doc.error(), "");
    const DataValue& root = doc.root();
    EXPECT_EQ(root.kind(), DataKind::Object);
    // Eleven members are written, but "twice" appears two times and takes one place in the map.
    EXPECT_EQ(root.size(), 10u);

    EXPECT_EQ(root["name"].asString(), "Caf\xC3\xA9 \"A\"");
    EXPECT_EQ(root["on"].asBool(), true);
    EXPECT_EQ(root["off"].asBool(), false);
    EXPECT_TRUE(root["none"].isNull());
    EXPECT_NE(root.find("none"), nullptr); // present, unlike a missing member
    EXPECT_EQ(root.find("missing"), nullptr);
    EXPECT_TRUE(root["missing"].isNull());
    EXPECT_EQ(root["count"].asInt(), 3);
    EXPECT_EQ(root["ratio"].asNumber(), -2.5);
    // 2^64 - 1 has no exact double. The tree's value and this literal both round to 2^64, so they
    // compare equal.
    EXPECT_EQ(root["big"].asNumber(), 18446744073709551615.0);
    EXPECT_EQ(root["twice"].asInt(), 2);

    const DataValue& list = root["list"];
    ASSERT_NE(list.asList(), nullptr);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_EQ(list[2][0].asInt(), 3);
    EXPECT_TRUE(list[3].isNull());
    EXPECT_EQ(root["inner"]["x"].asInt(), 1);

    // Asking for another kind, or indexing a scalar, answers none.
    EXPECT_FALSE(root["name"].asNumber());
    EXPECT_FALSE(root["count"].asString());
    EXPECT_FALSE(root["on"].asInt());
    EXPECT_FALSE(root["none"].asBool());
    EXPECT_EQ(root["count"].asList(), nullptr);
    EXPECT_EQ(list.asObject(), nullptr);
    EXPECT_EQ(list.find("x"), nullptr);
    EXPECT_TRUE(root["count"][0].isNull());
    // The root has ten members, yet a numeric index finds none of them: only a list answers to a
    // position.
    EXPECT_TRUE(root[0].isNull());
    EXPECT_EQ(root["count"].size(), 0u);
}

TEST(DataDocumentTest, AsIntTakesOnlyWholeNumbersThatFit)
{
    // The rows fall into three groups. 1e3 is written as a float but is whole, so it gives 1000.
    // 2147483648 and 1e300 are whole as doubles and are stopped by the range check alone. The last
    // two are not numbers at all.
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"7", 7},
        {"-0", 0},
        {"1e3", 1000},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"2.5", std::nullopt},
        {"1e300", std::nullopt},
        {"\"7\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        const DataDocument doc = DataDocument::parseJson(c.text);
        // Must come before the comparison: a document that failed to load has a null root, whose
        // asInt() is also none, so the nullopt rows would pass without testing anything.
        ASSERT_TRUE(doc.isLoaded()) << c.text;
        EXPECT_EQ(doc.root().asInt(), c.expected) << c.text;
    }
}

TEST(DataDocumentTest, MalformedTextIsOneErrorWithItsLine)
{
    // The line is one plus the newlines before the last character read. In the row with a raw
    // newline inside a string, that newline is itself the bad character, so it is not counted and
    // the line stays 1. The last row opens one list and then 64 more, so the 65th is refused.
    const struct {
        std::string text;
        const char* error; // the start of error()
    } cases[] = {
        {"{\"a\": 1,\n}", "line 2: syntax error while parsing object key"},
        {"", "line 1: syntax error while parsing value - unexpected end of input"},
        {"[1,\n 2", "line 2: syntax error"},
        {"[1] [2]", "line 1: syntax error while parsing value - unexpected '['; expected end of input"},
        {"{\"a\":\n\n tru}", "line 3: syntax error while parsing value - invalid literal"},
        {"\"a\nb\"", "line 1: syntax error while parsing value - invalid string: control character"},
        {"[\"\xFF\"]", "line 1: syntax error while parsing value - invalid string: ill-formed UTF-8"},
        {"{'a': 1}", "line 1: syntax error"},
        {"[01]", "line 1: syntax error"},
        {"\n[1e999]", "line 2: number overflow parsing '1e999'"},
        {"[\n" + std::string(DataDocument::MAX_DEPTH, '['), "line 2: nesting deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row keeps the count of one error from including earlier rows.
        engine::LogCapture capture;
        const DataDocument doc = DataDocument::parseJson(c.text, "case.json");
        EXPECT_FALSE(doc.isLoaded()) << c.text;
        EXPECT_TRUE(doc.root().isNull()) << c.text;
        EXPECT_TRUE(doc.error().starts_with(c.error)) << c.text << " -> " << doc.error();
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "DataDocument::parseJson: case.json: " + doc.error()))
            << c.text;
    }

    // The parser quotes the bad token; a huge one, or one of bad UTF-8, must not reach the log whole.
    std::string longToken = "[\"";
    for (int i = 0; i < 50'000; ++i) {
        longToken += "\xC3\xA9";
    }
    const std::string error = DataDocument::parseJson(longToken + "\x01\"]").error();
    EXPECT_LT(error.size(), 300u);
    EXPECT_TRUE(error.ends_with("...")) << error;
    EXPECT_TRUE(std::all_of(error.begin(), error.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << error;
}

TEST(DataDocumentTest, DepthAndSizeLimitsHoldAtTheirEdges)
{
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const DataDocument deepest = DataDocument::parseJson(nested(DataDocument::MAX_DEPTH));
    ASSERT_TRUE(deepest.isLoaded());
    const DataValue* v = &deepest.root();
    // Takes 63 steps from the root, which is level 1, to the innermost list at level 64. That one
    // is empty, so the size check after the loop differs.
    for (int level = 1; level < DataDocument::MAX_DEPTH; ++level) {
        ASSERT_EQ(v->size(), 1u);
        v = &(*v)[0];
    }
    EXPECT_EQ(v->size(), 0u);

    engine::LogCapture capture;
    EXPECT_FALSE(DataDocument::parseJson(nested(DataDocument::MAX_DEPTH + 1)).isLoaded());
    // Far deeper hostile text stops at the limit instead of exhausting the stack.
    EXPECT_FALSE(DataDocument::parseJson(std::string(1'000'000, '[')).isLoaded());
    // Counts the two depth failures only; the size failure comes later and is looked up in the
    // same capture by its text.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);

    // A single 0 padded with spaces is valid JSON at any length, so the size alone decides. The
    // limit is 8 * 1024 * 1024 = 8388608 bytes, and one more space gives the 8388609 in the
    // message.
    std::string atLimit(DataDocument::MAX_INPUT_BYTES, ' ');
    atLimit.front() = '0';
    EXPECT_TRUE(DataDocument::parseJson(atLimit).isLoaded());
    atLimit.push_back(' ');
    const DataDocument tooLarge = DataDocument::parseJson(atLimit, "big.json");
    EXPECT_FALSE(tooLarge.isLoaded());
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Error, "DataDocument::parseJson: big.json: the text has 8388609 bytes"));
}

} // namespace
