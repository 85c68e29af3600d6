/*
 * Compares two ranks key by key and lets the first difference decide; equal ranks give false, as
 * std::sort requires.
 */
#include "engine/ui/RaycastOrder.h"

namespace engine {

bool RaycastOrder::above(const RaycastRank& a, const RaycastRank& b)
{
    if (a.bOverlay != b.bOverlay) {
        return a.bOverlay;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    // Both ranks have the same bOverlay here, so testing one is enough.
    if (!a.bOverlay && a.distance != b.distance) {
        return a.distance < b.distance;
    }
    if (a.canvasIndex != b.canvasIndex) {
        return a.canvasIndex > b.canvasIndex;
    }
    return a.depth > b.depth;
}

} // namespace engine
