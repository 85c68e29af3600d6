// The generation pipeline: the painted grid is split into rectangles of equal cells, flooded into
// regions, turned into box brushes by cell kind, grouped into rooms and subtracted from the house's
// solid block in a fixed order; finishCreatingHouse then makes meshes of the result.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/kernel/Test_SimpleCSG.h"
#include "geometry/kernel/dWinding.h"
#include "geometry/scene/CutMeFromParent.h"
#include "geometry/scene/Polyline.h"
#include "geometry/scene/UBrush.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseGrid_Plugin.h"
#include "houses/HouseMarkers.h"
#include "houses/HouseMaterials.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Used for log text only. A value past the end of the name table prints as its number instead of
// indexing out of range.
std::string cellName(GridCellType t)
{
    const auto& names = house_enum_names::gridCellType();
    const auto i = static_cast<std::size_t>(t);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(t));
}

bool isStairsCell(GridCellType t)
{
    return t == GridCellType::StairsUp;
}
bool isNotForbidden(GridCellType t)
{
    return t != GridCellType::Forbidden;
}
// Selector for the footprint pass of createHouse. Outside cells must be skipped as well as
// consumed ones, since that pass leaves them in the work grid beside the cells it wants.
bool isFootprintCell(GridCellType t)
{
    return t != GridCellType::Outside && t != GridCellType::Forbidden;
}

template <class T>
std::vector<engine::Ref<T>> activeMarkers(const engine::GameObject& house)
{
    std::vector<engine::Ref<T>> out;
    for (T* c : house.getComponentsInChildren<T>()) {
        out.emplace_back(c);
    }
    return out;
}

// Returns the first marker in list order whose position lies in the box, or null. The limits are
// inclusive, so a marker exactly on the shared face of two boxes matches both. The test uses the
// marker's position relative to its direct parent, while the boxes are in house space, so the two
// agree for markers placed directly under the house.
template <class T>
T* firstMarkerInside(const std::vector<engine::Ref<T>>& markers, const dBounds& bb)
{
    for (const engine::Ref<T>& m : markers) {
        if (!m) {
            continue;
        }
        const engine::Vector3 p = m->transform().localPosition();
        const dVec3 d(p.x, p.y, p.z);
        if (d.x >= bb.mins.x && d.y >= bb.mins.y && d.z >= bb.mins.z && d.x <= bb.maxs.x && d.y <= bb.maxs.y &&
            d.z <= bb.maxs.z) {
            return m.get();
        }
    }
    return nullptr;
}

dBounds windingBounds(const Brush& br)
{
    dBounds bb;
    br.addWindingPointsToBounds(bb);
    return bb;
}

} // namespace

// Grows a rectangle from one cell: first as far right as the kind lasts, then down while whole
// rows of that width match. It is the widest run from this cell, not the largest rectangle. With 3
// cells in row 0 and one cell below in rows 1 to 4, the start (0,0) gives 3x1, area 3, and (0,1)
// gives 1x4, area 4. decomposeFloor tries all starts for that reason.
void HouseGrid::fitGroup(const HGridData& workGrid, int pX, int pY, int floor, NodeGroup& g)
{
    g.kind = workGrid(pX, pY, floor);
    g.x = pX;
    g.y = pY;
    int width = 0;
    while (pX + width < workGrid.w && workGrid(pX + width, pY, floor) == g.kind) {
        ++width;
    }
    int rows = 0;
    for (int y = pY; y < workGrid.h; ++y) {
        bool bRowOk = true;
        for (int x = pX; x < pX + width; ++x) {
            if (workGrid(x, y, floor) != g.kind) {
                bRowOk = false;
                break;
            }
        }
        if (!bRowOk) {
            break;
        }
        ++rows;
    }
    g.w = width;
    g.h = rows;
}

void HouseGrid::markArea(HGridData& workGrid, const NodeGroup& g, GridCellType t)
{
    workGrid.fill(g, t);
}

