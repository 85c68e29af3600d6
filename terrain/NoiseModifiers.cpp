/*
 * Each module evaluates its sources at the requested point, or a scaled one, and reshapes the
 * result without keeping state between calls.
 */
#include "terrain/NoiseModifiers.h"

#include <algorithm>

double ScaledNoise::Noise(double x, double y, double z) const
{
    const double s = inputScale;
    return n->Noise(x * s, y * s, z * s) * static_cast<double>(outputScale);
}

double ScaleAndClamp::Noise(double x, double y, double z) const
{
    return std::clamp(n->Noise(x, y, z) * static_cast<double>(scale), -1.0, 1.0);
}

double AddConstantToNoise::Noise(double x, double y, double z) const
{
    return n->Noise(x, y, z) + static_cast<double>(delta);
}

double Modulator1::Noise(double x, double y, double z) const
{
    double a = mod->Noise(x, y, z);
    const double b = use->Noise(x, y, z);
    if (a > THRESHOLD) {
        // Stretching around the threshold keeps the curve continuous there: 0.3 becomes about 0.7,
        // and 0.5 becomes about 1.7 before the clamp.
        a = (a - THRESHOLD) * STEEPNESS + THRESHOLD;
    } else if (a < -THRESHOLD) {
        a = (a + THRESHOLD) * STEEPNESS - THRESHOLD;
    }
    a = std::clamp(a, -1.0, 1.0);
    return b * USE_SHARE + a;
}

double TestNoise1::Noise(double x, double y, double z) const
{
    const double v = n->Noise(x, y, z);
    // Strict comparisons, so exactly 0.3 or -0.3 gives 0.
    if (v > LEVEL) {
        return 1.0;
    }
    if (v < -LEVEL) {
        return -1.0;
    }
    return 0.0;
}
