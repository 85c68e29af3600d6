// The rooms the CSG benchmarks subtract and compile: a row of wall slabs, each with one window box
// through its middle, so that our kernel and the baseline cut exactly the same boxes.
#pragma once

#include <vector>

namespace csgbench {

struct Box {
    double min[3];
    double max[3];
};

/// Slab width along x, height, and thickness along z. [Units: world units]
inline constexpr double SLAB_WIDTH = 1.0;
inline constexpr double SLAB_HEIGHT = 3.0;
inline constexpr double SLAB_THICKNESS = 0.2;
/// The window: centred on the slab, reaching past both faces.
inline constexpr double WINDOW_HALF_WIDTH = 0.25;
inline constexpr double WINDOW_BOTTOM = 1.0;
inline constexpr double WINDOW_TOP = 2.0;
inline constexpr double WINDOW_OVERHANG = 0.1;

/// The slabs touch one another, so the compiled room drops their shared faces.
inline std::vector<Box> wallSlabs(int count)
{
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        boxes.push_back({{i * SLAB_WIDTH, 0.0, 0.0}, {(i + 1) * SLAB_WIDTH, SLAB_HEIGHT, SLAB_THICKNESS}});
    }
    return boxes;
}

inline std::vector<Box> windows(int count)
{
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        const double cx = (i + 0.5) * SLAB_WIDTH;
        boxes.push_back({{cx - WINDOW_HALF_WIDTH, WINDOW_BOTTOM, -WINDOW_OVERHANG},
                         {cx + WINDOW_HALF_WIDTH, WINDOW_TOP, SLAB_THICKNESS + WINDOW_OVERHANG}});
    }
    return boxes;
}

/// The volume that both sides must leave, to check that they did the same work.
inline double expectedVolume(int count)
{
    const double slab = SLAB_WIDTH * SLAB_HEIGHT * SLAB_THICKNESS;
    const double hole = 2 * WINDOW_HALF_WIDTH * (WINDOW_TOP - WINDOW_BOTTOM) * SLAB_THICKNESS;
    return count * (slab - hole);
}

} // namespace csgbench
