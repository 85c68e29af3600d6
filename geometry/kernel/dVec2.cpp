/*
 * Implements the parts of dVec2 that need square roots, trigonometry, logging or text. Lengths and
 * distances all reduce to lenSq, and normalize builds on len.
 */
#include "geometry/kernel/dVec2.h"

#include "engine/core/Log.h"
#include "geometry/kernel/NumberText.h"

#include <cmath>

namespace {

// The self-test steps in single precision, as the engine's degree-to-radian constant does.
constexpr float DEGREES_TO_RADIANS_FLOAT = 0.017453292f;
// Half a degree is exact in binary, so the running sum has no rounding error and the loop makes
// 1440 steps.
constexpr float TEST_STEP_DEGREES = 0.5f;
constexpr float TEST_END_DEGREES = 720.0f;

} // namespace

void dVec2::set(int i, double v)
{
    if (i == 0) {
        x = v;
    } else if (i == 1) {
        y = v;
    }
}

double dVec2::len() const
{
    return std::sqrt(lenSq());
}

double dVec2::distance(const dVec2& o) const
{
    return (*this - o).len();
}

double dVec2::distanceSq(const dVec2& pos) const
{
    return (*this - pos).lenSq();
}

void dVec2::normalize()
{
    const double l = len();
    // Taken once, before x changes, so that both components are divided by the same length.
    if (l < NORMALIZE_EPSILON) {
        return;
    }
    x /= l;
    y /= l;
}

int dVec2::getLargestAxis() const
{
    return std::abs(y) > std::abs(x) ? 1 : 0;
}

engine::Vector3 dVec2::toVector3XY() const
{
    return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

dVec2 dVec2::polar(double angleRadians, double radius)
{
    return {std::cos(angleRadians) * radius, std::sin(angleRadians) * radius};
}

dVec2 dVec2::pointCenter(std::span<const dVec2> corners)
{
    // Without this, the division below would be 0 / 0 and give NaN.
    if (corners.empty()) {
        return zero;
    }
    dVec2 sum = zero;
    for (const dVec2& c : corners) {
        sum = sum + c;
    }
    return sum / static_cast<double>(corners.size());
}

void dVec2::testPerpendiculars()
{
    for (float degrees = 0.0f; degrees < TEST_END_DEGREES; degrees += TEST_STEP_DEGREES) {
        const dVec2 v = polar(degrees * DEGREES_TO_RADIANS_FLOAT, 1.0);
        // The dot is x * y - y * x, so it should vanish at any angle.
        if (std::abs(v.dotProduct(v.getPerpendicular())) > PERPENDICULAR_TEST_EPSILON) {
            engine::Log::error("dVec2::testPerpendiculars: GetPerpendicular went wrong?");
        }
    }
    // Logged whether or not a step failed; a pass shows as the absence of errors.
    engine::Log::info("dVec2::testPerpendiculars: All 2D perpendicular tests done!");
}

std::string dVec2::toString() const
{
    return numberText(x) + " " + numberText(y);
}
