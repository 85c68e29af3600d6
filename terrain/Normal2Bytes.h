// A unit normal packed into two bytes: a latitude (from +z) and a longitude (about z) angle.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>

struct PackedNormal {
    std::uint8_t lat = 0;
    std::uint8_t lon = 0;
    friend bool operator==(const PackedNormal&, const PackedNormal&) = default;
};

class Normal2Bytes {
public:
    /// Degrees to a byte when encoding.
    static constexpr double ENCODE_PER_DEGREE = 255.0 / 360.0;
    /// Latitude byte of a normal pointing along -z.
    static constexpr std::uint8_t DOWN_LAT = 128;

    /// z is clamped into -1..1 first, so a normal slightly longer than 1 still encodes.
    static PackedNormal Encode(const engine::Vector3& n);
    static engine::Vector3 Decode(std::uint8_t a, std::uint8_t b);
};
