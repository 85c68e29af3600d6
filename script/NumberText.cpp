/*
 * Converts between script text and float through std::from_chars and std::to_chars, which take no
 * notice of the locale. Reading trims the text, takes the sign off by hand and then demands that
 * the scan use up all that is left. Writing settles the non-finite values first and formats the
 * rest into a stack buffer. No state is kept between calls.
 */
#include "script/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace SVM {

namespace {

constexpr int SIGNIFICANT_DIGITS = 7;
constexpr int COMPONENT_DECIMALS = 1;
// room for any double in fixed form with one decimal (309 digits, sign, point)
constexpr size_t TEXT_BUFFER = 340;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A number too large or too small for a double: overflow unless it is 0.x or has a negative exponent.
float outOfRange(std::string_view digits, bool bNegative)
{
    const size_t exponent = digits.find_first_of("eE");
    // With an exponent the sign decides: "1e-999" gives 0 and "1e999" an infinity.
    const bool bNegativeExponent =
        exponent != std::string_view::npos && exponent + 1 < digits.size() && digits[exponent + 1] == '-';
    const std::string_view whole = digits.substr(0, digits.find_first_of(".eE"));
    const bool bWholeNonZero = whole.find_first_not_of('0') != std::string_view::npos;
    if (bNegativeExponent || !bWholeNonZero)
        return bNegative ? -0.0f : 0.0f;
    const float inf = std::numeric_limits<float>::infinity();
    return bNegative ? -inf : inf;
}

std::string nonFiniteText(float value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

} // namespace

std::optional<float> parseNumberText(std::string_view text)
{
    text = trimmed(text);
    bool bNegative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        bNegative = text.front() == '-';
        // std::from_chars accepts a leading minus but no plus, so both signs are removed here and
        // the minus is applied to the result.
        text.remove_prefix(1);
    }
    // Keeps out what std::from_chars would accept by itself: "inf", "nan" and a second minus, as
    // in "--5".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comes before the range check because `end` is set on overflow too, so "1e999x" is rejected
    // instead of becoming an infinity.
    if (end != text.data() + text.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return outOfRange(text, bNegative);
    if (ec != std::errc())
        return std::nullopt;
    return static_cast<float>(bNegative ? -value : value);
}

std::string numberToText(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0.0f)
        return "0";
    char buffer[TEXT_BUFFER];
    // Seven digits hide the float's rounding error: 0.1f widens to 0.10000000149... and is written
    // "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, SIGNIFICANT_DIGITS);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

std::string componentToText(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    char buffer[TEXT_BUFFER];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, COMPONENT_DECIMALS);
    std::string text(buffer, result.ptr);
    // Small negative values round to this as well: -0.04 becomes "-0.0" and then "0.0".
    return text == "-0.0" ? "0.0" : text;
}

} // namespace SVM