// Greedy split of one floor: find the largest rectangle over all eligible start cells, record it,
// overwrite it with Forbidden, repeat. It consumes workGrid, so callers pass a copy they can
// restore. startCount is the number of cells expected; once that many are taken, the final empty
// search is skipped. A higher count still ends, because a search that finds nothing returns.
void HouseGrid::decomposeFloor(HGridData& workGrid, int floor, int startCount, bool (*eligible)(GridCellType),
                               std::vector<NodeGroup>& out) const
{
    const int total = workGrid.w * workGrid.h;
    int remaining = startCount;
    for (int iteration = 0;; ++iteration) {
        NodeGroup best;
        best.w = 0;
        best.h = 0;
        for (int pX = 0; pX < workGrid.w; ++pX) {
            for (int pY = 0; pY < workGrid.h; ++pY) {
                if (!eligible(workGrid(pX, pY, floor))) {
                    continue;
                }
                NodeGroup g;
                g.floor = floor;
                // The stairs pass of createHouse runs before the floods exist, so its rectangles
                // carry -1. In later passes the index is that of the start cell alone.
                g.flood = gridFloods ? gridFloods->get(pX, pY, floor) : -1;
                fitGroup(workGrid, pX, pY, floor, g);
                // A strict comparison keeps the first of equally large rectangles, scanning x in
                // the outer loop and y in the inner one, so the same grid always splits the same
                // way.
                if (g.getArea() > best.getArea()) {
                    best = g;
                }
            }
        }
        // An empty best means nothing eligible is left (a Forbidden cell in a painted grid would
        // otherwise add empty boxes until the iteration cap).
        if (best.getArea() > 0) {
            markArea(workGrid, best, GridCellType::Forbidden);
            remaining -= best.getArea();
            out.push_back(best);
        }
        if (remaining < 1 || iteration + 1 >= total || best.getArea() == 0) {
            return;
        }
    }
}

// Numbers the connected regions of gridWithStairsReplaced, which must be set first. The counter
// runs on across floors, so an index identifies one region in the whole house and never spans two
// storeys. Walls, doors and outside cells get indices too; the Empty regions are also listed in
// insideRoomFloods.
void HouseGrid::generateGridFloods()
{
    insideRoomFloods.clear();
    const HGridData& g = *gridWithStairsReplaced;
    gridFloods = std::make_shared<HGridIntegers>(g.w, g.h, g.getFloors());
    std::fill(gridFloods->data.begin(), gridFloods->data.end(), -1);
    int next = 0;
    for (int f = 0; f < g.getFloors(); ++f) {
        for (int x = 0; x < g.w; ++x) {
            for (int y = 0; y < g.h; ++y) {
                if (gridFloods->get(x, y, f) != -1) {
                    continue;
                }
                const GridCellType kind = g(x, y, f);
                const int count = floodGrid_r(kind, next, x, y, f);
                if (kind == GridCellType::Empty) {
                    insideRoomFloods.push_back(next);
                }
                engine::Log::info("Flood " + std::to_string(next) + " cells " + std::to_string(count) + " type " +
                                  cellName(kind));
                ++next;
            }
        }
    }
}

// Fills with an explicit stack, so a large region can't exhaust the call stack. Cells join across
// edges, not diagonals. A cell may be pushed several times; the -1 test on popping drops the
// repeats, and the grid test must come first because neighbours are pushed without a range check.
int HouseGrid::floodGrid_r(GridCellType baseType, int curFloodIndex, int starti, int startj, int fi)
{
    const HGridData& g = *gridWithStairsReplaced;
    std::vector<CellXY> stack;
    stack.push_back({starti, startj});
    int count = 0;
    while (!stack.empty()) {
        const CellXY c = stack.back();
        stack.pop_back();
        if (!g.isInGrid(c.x, c.y, fi) || g(c.x, c.y, fi) != baseType || gridFloods->get(c.x, c.y, fi) != -1) {
            continue;
        }
        gridFloods->set(c.x, c.y, fi, curFloodIndex);
        ++count;
        stack.push_back({c.x - 1, c.y});
        stack.push_back({c.x + 1, c.y});
        stack.push_back({c.x, c.y - 1});
        stack.push_back({c.x, c.y + 1});
    }
    return count;
}

// Looks at the whole flood, not the rectangle: a box in the middle of the house still counts if
// its region touches the grid edge somewhere.
bool HouseGrid::isConnectedToBorder(const NodeGroup& g) const
{
    return gridFloods != nullptr && gridFloods->isOnAnyBorder(g.flood);
}

