/*
 * Formats floats and vectors in fixed stack buffers, returning a question-mark placeholder when
 * the formatting call reports an error.
 */
#include "engine/math/MathText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

std::string toText(float value)
{
    std::array<char, 32> buffer{};
    // to_chars writes no terminating null, so the string must be built from the range up to end.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

std::string toText(const Vector3& v)
{
    std::array<char, 96> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "(%.1f, %.1f, %.1f)", static_cast<double>(v.x),
                                static_cast<double>(v.y), static_cast<double>(v.z));
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string("(?)");
}

} // namespace engine
