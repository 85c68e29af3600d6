// Stairs boxes into flights, beams, platforms and ladders; the top storey's footprint into roof
// slabs and the cutters that trim the walls under them.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "houses/HouseGrid.h"
#include "houses/HouseMarkers.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Swaps the horizontal axes, 0 for X and 2 for Z. Axis 1 would also give 0, so pass only a
// horizontal axis.
constexpr int otherHorizontal(int axis)
{
    return axis == 0 ? 2 : 0;
}

dVec3 unitAxis(int axis)
{
    dVec3 v;
    v.set(axis, 1.0);
    return v;
}

std::string enumName(const std::vector<std::string>& names, int v)
{
    return v >= 0 && v < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(v)] : std::to_string(v);
}

std::string styleName(StairStyle s)
{
    return enumName(house_enum_names::stairStyle(), static_cast<int>(s));
}

std::string boundsText(const dBounds& bb)
{
    return "(" + bb.mins.toString() + ")-(" + bb.maxs.toString() + ")";
}

/// The eight points of one slab: top edge, bottom edge of the foot, and the two under-sides.
struct SlabPoints {
    // In all four arrays index 0 lies at the box's min and index 1 at its max on the axis across
    // the flight, so equal indices share one side of the stairs.
    std::array<dVec3, 2> t;
    std::array<dVec3, 2> b;
    std::array<dVec3, 2> u;
    std::array<dVec3, 2> f;
};

// Maps the points added since first. Call it right after adding one flat face, or several faces
// would share a single plane mapping.
void planarCoords(ProceduralGeneratorLibrary& pg, int first)
{
    const int stop = static_cast<int>(pg.points.size());
    if (stop > first) {
        pg.calcPlaneTexCoords(first, stop, 1.0f, 1.0f);
    }
}

} // namespace

engine::Transform* HouseGrid::lod0Parent()
{
    return lod0Transform ? lod0Transform.get() : &transform();
}

engine::GameObject* HouseGrid::meshObject(ProceduralGeneratorLibrary& pg, const std::string& name,
                                          const MaterialRef& mat, engine::Transform* parent)
{
    // With nothing added to pg there is no object and the generator is not asked for one, as
    // happens for OnlyHole.
    if (pg.points.empty()) {
        return nullptr;
    }
    engine::GameObject* go = pg.GenerateObject(name, name, mat, true);
    if (go != nullptr && parent != nullptr) {
        go->transform().setParent(parent, false);
    }
    return go;
}

void HouseGrid::generateStairsList(const BrushList& stairs)
{
    // The single-flight calls only append to stairExits, so it is emptied here, once per pass.
    stairExits = {};
    for (const BrushPtr& br : stairs) {
        generateStairs(br, StairStyle::SimpleStairs);
    }
}

// Works on a copy of the brush's bounds. A StairsDef overrides the passed style, then the lower
// end is snapped to the storey and the box overload takes over.
void HouseGrid::generateStairs(const BrushPtr& br, StairStyle style)
{
    if (!br) {
        return;
    }
    dBounds bb = br->getBounds();
    bool bReverse = false;
    if (br->stairsDef != nullptr) {
        engine::Log::info("Stairs def found for brush!");
        style = br->stairsDef->style;
        bReverse = br->stairsDef->bReverseDirection;
    }
    const std::shared_ptr<HGridData>& g = gridWithStairsReplaced ? gridWithStairsReplaced : grid;
    GridCellType c = GridCellType::Forbidden;
    int storey = br->floorIndex;
    if (br->nodeGroup != nullptr) {
        storey = br->nodeGroup->floor;
        if (g) {
            c = g->get(br->nodeGroup->x, br->nodeGroup->y, storey);
        }
    }
    engine::Log::info("GenerateStairs: celltype " + enumName(house_enum_names::gridCellType(), static_cast<int>(c)) +
                      " style " + styleName(style));
    // Flights start at the floor line at or below the box. With storeys of 3.2, a min Y of 4.0
    // gives floor(1.25) = 1 and so 3.2.
    bb.mins.y = std::floor(bb.mins.y / STOREY_HEIGHT) * STOREY_HEIGHT;
    // With foundationHeight 0.25 an outdoor foot moves from 0 to -0.25. This has to follow the
    // snap, which would round -0.25 down to a whole storey lower.
    if (c == GridCellType::Outside && storey == 0) {
        bb.mins.y -= foundationHeight;
    }
    generateStairs(bb, style, bReverse, STAIRS_PRE_SPACE, 0.0, STAIRS_STEP_HEIGHT);
}

