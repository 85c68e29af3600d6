// The trim band round every storey line: the walls are cut by a level plane just below the line,
// the cut's open-space outline becomes closed polygons, and a five-point profile is swept along
// each as a ring of convex brushes.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "geometry/kernel/PolylineShape.h"
#include "geometry/kernel/dWinding.h"
#include "geometry/scene/BrushObjects.h"
#include "houses/HouseGrid.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

/// Offset lines of the profile, outward (negative) from the outline.
constexpr float PROFILE_OUTER = -0.15f;
constexpr float PROFILE_LIP = -0.05f;
constexpr float PROFILE_DEPTH = 0.3f;       ///< foot and lip lines below the outline
constexpr float PROFILE_BEVEL_DROP = 0.15f; ///< the lowered outer line
// Two samples on each of the five profile lines make ten per segment; OUTLINE_MAX_BLOCKED_SAMPLES
// is measured against that ten.
constexpr std::array<float, 2> SEGMENT_SAMPLES = {0.3333f, 0.6666f};
// Fractions of the edge length. They keep clear of both ends, where neighbouring walls meet and a
// sample would say little about the edge itself.
constexpr std::array<float, 5> EDGE_SAMPLES = {0.2f, 0.325f, 0.45f, 0.575f, 0.7f};
constexpr double EDGE_SIDE_PROBE = 0.05;
constexpr double SIDE_PROBE = 0.5;

} // namespace

// Outside here means open space, so the inside of a room counts too. The outside and stairs
// brushes are tested first, so a point in both a wall and a stairs opening is still open.
bool HouseGrid::isOutside(const dVec3& p, double margin) const
{
    if (Brush::isInsideAnyOf(outsides, p, margin) || Brush::isInsideAnyOf(stairsUps, p, margin)) {
        return true;
    }
    return !Brush::isInsideAnyOf(walls, p, margin);
}

bool HouseGrid::isInsideAnyWall(const dVec3& p) const
{
    return Brush::isInsideAnyOf(walls, p, 0.0);
}

bool HouseGrid::isInAnyStairExit(const dVec3& p) const
{
    return std::any_of(stairExits.begin(), stairExits.end(), [&p](const dBounds& b) { return b.isInside(p); });
}

// True when at one of the samples the point on the edge and the points 0.05 to either side are all
// open. An edge with wall along one side therefore stays.
bool HouseGrid::isEdgeOutside(const SimpleEdgesMap::SEdge& ed, const dVec3& testOfs) const
{
    const dVec3 perp = ed.getDirection().getPerpendicularXZ();
    for (const float fr : EDGE_SAMPLES) {
        const dVec3 p = ed.sampleEdge(fr) + testOfs;
        if (isOutside(p, 0) && isOutside(p + perp * EDGE_SIDE_PROBE, 0) && isOutside(p - perp * EDGE_SIDE_PROBE, 0)) {
            return true;
        }
    }
    return false;
}

// Gives twice the signed area in the xz plane; the sign tells the direction. The unit square
// (0,0), (1,0), (1,1), (0,1) in x and z sums to -2, reversed to +2. An empty polygon gives 0.
double HouseGrid::calculateOrderSum(const std::vector<dVec3>& mapPoly)
{
    double sum = 0;
    const std::size_t n = mapPoly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const dVec3& p = mapPoly[i];
        const dVec3& q = mapPoly[(i + 1) % n];
        sum += (q.x - p.x) * (p.z + q.z);
    }
    return sum;
}

// Lets the edges vote on which side of the outline is open. Both sides of an edge can count, which
// cancels out, and a tie returns false, so the caller keeps the order.
bool HouseGrid::determineOutlineSide(const std::vector<dVec3>& p) const
{
    int plusOutside = 0;
    int minusOutside = 0;
    const dVec3 below(0, -SIDE_PROBE, 0);
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const dVec3& a = p[i];
        const dVec3& b = p[(i + 1) % n];
        dVec3 d = b - a;
        if (d.y != 0) {
            engine::Log::error("determineOutlineSide: outline not fully on Y plane?");
            d.y = 0;
        }
        d.normalize();
        // For an edge along +x this points to +z. On a polygon with a negative order sum that is
        // the enclosed side.
        const dVec3 nrm = d.crossProduct(dVec3::up);
        const dVec3 m = (a + b) * 0.5;
        if (isOutside(m + nrm * SIDE_PROBE + below, 0)) {
            ++plusOutside;
        }
        if (isOutside(m - nrm * SIDE_PROBE + below, 0)) {
            ++minusOutside;
        }
    }
    return plusOutside > minusOutside;
}

