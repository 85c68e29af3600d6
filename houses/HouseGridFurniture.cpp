// Furnishing of a built house: ceiling lamps over the room's convex pieces, furniture by room
// kind from the scene's FurnitureList, and wall sockets with a wire up to the ceiling or down to
// the floor. Everything is measured in house space while unparented; random choices draw from
// buildRandom in a fixed order.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "geometry/kernel/BayazitDecomposer.h"
#include "geometry/kernel/dRaycastHit.h"
#include "houses/FurnitureList.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseMaterials.h"
#include "houses/SMSimpleEdgesMap.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Bounds;
using engine::Vector3;

namespace {

// The storey height as a float, for sums with engine vectors.
constexpr float STOREY = static_cast<float>(HouseGrid::STOREY_HEIGHT);

float axisOf(const Vector3& v, int axis)
{
    return v[axis];
}

/// A keep-clear zone: the brush's cached box grown across its thin horizontal side.
Bounds clearZone(const Brush& br, double grow, double raiseTop)
{
    // A copy, so the brush's cached box stays as it is. A door 1.0 long in x and 0.2 thick in z
    // grows in z, which keeps the floor clear on both sides of it.
    dBounds bb = br.myBB;
    const dVec3 size = bb.getSizes();
    if (size.x < size.z) {
        bb.mins.x -= grow;
        bb.maxs.x += grow;
    } else {
        bb.mins.z -= grow;
        bb.maxs.z += grow;
    }
    bb.maxs.y += raiseTop;
    return bb.toEngineBounds();
}

} // namespace

FurnitureList* HouseGrid::getFurnitureList()
{
    return engine::GameObject::findObjectOfType<FurnitureList>(true);
}

// Fits out one room: lamps, then furniture, then sockets. Without a FurnitureList in the scene it
// does none of these. The corners must already be in order around the room, since they are used as
// its outline.
void HouseGrid::spawnRoomLamps(HouseGridRoom& hr)
{
    const FurnitureList* fl = getFurnitureList();
    if (fl == nullptr) {
        return;
    }
    FloatPoly outline;
    outline.reserve(hr.corners.size());
    for (const dVec3& c : hr.corners) {
        outline.emplace_back(static_cast<float>(c.x), 0.0f, static_cast<float>(c.z));
    }
    const float floorY = static_cast<float>(hr.floorIndex) * STOREY;
    // The mean of a convex piece lies inside it, which need not hold for an L-shaped room as a
    // whole. Such a room can get one lamp per piece.
    for (const FloatPoly& piece : BayazitDecomposer::ConvexPartition2(outline, 1)) {
        fBounds pb;
        pb.addPoints(piece);
        // Pieces too narrow in x or z get no lamp.
        if (pb.maxs.x - pb.mins.x < LAMP_MIN_PIECE_SIZE || pb.maxs.z - pb.mins.z < LAMP_MIN_PIECE_SIZE) {
            continue;
        }
        const Vector3 mean = HouseGrid::meanOfPoly(piece);
        const Vector3 p(mean.x, floorY + LAMP_HEIGHT, mean.z);
        const Vector3 probe = Vector3::up() * LAMP_CEILING_PROBE;
        // The place must be free of cut-outs, stairs and roof cutters. The roof is tested a little
        // lower as well, so a slope just under the lamp also rules it out.
        if (isPointIntersectingAnyCSGHole(p) || isPointInsideAnyStairsBounds(p) ||
            Brush::isInsideAnyOf(roofCutters, p, 0) || Brush::isInsideAnyOf(roofCutters, p - probe, 0)) {
            continue;
        }
        // There must be solid material just above the lamp; otherwise it would hang from nothing.
        if (!Brush::isInsideAnyOf(walls, p + probe, 0)) {
            continue;
        }
        if (engine::GameObject* lamp = fl->spawnRandomLampAt(p, buildRandom)) {
            hr.addToFurnitureList(*this, lamp);
            if (lod0Transform != nullptr) {
                lamp->transform().setParent(lod0Transform.get(), false);
            }
        }
    }
    // Turns the outline to the direction in which calcNormalsForPolyXZ() gives normals pointing
    // out of the room. Furniture and sockets both rely on this and take the negated normal as the
    // way into the room.
    if (calculateOrderSum(outline) > 0) {
        std::reverse(outline.begin(), outline.end());
    }
    for (int i = 0; i < debug_furnitureRepeats; ++i) {
        spawnRoomFurniture(hr, outline, *fl);
    }
    int wanted = SOCKETS_WANTED;
    int placed = 0;
    // A round starts at a random corner and returns what it placed, so the next one asks for the
    // remainder. The fixed number of rounds ends the search in rooms with too little free wall.
    for (int round = 0; round < SOCKET_ROUNDS && wanted > 0; ++round) {
        const int c = spawnRoomSockets(hr, outline, buildRandom.next(0, static_cast<int>(outline.size())), wanted);
        wanted -= c;
        placed += c;
    }
    engine::Log::info("[" + gameObject().name() + "] Room " + std::to_string(hr.roomIndex) + " spawned " +
                      std::to_string(placed) + " sockets.");
}