// Unlike the border test, this one asks the painted grid, where stairs are still stairs, and
// passes the rectangle rather than its flood.
bool HouseGrid::isConnectedToOutside(const NodeGroup& g) const
{
    return grid != nullptr && grid->isConnectedToOutside(g);
}

RoomDef* HouseGrid::findRoomDefForBounds(const dBounds& bb) const
{
    return firstMarkerInside(roomDefs, bb);
}

StairsDef* HouseGrid::findStairsDefForBounds(const dBounds& bb) const
{
    return firstMarkerInside(stairsDefs, bb);
}

RoomDef* HouseGrid::findRoomDefForBrush(const Brush& br) const
{
    return findRoomDefForBounds(windingBounds(br));
}

StairsDef* HouseGrid::findStairsDefForBrush(const Brush& br) const
{
    return findStairsDefForBounds(windingBounds(br));
}

// A marker lies in one box, but a room may consist of several, so boxes without one borrow from
// the first box of the same flood that has one. Boxes with their own marker keep it: if boxes A to
// D share a flood and only B and C have markers, A and D take B's.
void HouseGrid::propagateRoomDefsAlongFloods()
{
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Brush& br = *rooms[i];
        if (br.roomDef != nullptr) {
            continue;
        }
        for (const BrushPtr& other : rooms) {
            if (other->floodIndex == br.floodIndex && other->roomDef != nullptr) {
                br.roomDef = other->roomDef;
                engine::Log::info("RoomDef flood " + std::to_string(br.floodIndex) + " propagated to brush " +
                                  std::to_string(i));
                break;
            }
        }
    }
}

// The marker list is kept free of duplicates and in order of arrival, so its front entry is the
// one makeSureThatHRoomsHasTheSameRoomDefs falls back on.
void HouseGrid::addBrushToRoom(HouseGridRoom& hr, const BrushPtr& br)
{
    hr.brushes.push_back(br);
    if (br->roomDef == nullptr) {
        return;
    }
    const bool bListed = std::any_of(hr.roomDefs.begin(), hr.roomDefs.end(),
                                     [&](const engine::Ref<RoomDef>& r) { return r.get() == br->roomDef; });
    if (!bListed) {
        hr.roomDefs.emplace_back(br->roomDef);
    }
}

// Collects boxes into rooms by flood index. Comparing with the front brush is enough, since a room
// is only extended with boxes of that same flood. Boxes whose region reaches the grid edge join no
// room. Empty and EmptyNoCeiling are different kinds and flood apart, so adjoining areas of the
// two become separate rooms.
void HouseGrid::registerRoom(const BrushPtr& br)
{
    if (br->nodeGroup == nullptr || isConnectedToBorder(*br->nodeGroup)) {
        return;
    }
    for (const std::shared_ptr<HouseGridRoom>& hr : hRooms) {
        if (!hr->brushes.empty() && hr->brushes.front()->floodIndex == br->floodIndex) {
            addBrushToRoom(*hr, br);
            return;
        }
    }
    auto hr = std::make_shared<HouseGridRoom>();
    hr->floorIndex = br->floorIndex;
    hr->roomIndex = static_cast<std::int32_t>(hRooms.size());
    addBrushToRoom(*hr, br);
    hRooms.push_back(hr);
}

// Also the step that hands out roomIndex, which applyRoomDefMats needs as its seed, so it must run
// before the materials are chosen. Rooms without a marker are skipped and their boxes get no index
// here.
void HouseGrid::makeSureThatHRoomsHasTheSameRoomDefs()
{
    for (std::size_t r = 0; r < hRooms.size(); ++r) {
        HouseGridRoom& hr = *hRooms[r];
        if (hr.roomDefs.empty()) {
            continue;
        }
        for (const BrushPtr& br : hr.brushes) {
            br->roomIndex = static_cast<std::int32_t>(r);
            if (br->roomDef == nullptr) {
                br->roomDef = hr.roomDefs.front().get();
                engine::Log::warning("WARNING - extra fix fixed missing roomdef of one of hr brushes");
            }
        }
    }
}