void HouseGrid::generateStairs(const dBounds& bb, StairStyle style, bool bReverse, double preStairsSpace,
                               double postStairsSpace, double desiredStepHeight)
{
    const dVec3 size = bb.getSizes();
    // The flight runs along the longer horizontal side; a square box runs along Z because the test
    // is strict.
    const int axis = std::abs(size.x) > std::abs(size.z) ? 0 : 2;
    dVec3 normal = unitAxis(axis);
    // normal points from the top edge to the foot, so the foot is at the max end unless reversed.
    if (bReverse) {
        normal = -normal;
    }
    if (style == StairStyle::Ladder) {
        // Ladders lean on the min X face whatever the box's shape.
        generateLadder(bb, 0, true);
        return;
    }
    generateStairs(bb, normal, axis, style, preStairsSpace, postStairsSpace, desiredStepHeight);
}

// Works out the flight's edges once, records its exit, then lets the style pick among the local
// builders. normal must be a unit vector along axis: its sign picks the foot end and it scales the
// offsets.
void HouseGrid::generateStairs(const dBounds& bb, const dVec3& normal, int axis, StairStyle style,
                               double preStairsSpace, double postStairsSpace, double desiredStepHeight)
{
    const int b = otherHorizontal(axis);
    const bool positive = normal[axis] > 0;
    SlabPoints s;
    for (int i = 0; i < 2; ++i) {
        const double bCoord = i == 0 ? bb.mins[b] : bb.maxs[b];
        dVec3& t = s.t[static_cast<std::size_t>(i)];
        t.y = bb.maxs.y;
        t.set(axis, positive ? bb.mins[axis] : bb.maxs[axis]);
        t.set(b, bCoord);
        dVec3& f = s.b[static_cast<std::size_t>(i)];
        f.y = bb.mins.y;
        f.set(axis, positive ? bb.maxs[axis] : bb.mins[axis]);
        f.set(b, bCoord);
    }
    // A box around the top edge: a top at x 0 and y 3.2 gives x -0.5 to 0.5 and y 2.45 to 3.95. It
    // is recorded before the style is looked at, so OnlyHole has one too.
    dBounds exitBox(s.t[0], s.t[1]);
    exitBox.extendY(STAIRS_EXIT_GROW_Y);
    exitBox.extendAxis(axis, STAIRS_EXIT_GROW_AXIS);
    stairExits.push_back(exitBox);

    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The foot must move in before f is derived from it, or the under-side would keep the old
        // foot.
        s.b[k] = s.b[k] - normal * preStairsSpace;
        s.u[k] = s.t[k] - dVec3::up * STAIRS_SLAB_DEPTH;
        s.f[k] = s.b[k] - normal * STAIRS_SLAB_DEPTH;
    }
    const double rise = s.t[0].y - s.b[0].y;
    // Rounded to the nearest count, and the rise is then shared evenly: 3.45 at a desired 0.2 is
    // 17.25, so 17 steps of about 0.203. A rise under half a step gives 0.
    const int n = static_cast<int>(std::lround(rise / desiredStepHeight));
    // Winding flag for the faces. Reversing the flight and swapping X for Z each mirror the corner
    // layout, so either one flips it and both together cancel.
    const bool w = (normal[axis] < 0) != (axis == 2);
    const bool brushes = bUseBrushesForStairs;
    const MaterialRef wood = tryToFindWoodMat();
    ProceduralGeneratorLibrary pg;

    auto slab = [&](const SlabPoints& p) {
        if (brushes) {
            const std::array<dVec3, 4> top = {p.t[0], p.t[1], p.b[1], p.b[0]};
            const std::array<dVec3, 4> under = {p.u[0], p.u[1], p.f[1], p.f[0]};
            const BrushPtr br = Brush::fromTwoFrames(top, under);
            br->setAllSidesMaterial(wood);
            br->bNeverCopyMaterialFromCutter = true;
            windowBrushes.push_back(br);
            return;
        }
        pg.addQuad(w, p.t[0], p.t[1], p.b[1], p.b[0]);
        pg.addQuad(!w, p.u[0], p.u[1], p.f[1], p.f[0]);
        pg.addQuad(w, p.t[0], p.b[0], p.f[0], p.u[0]);
        pg.addQuad(!w, p.t[1], p.b[1], p.f[1], p.u[1]);
    };

    // Clamps the slab's cross coordinates to a narrow strip about the centre, then shifts it. Over
    // a width of 0 to 1, one beam spans 0.4 to 0.6; two span -0.1 to 0.1 and 0.9 to 1.1.
    auto beams = [&](int count) {
        const double centre = bb.getCenter()[b];
        for (int k = 0; k < count; ++k) {
            const double shift = count == 1 ? 0.0 : (k == 0 ? -STAIRS_DOUBLE_BEAM_OFFSET : STAIRS_DOUBLE_BEAM_OFFSET);
            SlabPoints p = s;
            for (std::array<dVec3, 2>* line : {&p.t, &p.b, &p.u, &p.f}) {
                for (dVec3& q : *line) {
                    const double clamped =
                        std::clamp(q[b], centre - STAIRS_BEAM_HALF_WIDTH, centre + STAIRS_BEAM_HALF_WIDTH);
                    q.set(b, clamped + shift);
                }
            }
            slab(p);
        }
    };

    // Lays n flat slabs from the top edge towards the moved foot, the first centred on the top
    // edge and the last one spacing short of the foot. With n at 0 the loop and its division are
    // skipped.
    auto stepSlabs = [&]() {
        const dVec3 topMid = (s.t[0] + s.t[1]) * 0.5;
        const dVec3 footMid = (s.b[0] + s.b[1]) * 0.5;
        for (int j = 0; j < n; ++j) {
            const dVec3 c = dVec3::lerp(topMid, footMid, static_cast<double>(j) / n);
            dVec3 half;
            half.set(axis, STAIRS_STEP_SLAB_LENGTH * 0.5);
            half.y = STAIRS_STEP_SLAB_HEIGHT * 0.5;
            half.set(b, (bb.maxs[b] - bb.mins[b]) * 0.5);
            const BrushPtr br = Brush::brushFromBounds(c - half, c + half);
            br->setAllSidesMaterial(wood);
            windowBrushes.push_back(br);
        }
    };

    // Walks the step outline from the foot up: an even k adds a riser, an odd k a tread. prof
    // therefore holds 2n + 1 edges, with the front of each tread at an odd index and its back at
    // the next even one.
    auto simpleStairs = [&]() {
        // postStairsSpace is held back from the shared run and added to the last tread: a run of 2
        // with 0.5 held back gives three treads of 0.5, the last grown to 1.0.
        const double run = std::abs(s.b[0][axis] - s.t[0][axis]) - postStairsSpace;
        const double stepRise = rise / n;
        const double tread = run / n;
        const int count = 2 * n + 1;
        std::vector<std::array<dVec3, 2>> prof(static_cast<std::size_t>(count));
        std::array<dVec3, 2> cur = s.b;
        for (int k = 0; k < count; ++k) {
            prof[static_cast<std::size_t>(k)] = cur;
            dVec3 move = (k % 2 == 0) ? dVec3::up * stepRise : -normal * tread;
            if (k == 2 * n - 1) {
                // The last tread reaches the top edge.
                move = move - normal * postStairsSpace;
            }
            for (dVec3& q : cur) {
                q = q + move;
            }
        }
        if (brushes) {
            for (int k = 1; k < 2 * n; k += 2) {
                const std::array<dVec3, 2>& p = prof[static_cast<std::size_t>(k)];
                const std::array<dVec3, 2>& q = prof[static_cast<std::size_t>(k) + 1];
                dBounds box(p[0], p[1], q[0]);
                box.addPoint(q[1]);
                // Stretches the box down to foot level, so each step is a solid block and not a
                // thin tread.
                box.addPoint(dVec3(q[0].x, s.b[0].y, q[0].z));
                const BrushPtr br = Brush::brushFromBounds(box);
                br->setAllSidesMaterial(wood);
                br->bNeverCopyMaterialFromCutter = true;
                windowBrushes.push_back(br);
            }
            return;
        }
        std::array<dVec3, 2> under{};
        for (int side = 0; side < 2; ++side) {
            const auto si = static_cast<std::size_t>(side);
            // The corner at foot level straight below the top edge. The outline only climbs and
            // moves towards it, so a fan of triangles from this corner fills the side without
            // overlap.
            under[si] = s.b[si] - normal * (run + postStairsSpace);
            const bool inv = (!w) == (side == 1);
            const int first = static_cast<int>(pg.points.size());
            for (int k = 0; k < 2 * n; ++k) {
                const auto pk = static_cast<std::size_t>(k);
                pg.addTriangle(inv, prof[pk + 1][si], prof[pk][si], under[si]);
            }
            planarCoords(pg, first);
        }
        const std::array<dVec3, 2>& top = prof.back();
        int first = static_cast<int>(pg.points.size());
        pg.addQuad(w, under[0], under[1], top[1], top[0]);
        planarCoords(pg, first);
        for (int k = 1; k < count; ++k) {
            const std::array<dVec3, 2>& p = prof[static_cast<std::size_t>(k)];
            const std::array<dVec3, 2>& q = prof[static_cast<std::size_t>(k - 1)];
            first = static_cast<int>(pg.points.size());
            pg.addQuad(w, p[0], p[1], q[1], q[0]);
            planarCoords(pg, first);
        }
    };

    switch (style) {
    case StairStyle::SimplestPlastform:
        slab(s);
        break;
    case StairStyle::SimpleStairs:
        if (n <= 0) {
            // No step fits the rise: nothing to divide it into.
            engine::Log::warning("generateStairs: flight " + boundsText(bb) + " rises " + std::to_string(rise) +
                                 ", less than half a step; no steps built");
            return;
        }
        engine::Log::info("Stairs will have " + std::to_string(n) + " steps");
        simpleStairs();
        break;
    case StairStyle::SingleBeamOnly:
        beams(1);
        break;
    case StairStyle::SingleBeamAndSteps:
        beams(1);
        stepSlabs();
        break;
    case StairStyle::DoubleBeamOnly:
        beams(2);
        break;
    case StairStyle::DoubleBeamAndSteps:
        beams(2);
        stepSlabs();
        break;
    case StairStyle::Ladder:
    case StairStyle::OnlyHole:
        break;
    }
    if (!brushes) {
        meshObject(pg, styleName(style), wood, lod0Parent());
    }
}

