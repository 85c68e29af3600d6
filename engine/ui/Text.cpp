/*
 * Estimates the size of a text without font metrics, by counting characters per line and scaling
 * by the font size. Both measures rest on lineLengths, so they agree on what counts as a line and
 * as a tag.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> RICH_TAGS{"b", "i", "size", "color", "material", "quad"};

bool isContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts a two-byte "é" once.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Whether `inside` (what lies between '<' and '>') is a rich-text tag: a known name, optionally
// closing ("/b") and followed by '=' or ' ' with its value.
bool isRichTag(std::string_view inside)
{
    if (!inside.empty() && inside.front() == '/') {
        inside.remove_prefix(1);
    }
    // "color=red" yields "color"; with no separator the whole text is the name.
    const std::string_view name = inside.substr(0, inside.find_first_of("= "));
    return std::find(RICH_TAGS.begin(), RICH_TAGS.end(), name) != RICH_TAGS.end();
}

// Code points per line, tags left out when `bRichText`.
std::vector<int> lineLengths(std::string_view text, bool bRichText)
{
    // Starting with one line keeps the result non-empty, which preferredWidth needs to dereference
    // max_element.
    std::vector<int> lengths{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            lengths.push_back(0);
            continue;
        }
        if (c == '<' && bRichText) {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos && isRichTag(text.substr(i + 1, close - i - 1))) {
                // The loop's increment then steps past '>'. An unknown or unclosed tag falls
                // through and is counted as plain characters.
                i = close;
                continue;
            }
        }
        if (!isContinuationByte(c)) {
            ++lengths.back();
        }
    }
    return lengths;
}

} // namespace

float Text::preferredWidth() const
{
    const std::vector<int> lengths = lineLengths(text, supportRichText);
    const int longest = *std::max_element(lengths.begin(), lengths.end());
    // "Hello" at size 14 gives 5 * 14 * 0.5 = 35.
    return static_cast<float>(longest) * static_cast<float>(std::max(fontSize, 0)) * AVERAGE_ADVANCE_EM;
}

float Text::preferredHeight() const
{
    const auto lines = static_cast<float>(lineLengths(text, supportRichText).size());
    const float lineHeight = static_cast<float>(std::max(fontSize, 0)) * LINE_HEIGHT_EM;
    // Spacing scales only the lines after the first: two lines at size 10 with spacing 2 give 11.5
    // * 3 = 34.5.
    return lineHeight * (1.0f + (lines - 1.0f) * std::max(lineSpacing, 0.0f));
}

} // namespace engine