void HouseGrid::applyRoomDefMats(Brush& br) const
{
    // A box of no room (its flood reaches the grid edge) has room index -1, which seeds nothing.
    if (br.roomDef == nullptr || br.roomIndex < 0) {
        return;
    }
    const RoomTypeDef* def = findRoomTypeDef(br.roomDef->type);
    if (def == nullptr) {
        return;
    }
    if (MaterialRef m = def->getRandomWallMaterial(br.roomIndex)) {
        br.setWallSidesMaterial(m);
    }
    // The box is subtracted from the solid, so its bottom side becomes the surface people walk on
    // and its top side the ceiling. Hence down-facing sides take the floor material and up-facing
    // ones the ceiling material.
    if (MaterialRef m = def->getRandomFloorMaterial(br.roomIndex)) {
        br.setDownFacingSidesMat(m);
    }
    if (MaterialRef m = def->getRandomCeilingMaterial(br.roomIndex)) {
        br.setUpFacingSidesMat(m);
    }
}

void HouseGrid::reapplyRoomMaterials(HouseGridRoom& hr) const
{
    RoomDef* rd = hr.getFirstRoomDef();
    if (rd == nullptr || hr.brushes.empty()) {
        return;
    }
    const RoomTypeDef* def = findRoomTypeDef(rd->type);
    if (def == nullptr) {
        return;
    }
    // The flood index is the same for all brushes of the room, so one pick per surface kind serves
    // the whole room, set through the room rather than box by box.
    const int seed = hr.brushes.front()->floodIndex;
    if (MaterialRef m = def->getRandomWallMaterial(seed)) {
        hr.setWallSidesMaterial(m);
    }
    if (MaterialRef m = def->getRandomFloorMaterial(seed)) {
        hr.setDownFacingSidesMat(m);
    }
    if (MaterialRef m = def->getRandomCeilingMaterial(seed)) {
        hr.setUpFacingSidesMat(m);
    }
}

// Gathers the hand-placed cutters and brings them into house space, where the walls are built. An
// object with a Polyline yields its brushes from that, and a UBrush on the same object is then
// ignored.
void HouseGrid::prepareCSGBrushes()
{
    cutterBrushes.clear();
    stat_createdCSGHoles = 0;
    const engine::Matrix4x4& houseToWorld = transform().localToWorldMatrix();
    for (CutMeFromParent* c : gameObject().getComponentsInChildren<CutMeFromParent>()) {
        if (const Polyline* pl = c->gameObject().getComponent<Polyline>()) {
            for (BrushPtr& b : pl->convertToBrushes(3.0f, -3.0f)) {
                b->transformBrushInverse(houseToWorld);
                cutterBrushes.push_back(b);
            }
            continue;
        }
        UBrush* ub = c->gameObject().getComponent<UBrush>();
        if (ub == nullptr || ub->br == nullptr) {
            continue;
        }
        ub->updateBrushRemap();
        // The clone is what gets moved, so the brush owned by the UBrush stays in its own space
        // and a rebuild starts from the same shape. It goes from local to world, then through the
        // inverse house matrix into house space.
        BrushPtr b = ub->br->cloneBrush();
        b->createBrushWindings();
        b->transformBrush(ub->transform().localToWorldMatrix());
        const int valid = b->transformBrushInverse(houseToWorld);
        engine::Log::info("CutMeFromParent [Single brush] has " + std::to_string(valid) + " valid windings and " +
                          std::to_string(b->sides.size()) + " sides.");
        cutterBrushes.push_back(b);
    }
}

// Needs prepareCSGBrushes first. It runs over the finished lists, so each cutter also goes through
// roofs, window parts and outlines already in them. The statistic counts cutters applied, whether
// or not they met anything.
void HouseGrid::applyCSGHoles()
{
    for (const BrushPtr& cutter : cutterBrushes) {
        walls = Test_SimpleCSG::cutBrushFromList(walls, cutter);
        windowBrushes = Test_SimpleCSG::cutBrushFromList(windowBrushes, cutter);
        outlineBrushes = Test_SimpleCSG::cutBrushFromList(outlineBrushes, cutter);
        ++stat_createdCSGHoles;
    }
}

