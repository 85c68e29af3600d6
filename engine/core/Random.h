// Random numbers with a fixed algorithm (xoshiro256**, seeded through splitmix64), so a seed gives
// the same sequence with every compiler and standard library.
//
// engine::Random is the one global generator that game code draws from; tests seed it with
// initState. engine::SeededRandom is a generator of its own for code that wants an independent,
// reproducible stream of uniform doubles.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <cstdint>

namespace engine {

class SeededRandom {
public:
    /// The same seed always gives the same sequence.
    explicit SeededRandom(std::uint64_t seed = 0);

    /// Uniform in [0, 1).
    double nextDouble();
    /// Uniform in [0, max); 0 when max <= 0.
    int next(int max);
    /// Uniform in [min, max); min when max <= min.
    int next(int min, int max);
    /// The raw 64-bit output.
    std::uint64_t nextBits();

    using State = std::array<std::uint64_t, 4>;
    State state() const { return words; }
    void setState(const State& value) { words = value; }

private:
    State words{};
};

class Random {
public:
    /// Uniform integer in [min, max): max itself never comes; min when max <= min.
    static int range(int min, int max);
    /// Uniform float in [min, max], both ends possible; min when max <= min.
    static float range(float min, float max);
    /// Uniform in [0, 1], both ends possible.
    static float value();
    /// Uniform point in the disc of radius 1.
    static Vector2 insideUnitCircle();
    /// Uniform point in the ball of radius 1.
    static Vector3 insideUnitSphere();
    /// Uniform point on the sphere of radius 1.
    static Vector3 onUnitSphere();
    /// Uniform random rotation.
    static Quaternion rotation();

    /// Restarts the global sequence from `seed`.
    static void initState(int seed);
    static void seed(std::uint64_t seed);
    static SeededRandom::State state();
    static void setState(const SeededRandom::State& value);
};

} // namespace engine
