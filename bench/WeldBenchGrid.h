// The mesh the welding benchmarks weld: a square floor of quads, each with its own four corners,
// so that every inner corner is there four times with one position and one coordinate.
#pragma once

#include <vector>

namespace weldbench {

struct Vertex {
    float position[3];
    float uv[2];
};

/// About `targetVertices` vertices: side x side quads of four corners each, coordinates (x, z).
inline std::vector<Vertex> weldGrid(int targetVertices)
{
    int side = 1;
    while (4 * (side + 1) * (side + 1) <= targetVertices) {
        ++side;
    }
    std::vector<Vertex> vertices;
    vertices.reserve(4 * static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    const float step = 0.5f;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const int corners[4][2] = {{x, z}, {x, z + 1}, {x + 1, z + 1}, {x + 1, z}};
            for (const auto& c : corners) {
                const float px = static_cast<float>(c[0]) * step;
                const float pz = static_cast<float>(c[1]) * step;
                vertices.push_back({{px, 0.0f, pz}, {px, pz}});
            }
        }
    }
    return vertices;
}

/// Distinct vertices of weldGrid(side): (side + 1)².
inline std::size_t distinctCount(const std::vector<Vertex>& grid)
{
    std::size_t side = 1;
    while (4 * side * side < grid.size()) {
        ++side;
    }
    return (side + 1) * (side + 1);
}

} // namespace weldbench