// Chooses the furniture by room type. The draws come from the shared generator in a fixed order,
// so an extra draw anywhere changes everything chosen after it. Earlier pieces also get first pick
// of the wall space.
void HouseGrid::spawnRoomFurniture(HouseGridRoom& hr, const FloatPoly& polyToUse, const FurnitureList& fl)
{
    engine::SeededRandom& r = buildRandom;
    const auto place = [&](const engine::Ref<engine::GameObject>& t) {
        spawnSingleFurniture_randomTries(hr, polyToUse, t.get());
    };
    const auto placeLocker = [&] { spawnSingleFurniture_randomTries(hr, polyToUse, fl.getRandomLockerPrefab(r)); };
    switch (hr.getFirstRoomType()) {
    case RoomType::Default:
        return;
    case RoomType::BathroomOrKitchen:
        // Values 0 to 5 make a kitchen, higher ones a bathroom.
        if (r.next(0, 10) < 6) {
            spawnRoomFurniture_kitchen(hr, polyToUse, fl);
        } else {
            spawnRoomFurniture_bathroom(hr, polyToUse, fl);
        }
        return;
    case RoomType::LivingRoom:
        spawnRoomFurniture_livingRoom(hr, polyToUse, fl);
        return;
    case RoomType::ModernOffice: {
        spawnSingleFurniture_randomTries(hr, polyToUse, fl.getRandomOfficeDeskSetup(r));
        if (r.next(0, 100) > 25) {
            placeLocker();
        }
        if (r.next(0, 100) > 75) {
            place(fl.simplestBookshelf);
        }
        if (r.next(0, 100) > 75) {
            place(fl.desk);
        }
        const int cabinets = r.next(0, 4);
        for (int i = 0; i < cabinets; ++i) {
            place(fl.fillingCabinet);
        }
        spawnSingleFurniture_randomTries(hr, polyToUse, fl.getRandomOfficeDeskSetup(r));
        if (r.next(0, 100) > 50) {
            // The first draw decides whether there is a machine and the second which one; the
            // second is taken just when the first succeeds.
            place(r.next(0, 100) > 50 ? fl.vendingMachineSnacks : fl.vendingMachineDrinks);
        }
        return;
    }
    case RoomType::LockerRoom: {
        const int n = r.next(3, 8);
        for (int i = 0; i < n; ++i) {
            placeLocker();
        }
        return;
    }
    case RoomType::SnackMachinesRoom:
        place(fl.vendingMachineSnacks);
        place(fl.vendingMachineDrinks);
        return;
    case RoomType::Bathroom:
        spawnRoomFurniture_bathroom(hr, polyToUse, fl);
        return;
    case RoomType::Kitchen:
    case RoomType::Kitchen_NoTilesTexture:
        spawnRoomFurniture_kitchen(hr, polyToUse, fl);
        return;
    case RoomType::StorageRoom:
        spawnRoomFurniture_storageRoom(hr, polyToUse, fl);
        return;
    case RoomType::WorkRoom:
        spawnRoomFurniture_workRoom(hr, polyToUse, fl);
        return;
    case RoomType::BedsRoom:
        spawnRoomFurniture_bedsRoom(hr, polyToUse, fl);
        return;
    }
}

void HouseGrid::spawnRoomFurniture_bathroom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl)
{
    // Counted when the type is chosen, even if no piece fits. finishCreatingHouse() logs the
    // totals.
    ++stat_rooms_bathroom;
    spawnSingleFurniture_randomTries(hr, poly, fl.getRandomToiletPrefab(buildRandom));
    spawnSingleFurniture_randomTries(hr, poly, fl.getRandomSinkPrefab(buildRandom));
    spawnSingleFurniture_randomTries(hr, poly, fl.bathtub.get());
    spawnSingleFurniture_randomTries(hr, poly, fl.getRandomWashingMachine(buildRandom));
}

void HouseGrid::spawnRoomFurniture_kitchen(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl)
{
    ++stat_rooms_kitchen;
    spawnSingleFurniture_randomTries(hr, poly, fl.getRandomFridgePrefab(buildRandom));
    spawnSingleFurniture_randomTries(hr, poly, fl.industrialSink.get());
    spawnSingleFurniture_randomTries(hr, poly, fl.desk.get());
    spawnSingleFurniture_randomTries(hr, poly, fl.getRandomTrashcanPrefab(buildRandom));
}

