// Test helpers for 2-D brushes: an axis-aligned box and the area a brush's outline encloses.
#pragma once

#include "geometry/kernel/Brush2D.h"

#include <cmath>
#include <cstddef>

namespace brush2dtest {

// Clockwise axis-aligned box with its sides.
inline Brush2D box(double x0, double y0, double x1, double y1)
{
    Brush2D b;
    b.points = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    b.calcPlanes();
    return b;
}

inline double areaOf(const Brush2D& b)
{
    double a = 0.0;
    for (std::size_t i = 0; i < b.points.size(); ++i) {
        const dVec2& u = b.points[i];
        const dVec2& v = b.points[(i + 1) % b.points.size()];
        a += u.x * v.y - u.y * v.x;
    }
    return std::abs(a) * 0.5;
}

} // namespace brush2dtest
