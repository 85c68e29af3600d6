/*
 * Stores one 32-bit row per layer, where bit b of row a says whether the two collide, and writes
 * each change to both rows so that lookups need only one.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

LayerCollisionMatrix::LayerCollisionMatrix()
{
    reset();
}

void LayerCollisionMatrix::reset()
{
    rows.fill(0xFFFFFFFFu);
}

void LayerCollisionMatrix::setIgnore(int a, int b, bool ignore)
{
    if (!validLayer(a) || !validLayer(b)) {
        Log::error("LayerCollisionMatrix::setIgnore: layer out of range (" + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return;
    }
    // From the default state, ignoring 3 and 5 clears bit 5 of row 3 (0xFFFFFFDF) and bit 3 of row
    // 5 (0xFFFFFFF7).
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (ignore) {
        rows[a] &= ~bitB;
        rows[b] &= ~bitA;
    } else {
        rows[a] |= bitB;
        rows[b] |= bitA;
    }
}

bool LayerCollisionMatrix::collides(int a, int b) const
{
    if (!validLayer(a) || !validLayer(b))
        return false;
    return (rows[a] >> b) & 1u;
}

std::uint32_t LayerCollisionMatrix::maskFor(int layer) const
{
    return validLayer(layer) ? rows[layer] : 0u;
}

} // namespace engine
