/*
 * Cuts convex 2-D brushes out of each other and drives the drag-to-create tool on top of that.
 * Subtraction works in layers: one brush by one cutter, a list by one cutter, then a list by
 * several. The tool refreshes creatingBrush from the two drag points, and finishing the drag hands
 * it to the brush list.
 */
#include "geometry/Test_2D_CSG.h"

std::vector<Brush2D> Test_2D_CSG::subtractBrush(const Brush2D& original, const Brush2D& cutter)
{
    std::vector<Brush2D> outside;
    // What is still behind the sides handled so far; each side moves its front part to outside, so
    // the collected pieces do not overlap.
    std::vector<Brush2D> inside{original};
    for (const BrushSide2D& side : cutter.sides) {
        std::vector<Brush2D> nextInside;
        for (const Brush2D& piece : inside) {
            Brush2D::SplitResult split = piece.splitBrush(side.plane, SUBTRACT_EPSILON);
            if (split.front) {
                outside.push_back(std::move(*split.front));
            }
            if (split.back) {
                nextInside.push_back(std::move(*split.back));
            }
        }
        inside = std::move(nextInside);
    }
    // Nothing lies behind all the sides, so the cutter misses the brush. The pieces in outside are
    // then needless cuts, and the whole original is returned instead.
    if (inside.empty()) {
        return {original};
    }
    return outside;
}

std::vector<Brush2D> Test_2D_CSG::cutBrushFromList(const std::vector<Brush2D>& brushes, const Brush2D& cutter)
{
    std::vector<Brush2D> out;
    for (const Brush2D& b : brushes) {
        std::vector<Brush2D> pieces = subtractBrush(b, cutter);
        out.insert(out.end(), std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    }
    return out;
}

std::vector<Brush2D> Test_2D_CSG::cutBrushListFromBrushList(const std::vector<Brush2D>& walls,
                                                            const std::vector<Brush2D>& cutters)
{
    std::vector<Brush2D> out = walls;
    for (const Brush2D& cutter : cutters) {
        // Each cutter works on the pieces the earlier ones left, so a wall may be split several
        // times.
        out = cutBrushFromList(out, cutter);
    }
    return out;
}

void Test_2D_CSG::changeMode(int d)
{
    int m = static_cast<int>(mode) + d;
    if (m < 0) {
        m = static_cast<int>(Test2DCSGMode::CutAndAdd);
    } else if (m >= static_cast<int>(Test2DCSGMode::ModeTypes)) {
        m = static_cast<int>(Test2DCSGMode::AddBrush);
    }
    mode = static_cast<Test2DCSGMode>(m);
}

void Test_2D_CSG::updateCreatingBrush()
{
    const dVec2 start(mouseDragStart);
    const dVec2 end(mouseDragCur);
    // A drag from (0, 0) to (4, 0) gives radius 2 and, after the move, the centre (2, 0).
    creatingBrush = Brush2D::createPolygon(wantedSideCount, start.distance(end) * 0.5);
    creatingBrush->translate((start + end) * 0.5);
}

void Test_2D_CSG::onCreatingBrushFinished()
{
    if (!creatingBrush) {
        return;
    }
    // Cutting comes before adding; the other way round, CutAndAdd would cut the new brush away
    // with the rest.
    if (mode == Test2DCSGMode::CutFromWorld || mode == Test2DCSGMode::CutAndAdd) {
        brushes = cutBrushFromList(brushes, *creatingBrush);
    }
    if (mode == Test2DCSGMode::AddBrush || mode == Test2DCSGMode::CutAndAdd) {
        brushes.push_back(*creatingBrush);
    }
    creatingBrush.reset();
}