// Leans the ladder on the min face when reversed and on the max face otherwise. normal points out
// of the box through that face.
void HouseGrid::generateLadder(const dBounds& bb, int axis, bool bReverse)
{
    dVec3 normal = unitAxis(axis);
    if (bReverse) {
        normal = -normal;
    }
    const int e = otherHorizontal(axis);
    const double h = bb.maxs.y - bb.mins.y;
    dVec3 p0(0, bb.mins.y, 0);
    p0.set(axis, bReverse ? bb.mins[axis] : bb.maxs[axis]);
    dVec3 p1 = p0;
    p0.set(e, bb.mins[e]);
    p1.set(e, bb.maxs[e]);
    dVec3 d = p1 - p0;
    d.normalize();
    generateLadder(p0 + d * LADDER_RAIL_END_GAP, p1 - d * LADDER_RAIL_END_GAP, h, normal);
}

void HouseGrid::generateLadder(const dVec3& baseA, const dVec3& baseB, double h, const dVec3& normal)
{
    const dVec3 a = baseA - normal * LADDER_INSET;
    const dVec3 b = baseB - normal * LADDER_INSET;
    ProceduralGeneratorLibrary pg;
    pg.addBeamFromTo(a, a + dVec3::up * h, 4, LADDER_RAIL_RADIUS, true);
    pg.addBeamFromTo(b, b + dVec3::up * h, 4, LADDER_RAIL_RADIUS, true);
    const double climb = h - 2 * LADDER_RUNG_MARGIN;
    // Truncated, so a short ladder can have none: 0.6 high leaves 0.2 to climb, or 0.8 of a rung,
    // while 3.2 leaves 2.8 and gives 11. At 0 the loop and its division are skipped.
    const int count = static_cast<int>(climb * LADDER_RUNGS_PER_METRE);
    for (int i = 0; i < count; ++i) {
        const double y = a.y + LADDER_RUNG_MARGIN + climb * i / count;
        pg.addBeamFromTo(dVec3(a.x, y, a.z), dVec3(b.x, y, b.z), 4, LADDER_RUNG_RADIUS, false);
    }
    if (!bUseBrushesForLadders) {
        meshObject(pg, LADDER_OBJECT_NAME, tryToFindWoodMat(), lod0Parent());
    }
}

