// Smooth two-dimensional gradient noise for terrain shaping and cave walls.
#pragma once

namespace engine {

/// Lattice gradient noise over a fixed permutation, so the same point always gives the same value.
class Noise {
public:
    /// Gradient noise at (x, y), remapped to about 0..1 (0.5 at every integer lattice point).
    /// Non-finite input yields 0.5. [Units: lattice cells] [Result: about 0..1, clamped to 0..1]
    static float perlin(float x, float y);
};

} // namespace engine
