/*
 * Shapes a source field by horizontal distance: islands sink it to -1 going outwards, the river
 * sinks it to -1 going inwards. Height y is only passed on to the source and does not affect the
 * distance.
 */
#include "terrain/IslandShapes.h"

#include "terrain/MyVariousMathUtils.h"

#include <cmath>

double IslandShape::Noise(double x, double y, double z) const
{
    const double v = n->Noise(x, y, z);
    const double r = radius(x, z);
    const double inner = innerRadius;
    const double outer = outerRadius;
    if (r < inner) {
        return v;
    }
    // Catching inner >= outer here also keeps the division below from having a zero divisor.
    if (r > outer || inner >= outer) {
        return -1.0;
    }
    // With radii 100 and 200, r = 150 gives f = 0.5; a source of 0 becomes 0.5 * 0.5 = 0.25, which
    // is -0.5 on the signed scale.
    const double f = 1.0 - (r - inner) / (outer - inner);
    return p2b(b2p(v) * f);
}

double IslandCircular::radius(double x, double z) const
{
    return std::sqrt(x * x + z * z);
}

double IslandElipse::radius(double x, double z) const
{
    return std::sqrt(z * z + x * x * static_cast<double>(x2zratio));
}

double IslandMultiSphere::radius(double x, double z) const
{
    return centersList.MinDistanceXZ(static_cast<float>(x), static_cast<float>(z));
}

double TestRiverPostProcess::distanceToRiver(double x, double z) const
{
    return MyVariousMathUtils::LineToPointDistance2D(riverStartX, riverStartY, riverEndX, riverEndY, x, z, false);
}

double TestRiverPostProcess::Noise(double x, double y, double z) const
{
    const double d = distanceToRiver(x, z);
    const double v = n->Noise(x, y, z);
    if (d < riverInnerRadius) {
        return -1.0;
    }
    if (d > riverOuterRadius || riverInnerRadius >= riverOuterRadius) {
        return v;
    }
    return p2b(b2p(v) * (d - riverInnerRadius) / (riverOuterRadius - riverInnerRadius));
}

bool TestRiverPostProcess::IsInsideRiverRange(double x, double y, double z) const
{
    (void)y;
    return distanceToRiver(x, z) <= riverOuterRadius;
}