void HouseGrid::generateRoof()
{
    // Written back to the grid, so later readers see one floor too.
    if (grid && grid->floors == 0) {
        grid->floors = 1;
    }
    const int floors = grid ? grid->floors : 1;
    const std::size_t slabsBefore = roofs.size();
    int footprints = 0;
    for (const BrushPtr& br : nonOutsides) {
        if (br && br->floorIndex + 1 == floors) {
            generateRoofBrushes(br);
            ++footprints;
        }
    }
    const auto& names = house_enum_names::roofType();
    const auto type = static_cast<std::size_t>(lastFloorRoofType);
    engine::Log::info("Roof " + (type < names.size() ? names[type] : std::to_string(type)) + ": " +
                      std::to_string(roofs.size() - slabsBefore) + " slab(s) over " + std::to_string(footprints) +
                      " footprint(s) of " + gameObject().name());
}

void HouseGrid::generateRoofBrushes(const BrushPtr& br)
{
    const RoofType type = lastFloorRoofType;
    if (!br || type == RoofType::None) {
        return;
    }
    // myBB is a stored value, so it is refreshed before it is read.
    br->recalcMyBounds();
    const dBounds bb = br->myBB;
    const dVec3 size = bb.getSizes();
    const int a = std::abs(size.x) > std::abs(size.z) ? 0 : 2;
    const int b = otherHorizontal(a);
    const bool high = type == RoofType::ShapeRightHigh || type == RoofType::ShapeLeftHigh;
    const double eaveY = bb.mins.y + (high ? ROOF_HIGH_EAVE : 0.0);
    auto point = [&](double along, double across, double y) {
        dVec3 p(0, y, 0);
        p.set(a, along);
        p.set(b, across);
        return p;
    };
    const double lo = bb.mins[a] - ROOF_GABLE_OVERHANG;
    const double hi = bb.maxs[a] + ROOF_GABLE_OVERHANG;
    double ridgeB = bb.getCenter()[b];
    if (type == RoofType::ShapeRight || type == RoofType::ShapeRightHigh) {
        ridgeB = bb.maxs[b];
    } else if (type == RoofType::ShapeLeft || type == RoofType::ShapeLeftHigh) {
        ridgeB = bb.mins[b];
    }
    const dVec3 r0 = point(lo, ridgeB, bb.maxs.y);
    const dVec3 r1 = point(hi, ridgeB, bb.maxs.y);
    const dVec3 c0 = point(lo, bb.mins[b], eaveY);
    const dVec3 c1 = point(hi, bb.mins[b], eaveY);
    const dVec3 c2 = point(hi, bb.maxs[b], eaveY);
    const dVec3 c3 = point(lo, bb.maxs[b], eaveY);
    using Frame = std::array<dVec3, 4>;
    // Points 0 and 3 of a frame are the ridge and eave at the same gable end, so f[3] - f[0] leads
    // down the slope. Frame 0 falls to the min side, frame 1 to the max side.
    const std::array<Frame, 2> frames = {Frame{r0, r1, c1, c0}, Frame{r0, r1, c2, c3}};
    auto raised = [](Frame f, double by) {
        for (dVec3& p : f) {
            p.y += by;
        }
        return f;
    };
    const dVec3 underPoint = (r0 + r1) * 0.5 - dVec3::up;
    const MaterialRef roofMat = tryToFindRoofMat();
    const MaterialRef underMat = tryToFindUnderRoofMat();
    std::array<BrushPtr, 2> cutters;
    std::array<BrushPtr, 2> slabs;
    for (std::size_t i = 0; i < 2; ++i) {
        // The cutter starts from the slope before its eave is extended and reaches
        // ROOF_CUTTER_HEIGHT up, so it covers what lies above the slope.
        cutters[i] = Brush::fromTwoFrames(frames[i], raised(frames[i], ROOF_CUTTER_HEIGHT));
        Frame f = frames[i];
        dVec3 down = f[3] - f[0];
        down.normalize();
        // Extending along the slope keeps the pitch, so the eave also drops: for a run of 3 and a
        // rise of 3.2, an overhang of 0.5 goes 0.342 out and 0.365 down.
        f[2] = f[2] + down * ROOF_EAVE_OVERHANG;
        f[3] = f[3] + down * ROOF_EAVE_OVERHANG;
        slabs[i] = Brush::fromTwoFrames(f, raised(f, ROOF_SLAB_THICKNESS));
        slabs[i]->setAllSidesMaterial(roofMat);
        // Sides facing a point one unit below the ridge's middle get the under-side material. This
        // must come after setAllSidesMaterial, which would overwrite it.
        slabs[i]->setFacingSidesMaterial(underPoint, underMat);
    }
    // Pushing both together keeps roofs and roofCutters in the same order.
    auto keep = [&](std::size_t i) {
        roofs.push_back(slabs[i]);
        roofCutters.push_back(cutters[i]);
    };
    constexpr std::size_t A = 0;
    constexpr std::size_t B = 1;
    switch (type) {
    case RoofType::ShapeV:
        keep(B);
        keep(A);
        break;
    case RoofType::ShapeVOnlyRight:
    case RoofType::ShapeRight:
    case RoofType::ShapeRightHigh:
        keep(A);
        break;
    case RoofType::ShapeVOnlyLeft:
    case RoofType::ShapeLeft:
    case RoofType::ShapeLeftHigh:
        keep(B);
        break;
    case RoofType::None:
        break;
    }
}

bool HouseGrid::raycastRoofCutters(dRaycastHit& r) const
{
    bool hit = false;
    for (const BrushPtr& c : roofCutters) {
        if (c && c->internalCast(r)) {
            hit = true;
        }
    }
    return hit;
}

bool HouseGrid::isPointInsideAnyStairsBounds(const engine::Vector3& p) const
{
    for (const BrushPtr& br : stairsUps) {
        if (!br) {
            continue;
        }
        // A copy, so raising the top leaves the brush alone. myBB has to be up to date, as it is
        // not recalculated here.
        dBounds bb = br->myBB;
        bb.maxs.y += STAIRS_BOUNDS_TOP_RAISE;
        if (bb.toEngineBounds().contains(p)) {
            return true;
        }
    }
    return false;
}
