/*
 * Loads small XML texts into XmlDocument and checks what its lookups, event walk and error reports
 * give back. Each test builds its own document and shares nothing but the MAPS sample. The cases
 * cover lookups that find nothing, mixed text and elements, failed loads over earlier content, and
 * nesting far deeper than a call stack could follow.
 */
#include "engine/io/XmlDocument.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::XmlDocument;
using engine::XmlEventKind;

namespace {

// Opens with a UTF-8 byte-order mark and holds a comment, an empty element, a CDATA section and
// indentation, so one load passes through all of these. Only the first map has an id.
constexpr const char* MAPS =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
    "<maps>\n"
    "  <!-- published list -->\n"
    "  <map id=\"7\"><sceneName>Fjord</sceneName><image/><description><![CDATA[a < b]]></description></map>\n"
    "  <map><sceneName>BaseMap</sceneName></map>\n"
    "</maps>\n";

TEST(XmlDocumentTest, ElementsAttributesAndTextAreReachable)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.load(std::string_view(MAPS)));
    EXPECT_EQ(doc.documentElement().name(), "maps");

    const auto maps = doc.findAll("map");
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].attribute("id"), "7");
    EXPECT_FALSE(maps[0].attribute("missing").has_value());
    EXPECT_EQ(maps[0].child("sceneName").text(), "Fjord");
    EXPECT_EQ(maps[0].child("description").text(), "a < b");
    // An element that exists without text and a child that does not exist differ only in isValid;
    // text() is "" for both.
    EXPECT_EQ(maps[0].child("image").text(), "");
    EXPECT_FALSE(maps[0].child("nothing").isValid());
    EXPECT_EQ(maps[1].child("sceneName").text(), "BaseMap");
    EXPECT_EQ(maps[1].parent(), doc.documentElement());
    // The parent chain must end at the top element instead of exposing the parser's own document
    // node above it.
    EXPECT_FALSE(doc.documentElement().parent().isValid());
    EXPECT_EQ(doc.documentElement().children("map").size(), 2u);
}

TEST(XmlDocumentTest, EventsFollowDocumentOrderLikeAReader)
{
    XmlDocument doc;
    // Element b has text on both sides of a child, so the walk must return to b after c ends and
    // still report "3".
    ASSERT_TRUE(doc.load(std::string_view("<m><a>1</a><e/><b>2<c/>3</b></m>")));
    std::vector<std::string> seen;
    for (const engine::XmlEvent& e : doc.events()) {
        // The prefix keeps the kinds apart in one string: "<a" is a start, "/a" an end, and bare
        // "1" a text. The empty element e still gives both "<e" and "/e".
        const char* mark = e.kind == XmlEventKind::ElementStart ? "<" : e.kind == XmlEventKind::ElementEnd ? "/" : "";
        seen.push_back(mark + std::string(e.kind == XmlEventKind::Text ? e.value : e.name));
    }
    EXPECT_THAT(seen,
                ::testing::ElementsAre("<m", "<a", "1", "/a", "<e", "/e", "<b", "2", "<c", "/c", "3", "/b", "/m"));
}

TEST(XmlDocumentTest, MalformedInputIsLoggedWithItsOffsetAndLeavesNothing)
{
    struct Case {
        const char* text;
        std::size_t offset;
    };
    // Offsets count bytes from 0. In the first text "<maps>" and the newline take 0 to 6, "<map>"
    // 7 to 11 and "</" 12 and 13, so 14 is where the mismatched name begins. The second text is 11
    // bytes long, and 10 is its last byte.
    const Case cases[] = {
        {"<maps>\n<map></maps>", 14}, // closing tag that does not match
        {"<maps><map>", 10},          // ends inside an element
        {"", 0},                      // no element at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture capture;
        XmlDocument doc;
        // Loading valid content first proves that the failed load clears it; otherwise
        // findAll("old") would still find an element.
        ASSERT_TRUE(doc.load(std::string_view("<old/>")));
        EXPECT_FALSE(doc.load(std::string_view(c.text)));
        EXPECT_FALSE(doc.isLoaded());
        EXPECT_FALSE(doc.error().empty());
        EXPECT_EQ(doc.errorOffset(), c.offset);
        EXPECT_FALSE(doc.documentElement().isValid());
        EXPECT_TRUE(doc.findAll("old").empty());
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "XmlDocument::load: "));
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "offset " + std::to_string(c.offset)));
    }
}

TEST(XmlDocumentTest, DeepNestingNeitherCrashesNorRecurses)
{
    constexpr int DEPTH = 200000;
    std::string text;
    for (int i = 0; i < DEPTH; ++i) {
        text += "<a>";
    }
    for (int i = 0; i < DEPTH; ++i) {
        text += "</a>";
    }
    XmlDocument doc;
    ASSERT_TRUE(doc.load(std::string_view(text)));
    EXPECT_EQ(doc.findAll("a").size(), static_cast<std::size_t>(DEPTH));
    // One start and one end for each element, and no text events.
    EXPECT_EQ(doc.events().size(), static_cast<std::size_t>(2 * DEPTH));
}

} // namespace
