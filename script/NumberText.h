// Numbers as script text: reading texts as numbers and writing numbers as texts, always with `.`
// as the decimal point whatever the device's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace SVM {

/// Reads a decimal number: optional spaces, an optional sign, digits with an optional `.` and an
/// optional exponent, optional spaces, and nothing else. Magnitudes beyond float range give an
/// infinity, tiny ones 0. Empty when the text is not a number ("inf" and "nan" are not numbers).
std::optional<float> parseNumberText(std::string_view text);

/// The general form with at most seven significant digits: 3, 0.5, 0.3333333, 1E+07, 9E-05.
/// Zero is "0" whatever its sign; "Infinity", "-Infinity" and "NaN" for the non-finite.
std::string numberToText(float value);

/// One decimal, as vector components are written: 1.0, 2.5, -3.0; "-0.0" is written "0.0".
std::string componentToText(float value);

} // namespace SVM
