// A position rounded onto a grid of 1 / Tolerance units, as a hashable key: the test components
// weld corners by it.
#pragma once

#include "engine/math/Math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

struct VertexKey {
    /// Positions are compared on a grid of 1 / Tolerance units.
    static constexpr float Tolerance = 100000.0f;
    static constexpr std::uint64_t FNV32Init = 2166136261u;
    static constexpr std::uint64_t FNV32Prime = 16777619u;

    std::int64_t _x = 0;
    std::int64_t _y = 0;
    std::int64_t _z = 0;

    VertexKey() = default;
    explicit VertexKey(const engine::Vector3& p) : _x(grid(p.x)), _y(grid(p.y)), _z(grid(p.z)) {}

    bool operator==(const VertexKey&) const = default;

    /// FNV over the three integers in wrapping 64-bit arithmetic, folded to 32 bits.
    std::int32_t GetHashCode() const
    {
        std::uint64_t h = FNV32Init;
        for (const std::int64_t v : {_x, _y, _z}) {
            h = (h ^ static_cast<std::uint64_t>(v)) * FNV32Prime;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(h ^ (h >> 32)));
    }

    /// v x Tolerance in single precision, rounded to the nearest integer with halves to the even
    /// one. NaN gives the lowest integer; values beyond the integer range are clamped.
    static std::int64_t grid(float v)
    {
        const float scaled = v * Tolerance;
        if (std::isnan(scaled)) {
            return std::numeric_limits<std::int64_t>::min();
        }
        constexpr double LIMIT = 9.2e18;
        const double d = static_cast<double>(scaled);
        if (d >= LIMIT || d <= -LIMIT) {
            return d > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        }
        const double lower = std::floor(d);
        const double frac = d - lower;
        auto r = static_cast<std::int64_t>(lower);
        if (frac > 0.5 || (frac == 0.5 && r % 2 != 0)) {
            ++r;
        }
        return r;
    }
};

template <>
struct std::hash<VertexKey> {
    std::size_t operator()(const VertexKey& k) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(k.GetHashCode()));
    }
};