void HouseGrid::spawnRoomFurniture_livingRoom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl)
{
    ++stat_rooms_livingRoom;
    // The table goes first because it needs the middle of the room free. The wall pieces after it
    // get one attempt each, at a random corner, where most other room types use repeated tries.
    spawnCenterTable(hr, poly, fl.getRandomTableSetupPrefab(buildRandom));
    spawnSingleFurniture(hr, poly, fl.desk.get(), -1);
    spawnSingleFurniture(hr, poly, fl.getRandomTVSetupPrefab(buildRandom), -1);
    spawnSingleFurniture(hr, poly, fl.bed.get(), -1);
    spawnSingleFurniture(hr, poly, fl.getRandomCabinetPrefab(buildRandom), -1);
    spawnSingleFurniture(hr, poly, fl.getRandomCabinetPrefab(buildRandom), -1);
    spawnSingleFurniture(hr, poly, fl.sofa.get(), -1);
    spawnSingleFurniture(hr, poly, fl.getRandomCabinetPrefab(buildRandom), -1);
}

void HouseGrid::spawnRoomFurniture_storageRoom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl)
{
    const bool bTable = spawnCenterTable(hr, poly, fl.getRandomTablePrefab(buildRandom));
    spawnSingleFurniture_randomTries(hr, poly, fl.getRandomStorageRoomPrefab(buildRandom));
    // If the middle was not free, a table is drawn again and tried along the walls. This takes
    // extra draws, so the choices that follow differ between the two cases.
    if (!bTable) {
        spawnSingleFurniture_randomTries(hr, poly, fl.getRandomTablePrefab(buildRandom));
    }
    spawnSingleFurniture_randomTries(hr, poly, fl.getRandomTrashcanPrefab(buildRandom));
    for (int i = 0; i < 4; ++i) {
        spawnSingleFurniture_randomTries(hr, poly, fl.getRandomStorageRoomPrefab(buildRandom));
    }
}

void HouseGrid::spawnRoomFurniture_workRoom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl)
{
    // No centre table means a newly drawn one along a wall, as in the storage room.
    if (!spawnCenterTable(hr, poly, fl.getRandomTablePrefab(buildRandom))) {
        spawnSingleFurniture_randomTries(hr, poly, fl.getRandomTablePrefab(buildRandom));
    }
    spawnSingleFurniture_randomTries(hr, poly, fl.getRandomTrashcanPrefab(buildRandom));
    for (int i = 0; i < 2; ++i) {
        spawnSingleFurniture_randomTries(hr, poly, fl.getRandomWorkRoomObject(buildRandom));
    }
    for (int i = 0; i < 2; ++i) {
        spawnSingleFurniture_randomTries(hr, poly, fl.getRandomStorageRoomPrefab(buildRandom));
    }
}

void HouseGrid::spawnRoomFurniture_bedsRoom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl)
{
    for (int i = 0; i < 3; ++i) {
        spawnSingleFurniture_randomTries(hr, poly, fl.bed.get());
    }
    spawnSingleFurniture_randomTries(hr, poly, fl.simplestBookshelf.get());
}

// Every try draws a new starting corner, so the number of draws depends on how soon the piece
// fits. A null prefab returns before drawing anything.
bool HouseGrid::spawnSingleFurniture_randomTries(HouseGridRoom& hr, const FloatPoly& poly, engine::GameObject* pfb)
{
    if (pfb == nullptr) {
        return false;
    }
    for (int i = 0; i < FURNITURE_TRIES; ++i) {
        if (spawnSingleFurniture(hr, poly, pfb, -1)) {
            return true;
        }
    }
    return false;
}

