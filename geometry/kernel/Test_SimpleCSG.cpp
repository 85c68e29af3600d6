#include "geometry/kernel/Test_SimpleCSG.h"

#include "engine/core/Log.h"
#include "geometry/kernel/ConvexSubtraction.h"
#include "geometry/kernel/dBSPSimple.h"

namespace {

bool isUsableCutter(const BrushPtr& cutter)
{
    if (!cutter) {
        engine::Log::error("Test_SimpleCSG::subtractBrush: null cutter; nothing cut");
        return false;
    }
    return convex_subtraction::isUsableCutter(*cutter, "Test_SimpleCSG::subtractBrush");
}

} // namespace

BrushList Test_SimpleCSG::subtractBrush(const BrushPtr& original, const BrushPtr& cutter)
{
    if (!original) {
        engine::Log::error("Test_SimpleCSG::subtractBrush: null brush");
        return {};
    }
    if (!isUsableCutter(cutter)) {
        return {original};
    }
    // Boxes further apart than the clipping tolerance cannot overlap, and the full cut would then
    // give [original] too; this only saves the splits.
    dBounds reach = cutter->getBounds();
    reach.expand(dBSPSimple::CLIP_EPSILON);
    if (!original->getBounds().intersect(reach)) {
        return {original};
    }
    // The front of a cutter side is the inside of the cutter.
    return convex_subtraction::subtract(original, cutter->sides, [](const Brush& piece, const BrushSide& side) {
        return piece.splitBrush(side.plane, side.material);
    });
}

BrushList Test_SimpleCSG::cutBrushFromList(const BrushList& brushes, const BrushPtr& cutter)
{
    BrushList result;
    for (const BrushPtr& b : brushes) {
        BrushList pieces = subtractBrush(b, cutter);
        result.insert(result.end(), pieces.begin(), pieces.end());
    }
    return result;
}
