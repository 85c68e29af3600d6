// Value and coordinate modifiers of noise modules: each wraps its sources (shared, never changed)
// and is immutable after construction. Float members are widened to double when a module computes.
#pragma once

#include "terrain/INoise.h"

/// The source sampled at the point scaled by `inputScale`, its value multiplied by `outputScale`.
class ScaledNoise : public INoise {
public:
    ScaledNoise(NoiseRef n, float s, float os) : n(std::move(n)), inputScale(s), outputScale(os) {}
    double Noise(double x, double y, double z) const override;

    const NoiseRef n;
    const float inputScale;
    const float outputScale;
};

/// The source value multiplied by `scale` and clamped to [-1, 1].
class ScaleAndClamp : public INoise {
public:
    ScaleAndClamp(NoiseRef n, float f) : n(std::move(n)), scale(f) {}
    double Noise(double x, double y, double z) const override;

    const NoiseRef n;
    const float scale;
};

/// The source value plus `delta`, not clamped.
class AddConstantToNoise : public INoise {
public:
    AddConstantToNoise(NoiseRef n, float d) : n(std::move(n)), delta(d) {}
    double Noise(double x, double y, double z) const override;

    const NoiseRef n;
    const float delta;
};

/// Plateaus and basins: `mod` steepened five times beyond +-THRESHOLD and clamped to [-1, 1], plus a
/// quarter of `use` as texture. The sum lies in about [-1.25, 1.25].
class Modulator1 : public INoise {
public:
    /// The steepening threshold: the single-precision 0.2 widened (0.20000000298023224), as the
    /// field was tuned with it.
    static constexpr double THRESHOLD = static_cast<double>(0.2f);
    static constexpr double STEEPNESS = 5.0;
    static constexpr double USE_SHARE = 0.25;

    Modulator1(NoiseRef mod, NoiseRef use) : mod(std::move(mod)), use(std::move(use)) {}
    double Noise(double x, double y, double z) const override;

    const NoiseRef mod;
    const NoiseRef use;
};

/// Three levels: 1 above 0.3, -1 below -0.3, else 0.
class TestNoise1 : public INoise {
public:
    static constexpr double LEVEL = 0.3;

    explicit TestNoise1(NoiseRef n) : n(std::move(n)) {}
    double Noise(double x, double y, double z) const override;

    const NoiseRef n;
};
