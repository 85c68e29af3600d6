#include "geometry/kernel/Test_SimpleCSG.h"

#include "engine/core/Log.h"
#include "geometry/kernel/dBSPSimple.h"

#include <string>

namespace {

bool isUsableCutter(const BrushPtr& cutter)
{
    if (!cutter) {
        engine::Log::error("Test_SimpleCSG::subtractBrush: null cutter; nothing cut");
        return false;
    }
    if (static_cast<int>(cutter->sides.size()) < Brush::MIN_VALID_SIDES) {
        engine::Log::error("Test_SimpleCSG::subtractBrush: cutter has " + std::to_string(cutter->sides.size()) +
                           " sides, a solid needs " + std::to_string(Brush::MIN_VALID_SIDES) + "; nothing cut");
        return false;
    }
    return true;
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
    BrushList result;
    BrushList inside{original};
    for (const BrushSidePtr& s : cutter->sides) {
        BrushList next;
        for (const BrushPtr& piece : inside) {
            // The front of a cutter side is the inside of the cutter.
            BrushSplit split = piece->splitBrush(s->plane, s->material);
            if (split.back) {
                result.push_back(std::move(split.back));
            }
            if (split.front) {
                next.push_back(std::move(split.front));
            }
        }
        inside = std::move(next);
    }
    if (inside.empty()) {
        return {original};
    }
    return result;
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
