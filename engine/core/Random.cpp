#include "engine/core/Random.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace engine {

namespace {

// Seed used before any initState, so runs are reproducible by default.
constexpr std::uint64_t DEFAULT_SEED = 0x5eed5eedULL;
// Rejection sampling of the unit ball gives up after this many tries (odds of reaching it are
// below 1e-60) and returns the centre rather than loop on a broken generator.
constexpr int MAX_REJECTION_TRIES = 200;
// onUnitSphere normalises a point of the ball; points this close to the centre are redrawn.
constexpr float MIN_SPHERE_RADIUS_SQR = 1e-8f;

std::uint64_t splitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

SeededRandom& global()
{
    static SeededRandom generator(DEFAULT_SEED);
    return generator;
}

// A run that starts after another in the same process draws what it would draw alone.
const StaticReset randomReset{[] { global() = SeededRandom(DEFAULT_SEED); }};

// Uniform in [0, n) without modulo bias. [n >= 1]
std::uint64_t below(SeededRandom& g, std::uint64_t n)
{
    const std::uint64_t threshold = (0 - n) % n;
    while (true) {
        const std::uint64_t r = g.nextBits();
        if (r >= threshold) {
            return r % n;
        }
    }
}

// Uniform float in [-1, 1], both ends possible.
float signedUnit()
{
    return Random::value() * 2.0f - 1.0f;
}

} // namespace

SeededRandom::SeededRandom(std::uint64_t seed)
{
    for (std::uint64_t& w : words) {
        w = splitMix64(seed);
    }
}

std::uint64_t SeededRandom::nextBits()
{
    const std::uint64_t result = rotl(words[1] * 5, 7) * 9;
    const std::uint64_t t = words[1] << 17;
    words[2] ^= words[0];
    words[3] ^= words[1];
    words[1] ^= words[2];
    words[0] ^= words[3];
    words[2] ^= t;
    words[3] = rotl(words[3], 45);
    return result;
}

double SeededRandom::nextDouble()
{
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

int SeededRandom::next(int max)
{
    return next(0, max);
}

int SeededRandom::next(int min, int max)
{
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(below(*this, span)));
}

int Random::range(int min, int max)
{
    return global().next(min, max);
}

float Random::range(float min, float max)
{
    if (!(max > min)) {
        return min;
    }
    const float r = min + (max - min) * value();
    return r > max ? max : r;
}

float Random::value()
{
    // 24 bits over 2^24 - 1 steps: both 0 and 1 come out, every float step equally likely.
    constexpr std::uint64_t steps = (1ULL << 24) - 1;
    return static_cast<float>(global().nextBits() >> 40) / static_cast<float>(steps);
}

Vector2 Random::insideUnitCircle()
{
    for (int i = 0; i < MAX_REJECTION_TRIES; ++i) {
        const Vector2 p{signedUnit(), signedUnit()};
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
    return {};
}

Vector3 Random::insideUnitSphere()
{
    for (int i = 0; i < MAX_REJECTION_TRIES; ++i) {
        const Vector3 p{signedUnit(), signedUnit(), signedUnit()};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
    return {};
}

Vector3 Random::onUnitSphere()
{
    for (int i = 0; i < MAX_REJECTION_TRIES; ++i) {
        const Vector3 p = insideUnitSphere();
        const float sqr = p.sqrMagnitude();
        if (sqr > MIN_SPHERE_RADIUS_SQR) {
            return p / std::sqrt(sqr);
        }
    }
    return Vector3::up();
}

Quaternion Random::rotation()
{
    // Shoemake: three uniforms give a uniform unit quaternion.
    const double u1 = global().nextDouble();
    const double u2 = global().nextDouble() * 2.0 * 3.14159265358979323846;
    const double u3 = global().nextDouble() * 2.0 * 3.14159265358979323846;
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    return Quaternion{static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                      static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))};
}

void Random::initState(int seedValue)
{
    seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seedValue)));
}
void Random::seed(std::uint64_t seedValue)
{
    global() = SeededRandom(seedValue);
}
SeededRandom::State Random::state()
{
    return global().state();
}
void Random::setState(const SeededRandom::State& value)
{
    global().setState(value);
}

} // namespace engine
