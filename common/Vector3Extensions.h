// Component picks of a 3D vector: pairs of components as 2D vectors, and a component by index.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Vector3Extensions {
public:
    static engine::Vector2 xy(const engine::Vector3& v) { return {v.x, v.y}; }
    static engine::Vector2 xz(const engine::Vector3& v) { return {v.x, v.z}; }
    static engine::Vector2 yz(const engine::Vector3& v) { return {v.y, v.z}; }
    static engine::Vector2 yx(const engine::Vector3& v) { return {v.y, v.x}; }
    static engine::Vector2 zx(const engine::Vector3& v) { return {v.z, v.x}; }
    static engine::Vector2 zy(const engine::Vector3& v) { return {v.z, v.y}; }
    /// x for 0, y for 1, z for 2, and quietly 0 for any other index.
    static float get(const engine::Vector3& v, int index)
    {
        switch (index) {
        case 0:
            return v.x;
        case 1:
            return v.y;
        case 2:
            return v.z;
        default:
            return 0.0f;
        }
    }
};
