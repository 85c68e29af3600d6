/*
 * Packs a direction into two angle bytes, the angle from +z and the angle around z, and turns such
 * bytes back into a vector.
 */
#include "terrain/Normal2Bytes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// The angle's byte: its integer part kept to the low 8 bits, so a negative angle wraps.
std::uint8_t angleByte(double radians)
{
    const double scaled = radians * (180.0 / std::numbers::pi) * Normal2Bytes::ENCODE_PER_DEGREE;
    // Masking -64 gives 192, the same direction when 256 steps make a full turn.
    return static_cast<std::uint8_t>(static_cast<int>(scaled) & 0xFF);
}

} // namespace

PackedNormal Normal2Bytes::Encode(const engine::Vector3& n)
{
    if (n.x != 0.0f || n.y != 0.0f) {
        // Rounding can push z slightly past 1, where acos would return NaN.
        const double z = std::clamp(static_cast<double>(n.z), -1.0, 1.0);
        return {angleByte(std::acos(z)), angleByte(std::atan2(static_cast<double>(n.y), static_cast<double>(n.x)))};
    }
    return {n.z > 0.0f ? std::uint8_t{0} : DOWN_LAT, 0};
}

engine::Vector3 Normal2Bytes::Decode(std::uint8_t a, std::uint8_t b)
{
    // A byte of 64 is a quarter turn, so (64, 0) decodes to about (1, 0, 0).
    const double lat = a * std::numbers::pi / 128.0;
    const double lon = b * std::numbers::pi / 128.0;
    return {static_cast<float>(std::cos(lon) * std::sin(lat)), static_cast<float>(std::sin(lon) * std::sin(lat)),
            static_cast<float>(std::cos(lat))};
}