// Puts the piece with its back to the wall from p0 to p1, starting in the corner at p1, and slides
// it towards p0 past whatever is in the way. The prefab itself is moved about to measure its
// bounds, and a clone is made once a place is free. False means nothing was created.
bool HouseGrid::spawnSingleFurniture(HouseGridRoom& hr, const FloatPoly& poly, engine::GameObject* pfb, int baseOfs)
{
    if (pfb == nullptr || poly.empty()) {
        return false;
    }
    const auto count = static_cast<int>(poly.size());
    // A negative offset asks for a random corner; others are wrapped to the number of corners.
    if (baseOfs < 0) {
        baseOfs = buildRandom.next(0, count);
    }
    const int i = baseOfs % count;
    const int j = (i + 1) % count;
    const Vector3 p0 = poly[static_cast<std::size_t>(i)];
    const Vector3 p1 = poly[static_cast<std::size_t>(j)];
    const FloatPoly normals = calcNormalsForPolyXZ(poly);
    const Vector3 n0 = normals[static_cast<std::size_t>(i)];
    const Vector3 n1 = normals[static_cast<std::size_t>(j)];

    engine::Transform& tr = pfb->transform();
    // Restores the prefab's pose on every way out of this method, including the early returns.
    const HouseGrid::PoseGuard guard(tr);
    // With the pivot at the origin, the bounds measured below are distances from the pivot.
    tr.setPosition(Vector3::zero());
    tr.setRotation(engine::Quaternion::identity());
    // n0 points out of the room, so the piece faces inwards.
    const engine::Quaternion facing = engine::Quaternion::lookRotation(-n0, Vector3::up());
    tr.setRotation(facing);
    // Raises the pivot until the lowest point stands on the storey floor. A piece 1.0 high with
    // its pivot in the middle has a minimum of -0.5, so on floor 1 the lift is 3.2 + 0.5 = 3.7.
    const float lift = static_cast<float>(hr.floorIndex) * STOREY - calcWorldBoundsForAllChildren(*pfb).min().y;
    tr.setPosition(Vector3(0, lift, 0));
    Bounds b = calcWorldBoundsForAllChildren(*pfb);
    int axis0 = 0;
    int axis1 = 0;
    bool neg0 = false;
    bool neg1 = false;
    determineAxisAndDirection(n0, axis0, neg0);
    determineAxisAndDirection(n1, axis1, neg1);
    // How far the box reaches towards each of the two walls. If n0 is (0, 0, -1) and the box
    // begins at z = -0.4, the pivot goes 0.4 into the room and the back touches the wall.
    const float e = findOfs(b, axis0, neg0);
    const float f = findOfs(b, axis1, neg1);
    Vector3 c = p1 - n0 * std::abs(e) - n1 * std::abs(f);
    // Away from the neighbouring wall, which in a square corner is along this wall towards p0.
    const Vector3 s = -n1;
    int axisS = 0;
    bool negS = false;
    determineAxisAndDirection(s, axisS, negS);
    const float u = axisOf(p0, axisS);
    for (int k = 0; k < FURNITURE_TESTS; ++k) {
        const Vector3 at = c + Vector3::up() * lift;
        tr.setPosition(at);
        b = calcWorldBoundsForAllChildren(*pfb);
        // The box has passed the far end of the wall, so there is no space left to slide into.
        if (negS ? axisOf(b.min(), axisS) < u : axisOf(b.max(), axisS) > u) {
            return false;
        }
        if (!isBoxInsidePollyInaccurateXZ(poly, b)) {
            engine::Log::info("ATTEMPT " + std::to_string(k) + " furniture would be outside room!");
            return false;
        }
        std::optional<Bounds> col;
        if (!collidesAnyFurniture(hr, b, col)) {
            // An opening ends the attempt, with no sliding past it; a caller that repeats tries
            // then starts from another corner.
            if (isBBIntersectingAnyCSGHole(dBounds(b))) {
                return false;
            }
            engine::GameObject* clone = engine::Object::instantiate(pfb, at, facing);
            hr.addToFurnitureList(*this, clone);
            return true;
        }
        // The distance that takes the box just clear of the obstacle. Sliding towards larger
        // values, with an obstacle from 1.0 to 2.0 and a box from 1.5 to 2.1, it is 2.0 - 1.5 =
        // 0.5. The gap added below keeps the two from still touching at the next test.
        const float d = negS ? axisOf(b.max(), axisS) - axisOf(col->min(), axisS)
                             : axisOf(col->max(), axisS) - axisOf(b.min(), axisS);
        c += s * (d >= 0 ? d + FURNITURE_SLIDE_GAP : d - FURNITURE_SLIDE_GAP);
    }
    return false;
}

