// Vertex indices filed by the cube of a uniform grid their position falls in, so that the mesh
// tools test only the vertices near an edge or a point instead of all of them. The grid only
// narrows the candidates: callers still run their exact test on each, so results do not depend
// on the cell size.
#pragma once

#include "engine/math/Math.h"
#include "geometry/kernel/dVec3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class MeshVertexGrid {
public:
    /// Cell coordinates are clamped to this, so far-away positions share border cells instead of
    /// overflowing. [Units: cells]
    static constexpr double MAX_CELL_COORD = 1 << 30;

    /// [Limit: cellSize > 0 and finite, else 1] [Units: world units]
    explicit MeshVertexGrid(double cellSize)
        : cell(cellSize > 0.0 && std::isfinite(cellSize) ? cellSize : 1.0), perCell(1.0 / cell)
    {}

    double cellSize() const { return cell; }

    /// Files index under position p. A non-finite p is not filed (it never passes a distance test).
    void add(int index, const engine::Vector3& p)
    {
        if (!p.isFinite()) {
            return;
        }
        file(index, Key{coord(p.x), coord(p.y), coord(p.z)});
    }
    void add(int index, const dVec3& p)
    {
        if (!isFinite(p)) {
            return;
        }
        file(index, Key{coord(p.x), coord(p.y), coord(p.z)});
    }
    /// clear() with a new cell size. [Limit: as the constructor's]
    void reset(double cellSize)
    {
        clear();
        cell = cellSize > 0.0 && std::isfinite(cellSize) ? cellSize : 1.0;
        perCell = 1.0 / cell;
    }
    /// Forgets every index but keeps the storage, so a grid filled again allocates nothing.
    void clear()
    {
        entries.clear();
        used = 0;
        if (++generation == 0) {
            std::fill(slots.begin(), slots.end(), Slot{});
            generation = 1;
        }
    }

    /// Calls visit(index) for every filed index whose cell meets the box [lo, hi], cell by cell
    /// (x, then y, then z) and in filing order within a cell. Returns false, visiting nothing,
    /// when the box spans more than maxCells cells or is not finite.
    template <class Visit>
    bool forEachInBox(const dVec3& lo, const dVec3& hi, std::size_t maxCells, Visit&& visit) const
    {
        if (!isFinite(lo) || !isFinite(hi)) {
            return false;
        }
        // Keys built in place: a call returning one packs it through memory.
        const Key a{coord(lo.x), coord(lo.y), coord(lo.z)};
        const Key b{coord(hi.x), coord(hi.y), coord(hi.z)};
        const double span = (static_cast<double>(b.x) - a.x + 1) * (static_cast<double>(b.y) - a.y + 1) *
                            (static_cast<double>(b.z) - a.z + 1);
        if (span > static_cast<double>(maxCells)) {
            return false;
        }
        if (used == 0) {
            return true;
        }
        for (std::int32_t x = a.x; x <= b.x; ++x) {
            for (std::int32_t y = a.y; y <= b.y; ++y) {
                for (std::int32_t z = a.z; z <= b.z; ++z) {
                    const Slot* s = find(Key{x, y, z});
                    if (s == nullptr) {
                        continue;
                    }
                    for (int e = s->head; e >= 0; e = entries[static_cast<std::size_t>(e)].next) {
                        visit(entries[static_cast<std::size_t>(e)].index);
                    }
                }
            }
        }
        return true;
    }

private:
    // Clamped coordinates fit 32 bits; small slots keep more of the table in cache.
    struct Key {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t z = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
            h ^= static_cast<std::uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
            // The table uses the low bits: fold the high ones in.
            h ^= h >> 31U;
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29U;
            return static_cast<std::size_t>(h);
        }
    };

    static bool isFinite(const dVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    /// About floor(v / cell), clamped to MAX_CELL_COORD: shifted to positive values, where
    /// truncation floors, so neither floor nor a float round trip is needed. Rounding may move a
    /// position on a cell border to the next cell; it still rises with v, so a box's cells hold
    /// every position inside it.
    std::int32_t coord(double v) const
    {
        const double q = std::min(std::max(v * perCell, -MAX_CELL_COORD), MAX_CELL_COORD);
        return static_cast<std::int32_t>(static_cast<std::int64_t>(q + MAX_CELL_COORD) -
                                         static_cast<std::int64_t>(MAX_CELL_COORD));
    }

    /// One cell of the open-addressed table: its key and its indices as a list through entries.
    struct Slot {
        Key key;
        std::uint32_t stamp = 0; ///< the generation that filled it; other stamps mean empty
        int head = -1;
        int tail = -1;
    };
    struct Entry {
        int index = 0;
        int next = -1;
    };
    /// Cells may fill this share of the table before it doubles.
    static constexpr std::size_t LOAD_NUM = 1;
    static constexpr std::size_t LOAD_DEN = 2;
    static constexpr std::size_t MIN_SLOTS = 64;

    const Slot* find(const Key& k) const
    {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = KeyHash{}(k)&mask;; i = (i + 1) & mask) {
            const Slot& s = slots[i];
            if (s.stamp != generation) {
                return nullptr;
            }
            if (s.key == k) {
                return &s;
            }
        }
    }

    void file(int index, const Key& k)
    {
        if ((used + 1) * LOAD_DEN > slots.size() * LOAD_NUM) {
            grow();
        }
        const std::size_t mask = slots.size() - 1;
        std::size_t i = KeyHash{}(k)&mask;
        while (slots[i].stamp == generation && !(slots[i].key == k)) {
            i = (i + 1) & mask;
        }
        Slot& s = slots[i];
        const int e = static_cast<int>(entries.size());
        entries.push_back(Entry{index, -1});
        if (s.stamp != generation) {
            s = Slot{k, generation, e, e};
            ++used;
        } else {
            entries[static_cast<std::size_t>(s.tail)].next = e;
            s.tail = e;
        }
    }

    void grow()
    {
        std::vector<Slot> old(std::max(MIN_SLOTS, slots.size() * 2));
        old.swap(slots);
        const std::size_t mask = slots.size() - 1;
        for (const Slot& s : old) {
            if (s.stamp != generation) {
                continue;
            }
            std::size_t i = KeyHash{}(s.key) & mask;
            while (slots[i].stamp == generation) {
                i = (i + 1) & mask;
            }
            slots[i] = s;
        }
    }

    double cell;
    double perCell; ///< 1 / cell
    std::vector<Slot> slots;
    std::vector<Entry> entries;
    std::size_t used = 0; ///< cells filed since the last clear
    std::uint32_t generation = 1;
};
