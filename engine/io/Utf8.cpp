/*
 * Decodes, checks, repairs and writes UTF-8. decode does the strict work on one sequence; isValid
 * and sanitize step through a text by the length it returns, which is at least 1 and so guarantees
 * that they finish. append is the reverse direction and also writes the replacement character for
 * sanitize.
 */
#include "engine/io/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// The allowed range of the second byte depends on the lead byte; this is what rules out
// overlong forms, surrogates and code points past U+10FFFF (Unicode table 3-7).
struct LeadInfo {
    // Total bytes including the lead; 0 marks a byte that cannot start a multi-byte sequence.
    std::size_t length;
    unsigned char secondMin;
    unsigned char secondMax;
};

LeadInfo leadInfo(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    // A second byte below 0xA0 would encode a value under 0x800, which fits in two bytes.
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    // ED A0 and above would be the surrogates from U+D800.
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    // A second byte below 0x90 would encode a value under 0x10000, which fits in three bytes.
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    // F4 8F BF BF is U+10FFFF, the last code point.
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    // Continuation bytes, 0xC0 and 0xC1 (overlong forms only), and 0xF5 upwards.
    return {0, 0, 0};
}

} // namespace

Utf8::Decoded Utf8::decode(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return {lead, 1, true};
    const LeadInfo info = leadInfo(lead);
    if (info.length == 0)
        return {};

    // Keeps the payload bits of the lead: 5, 4 or 3 for lengths 2, 3 and 4. For C3 A4 this gives
    // 0x03, and the loop makes (0x03 << 6) | 0x24 = 0xE4.
    char32_t value = lead & (0xFFu >> (info.length + 1));
    for (std::size_t i = 1; i < info.length; ++i) {
        if (pos + i >= text.size())
            return {REPLACEMENT, i, false};
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        const bool inRange = i == 1 ? (byte >= info.secondMin && byte <= info.secondMax) : isContinuation(byte);
        // The offending byte is not counted, so the next decode starts on it: E2 41 gives one
        // replacement and then "A".
        if (!inRange)
            return {REPLACEMENT, i, false};
        value = (value << 6) | (byte & 0x3Fu);
    }
    return {value, info.length, true};
}

bool Utf8::isValid(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = decode(text, pos);
        if (!d.valid)
            return false;
        pos += d.length;
    }
    return true;
}

std::string Utf8::sanitize(std::string_view text)
{
    if (isValid(text))
        return std::string(text);
    std::string out;
    // A replacement takes three bytes and may stand for a single one, so the result can outgrow
    // the input; the 8 is only a head start.
    out.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = decode(text, pos);
        if (d.valid)
            out.append(text.substr(pos, d.length));
        else
            append(out, REPLACEMENT);
        pos += d.length;
    }
    return out;
}

void Utf8::append(std::string& out, char32_t cp)
{
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // Replaced before the length is chosen, so U+FFFD takes the three-byte branch below.
    if (surrogate || cp > 0x10FFFF)
        cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace engine