// Bevels the four corners of a window box by adding four planes that run through the wall
// thickness. It must be called before materials are assigned, so that the added sides get one as
// well.
void HouseGrid::cutCorners(Brush& br)
{
    const dBounds bb = br.getBounds();
    const dVec3 size = bb.maxs - bb.mins;
    // t is the axis of the smallest extent, taken as the wall's thickness. A box 2 wide in x, 1.2
    // high and 0.25 deep in z gives t = 2, and a, the horizontal axis across the opening, becomes
    // 0.
    int t = 0;
    if (size.x < size.z) {
        t = size.y < size.x ? 1 : 0;
    } else {
        t = size.y < size.z ? 1 : 2;
    }
    const int a = t == 0 ? 2 : 0;
    const auto axisVec = [](int axis) {
        dVec3 v(0.0, 0.0, 0.0);
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = 1.0;
        return v;
    };
    const dVec3 tDir = axisVec(t);
    const dVec3 aDir = axisVec(a);
    const dVec3 yDir = axisVec(1);
    const dVec3 centre = (bb.mins + bb.maxs) * 0.5;
    const auto comp = [](const dVec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    const double aLo = comp(bb.mins, a);
    const double aHi = comp(bb.maxs, a);
    const double yLo = bb.mins.y;
    const double yHi = bb.maxs.y;
    struct Corner {
        double av, yv, aSign, ySign;
    };
    // The signs point from the corner into the box along a and y, so both points of the bevel lie
    // on the box's edges.
    const Corner corners[4] = {{aLo, yLo, 1, 1}, {aHi, yHi, -1, -1}, {aHi, yLo, -1, 1}, {aLo, yHi, 1, -1}};
    // The corner's (a, y) lies in a plane of constant t; any t works since the side contains tDir.
    const dVec3 base = tDir * comp(centre, t);
    for (const Corner& c : corners) {
        const dVec3 p = base + aDir * c.av + yDir * c.yv;
        const dVec3 p1 = p + aDir * (c.aSign * CUT_CORNER_SIZE);
        const dVec3 p2 = p + yDir * (c.ySign * CUT_CORNER_SIZE);
        dVec3 n = tDir.crossProduct(p2 - p1);
        n.normalize();
        double dist = n.dotProduct(p1);
        // The cross product's direction varies with corner and axis, so the plane is flipped until
        // the centre is on its positive side. For a 2 by 1 opening and a cut of 0.2, the corner
        // (0,0) gives points (0.2,0) and (0,0.2), normal (-0.71,-0.71) and distance -0.14. The
        // centre (1,0.5) comes out at about -0.92, so both are negated.
        if (n.dotProduct(centre) - dist < 0.0) {
            n = n * -1.0;
            dist = -dist;
        }
        br.addSide(n, dist);
    }
    // The old side polygons still have their square corners; rebuilding clips them against the new
    // planes.
    br.createBrushWindings();
    int valid = 0;
    for (const BrushSidePtr& s : br.sides) {
        valid += s->winding.has_value() ? 1 : 0;
    }
    engine::Log::info("After window shaping - valid sides: " + std::to_string(valid));
}

void HouseGrid::clearBuild()
{
    mainBrush.reset();
    foundationBrush.reset();
    if (engine::RigidBody* rb = gameObject().getComponent<engine::RigidBody>()) {
        engine::Object::destroyImmediate(rb);
    }
    // Children are collected first and destroyed afterwards, because destroying one while walking
    // by index would shift the rest. A child survives through a marker, cutter or polyline
    // component on itself; anything else directly under the house is treated as output of an
    // earlier build.
    std::vector<engine::GameObject*> doomed;
    const engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& c = t.getChild(i)->gameObject();
        const bool kept = c.getComponent<RoomDef>() != nullptr || c.getComponent<StairsDef>() != nullptr ||
                          c.getComponent<CutMeFromParent>() != nullptr || c.getComponent<Polyline>() != nullptr;
        if (!kept) {
            doomed.push_back(&c);
        }
    }
    for (engine::GameObject* g : doomed) {
        engine::Object::destroyImmediate(g);
    }
    hRooms.clear();
    windows.clear();
    doors.clear();
    walls.clear();
    doorInfos.clear();
    portals.clear();
}