// Builds five lines parallel to the outline and joins them into a ring of brushes. The lists are
// indexed together by k, so generateInnerLine must return one point per node.
void HouseGrid::processFloorOutlinePoly(int /*floor*/, const std::vector<dVec3>& mapPoly)
{
    PolylineShape line;
    line.setPoints(mapPoly);
    const PolylineShape::Points& top = line.nodes;
    PolylineShape::Points foot = line.nodes;
    const PolylineShape::Points outer = line.generateInnerLine(PROFILE_OUTER);
    PolylineShape::Points bevel = line.generateInnerLine(PROFILE_OUTER);
    PolylineShape::Points lip = line.generateInnerLine(PROFILE_LIP);
    for (std::size_t k = 0; k < foot.size(); ++k) {
        foot[k].y -= PROFILE_DEPTH;
        lip[k].y -= PROFILE_DEPTH;
        bevel[k].y -= PROFILE_BEVEL_DROP;
    }
    using Frame = std::array<dVec3, 5>;
    std::vector<Frame> frames(top.size());
    for (std::size_t k = 0; k < top.size(); ++k) {
        // The corners go round the profile in order: top, foot, lip, bevel, outer. Changing the
        // order would make the profile cross itself.
        frames[k] = {dVec3(top[k]), dVec3(foot[k]), dVec3(lip[k]), dVec3(bevel[k]), dVec3(outer[k])};
    }
    // Fetched once for the whole ring, since the default is picked at random and could differ from
    // brush to brush.
    const MaterialRef mat = tryToFindClearConcreteMat();
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const Frame& a = frames[k];
        // The modulo joins the last frame to the first and closes the ring.
        const Frame& b = frames[(k + 1) % frames.size()];
        int blocked = 0;
        for (std::size_t j = 0; j < a.size(); ++j) {
            for (const float fr : SEGMENT_SAMPLES) {
                const dVec3 s = dVec3::lerp(a[j], b[j], fr);
                if (isInsideAnyWall(s) || isInAnyStairExit(s)) {
                    ++blocked;
                }
            }
        }
        // A segment mostly buried in walls or crossing a stair exit is left out, which leaves a
        // gap in the ring.
        if (blocked > OUTLINE_MAX_BLOCKED_SAMPLES) {
            continue;
        }
        const BrushPtr br = Brush::fromTwoFrames(a, b);
        br->setAllSidesMaterial(mat);
        outlineBrushes.push_back(br);
    }
}

void HouseGrid::processFloorOutlines()
{
    const int floors = std::max(1, grid ? grid->floors : 1);
    // i counts storey lines from 1, so the first cut lies just below the top of the ground storey.
    // Without a grid one storey is assumed.
    for (int i = 1; i <= floors; ++i) {
        const float h =
            static_cast<float>(i) * static_cast<float>(STOREY_HEIGHT) - static_cast<float>(OUTLINE_CUT_BELOW);
        const dPlane plane(dVec3(0, h, 0), dVec3(10, h, 0), dVec3(0, h, 10));
        const auto section = std::make_shared<BrushSide>(dWinding::baseWindingForPlane(plane));
        BrushSideList fragments = Brush::cutBrushesFromSide(section, walls);

        SimpleEdgesMap map;
        map.addPointsFrom(fragments);
        map.removeTJunctions(1000);
        if (bShowDebugOutlinePolygons) {
            map.debugDrawUpEdges(0.5f, engine::Color::green(), 1000.0f, &transform());
            map.debugDrawUpLines(0.5f, engine::Color::green(), 1000.0f, &transform());
        }
        const dVec3 probe(0, -0.1, 0);
        // Counting down keeps the indices still to be visited valid while edges are taken out. The
        // edges removed have open space on both sides, such as seams between fragments; those
        // bordering a wall form the outline.
        for (int e = static_cast<int>(map.edges.size()) - 1; e >= 0; --e) {
            SimpleEdgesMap::SEdge* ed = map.edges[static_cast<std::size_t>(e)].get();
            if (isEdgeOutside(*ed, probe)) {
                map.removeEdge(ed);
            }
        }
        map.removeNotNeededVertices();
        for (std::vector<dVec3>& poly : map.getPolys()) {
            // Brings the polygons to a common direction first, because determineOutlineSide
            // measures its sides relative to the point order. Afterwards its plus side is the
            // enclosed one, so an outline around open space is reversed and one around walls is
            // kept.
            if (calculateOrderSum(poly) > 0) {
                std::reverse(poly.begin(), poly.end());
            }
            if (determineOutlineSide(poly)) {
                std::reverse(poly.begin(), poly.end());
            }
            engine::Log::info("[" + gameObject().name() + "]: poly outline has " + std::to_string(poly.size()) +
                              " points for floor " + std::to_string(i));
            // Raised after the side test, which has to probe at the height of the cut. The profile
            // is then built from the raised line.
            for (dVec3& p : poly) {
                p.y += OUTLINE_RAISE;
            }
            processFloorOutlinePoly(i, poly);
            if (bShowDebugOutlinePolygons) {
                // A copy is handed over so that fragments stays intact for the next polygon of
                // this storey.
                BrushSideList copy = fragments;
                engine::GameObject* dbg = BrushObjects::convertBrushSidesToGameObject(copy, DEBUG_OUTLINE_NAME, true);
                if (dbg != nullptr) {
                    dbg->transform().setParent(&transform(), false);
                }
            }
        }
    }
}
