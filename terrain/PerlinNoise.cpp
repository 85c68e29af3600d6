/*
 * Draws a table of gradient vectors from a seed in the constructor and blends them into smooth
 * noise on request. Noise splits a point into a lattice cell and an offset inside it, hashes the
 * eight corners of the cell to gradients, takes the dot product of each with the offset from its
 * corner, and interpolates the eight results. Nothing changes the table after construction, so a
 * point gives the same value whatever the order of calls.
 */
#include "terrain/PerlinNoise.h"

#include <cmath>
#include <numbers>

namespace {

// The fixed permutation of the lattice; every seed shares it.
constexpr std::array<std::uint8_t, PerlinNoise::GradientSizeTable> _perm = {
    225, 155, 210, 108, 175, 199, 221, 144, 203, 116, 70,  213, 69,  158, 33,  252, 5,   82,  173, 133, 222, 139,
    174, 27,  9,   71,  90,  246, 75,  130, 91,  191, 169, 138, 2,   151, 194, 235, 81,  7,   25,  113, 228, 159,
    205, 253, 134, 142, 248, 65,  224, 217, 22,  121, 229, 63,  89,  103, 96,  104, 156, 17,  201, 129, 36,  8,
    165, 110, 237, 117, 231, 56,  132, 211, 152, 20,  181, 111, 239, 218, 170, 163, 51,  172, 157, 47,  80,  212,
    176, 250, 87,  49,  99,  242, 136, 189, 162, 115, 44,  43,  124, 94,  150, 16,  141, 247, 32,  10,  198, 223,
    255, 72,  53,  131, 84,  57,  220, 197, 58,  50,  208, 11,  241, 28,  3,   192, 62,  202, 18,  215, 153, 24,
    76,  41,  15,  179, 39,  46,  55,  6,   128, 167, 23,  188, 106, 34,  187, 140, 164, 73,  112, 182, 244, 195,
    227, 13,  35,  77,  196, 185, 26,  200, 226, 119, 31,  123, 168, 125, 249, 68,  183, 230, 177, 135, 160, 180,
    12,  1,   243, 148, 102, 166, 38,  238, 251, 37,  240, 126, 64,  74,  161, 40,  184, 149, 171, 178, 101, 66,
    29,  59,  146, 61,  254, 107, 42,  86,  154, 4,   236, 232, 120, 21,  233, 209, 45,  98,  193, 114, 78,  19,
    206, 14,  118, 127, 48,  79,  147, 85,  30,  207, 219, 54,  88,  234, 190, 122, 95,  67,  143, 109, 137, 214,
    145, 93,  92,  100, 245, 0,   216, 186, 60,  83,  105, 97,  204, 52};

constexpr double LATTICE_PERIOD = PerlinNoise::GradientSizeTable;

// The lattice cell of a coordinate, reduced modulo the period in double arithmetic. Permutate reads
// indices modulo 256, so the reduction changes no value, and an int cast of a huge floor never
// happens.
int latticeCell(double floored)
{
    double cell = std::fmod(floored, LATTICE_PERIOD);
    // fmod keeps the sign of its input, so negative cells are shifted up: -1 becomes 255 and -257
    // also becomes 255, while 257 becomes 1.
    if (cell < 0.0) {
        cell += LATTICE_PERIOD;
    }
    return static_cast<int>(cell);
}

} // namespace

double PerlinNoise::SeededGenerator::nextDouble()
{
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Dropping 11 bits leaves 53, which a double holds exactly; scaling by 2^-53 then keeps the
    // result below 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

PerlinNoise::PerlinNoise(int seed)
{
    SeededGenerator random(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
    InitGradients(random);
}

void PerlinNoise::InitGradients(SeededGenerator& random)
{
    // Uniform on the unit sphere: z uniform in [-1, 1], the angle around z uniform.
    for (std::size_t i = 0; i < static_cast<std::size_t>(GradientSizeTable); ++i) {
        // The two draws are separate statements because their order is part of the result:
        // swapping them would change the field of every seed.
        const double r1 = random.nextDouble();
        const double r2 = random.nextDouble();
        const double z = 1.0 - 2.0 * r1;
        // r1 lies in [0, 1), so z lies in (-1, 1] and the root never sees a negative number. r is
        // the radius of the sphere's circle at height z, which gives the gradient length 1.
        const double r = std::sqrt(1.0 - z * z);
        const double theta = 2.0 * std::numbers::pi * r2;
        _gradients[i * 3] = r * std::cos(theta);
        _gradients[i * 3 + 1] = r * std::sin(theta);
        _gradients[i * 3 + 2] = z;
    }
}

int PerlinNoise::Permutate(int x)
{
    // The mask wraps the index into 0..255, so callers may pass sums beyond the table: 256 reads
    // entry 0.
    return _perm[static_cast<std::size_t>(x & (GradientSizeTable - 1))];
}

int PerlinNoise::Index(int ix, int iy, int iz)
{
    // Nesting the lookups makes the hash depend on the order of the coordinates, so (1, 2, 3) and
    // (3, 2, 1) are hashed differently.
    return Permutate(ix + Permutate(iy + Permutate(iz)));
}

double PerlinNoise::Lattice(int ix, int iy, int iz, double fx, double fy, double fz) const
{
    const std::size_t g = static_cast<std::size_t>(Index(ix, iy, iz)) * 3;
    return _gradients[g] * fx + _gradients[g + 1] * fy + _gradients[g + 2] * fz;
}

double PerlinNoise::Noise(double x, double y, double z) const
{
    // An infinite or NaN coordinate has no cell, and converting the resulting NaN to int would be
    // undefined.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        return 0.0;
    }
    const double floorX = std::floor(x);
    const double floorY = std::floor(y);
    const double floorZ = std::floor(z);
    const int ix = latticeCell(floorX);
    const int iy = latticeCell(floorY);
    const int iz = latticeCell(floorZ);
    const double fx = x - floorX;
    const double fy = y - floorY;
    const double fz = z - floorZ;

    // The smoothed weights have zero slope at 0 and 1, so neighbouring cells join without a
    // crease. An offset of 0.25 gives 0.0625 * 2.5 = 0.15625.
    const double wx = Smooth(fx);
    const double wy = Smooth(fy);
    const double wz = Smooth(fz);

    // Along x on the four edges, then along y on the faces z = iz and z = iz + 1, then along z.
    const double x00 = Lerp(wx, Lattice(ix, iy, iz, fx, fy, fz), Lattice(ix + 1, iy, iz, fx - 1, fy, fz));
    const double x10 =
        Lerp(wx, Lattice(ix, iy + 1, iz, fx, fy - 1, fz), Lattice(ix + 1, iy + 1, iz, fx - 1, fy - 1, fz));
    const double x01 =
        Lerp(wx, Lattice(ix, iy, iz + 1, fx, fy, fz - 1), Lattice(ix + 1, iy, iz + 1, fx - 1, fy, fz - 1));
    const double x11 = Lerp(wx, Lattice(ix, iy + 1, iz + 1, fx, fy - 1, fz - 1),
                            Lattice(ix + 1, iy + 1, iz + 1, fx - 1, fy - 1, fz - 1));
    const double y0 = Lerp(wy, x00, x10);
    const double y1 = Lerp(wy, x01, x11);
    return Lerp(wz, y0, y1);
}
