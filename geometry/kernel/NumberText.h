// The general text form of a double used by the kernel's log texts: shortest round-trip digits.
#pragma once

#include <array>
#include <charconv>
#include <string>

inline std::string numberText(double v)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

/// The same for a single-precision value: its own shortest digits ("1.5", not "1.5000000").
inline std::string numberText(float v)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}
