// Seeded lattice gradient noise in three dimensions: 256 unit gradients drawn from the seed over a
// fixed permutation table. The field is 0 at every integer lattice point, lies in about [-1, 1]
// and repeats every 256 units on each axis.
#pragma once

#include "terrain/INoise.h"

#include <array>
#include <cstdint>

class PerlinNoise : public INoise {
public:
    static constexpr int GradientSizeTable = 256;

    /// The same seed always gives the same gradients, with every compiler and library.
    explicit PerlinNoise(int seed);

    /// Not clamped. A non-finite coordinate gives 0.
    double Noise(double x, double y, double z) const override;

    /// The generator the gradients are drawn from: splitmix64, uniform doubles in [0, 1) from the
    /// top 53 bits, so a seed is reproducible bit for bit.
    class SeededGenerator {
    public:
        explicit SeededGenerator(std::uint64_t seed) : state(seed) {}
        double nextDouble();

    private:
        std::uint64_t state;
    };

private:
    void InitGradients(SeededGenerator& random);
    static int Permutate(int x);
    static int Index(int ix, int iy, int iz);
    double Lattice(int ix, int iy, int iz, double fx, double fy, double fz) const;
    static double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }
    static double Lerp(double t, double a, double b) { return a + t * (b - a); }

    std::array<double, static_cast<std::size_t>(GradientSizeTable) * 3> _gradients{};
};
