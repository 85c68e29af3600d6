/*
 * Computes gradient noise for one point at a time from a constant table, with no state kept
 * between calls. The cell's indices are wrapped and hashed at its four corners, each hash picks a
 * gradient, and the four dot products are blended with smoothed weights. The blend is then scaled,
 * shifted and clamped.
 */
#include "engine/render/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// The classic 256-entry permutation; doubled on lookup by masking so no second copy is needed.
constexpr std::array<std::uint8_t, 256> PERMUTATION = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Raw 2-D gradient noise stays within +-1 with these eight gradients; half of it maps onto 0..1.
constexpr float REMAP_SCALE = 0.5f;
constexpr float REMAP_OFFSET = 0.5f;

int hash(int x, int y)
{
    // Both masks keep the lookups within 0..255, so a far corner at ix + 1 = 256 wraps to 0 and
    // the lattice closes on itself.
    return PERMUTATION[static_cast<std::size_t>((PERMUTATION[static_cast<std::size_t>(x & 255)] + y) & 255)];
}

float fade(float t)
{
    // Rises from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells
    // meet without a crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The weight comes first here, unlike in std::lerp.
float lerp(float t, float a, float b)
{
    return a + t * (b - a);
}

// One of eight directions (axes and diagonals) picked by the hash, dotted with the offset.
float gradient(int h, float x, float y)
{
    switch (h & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

} // namespace

float Noise::perlin(float x, float y)
{
    // Has to come before the casts below, since converting NaN to int is undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return REMAP_OFFSET;
    }
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Wrapping the cell index keeps huge coordinates inside int range; the lattice repeats every 256.
    const int ix = static_cast<int>(std::fmod(fx, 256.0f) + 256.0f) & 255;
    // Adding 256 lifts the negative remainders that fmod gives: for y = -0.5, fy is -1 and the
    // index becomes 255.
    const int iy = static_cast<int>(std::fmod(fy, 256.0f) + 256.0f) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = fade(dx);
    const float v = fade(dy);
    // Offsets are measured from the corner being hashed, hence the -1 on the far sides.
    const float n00 = gradient(hash(ix, iy), dx, dy);
    const float n10 = gradient(hash(ix + 1, iy), dx - 1.0f, dy);
    const float n01 = gradient(hash(ix, iy + 1), dx, dy - 1.0f);
    const float n11 = gradient(hash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);
    // At a lattice point dx, dy, u and v are 0, so the blend is n00, itself 0 there, and the
    // result is 0.5.
    const float raw = lerp(v, lerp(u, n00, n10), lerp(u, n01, n11));
    const float mapped = raw * REMAP_SCALE + REMAP_OFFSET;
    return std::fmin(1.0f, std::fmax(0.0f, mapped));
}

} // namespace engine
