// Plane geometry on [x, y] pairs: the distance from a point to a line or a segment.
#pragma once

#include <array>

class MyVariousMathUtils {
public:
    using Point = std::array<double, 2>;

    /// (B - A) . (C - B).
    static double DotProduct(const Point& A, const Point& B, const Point& C);
    /// (B - A).x (C - A).y - (B - A).y (C - A).x: twice the signed area of ABC.
    static double CrossProduct(const Point& A, const Point& B, const Point& C);
    /// The Euclidean distance.
    static double Distance(const Point& A, const Point& B);
    /// Distance from C to the line through A and B, or to the segment AB when `isSegment`.
    /// A = B has no direction: the distance from C to A.
    static double LineToPointDistance2D(const Point& A, const Point& B, const Point& C, bool isSegment);
    static double LineToPointDistance2D(double ax, double ay, double bx, double by, double cx, double cy,
                                        bool isSegment);
};
