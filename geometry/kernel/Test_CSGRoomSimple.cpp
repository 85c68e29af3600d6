#include "geometry/kernel/Test_CSGRoomSimple.h"

#include "geometry/kernel/Test_SimpleCSG.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace {

// The -x passage through the wall at floor level, and the +x one near the far end.
constexpr float PASSAGE_BOTTOM = -1.3f;
constexpr float PASSAGE_TOP = 0.5f;
constexpr float PASSAGE_HALF_WIDTH = 0.5f;
constexpr float FAR_PASSAGE_Z = 4.0f;
// Windows: centred on the wall height, 1.4 high and 1 wide, every 2 units along z.
constexpr float WINDOW_HALF_HEIGHT = 0.7f;
constexpr float WINDOW_HALF_WIDTH = 0.5f;
constexpr float WINDOW_SPACING = 2.0f;
// Cutters reach this far past the walls on x.
constexpr float CUTTER_REACH = 10.0f;

BrushPtr cutterBox(float x0, float y0, float z0, float x1, float y1, float z1, const MaterialRef& mat)
{
    BrushPtr b = Brush::brushFromBounds(x0, y0, z0, x1, y1, z1);
    b->setAllSidesMaterial(mat);
    return b;
}

} // namespace

BrushList Test_CSGRoomSimple::cutBrushListFromBrushList(const BrushList& walls, const BrushList& cutters)
{
    // The same cuts as cutBrushFromList cutter by cutter: a piece a cutter reaches is replaced in
    // place by what subtractBrush leaves of it. Each piece keeps its bounds, so the pieces a cutter
    // cannot reach are passed on without recomputing them.
    BrushList pieces = walls;
    std::vector<dBounds> bounds;
    bounds.reserve(pieces.size());
    for (const BrushPtr& b : pieces) {
        bounds.push_back(b ? b->getBounds() : dBounds());
    }
    for (const BrushPtr& cutter : cutters) {
        const bool bUsable = cutter && static_cast<int>(cutter->sides.size()) >= Brush::MIN_VALID_SIDES;
        dBounds reach = bUsable ? cutter->getBounds() : dBounds();
        reach.expand(dBSPSimple::CLIP_EPSILON);
        // Unusable cutters and null pieces go through subtractBrush, which refuses and logs.
        const auto isReached = [&](std::size_t i) { return !bUsable || !pieces[i] || bounds[i].intersect(reach); };
        std::size_t first = 0;
        while (first < pieces.size() && !isReached(first)) {
            ++first;
        }
        if (first == pieces.size()) {
            continue;
        }
        BrushList next(std::make_move_iterator(pieces.begin()),
                       std::make_move_iterator(pieces.begin() + static_cast<std::ptrdiff_t>(first)));
        std::vector<dBounds> nextBounds(bounds.begin(), bounds.begin() + static_cast<std::ptrdiff_t>(first));
        for (std::size_t i = first; i < pieces.size(); ++i) {
            if (!isReached(i)) {
                next.push_back(std::move(pieces[i]));
                nextBounds.push_back(bounds[i]);
                continue;
            }
            for (BrushPtr& piece : Test_SimpleCSG::subtractBrush(pieces[i], cutter)) {
                nextBounds.push_back(piece == pieces[i] ? bounds[i] : piece->getBounds());
                next.push_back(std::move(piece));
            }
        }
        pieces = std::move(next);
        bounds = std::move(nextBounds);
    }
    return pieces;
}

int Test_CSGRoomSimple::windowCount() const
{
    return bAddWindows ? static_cast<int>(std::floor((sizeZ * 0.5f + 3.0f) * 0.5f)) : 0;
}

float Test_CSGRoomSimple::windowZ(int i) const
{
    return 1.0f - sizeZ * 0.5f + WINDOW_SPACING * static_cast<float>(i);
}

BrushList Test_CSGRoomSimple::makeCutters() const
{
    BrushList cutters;
    BrushPtr room = Brush::brushFromSizes(sizeX - ROOM_INSET, ROOM_HEIGHT, sizeZ - ROOM_INSET);
    room->setAllSidesMaterial(testMat2);
    room->setDownFacingSidesMat(matWood);
    room->setWallSidesMaterial(matPlaster);
    room->setUpFacingSidesMat(matConcrete);
    cutters.push_back(room);
    cutters.push_back(
        cutterBox(-CUTTER_REACH, PASSAGE_BOTTOM, -PASSAGE_HALF_WIDTH, 0.0f, PASSAGE_TOP, PASSAGE_HALF_WIDTH, testMat2));
    for (int i = 0; i < windowCount(); ++i) {
        const float z = windowZ(i);
        cutters.push_back(cutterBox(0.0f, -WINDOW_HALF_HEIGHT, z - WINDOW_HALF_WIDTH, CUTTER_REACH, WINDOW_HALF_HEIGHT,
                                    z + WINDOW_HALF_WIDTH, testMat2));
    }
    cutters.push_back(cutterBox(0.0f, PASSAGE_BOTTOM, FAR_PASSAGE_Z - PASSAGE_HALF_WIDTH, CUTTER_REACH, PASSAGE_TOP,
                                FAR_PASSAGE_Z + PASSAGE_HALF_WIDTH, testMat2));
    return cutters;
}

void Test_CSGRoomSimple::resetScene()
{
    brush = Brush::brushFromSizes(sizeX, WALL_HEIGHT, sizeZ);
    brush->setAllSidesMaterial(testMat2);
    brush->setWallSidesMaterial(testMat);
    walls = cutBrushListFromBrushList({brush}, makeCutters());
}

std::unique_ptr<dBSPSimple> Test_CSGRoomSimple::buildBSP() const
{
    return dBSPSimple::buildBSP(walls, true);
}
