/*
 * Measures point distances using the cross product for the perpendicular distance and dot products
 * to tell when a segment's end is nearer.
 */
#include "terrain/MyVariousMathUtils.h"

#include <cmath>

double MyVariousMathUtils::DotProduct(const Point& A, const Point& B, const Point& C)
{
    return (B[0] - A[0]) * (C[0] - B[0]) + (B[1] - A[1]) * (C[1] - B[1]);
}

double MyVariousMathUtils::CrossProduct(const Point& A, const Point& B, const Point& C)
{
    return (B[0] - A[0]) * (C[1] - A[1]) - (B[1] - A[1]) * (C[0] - A[0]);
}

double MyVariousMathUtils::Distance(const Point& A, const Point& B)
{
    const double dx = A[0] - B[0];
    const double dy = A[1] - B[1];
    return std::sqrt(dx * dx + dy * dy);
}

double MyVariousMathUtils::LineToPointDistance2D(const Point& A, const Point& B, const Point& C, bool isSegment)
{
    const double length = Distance(A, B);
    // Must precede the division by length, which would otherwise be by zero.
    if (length == 0.0) {
        return Distance(A, C); // a line through one point only: its distance to that point
    }
    const double dist = CrossProduct(A, B, C) / length;
    if (isSegment) {
        // For A (0, 0), B (10, 0) and C (15, 3) the product is 10 * 5 = 50, so the result is the
        // distance to B, sqrt(34), not 3.
        if (DotProduct(A, B, C) > 0.0) {
            return Distance(B, C); // C lies beyond B
        }
        if (DotProduct(B, A, C) > 0.0) {
            return Distance(A, C); // C lies before A
        }
    }
    // The sign only tells which side of the line C is on.
    return std::fabs(dist);
}

double MyVariousMathUtils::LineToPointDistance2D(double ax, double ay, double bx, double by, double cx, double cy,
                                                 bool isSegment)
{
    return LineToPointDistance2D(Point{ax, ay}, Point{bx, by}, Point{cx, cy}, isSegment);
}
