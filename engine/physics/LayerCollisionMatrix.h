// Which of the 32 layers collide with which: a symmetric bit matrix, all pairs on by default.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    LayerCollisionMatrix();

    /// Turns collisions between layers a and b off (ignore = true) or on. Out-of-range layers log an error.
    void setIgnore(int a, int b, bool ignore);
    /// False for out-of-range layers.
    bool collides(int a, int b) const;
    /// Bits of the layers that `layer` collides with; 0 for an out-of-range layer.
    std::uint32_t maskFor(int layer) const;
    void reset();

    static bool validLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

private:
    std::array<std::uint32_t, LAYER_COUNT> rows{};
};

} // namespace engine
