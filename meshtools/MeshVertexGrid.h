// Vertex indices filed by the cube of a uniform grid their position falls in, so that the mesh
// tools test only the vertices near an edge or a point instead of all of them. The grid only
// narrows the candidates: callers still run their exact test on each, so results do not depend
// on the cell size.
#pragma once

#include "engine/math/Math.h"
#include "geometry/kernel/dVec3.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class MeshVertexGrid {
public:
    /// Cell coordinates are clamped to this, so far-away positions share border cells instead of
    /// overflowing. [Units: cells]
    static constexpr double MAX_CELL_COORD = 1 << 30;

    /// [Limit: cellSize > 0 and finite, else 1] [Units: world units]
    explicit MeshVertexGrid(double cellSize) : cell(cellSize > 0.0 && std::isfinite(cellSize) ? cellSize : 1.0) {}

    double cellSize() const { return cell; }

    /// Files index under position p. A non-finite p is not filed (it never passes a distance test).
    void add(int index, const engine::Vector3& p)
    {
        if (!p.isFinite()) {
            return;
        }
        cells[keyOf(p)].push_back(index);
    }
    void add(int index, const dVec3& p)
    {
        if (!isFinite(p)) {
            return;
        }
        cells[keyOf(p.x, p.y, p.z)].push_back(index);
    }
    void clear() { cells.clear(); }

    /// Calls visit(index) for every filed index whose cell meets the box [lo, hi]. Returns false,
    /// visiting nothing, when the box spans more than maxCells cells or is not finite.
    template <class Visit>
    bool forEachInBox(const dVec3& lo, const dVec3& hi, std::size_t maxCells, Visit&& visit) const
    {
        if (!isFinite(lo) || !isFinite(hi)) {
            return false;
        }
        const Key a = keyOf(lo.x, lo.y, lo.z);
        const Key b = keyOf(hi.x, hi.y, hi.z);
        const double span = (static_cast<double>(b.x) - a.x + 1) * (static_cast<double>(b.y) - a.y + 1) *
                            (static_cast<double>(b.z) - a.z + 1);
        if (span > static_cast<double>(maxCells)) {
            return false;
        }
        for (std::int64_t x = a.x; x <= b.x; ++x) {
            for (std::int64_t y = a.y; y <= b.y; ++y) {
                for (std::int64_t z = a.z; z <= b.z; ++z) {
                    const auto it = cells.find(Key{x, y, z});
                    if (it == cells.end()) {
                        continue;
                    }
                    for (const int index : it->second) {
                        visit(index);
                    }
                }
            }
        }
        return true;
    }

private:
    struct Key {
        std::int64_t x = 0;
        std::int64_t y = 0;
        std::int64_t z = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
            h ^= static_cast<std::uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h);
        }
    };

    static bool isFinite(const dVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    std::int64_t coord(double v) const
    {
        const double c = std::floor(v / cell);
        return static_cast<std::int64_t>(c < -MAX_CELL_COORD  ? -MAX_CELL_COORD
                                         : c > MAX_CELL_COORD ? MAX_CELL_COORD
                                                              : c);
    }
    Key keyOf(double x, double y, double z) const { return {coord(x), coord(y), coord(z)}; }
    Key keyOf(const engine::Vector3& p) const { return keyOf(p.x, p.y, p.z); }

    double cell;
    std::unordered_map<Key, std::vector<int>, KeyHash> cells;
};
