// Test and benchmark meshes of the simplifiers: a closed box, an open quad, flat and noisy grids,
// a sphere, a noisy tube and random meshes with unused vertices, degenerate faces and corners at
// equal positions.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Noise.h"

#include <cmath>
#include <random>
#include <vector>

namespace pm_testing {

struct TriMesh {
    std::vector<engine::Vector3> positions;
    std::vector<int> tris;
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
};

/// A closed unit box: 8 corners, 12 outward triangles.
inline TriMesh box()
{
    TriMesh m;
    for (int i = 0; i < 8; ++i) {
        m.positions.emplace_back(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                 static_cast<float>((i >> 2) & 1));
    }
    m.tris = {0, 2, 3, 3, 1, 0, 4, 5, 7, 7, 6, 4, 0, 1, 5, 5, 4, 0,
              2, 6, 7, 7, 3, 2, 0, 4, 6, 6, 2, 0, 1, 3, 7, 7, 5, 1};
    return m;
}

/// nx x nz points on y = height(x, z), spacing 1, two triangles per cell.
template <class Height>
TriMesh grid(int nx, int nz, Height height)
{
    TriMesh m;
    for (int z = 0; z < nz; ++z) {
        for (int x = 0; x < nx; ++x) {
            const auto fx = static_cast<float>(x);
            const auto fz = static_cast<float>(z);
            m.positions.emplace_back(fx, height(fx, fz), fz);
        }
    }
    for (int z = 0; z + 1 < nz; ++z) {
        for (int x = 0; x + 1 < nx; ++x) {
            const int a = z * nx + x;
            m.tris.insert(m.tris.end(), {a, a + nx, a + nx + 1, a + nx + 1, a + 1, a});
        }
    }
    return m;
}

inline TriMesh flatGrid(int nx, int nz)
{
    return grid(nx, nz, [](float, float) { return 0.0f; });
}

/// A scan-like surface: a noisy height field of side x side points with fine-grained jitter.
inline TriMesh scanMesh(int side, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    return grid(side, side, [&](float x, float z) {
        return engine::Noise::perlin(x * 0.05f, z * 0.05f) * 12.0f + engine::Noise::perlin(x * 0.3f, z * 0.3f) +
               jitter(random);
    });
}

/// A closed UV sphere of radius 1.
inline TriMesh sphere(int rings, int segments)
{
    TriMesh m;
    const float pi = 3.14159265f;
    m.positions.emplace_back(0.0f, 1.0f, 0.0f);
    for (int r = 1; r < rings; ++r) {
        const float phi = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float theta = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            m.positions.emplace_back(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
        }
    }
    m.positions.emplace_back(0.0f, -1.0f, 0.0f);
    const int south = static_cast<int>(m.positions.size()) - 1;
    const auto at = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        m.tris.insert(m.tris.end(), {0, at(1, s + 1), at(1, s)});
        m.tris.insert(m.tris.end(), {south, at(rings - 1, s), at(rings - 1, s + 1)});
        for (int r = 1; r + 1 < rings; ++r) {
            m.tris.insert(m.tris.end(),
                          {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s + 1), at(r + 1, s), at(r, s)});
        }
    }
    return m;
}

/// An open tube along z with a noisy wall: rings of perRing points, one unit apart.
inline TriMesh tube(int rings, int perRing)
{
    TriMesh m;
    for (int r = 0; r < rings; ++r) {
        for (int k = 0; k < perRing; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(perRing);
            const float radius =
                2.0f + engine::Noise::perlin(static_cast<float>(k) / static_cast<float>(perRing) * 4.0f,
                                             static_cast<float>(r) * 0.1f);
            m.positions.emplace_back(std::cos(a) * radius, std::sin(a) * radius, static_cast<float>(r));
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (int k = 0; k < perRing; ++k) {
            const int a = r * perRing + k;
            const int b = r * perRing + (k + 1) % perRing;
            m.tris.insert(m.tris.end(), {a, b, b + perRing, b + perRing, a + perRing, a});
        }
    }
    return m;
}

/// A bumpy grid with extras that exercise the odd paths: unused vertices, triangles with two
/// equal indices, a vertex duplicated at the position of another, and random heights that give
/// ties and non-ties alike (heights on a coarse lattice, so equal costs do occur).
inline TriMesh randomMesh(unsigned seed, int side)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(0, 3);
    TriMesh m = grid(side, side, [&](float, float) { return static_cast<float>(level(random)) * 0.25f; });
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m.positions.size()) - 1);
    const int unusedCount = 3;
    for (int i = 0; i < unusedCount; ++i) {
        m.positions.emplace_back(static_cast<float>(i) * 7.0f, 5.0f, -3.0f);
    }
    m.positions.push_back(m.positions[static_cast<std::size_t>(pick(random))]);
    const int twin = static_cast<int>(m.positions.size()) - 1;
    m.tris.insert(m.tris.end(), {twin, pick(random), pick(random)});
    for (int i = 0; i < 3; ++i) {
        const int a = pick(random);
        m.tris.insert(m.tris.end(), {a, a, pick(random)});
    }
    std::uniform_int_distribution<int> flip(0, 4);
    for (std::size_t t = 0; t + 2 < m.tris.size(); t += 3) {
        if (flip(random) == 0) {
            std::swap(m.tris[t], m.tris[t + 1]);
        }
    }
    return m;
}

} // namespace pm_testing