// Can be run again on the same house: earlier output is removed first and everything is derived
// anew from the painted grid and the marker children.
void HouseGrid::createHouse()
{
    stat_rooms_bathroom = 0;
    stat_rooms_kitchen = 0;
    stat_rooms_livingRoom = 0;
    if (!plugin) {
        plugin = engine::Ref<HouseGrid_Plugin>(engine::GameObject::findObjectOfType<HouseGrid_Plugin>());
    }
    // Must come before the LOD objects are created, since they carry none of the components that
    // spare a child.
    clearBuild();
    hmo = engine::Ref<HouseMatsOverride>(gameObject().getComponent<HouseMatsOverride>());
    allocGridIfNeeded();

    engine::GameObject* l0 = engine::GameObject::create(gameObject().name() + LOD0_SUFFIX, &transform());
    engine::GameObject* l1 = engine::GameObject::create(gameObject().name() + LOD1_SUFFIX, &transform());
    lod0 = engine::Ref<engine::GameObject>(l0);
    lod0Transform = engine::Ref<engine::Transform>(&l0->transform());
    lod1 = engine::Ref<engine::GameObject>(l1);
    lod1Transform = engine::Ref<engine::Transform>(&l1->transform());

    // The decomposition passes eat their grid by marking cells Forbidden, so the painted state is
    // kept here and work is restored from it before each new use.
    const HGridData orig = *grid;
    const int floors = orig.getFloors();
    const int total = orig.w * orig.h;
    HGridData work = orig;

    // Stairs rectangles become room or outside space for the floods and the room boxes.
    gridFloods.reset();
    std::vector<NodeGroup> stairsGroups;
    for (int f = 0; f < floors; ++f) {
        decomposeFloor(work, f, work.countFloor(GridCellType::StairsUp, f), isStairsCell, stairsGroups);
    }
    work = orig;
    for (const NodeGroup& g : stairsGroups) {
        bool bEmpty = false;
        bool bOutside = false;
        // Looks at the cells along the four sides, without the diagonal corners. Earlier stairs
        // rectangles are already replaced in work, so the second half of an L-shaped staircase
        // sees the fill of the first half as its neighbour.
        const auto look = [&](int x, int y) {
            const GridCellType t = work(x, y, g.floor);
            bEmpty = bEmpty || t == GridCellType::Empty;
            bOutside = bOutside || t == GridCellType::Outside;
        };
        for (int x = g.x; x < g.endX(); ++x) {
            look(x, g.y - 1);
            look(x, g.endY());
        }
        for (int y = g.y; y < g.endY(); ++y) {
            look(g.x - 1, y);
            look(g.endX(), y);
        }
        const std::string at = std::to_string(g.x) + ", " + std::to_string(g.y);
        if (bEmpty && bOutside) {
            engine::Log::warning("WARNING: stairs at " + at + " has both ROOM and OUTSIDE neighbours.");
        }
        // Empty wins unless the stairs touch outside space and no room. Walls on three sides and
        // Outside on the fourth gives Outside; both kinds, or neither, gives Empty with a warning.
        GridCellType fillKind = GridCellType::Empty;
        if (!bEmpty && bOutside) {
            fillKind = GridCellType::Outside;
        } else if (!bEmpty) {
            engine::Log::warning("WARNING: stairs at " + at + " has no inside/outside neighbours.");
        }
        markArea(work, g, fillKind);
    }
    // The copy must be taken before the next decomposition overwrites work, because the floods and
    // later lookups read it.
    gridWithStairsReplaced = std::make_shared<HGridData>(work);
    generateGridFloods();

    nodeGroups.clear();
    for (int f = 0; f < floors; ++f) {
        decomposeFloor(work, f, total, isNotForbidden, nodeGroups);
    }
    // Stairs cells are boxed a second time, now as stairs. They already lie within a room or
    // outside box from the pass before, and this box adds the full storey height above them. Its
    // flood index is that of the surrounding space.
    work = orig;
    work.setEverythingExcept(GridCellType::Forbidden, GridCellType::StairsUp);
    for (int f = 0; f < floors; ++f) {
        decomposeFloor(work, f, total, isNotForbidden, nodeGroups);
    }
    // This pass lumps everything that isn't Outside into one kind, so its rectangles describe the
    // building's footprint on each floor and ignore inner walls.
    work = orig;
    work.setEverythingExcept(GridCellType::SpecialNotOutside, GridCellType::Outside);
    for (int f = 0; f < floors; ++f) {
        decomposeFloor(work, f, total, isFootprintCell, nodeGroups);
    }

    *grid = orig;
    roomDefs = activeMarkers<RoomDef>(gameObject());
    stairsDefs = activeMarkers<StairsDef>(gameObject());
    const MaterialRef wallMat = tryToFindWallMat();
    const MaterialRef foundationMat = tryToFindFoundationMat();
    const MaterialRef woodenFloorMat = tryToFindWoodenFloorMat();
    const MaterialRef ceilingMat = tryToFindCeilingMat();
    const MaterialRef tapestryMat = tryToFindTapestryMat();
    const MaterialRef concreteMat = tryToFindConcreteMat();
    const MaterialRef bareDirtyMat = tryToFindConcreteBareDirtyMat();

    const double s = step;
    const double W = orig.w * s;
    const double D = orig.h * s;
    const double H = floors * STOREY_HEIGHT;
    // Without a distinct foundation material one block reaches down through the foundation.
    // Otherwise two blocks meet at y = 0, and both go through the same cuts later.
    if (!foundationMat || foundationMat == wallMat) {
        mainBrush = Brush::brushFromBounds(dVec3(0.0, -foundationHeight, 0.0), dVec3(W, H, D));
        foundationBrush.reset();
    } else {
        mainBrush = Brush::brushFromBounds(dVec3(0.0, 0.0, 0.0), dVec3(W, H, D));
        foundationBrush = Brush::brushFromBounds(dVec3(0.0, -foundationHeight, 0.0), dVec3(W, 0.0, D));
        foundationBrush->setAllSidesMaterial(foundationMat);
    }
    mainBrush->setAllSidesMaterial(wallMat);
    if (bareDirtyMat) {
        mainBrush->setUpFacingSidesMat(bareDirtyMat);
    }

    outlineBrushes.clear();
    windowBrushes.clear();
    rooms.clear();
    doors.clear();
    windows.clear();
    outsides.clear();
    stairsUps.clear();
    nonOutsides.clear();
    roofCutters.clear();
    roofs.clear();

    for (std::size_t i = 0; i < nodeGroups.size(); ++i) {
        NodeGroup& g = nodeGroups[i];
        const double base = g.floor * STOREY_HEIGHT;
        double bottom = 0.0;
        double top = STOREY_HEIGHT;
        switch (g.kind) {
        case GridCellType::Empty:
            top = ROOM_HEIGHT;
            break;
        case GridCellType::Door:
            top = DOOR_HEIGHT;
            break;
        case GridCellType::Window:
            bottom = defaultWindowYDown;
            top = defaultWindowYUp;
            break;
        case GridCellType::Outside:
            // On the ground floor the cut goes below y = 0, so it removes foundation around the
            // house too. On upper floors it starts at the storey's base and leaves what is
            // beneath.
            bottom = g.floor == 0 ? -OUTSIDE_DEPTH_BELOW_GROUND : 0.0;
            break;
        case GridCellType::LowWall:
            // The box is the space above the low wall, not the wall: it is cut away with the
            // outside, and the solid below lowWallHeight remains. HighWall works the same way.
            bottom = lowWallHeight;
            break;
        case GridCellType::HighWall:
            bottom = highWallHeight;
            break;
        case GridCellType::SpecialNotOutside:
            engine::Log::info("SpecialNotOutside: index " + std::to_string(i) + " floor " + std::to_string(g.floor));
            break;
        case GridCellType::EmptyNoCeiling:
        case GridCellType::StairsUp:
            break;
        case GridCellType::Wall:
        case GridCellType::Forbidden:
            // Walls need no box, as they are what is left of the solid block after the cuts. This
            // continue moves on to the next node group.
            continue;
        }
        // Grid x maps to X and grid y to Z, with the end cell exclusive. With a step of 0.5, a
        // group at x = 4 that is 3 cells wide spans X from 2.0 to 3.5.
        BrushPtr br = Brush::brushFromBounds(dVec3(g.x * s, base + bottom, g.y * s),
                                             dVec3(g.endX() * s, base + top, g.endY() * s));
        if (g.kind == GridCellType::Window && windowsType == WindowsType::CutCorners) {
            cutCorners(*br);
        }
        // Points into nodeGroups, so that vector must not grow or be reordered while these brushes
        // are in use. All passes that append to it are finished by now.
        br->nodeGroup = &g;
        br->floorIndex = g.floor;
        br->floodIndex = g.flood;
        switch (g.kind) {
        case GridCellType::Empty:
        case GridCellType::EmptyNoCeiling: {
            // Space open to the exterior gets the outer wall material on its sides instead of the
            // interior one. applyRoomDefMats may replace these defaults later.
            const bool bReachesOutside = isConnectedToBorder(g) || isConnectedToOutside(g);
            br->setAllSidesMaterial(bReachesOutside ? wallMat : tapestryMat);
            br->setDownFacingSidesMat(woodenFloorMat);
            br->setUpFacingSidesMat(ceilingMat);
            br->roomDef = findRoomDefForBrush(*br);
            rooms.push_back(br);
            break;
        }
        case GridCellType::Door:
        case GridCellType::Window:
            br->setAllSidesMaterial(ceilingMat);
            br->recalcMyBounds();
            (g.kind == GridCellType::Door ? doors : windows).push_back(br);
            break;
        case GridCellType::Outside:
        case GridCellType::LowWall:
        case GridCellType::HighWall:
            br->setAllSidesMaterial(wallMat);
            if (bareDirtyMat) {
                br->setDownFacingSidesMat(bareDirtyMat);
            }
            outsides.push_back(br);
            break;
        case GridCellType::StairsUp:
            br->setAllSidesMaterial(concreteMat);
            br->stairsDef = findStairsDefForBrush(*br);
            br->recalcMyBounds();
            stairsUps.push_back(br);
            break;
        default:
            nonOutsides.push_back(br);
            break;
        }
    }

    // The order matters: markers spread along the floods first, then rooms collect boxes and
    // markers, then boxes get their room index, and only then can materials be picked with it.
    propagateRoomDefsAlongFloods();
    hRooms.clear();
    for (const BrushPtr& br : rooms) {
        registerRoom(br);
    }
    makeSureThatHRoomsHasTheSameRoomDefs();
    for (const BrushPtr& br : rooms) {
        applyRoomDefMats(*br);
    }
    prepareCSGBrushes();
    // The roof has to exist before the cuts below, which use roofCutters and append roofs.
    if (bLastFloorIsRoof) {
        generateRoof();
    }
    createWindowFrames(windows, holeStyle(false));
    createWindowFrames(doors, holeStyle(true));
    generateStairsList(stairsUps);

    walls.clear();
    walls.push_back(mainBrush);
    if (foundationBrush) {
        walls.push_back(foundationBrush);
    }
    walls = Test_CSGRoomSimple::cutBrushListFromBrushList(walls, outsides);
    // Done after the outside cut, so newly exposed tops are covered, and before the room cut,
    // whose floors are up-facing sides of the remaining solid and would lose their material.
    if (bareDirtyMat) {
        for (const BrushPtr& b : walls) {
            b->setUpFacingSidesMat(bareDirtyMat);
        }
    }
    // The coarse model shares the outer shape but is cut by windows and doors only, so room
    // interiors stay solid. It works on clones, to keep its brushes apart from those the detailed
    // walls go on using.
    lod1walls = Test_CSGRoomSimple::cutBrushListFromBrushList(Brush::cloneBrushList(walls), windows);
    lod1walls = Test_CSGRoomSimple::cutBrushListFromBrushList(lod1walls, doors);
    for (const BrushList* cutters : {&rooms, &doors, &windows, &stairsUps, &roofCutters}) {
        walls = Test_CSGRoomSimple::cutBrushListFromBrushList(walls, *cutters);
    }
    // Added after the cuts so that rooms and roof cutters don't carve the roof pieces, but before
    // applyCSGHoles, so hand-placed cutters do.
    walls.insert(walls.end(), roofs.begin(), roofs.end());

    processFloorOutlines();
    applyCSGHoles();
    // Merging comes after the holes, as windowBrushes has by then been cut as a list of its own
    // and would otherwise be cut twice.
    if (bMergeWindowBrushesIntoBaseBSP) {
        walls.insert(walls.end(), windowBrushes.begin(), windowBrushes.end());
    }
    engine::Log::info(std::to_string(rooms.size()) + " brushes inside " + std::to_string(hRooms.size()) +
                      " real rooms.");
    finishCreatingHouse();
}
