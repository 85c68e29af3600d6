// A growable list of points (three floats each) with the nearest horizontal distance to them; only
// x and z are read. Single precision throughout.
#pragma once

#include <vector>

class Vector3DList {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    void Add(const Point& p) { l.push_back(p); }
    int Count() const { return static_cast<int>(l.size()); }
    /// Horizontal distance from point i to (x, z). [Limit: 0 <= i < Count()]
    float DistanceIXZ(int i, float x, float z) const;
    /// The smallest horizontal distance to any point; +infinity for an empty list.
    float MinDistanceXZ(float x, float z) const;

    std::vector<Point> l;
};