// One attempt at the mean of the corners, with no random draw and no turning. The caller decides
// what to do if the place is taken.
bool HouseGrid::spawnCenterTable(HouseGridRoom& hr, const FloatPoly& poly, engine::GameObject* pfb)
{
    if (pfb == nullptr) {
        return false;
    }
    engine::Transform& tr = pfb->transform();
    const HouseGrid::PoseGuard guard(tr);
    tr.setPosition(Vector3::zero());
    tr.setRotation(engine::Quaternion::identity());
    const float b0 = calcWorldBoundsForAllChildren(*pfb).min().y;
    const Vector3 mean = HouseGrid::meanOfPoly(poly);
    const Vector3 at(mean.x, static_cast<float>(hr.floorIndex) * STOREY - b0, mean.z);
    tr.setPosition(at);
    Bounds g = calcWorldBoundsForAllChildren(*pfb);
    // Leaves space to walk around the table; the height is not grown, so the box does not sink
    // into the floor.
    g.expand(Vector3(2 * CENTER_TABLE_MARGIN, 0, 2 * CENTER_TABLE_MARGIN));
    std::optional<Bounds> col;
    // The containment test looks at a few points, so crossings of the outline are tested as well.
    // col is needed for the call alone and is not read here.
    if (SegmentVSBounds2D::checkFor2DCollisionBoundsVsLineLoopXZ(g, poly) || !isBoxInsidePollyInaccurateXZ(poly, g) ||
        isBBIntersectingAnyCSGHole(dBounds(g)) || collidesAnyFurniture(hr, g, col)) {
        return false;
    }
    engine::GameObject* clone = engine::Object::instantiate(pfb, at, engine::Quaternion::identity());
    hr.addToFurnitureList(*this, clone);
    return true;
}

// Besides the room's furniture this tests keep-clear zones around the doors, windows and stairs of
// the whole house. It stops at the first hit and returns that box in col for the caller to slide
// past, so after a move everything has to be tested again. On false, col is empty.
bool HouseGrid::collidesAnyFurniture(const HouseGridRoom& hr, const Bounds& bb, std::optional<Bounds>& col) const
{
    col.reset();
    for (const engine::Ref<engine::GameObject>& f : hr.furniture) {
        if (f == nullptr) {
            continue;
        }
        const Bounds fb = calcWorldBoundsForAllChildren(*f);
        if (fb.intersects(bb)) {
            col = fb;
            return true;
        }
    }
    const auto zones = [&](const BrushList& list, double grow, double raise) {
        for (const BrushPtr& br : list) {
            if (br == nullptr) {
                continue;
            }
            const Bounds z = clearZone(*br, grow, raise);
            if (z.intersects(bb)) {
                col = z;
                return true;
            }
        }
        return false;
    };
    return zones(doors, DOOR_CLEAR, 0) || zones(windows, WINDOW_CLEAR, 0) ||
           zones(stairsUps, STAIRS_CLEAR, STAIRS_CLEAR_TOP);
}

// Looks at the furniture alone, without the zones around openings and stairs.
bool HouseGrid::collidesAnyFurnitureSimple(const HouseGridRoom& hr, const Bounds& bb)
{
    return std::any_of(hr.furniture.begin(), hr.furniture.end(), [&bb](const engine::Ref<engine::GameObject>& f) {
        return f != nullptr && calcWorldBoundsForAllChildren(*f).intersects(bb);
    });
}

bool HouseGrid::collidesAnyFurnitureSimple(const HouseGridRoom& hr, std::span<const Vector3> pts)
{
    if (pts.empty()) {
        return false;
    }
    // Starts as a box of no size at the first point; starting from a default box would pull the
    // origin in.
    Bounds bb(pts[0], Vector3::zero());
    for (const Vector3& p : pts) {
        bb.encapsulate(p);
    }
    return collidesAnyFurnitureSimple(hr, bb);
}

// Joins the renderers' boxes, beginning with the first one found so that the origin is not
// included by accident. An object without renderers gives a default box.
Bounds HouseGrid::calcWorldBoundsForAllChildren(const engine::GameObject& pfb)
{
    std::optional<Bounds> all;
    for (const engine::MeshRenderer* r : pfb.getComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!all) {
            all = r->bounds();
        } else {
            all->encapsulate(r->bounds());
        }
    }
    return all.value_or(Bounds());
}

bool HouseGrid::isBoxInsidePollyInaccurateXZ(const FloatPoly& poly, const Bounds& test)
{
    const Vector3 lo = test.min();
    const Vector3 hi = test.max();
    // The box is made slightly smaller, so a piece that stands right against a wall still counts
    // as inside.
    const float x0 = lo.x + CONTAINMENT_INSET;
    const float x1 = hi.x - CONTAINMENT_INSET;
    const float z0 = lo.z + CONTAINMENT_INSET;
    const float z1 = hi.z - CONTAINMENT_INSET;
    const std::array<Vector3, 5> probes = {Vector3(x0, 0, z0), Vector3(x1, 0, z0), Vector3(x1, 0, z1),
                                           Vector3(x0, 0, z1), test.center};
    return std::all_of(probes.begin(), probes.end(),
                       [&poly](const Vector3& p) { return isPointInsidePolyXZ(poly, p); });
}

