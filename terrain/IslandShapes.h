// Island falloffs and the river carver. An island keeps its source inside `innerRadius`, gives -1
// (sea bottom) beyond `outerRadius` and fades the source linearly, in the [0, 1] scale, from its
// value at the inner radius to -1 at the outer one. A river gives -1 inside its inner radius, the
// source beyond its outer radius, and rising banks between. A band with inner >= outer has no
// width: it is a step between the two sides.
#pragma once

#include "terrain/INoise.h"
#include "terrain/Vector3DList.h"

/// An island whose radius measure is given by the subclass.
class IslandShape : public INoise {
public:
    IslandShape(NoiseRef n, float ir, float orad) : n(std::move(n)), innerRadius(ir), outerRadius(orad) {}
    double Noise(double x, double y, double z) const override;

    const NoiseRef n;
    const float innerRadius;
    const float outerRadius;

protected:
    /// The radius measure r of a point. [Units: m]
    virtual double radius(double x, double z) const = 0;
};

/// r = sqrt(x^2 + z^2), in double.
class IslandCircular : public IslandShape {
public:
    IslandCircular(NoiseRef n, float ir, float orad) : IslandShape(std::move(n), ir, orad) {}

protected:
    double radius(double x, double z) const override;
};

/// r = sqrt(z^2 + x^2 * x2zratio): the extent along x is the z extent divided by sqrt(x2zratio).
class IslandElipse : public IslandShape {
public:
    IslandElipse(NoiseRef n, float ir, float orad, float x2zratio)
        : IslandShape(std::move(n), ir, orad), x2zratio(x2zratio)
    {}

    const float x2zratio;

protected:
    double radius(double x, double z) const override;
};

/// r = the horizontal distance to the nearest centre, in single precision; no centre: +infinity.
class IslandMultiSphere : public IslandShape {
public:
    IslandMultiSphere(NoiseRef n, float ir, float orad, Vector3DList cl)
        : IslandShape(std::move(n), ir, orad), centersList(std::move(cl))
    {}

    const Vector3DList centersList;

protected:
    double radius(double x, double z) const override;
};

/// A straight river along the infinite line through (riverStartX, riverStartY) and (riverEndX,
/// riverEndY), the second coordinate of each pair being a world z; with the starting members it is
/// the z axis.
class TestRiverPostProcess : public INoise {
public:
    explicit TestRiverPostProcess(NoiseRef n) : n(std::move(n)) {}
    double Noise(double x, double y, double z) const override;
    /// True when the point's distance to the line is at most riverOuterRadius.
    bool IsInsideRiverRange(double x, double y, double z) const override;

    const NoiseRef n;
    double riverStartX = 0.0;
    double riverStartY = -1000.0;
    double riverEndX = 0.0;
    double riverEndY = 1000.0;
    double riverInnerRadius = 10.0;  ///< [Units: m]
    double riverOuterRadius = 125.0; ///< [Units: m]

private:
    double distanceToRiver(double x, double z) const;
};