// Counts the edges crossed by a ray going towards larger x; an odd number means inside. In a unit
// square, (0.5, 0.5) has the edges x = 0 and x = 1 at its height, and just the second lies ahead,
// so the count is 1. An empty outline gives false.
bool HouseGrid::isPointInsidePolyXZ(const FloatPoly& poly, const Vector3& test)
{
    bool inside = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector3& pi = poly[i];
        const Vector3& pj = poly[j];
        // The first half holds just for edges whose ends lie on different sides of test.z, so the
        // division by their difference in z cannot be by zero. The half-open comparison counts a
        // shared corner once.
        if ((test.z < pi.z) != (test.z < pj.z) && test.x < (test.z - pi.z) * (pj.x - pi.x) / (pj.z - pi.z) + pi.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Normal i belongs to the edge from corner i to the next. With corners (0, 0), (1, 0), (1, 1), (0,
// 1) in (x, z), the first edge gives (0, 0, -1), out of the square. With the corners in reverse
// order the normals point inwards.
HouseGrid::FloatPoly HouseGrid::calcNormalsForPolyXZ(const FloatPoly& poly)
{
    FloatPoly out;
    out.reserve(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vector3 d = poly[i] - poly[(i + 1) % poly.size()];
        d.y = 0;
        out.push_back(Vector3::cross(d.normalized(), Vector3::up()));
    }
    return out;
}

std::vector<float> HouseGrid::calcEdgeLensPolyXZ(const FloatPoly& poly)
{
    std::vector<float> out;
    out.reserve(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) {
        // Entry i is the edge from corner i to the next one, the last entry closing the loop;
        // height differences do not count.
        Vector3 d = poly[(i + 1) % poly.size()] - poly[i];
        d.y = 0;
        out.push_back(d.magnitude());
    }
    return out;
}

// Expects a unit vector. Up to about 25 degrees from x or z it takes that axis; anything else
// falls to y, so (0.7, 0, 0.7) gives axis 1 and not negative.
void HouseGrid::determineAxisAndDirection(const Vector3& v, int& axis, bool& bNeg)
{
    static constexpr float AXIS_DOT = 0.9f;
    axis = std::abs(v.x) > AXIS_DOT ? 0 : std::abs(v.z) > AXIS_DOT ? 2 : 1;
    bNeg = v[axis] < 0;
}

// The coordinate of the box's face on the side the direction points to.
float HouseGrid::findOfs(const Bounds& bb, int ni_axis, bool ni_bNeg)
{
    return ni_bNeg ? bb.min()[ni_axis] : bb.max()[ni_axis];
}

// Twice the signed area, so the sign tells the direction of the corners. The square (0, 0), (1,
// 0), (1, 1), (0, 1) gives -2, the direction that needs no reversal in spawnRoomLamps().
float HouseGrid::calculateOrderSum(const FloatPoly& mapPoly)
{
    float sum = 0;
    for (std::size_t i = 0; i < mapPoly.size(); ++i) {
        const Vector3& a = mapPoly[i];
        const Vector3& b = mapPoly[(i + 1) % mapPoly.size()];
        sum += (b.x - a.x) * (a.z + b.z);
    }
    return sum;
}

// Goes once around the outline from the given corner, with at most one socket per wall, and
// returns how many were placed.
int HouseGrid::spawnRoomSockets(HouseGridRoom& hr, const FloatPoly& poly, int baseOfs, int wantedCount)
{
    const auto count = static_cast<int>(poly.size());
    const FloatPoly normals = calcNormalsForPolyXZ(poly);
    int placed = 0;
    for (int k = 0; k < count && placed < wantedCount; ++k) {
        const auto i = static_cast<std::size_t>((baseOfs + k) % count);
        const Vector3& a = poly[i];
        const Vector3& b = poly[(i + 1) % poly.size()];
        const Vector3& n = normals[i];
        // A fraction of the wall's length, not a distance. One number is drawn for each wall
        // visited, whether or not a socket fits there.
        auto t =
            static_cast<float>(SOCKET_START_MIN + buildRandom.nextDouble() * (SOCKET_START_MAX - SOCKET_START_MIN));
        while (t < SOCKET_END) {
            Vector3 w = Vector3::lerp(a, b, t);
            w.y = static_cast<float>(hr.floorIndex) * STOREY + SOCKET_HEIGHT;
            // The outline's normals point outwards, so the negated one faces the room.
            if (spawnSocket(hr, w, -n)) {
                ++placed;
                break;
            }
            t += SOCKET_STEP;
        }
    }
    return placed;
}

// Runs the tests before building anything, so a false result leaves no object behind and the
// caller can try further along the wall.
bool HouseGrid::spawnSocket(HouseGridRoom& hr, const Vector3& wallPos, const Vector3& wallNormal)
{
    if (!isPointOnWall(wallPos, wallNormal)) {
        return false;
    }
    const Vector3 up = Vector3::up();
    // Sideways along the wall, level with the floor.
    const Vector3 s = Vector3::cross(wallNormal, up);
    const std::array<Vector3, 4> back = {wallPos + s * SOCKET_HALF_WIDTH - up * SOCKET_HALF_HEIGHT,
                                         wallPos - s * SOCKET_HALF_WIDTH - up * SOCKET_HALF_HEIGHT,
                                         wallPos - s * SOCKET_HALF_WIDTH + up * SOCKET_HALF_HEIGHT,
                                         wallPos + s * SOCKET_HALF_WIDTH + up * SOCKET_HALF_HEIGHT};
    std::array<Vector3, 4> front{};
    std::array<Vector3, 8> all{};
    for (std::size_t k = 0; k < 4; ++k) {
        front[k] = back[k] + wallNormal * SOCKET_DEPTH;
        // The four corners at the wall come first, then the four in front, so the tests below
        // cover the socket's full depth.
        all[k] = back[k];
        all[k + 4] = front[k];
    }
    std::array<dVec3, 8> pts{};
    std::transform(all.begin(), all.end(), pts.begin(), [](const Vector3& v) { return dVec3(v); });
    if (isAnyPointIntersectingAnyCSGHole(pts)) {
        return false;
    }
    // Points from the room into the wall, since that is where the openings are cut.
    const dVec3 intoWall = dVec3(wallNormal * -WALL_PROBE);
    if (isAnyPointInAnyBrush(pts, doors, intoWall) || isAnyPointInAnyBrush(pts, windows, intoWall) ||
        isAnyPointInAnyBrush(pts, roofCutters, intoWall)) {
        return false;
    }
    if (collidesAnyFurnitureSimple(hr, all) || Brush::isInsideAnyOf(stairsUps, wallPos - up * SOCKET_STAIRS_PROBE, 0)) {
        return false;
    }
    ProceduralGeneratorLibrary pg;
    // Submesh 0 is the front plate and submesh 1 the four narrow sides. The material list below
    // has to keep the same order.
    pg.curSubmesh = 0;
    pg.addQuadUVMirrorY(front[3], front[0], front[1], front[2]);
    pg.curSubmesh = 1;
    for (std::size_t k = 0; k < 4; ++k) {
        pg.addQuad(back[k], back[(k + 1) % 4], front[(k + 1) % 4], front[k]);
    }
    const TestHouseMaterials* mats = tryToFindTestHouseMats();
    const std::vector<MaterialRef> m = {mats ? mats->socket : nullptr, mats ? mats->white : nullptr};
    if (engine::GameObject* go = pg.GenerateObject(SOCKET_NAME, m, false)) {
        go->transform().setParent(&transform(), false);
    }
    // Up to the ceiling first, and down to the floor if something blocks that way. A socket with
    // neither way open stays without a wire and still counts as placed.
    if (!addWire(wallNormal, wallPos, moveToCeiling(wallPos))) {
        addWire(wallNormal, wallPos, moveToFloor(wallPos));
    }
    return true;
}

// On a wall surface one side is solid and the other is air. Inside a wall both are solid, and in
// an opening both are air, so either case gives false.
bool HouseGrid::isPointOnWall(const Vector3& p, const Vector3& n) const
{
    const bool front = Brush::isInsideAnyOf(walls, p + n * WALL_PROBE, 0);
    const bool behind = Brush::isInsideAnyOf(walls, p - n * WALL_PROBE, 0);
    return front != behind;
}

// Checks the whole path before making the strip, so on false the caller can try the other
// direction.
bool HouseGrid::addWire(const Vector3& wallNormal, const Vector3& from, const Vector3& to)
{
    // Sample points lie no further apart than WIRE_SAMPLE. At least one step is needed, or equal
    // end points would divide by zero below.
    const int n = std::max(1, static_cast<int>(std::ceil((to - from).magnitude() / WIRE_SAMPLE)));
    for (int s = 0; s <= n; ++s) {
        const Vector3 q = Vector3::lerp(from, to, static_cast<float>(s) / static_cast<float>(n));
        // Tests behind, on and in front of the wall surface, so an opening is noticed at whichever
        // of these depths it begins.
        for (const float o : {-WIRE_CLEAR, 0.0f, WIRE_CLEAR}) {
            const dVec3 p = q + wallNormal * o;
            if (isPointIntersectingAnyCSGHole(p) || Brush::isInsideAnyOf(windows, p, 0) ||
                Brush::isInsideAnyOf(doors, p, 0)) {
                return false;
            }
        }
    }
    Vector3 end = to;
    const bool bDown = from.y > to.y;
    // Just a wire going up can meet the roof. It then ends slightly above the point of the hit,
    // which leaves no gap below the slope.
    if (from.y < to.y) {
        dRaycastHit hit;
        hit.from = from;
        hit.to = to;
        if (raycastRoofCutters(hit)) {
            end = Vector3::lerp(from, to, static_cast<float>(hit.fraction)) + Vector3::up() * WIRE_ROOF_GAP;
        }
    }
    const Vector3 s = Vector3::cross(wallNormal, Vector3::up());
    // A downward wire has its end below its start, which turns the order of the corners round;
    // bDown passes this on to the quad calls.
    const std::array<Vector3, 4> back = {from + s * WIRE_HALF_WIDTH, from - s * WIRE_HALF_WIDTH,
                                         end - s * WIRE_HALF_WIDTH, end + s * WIRE_HALF_WIDTH};
    std::array<Vector3, 4> front{};
    for (std::size_t k = 0; k < 4; ++k) {
        front[k] = back[k] + wallNormal * WIRE_DEPTH;
    }
    ProceduralGeneratorLibrary pg;
    pg.curSubmesh = 0;
    pg.addQuadUVMirrorY(bDown, front[3], front[0], front[1], front[2]);
    pg.curSubmesh = 1;
    for (std::size_t k = 0; k < 4; ++k) {
        pg.addQuad(bDown, back[k], back[(k + 1) % 4], front[(k + 1) % 4], front[k]);
    }
    const TestHouseMaterials* mats = tryToFindTestHouseMats();
    const MaterialRef black = mats ? mats->black : nullptr;
    // Both submeshes use the same material, but the list still needs an entry for each.
    if (engine::GameObject* go = pg.GenerateObject(WIRE_NAME, std::vector<MaterialRef>{black, black}, false)) {
        go->transform().setParent(&transform(), false);
    }
    return true;
}

// Up to the next multiple of the storey height: y = 0.3 gives 3.2 and y = 3.5 gives 6.4.
Vector3 HouseGrid::moveToCeiling(const Vector3& p)
{
    return {p.x, std::ceil(p.y / STOREY) * STOREY, p.z};
}

// Down to the storey's floor: y = 0.3 gives 0 and y = 3.5 gives 3.2.
Vector3 HouseGrid::moveToFloor(const Vector3& p)
{
    return {p.x, std::floor(p.y / STOREY) * STOREY, p.z};
}

bool HouseGrid::isPointInsideAnyWindowBrush(const dVec3& p, double margin) const
{
    return Brush::isInsideAnyOf(windows, p, margin);
}

bool HouseGrid::isPointInsideAnyDoorBrush(const dVec3& p, double margin) const
{
    return Brush::isInsideAnyOf(doors, p, margin);
}

std::vector<engine::MeshRenderer*> HouseGrid::getMeshRenderers_r(const engine::Transform& t,
                                                                 std::span<const std::string> skipStrs)
{
    const std::string& name = t.gameObject().name();
    // A name containing one of the strings drops the object together with everything below it.
    if (std::any_of(skipStrs.begin(), skipStrs.end(),
                    [&name](const std::string& w) { return name.find(w) != std::string::npos; })) {
        return {};
    }
    std::vector<engine::MeshRenderer*> out = t.gameObject().getComponents<engine::MeshRenderer>();
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform* c = t.getChild(i);
        // A child with its own LOD group is left out, since that group switches its renderers
        // itself. The starting object is not tested for this, as the house carries such a group.
        if (c == nullptr || c->gameObject().getComponent<engine::LODGroup>() != nullptr) {
            continue;
        }
        const std::vector<engine::MeshRenderer*> sub = getMeshRenderers_r(*c, skipStrs);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

// The plain average of the corners, not the centre of area, so closely spaced corners pull it
// towards them. An empty outline skips the division and returns the starting vector.
Vector3 HouseGrid::meanOfPoly(const FloatPoly& poly)
{
    Vector3 m;
    for (const Vector3& p : poly) {
        m += p;
    }
    return poly.empty() ? m : m / static_cast<float>(poly.size());
}

// Keeps a reference to the transform and a copy of its pose, so the transform must outlive the
// guard.
HouseGrid::PoseGuard::PoseGuard(engine::Transform& t) : tr(t), position(t.position()), rotation(t.rotation()) {}

// Runs on every return, which is why the placing methods can leave early without putting the
// prefab back themselves.
HouseGrid::PoseGuard::~PoseGuard()
{
    tr.setPosition(position);
    tr.setRotation(rotation);
}
