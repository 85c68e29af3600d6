// Detection runs in the order of the command: clear, gather blockers, edge map, door boxes, then
// each room turned to world space, made counter-clockwise, typed and furnished. Every random
// choice draws from the detector's own runRandom in a fixed call order; like the mosaic
// alternation it runs on from one run to the next, and both start afresh with the engine.
#include "houses/RoomsDetector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "geometry/kernel/BayazitDecomposer.h"
#include "geometry/scene/DebugLines.h"
#include "houses/AutoFurnitureBlocker.h"
#include "houses/FurnitureList.h"
#include "houses/HouseGrid.h"
#include "houses/SMSimpleEdgesMap.h"
#include "houses/SurvivalHouseGenPlugin.h"
#include "world/FurnitureSetInstance.h"
#include "world/UniversalPrefabCache.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Bounds;
using engine::Vector3;

namespace {

// The list is a local static, so it is built on the first call. That call comes from the
// registration below, during static initialization, where the order of namespace-scope objects
// would otherwise matter.
const std::vector<std::string>& buildingStyleNames()
{
    static const std::vector<std::string> names = {"Living", "Office", "GarbageAttic"};
    return names;
}

// The strings are the names by which the registry finds the component, its fields and its
// commands. Changing one breaks every lookup by that name, even though the code still compiles.
const auto roomsDetectorType = engine::reflectComponent<RoomsDetector>("RoomsDetector")
                                   .usedBy(engine::TypeUse::Editor)
                                   .field("bShowDebugRooms", &RoomsDetector::bShowDebugRooms)
                                   .field("bShowDebugDoors", &RoomsDetector::bShowDebugDoors)
                                   .field("preferredStyle", &RoomsDetector::preferredStyle, buildingStyleNames())
                                   .field("objectsCountMult", &RoomsDetector::objectsCountMult)
                                   .field("bClearGenerated", &RoomsDetector::bClearGenerated)
                                   .field("bTestRoomsDetector", &RoomsDetector::bTestRoomsDetector)
                                   .method("TestRoomsDetector", &RoomsDetector::TestRoomsDetector)
                                   .method("ClearGenerated", &RoomsDetector::ClearGenerated);

// The counter is static and so shared by all detectors. After a reset the first mosaic room
// becomes a kitchen again.
const engine::StaticReset staticReset{[] { RoomsDetector::nextKitchenOrBathroom = 0; }};

// The box starts at the first point with zero size, so the origin is not drawn into it. An empty
// outline gives a box of zero size.
Bounds boundsOf(const RoomsDetector::Outline& poly)
{
    Bounds b(poly.empty() ? Vector3() : poly.front(), Vector3::zero());
    for (const Vector3& p : poly) {
        b.encapsulate(p);
    }
    return b;
}

// One short side is enough to count as small, and a side of exactly minSize is not short. Height
// is ignored, because a floor outline has next to none.
bool isSmallerThan(const Bounds& b, float minSize)
{
    return b.size().x < minSize || b.size().z < minSize;
}

} // namespace

// Every piece, lamps included, is recorded through here. The list is what collidesAnyFurniture()
// tests later pieces against and what TestRoomsDetector() goes through to parent them, so a piece
// that bypassed it could be overlapped and would not be cleared by the next run. A null object is
// logged and leaves the list as it was.
void DetHouseGridRoom::addToFurnitureList(engine::GameObject* inst)
{
    if (inst == nullptr) {
        engine::Log::error("DetHouseGridRoom::addToFurnitureList: no object");
        return;
    }
    SurvivalGameFurnitureGenPostProcess::addToFurnitureList(*inst);
    furniture.emplace_back(inst);
}

RoomsDetector::~RoomsDetector() = default;

// --- the command --------------------------------------------------------------------------------

void RoomsDetector::TestRoomsDetector()
{
    // The last run's pieces are destroyed at once, before the collider sync and the gathering
    // below, so this run does not meet them.
    ClearGenerated();
    c_removedByLongestEdgeLen = 0;
    c_removedByBBSize = 0;
    c_passedAllRemoveChecks = 0;
    // Physics queries see colliders as the last sync left them; a command runs between frames.
    engine::Physics::syncTransforms();
    // Without a mesh filter no room is detected, but the old furniture is already gone and the
    // three counts are still logged, as zeros.
    const auto* filter = gameObject().getComponent<engine::MeshFilter>();
    if (filter != nullptr) {
        blockers.clear();
        for (AutoFurnitureBlocker* b : engine::GameObject::findObjectsOfType<AutoFurnitureBlocker>()) {
            // Refreshes the blocker's box, which collidesAnyFurniture() reads for each placement
            // later in this run.
            b->detectBounds();
            blockers.emplace_back(b);
        }
        SMSimpleEdgesMap map;
        map.addMesh(gameObject().getComponent<engine::MeshRenderer>());
        if (bShowDebugRooms) {
            map.generateMeshObject(&transform(), DEBUG_ROOMS_NAME);
        }
        // The list includes this detector, which collidesAnyFurniture() skips. The door boxes of
        // the others are those of their own last run, so the order in which detectors run can
        // change the result.
        alDets.clear();
        for (RoomsDetector* d : engine::GameObject::findObjectsOfType<RoomsDetector>()) {
            alDets.emplace_back(d);
        }
        map.removeNotReferencedVertices();
        map.removeNotNeededVertices();
        map.savePolyMaterialsToVertices();
        std::vector<PolyAndMat> rooms = map.getPolysWithMats();

        std::vector<std::vector<Vector3>> sills;
        if (map.mapDoors != nullptr) {
            if (bShowDebugDoors) {
                map.mapDoors->generateMeshObject(&transform(), DEBUG_DOORS_NAME);
            }
            for (const PolyAndMat& d : map.mapDoors->getPolysWithMats()) {
                sills.push_back(d.points);
            }
        }
        // Called even when there are no sills, because it also drops the door boxes of the
        // previous run. It has to come before the rooms are furnished, or pieces could block the
        // doorways.
        findDoorBoxes(sills);
        map.debugDrawUpEdges(UP_DRAW_LEN, engine::Color::red(), DOOR_DRAW_TIME, &transform());
        map.debugDrawUpLines(UP_DRAW_LEN, engine::Color::red(), DOOR_DRAW_TIME, &transform());
        engine::Log::info("found " + std::to_string(rooms.size()) + " rooms.");

        for (std::size_t i = 0; i < rooms.size(); ++i) {
            PolyAndMat& room = rooms[i];
            engine::Log::info("Room " + std::to_string(i) + " mat " + room.getMatNameSafe());
            // Bounds, rays and prefab poses below are all in world space, so the outline is
            // converted before any of them uses it.
            for (Vector3& p : room.points) {
                p = transform().transformPoint(p);
            }
            // The winding decides which way the edge normals point, and spawnSingleFurniture()
            // needs them to point out of the room. It is tested after the conversion to world
            // space, since a mirroring transform would turn the order round.
            if (calculateOrderSum(room.points) > 0) {
                std::reverse(room.points.begin(), room.points.end());
            }
            DetHouseGridRoom r;
            // A room without a material keeps its default type. Bathroom here only marks a mosaic
            // floor; spawnRoomFurniture() decides later whether such a room becomes a kitchen or a
            // bathroom.
            if (room.mat != nullptr && room.mat->name.find(MOSAIC_WORD) != std::string::npos) {
                r.DetRoomType = ::DetRoomType::Bathroom;
            }
            engine::Log::info("Room " + std::to_string(i) + " has " + std::to_string(room.points.size()) + " verts.");
            spawnRoomFurniture(r, room.points);
            for (const engine::Ref<engine::GameObject>& f : r.furniture) {
                if (f == nullptr) {
                    continue;
                }
                // This component is how ClearGenerated() recognizes the piece on the next run, so
                // it is added wherever the prefab does not bring its own.
                if (f->getComponent<FurnitureSetInstance>() == nullptr) {
                    engine::addComponentBy<RoomsDetector, FurnitureSetInstance>(*f);
                }
                // The pieces were placed in world space, so the parent is set with the world pose
                // kept.
                f->transform().setParent(&transform(), true);
            }
        }
    }
    engine::Log::info("c_removedByLongestEdgeLen=" + std::to_string(c_removedByLongestEdgeLen));
    engine::Log::info("c_removedByBBSize=" + std::to_string(c_removedByBBSize));
    engine::Log::info("c_passedAllRemoveChecks=" + std::to_string(c_passedAllRemoveChecks));
}

// Turns each door sill into a world-space box that furniture must keep clear of. The sills come in
// local space, and empty ones are skipped.
void RoomsDetector::findDoorBoxes(const std::vector<std::vector<Vector3>>& sills)
{
    doorColliders.clear();
    for (const std::vector<Vector3>& sill : sills) {
        if (sill.empty()) {
            continue;
        }
        Bounds b(transform().transformPoint(sill.front()), Vector3::zero());
        for (const Vector3& p : sill) {
            b.encapsulate(transform().transformPoint(p));
        }
        // A sill is flat, so the box is raised to give it the height to meet furniture standing in
        // the doorway.
        b.setMax(b.max() + Vector3::up() * DOOR_RAISE);
        Vector3 lo = b.min();
        Vector3 hi = b.max();
        // Across the doorway, so the floor in front of and behind it stays clear.
        const int axis = b.size().x < b.size().z ? 0 : 2;
        // The shorter side is the wall's thickness. A sill measuring 1.0 in x and 0.2 in z gets
        // axis 2 and grows by DOOR_WIDEN at both z ends; equal sides also choose z.
        lo[axis] -= DOOR_WIDEN;
        hi[axis] += DOOR_WIDEN;
        b.setMinMax(lo, hi);
        DrawBounds(b, DOOR_DRAW_TIME);
        doorColliders.push_back(b);
    }
}

void RoomsDetector::ClearGenerated()
{
    engine::Transform& t = transform();
    // Runs backwards because destroyImmediate removes the child at once: going forwards, deleting
    // child 0 would move child 1 into its place and the loop would step over it.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::GameObject& c = t.getChild(i)->gameObject();
        // Looks at direct children only. Any of them that carries FurnitureSetInstance is removed,
        // whether or not a run of this command created it.
        if (c.name().starts_with(DEBUG_PREFIX) || c.getComponent<FurnitureSetInstance>() != nullptr) {
            engine::Object::destroyImmediate(&c);
        }
    }
}

// --- one room -----------------------------------------------------------------------------------

void RoomsDetector::spawnRoomFurniture(DetHouseGridRoom& r, const Outline& polyToUse)
{
    // Each room raises exactly one of the three counters. The third rises before the furniture
    // list is checked, so a room that stays empty for want of a list still counts as passed.
    if (findLongestEdgeLen(polyToUse) > MAX_LONGEST_EDGE) {
        ++c_removedByLongestEdgeLen;
        return;
    }
    const FurnitureList* fl = getFurnitureList();
    if (isSmallerThan(boundsOf(polyToUse), MIN_ROOM_SIZE)) {
        ++c_removedByBBSize;
        return;
    }
    ++c_passedAllRemoveChecks;
    if (fl == nullptr) {
        engine::Log::warning("RoomsDetector::spawnRoomFurniture: no FurnitureList in the scene, room left empty");
        return;
    }
    // The lamp comes first and joins the room's furniture, so later pieces are tested against its
    // bounds as well. The order also fixes which random numbers each step draws.
    spawnLamp(r, polyToUse, *fl);
    // This style is tested before the room type, so a mosaic room in a garbage attic gets garbage
    // too and does not advance the kitchen and bathroom alternation.
    if (preferredStyle == BuildingStyle::GarbageAttic) {
        spawnRoomFurniture_garbageAttic(r, polyToUse);
    } else if (r.DetRoomType != ::DetRoomType::Bathroom) {
        if (preferredStyle == BuildingStyle::Office) {
            spawnRoomFurniture_office(r, polyToUse, *fl);
        } else {
            spawnRoomFurniture_livingRoom(r, polyToUse, *fl);
        }
    } else if (++nextKitchenOrBathroom % 2 == 1) {
        // The counter is raised before the test: from 0 it goes to 1, a kitchen, then to 2, a
        // bathroom, and so on across rooms and detectors.
        spawnRoomFurniture_kitchen(r, polyToUse, *fl);
    } else {
        spawnRoomFurniture_bathroom(r, polyToUse, *fl);
    }
}

// Tries the middle of the whole outline, then that of each convex piece, until one lamp hangs. In
// an L-shaped room the overall centre can lie outside the walls, while a convex piece contains its
// own. If no candidate works, the room stays without a lamp.
void RoomsDetector::spawnLamp(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl)
{
    if (poly.empty()) {
        return;
    }
    std::vector<Outline> candidates = {poly};
    for (Outline& piece : BayazitDecomposer::ConvexPartition2(poly, 1)) {
        candidates.push_back(std::move(piece));
    }
    const float floorY = poly.front().y;
    for (const Outline& c : candidates) {
        if (isSmallerThan(BayazitDecomposer::calcPolyBounds(c), LAMP_PIECE_MIN_SIZE)) {
            continue;
        }
        const Vector3 centre = BayazitDecomposer::calcCenter(c);
        // The ray starts above the floor, so it does not begin on the floor's own collider, and
        // goes straight up; what it hits first is taken as the ceiling.
        const Vector3 from(centre.x, floorY + LAMP_RAY_START, centre.z);
        DebugLines::drawLine(from, from + Vector3::up() * LAMP_RAY_LENGTH, engine::Color::red(), LAMP_RAY_DRAW_TIME);
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(from, Vector3::up(), hit, LAMP_RAY_LENGTH, WORLD_LAYER_MASK)) {
            continue;
        }
        // If no lamp comes back, the loop goes on with the next piece. The first success ends the
        // search, so a room gets at most one lamp.
        if (engine::GameObject* lamp = fl.spawnRandomLampAt(hit.point, runRandom)) {
            r.addToFurnitureList(lamp);
            return;
        }
    }
}

// --- recipes ------------------------------------------------------------------------------------

void RoomsDetector::spawnRoomFurniture_livingRoom(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl)
{
    // The centre table goes in while the room is still empty but for its lamp. Each wall piece
    // after it gets one random edge and no second chance, so a crowded room ends up with fewer of
    // them. A null prefab is skipped before the edge is drawn, which shifts the random numbers of
    // all later pieces.
    spawnCenterTable(r, poly, fl.getRandomTableSetupPrefab(runRandom));
    spawnSingleFurniture(r, poly, fl.desk.get(), -1);
    spawnSingleFurniture(r, poly, fl.getRandomTVSetupPrefab(runRandom), -1);
    spawnSingleFurniture(r, poly, fl.bed.get(), -1);
    spawnSingleFurniture(r, poly, fl.getRandomCabinetPrefab(runRandom), -1);
    spawnSingleFurniture(r, poly, fl.getRandomCabinetPrefab(runRandom), -1);
    spawnSingleFurniture(r, poly, fl.sofa.get(), -1);
    spawnSingleFurniture(r, poly, fl.getRandomCabinetPrefab(runRandom), -1);
}

void RoomsDetector::spawnRoomFurniture_office(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl)
{
    tries(r, poly, fl.getRandomOfficeDeskSetup(runRandom));
    // The upper bound of next() is excluded, so the draw is 0 to 99 and 74 of 100 values pass. The
    // two draws against 76 pass for 24 values each.
    if (runRandom.next(0, 100) >= 26) {
        tries(r, poly, fl.getRandomLockerPrefab(runRandom));
    }
    if (runRandom.next(0, 100) >= 76) {
        tries(r, poly, fl.simplestBookshelf.get());
    }
    if (runRandom.next(0, 100) >= 76) {
        tries(r, poly, fl.desk.get());
    }
    // Gives 0 to 3 cabinets.
    const int cabinets = runRandom.next(0, 4);
    for (int i = 0; i < cabinets; ++i) {
        tries(r, poly, fl.fillingCabinet.get());
    }
    // 25 of 100 values lead to vending machines. Of those cases a second draw gives both machines
    // for 0 to 49, snacks alone for 50 to 74 and drinks alone for 75 to 99.
    if (runRandom.next(0, 100) <= 24) {
        const int a = runRandom.next(0, 100);
        if (a <= 49) {
            tries(r, poly, fl.vendingMachineSnacks.get());
            tries(r, poly, fl.vendingMachineDrinks.get());
        } else if (a <= 74) {
            tries(r, poly, fl.vendingMachineSnacks.get());
        } else {
            tries(r, poly, fl.vendingMachineDrinks.get());
        }
    }
}

void RoomsDetector::spawnRoomFurniture_bathroom(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl)
{
    tries(r, poly, fl.getRandomToiletPrefab(runRandom));
    tries(r, poly, fl.getRandomSinkPrefab(runRandom));
    tries(r, poly, fl.bathtub.get());
    tries(r, poly, fl.getRandomWashingMachine(runRandom));
}

void RoomsDetector::spawnRoomFurniture_kitchen(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl)
{
    tries(r, poly, fl.industrialSink.get());
    tries(r, poly, fl.getRandomFridgePrefab(runRandom));
    tries(r, poly, fl.desk.get());
}

void RoomsDetector::spawnRoomFurniture_garbageAttic(DetHouseGridRoom& r, const Outline& poly)
{
    // A multiplier of zero or less leaves the loop without a pass, so the attic gets no garbage.
    const int n = objectsCountMult * GARBAGE_PIECES;
    for (int i = 0; i < n; ++i) {
        // The size works as the bound because next() excludes it, so the last index drawn is size
        // - 1.
        const CachedPrefabCode code =
            garbageAtticCodes[static_cast<std::size_t>(runRandom.next(0, static_cast<int>(garbageAtticCodes.size())))];
        spawnSingleFurniture_randomTries(r, poly, code);
    }
}

// --- placement ----------------------------------------------------------------------------------

bool RoomsDetector::spawnSingleFurniture_randomTries(DetHouseGridRoom& hr, const Outline& poly, CachedPrefabCode code)
{
    // The code is turned into a template object by the scene's prefab cache; without a cache
    // nothing is placed and the result is false.
    const UniversalPrefabCache* cache = engine::GameObject::findObjectOfType<UniversalPrefabCache>();
    if (cache == nullptr) {
        return false;
    }
    return spawnSingleFurniture_randomTries(hr, poly, cache->findGOForModel(code));
}

bool RoomsDetector::spawnSingleFurniture_randomTries(DetHouseGridRoom& hr, const Outline& poly, engine::GameObject* pfb)
{
    if (pfb == nullptr) {
        return false;
    }
    // Passing -1 draws a new edge on each try, so a piece that finds no room along one wall may
    // still fit along another. It stops at the first success, so the number of random draws
    // depends on how full the room is.
    for (int i = 0; i < TRIES; ++i) {
        if (spawnSingleFurniture(hr, poly, pfb, -1)) {
            return true;
        }
    }
    return false;
}

// Puts the piece with its back to edge i, in the corner where edges i and j meet, then slides it
// along the wall towards the other end until it fits. A negative baseOfs draws the edge at random;
// other values wrap round the outline. It returns false when the wall is used up, the box leaves
// the outline or the attempts run out.
bool RoomsDetector::spawnSingleFurniture(DetHouseGridRoom& hr, const Outline& poly, engine::GameObject* pfb,
                                         int baseOfs)
{
    if (pfb == nullptr || poly.empty()) {
        return false;
    }
    const auto n = static_cast<int>(poly.size());
    if (baseOfs < 0) {
        baseOfs = runRandom.next(0, n);
    }
    const auto i = static_cast<std::size_t>(baseOfs % n);
    const auto j = static_cast<std::size_t>((baseOfs + 1) % n);
    const Outline normals = HouseGrid::calcNormalsForPolyXZ(poly);
    const Vector3 n0 = normals[i];
    const Vector3 n1 = normals[j];
    const float floorY = poly.front().y;

    engine::Transform& tr = pfb->transform();
    // The template itself is moved about to be measured, not a copy, so the guard is held until
    // the function returns.
    const HouseGrid::PoseGuard guard(tr);
    tr.setPosition(Vector3::zero());
    tr.setRotation(engine::Quaternion::identity());
    const engine::Quaternion facing = engine::Quaternion::lookRotation(-n0, Vector3::up());
    tr.setRotation(facing);
    // Measured at height 0 and after the turn, since the box can change with the rotation. With
    // the floor at 1.0 and the box reaching down to -0.5, the lift is 1.5 and the piece stands on
    // the floor.
    const float lift = floorY - calcWorldBoundsForAllChildren(*pfb).min().y;
    tr.setPosition(Vector3::up() * lift);
    const Bounds b = calcWorldBoundsForAllChildren(*pfb);
    int axis0 = 0;
    int axis1 = 0;
    bool neg0 = false;
    bool neg1 = false;
    HouseGrid::determineAxisAndDirection(n0, axis0, neg0);
    HouseGrid::determineAxisAndDirection(n1, axis1, neg1);
    const float g = HouseGrid::findOfs(b, axis0, neg0);
    const float h = HouseGrid::findOfs(b, axis1, neg1);
    // Example: edge i runs from (0, 0) to (4, 0) in x and z, with outward normals n0 = -z and n1 =
    // +x. Offsets of 0.3 and 0.5 give a start of (3.5, 0.3), which touches both walls from inside.
    // The height stays 0 here because the lift is added for each attempt.
    Vector3 start = Vector3(poly[j].x, 0, poly[j].z) - n0 * std::abs(g) - n1 * std::abs(h);
    const Vector3 d = -n1;
    int k = 0;
    bool negD = false;
    HouseGrid::determineAxisAndDirection(d, k, negD);
    // The far end of the wall. In the example above the slide runs towards -x, so the piece may go
    // on until its box drops below x = 0.
    const float limit = poly[i][k];
    for (int attempt = 0; attempt < PLACE_ATTEMPTS; ++attempt) {
        const Vector3 at = start + Vector3::up() * lift;
        tr.setPosition(at);
        const Bounds w = calcWorldBoundsForAllChildren(*pfb);
        if (negD ? w.min()[k] < limit : w.max()[k] > limit) {
            return false;
        }
        // Ends the search instead of sliding on, so a wall with an alcove behind it may be given
        // up early.
        if (!HouseGrid::isBoxInsidePollyInaccurateXZ(poly, w)) {
            engine::Log::info("ATTEMPT " + std::to_string(attempt) + " furniture would be outside room!");
            return false;
        }
        std::optional<Bounds> col;
        if (collidesAnyFurniture(hr, w, col)) {
            // Moves the piece just past the box it hit. Sliding towards -x with a box from 3 to 4
            // against an obstacle from 3 to 4 gives s = 1, and the piece then spans 2 to 3, less
            // the gap. The gap keeps the two from touching on the next attempt.
            float s = negD ? w.max()[k] - col->min()[k] : col->max()[k] - w.min()[k];
            s = s >= 0 ? s + SLIDE_GAP : s - SLIDE_GAP;
            start += d * s;
            continue;
        }
        // The query answers only yes or no, with no box to slide past, so the piece moves by a
        // fixed step and uses up one attempt each time.
        if (collidesWorld(w)) {
            // Kept as it always was: towards the negative end of the slide axis whatever the slide's sign.
            start[k] -= WORLD_NUDGE;
            continue;
        }
        // The instance gets the same position and rotation as the template had when its box was
        // tested, so the test holds for it.
        hr.addToFurnitureList(engine::Object::instantiate(pfb, at, facing));
        return true;
    }
    return false;
}

// Makes a single attempt at the mean of the outline's corners, without turning the piece. In a
// room with an uneven outline that point may lie near a wall, and then no table is placed.
bool RoomsDetector::spawnCenterTable(DetHouseGridRoom& hr, const Outline& poly, engine::GameObject* pfb)
{
    if (pfb == nullptr || poly.empty()) {
        return false;
    }
    engine::Transform& tr = pfb->transform();
    const HouseGrid::PoseGuard guard(tr);
    tr.setPosition(Vector3::zero());
    tr.setRotation(engine::Quaternion::identity());
    const float m = calcWorldBoundsForAllChildren(*pfb).min().y;
    const Vector3 c = HouseGrid::meanOfPoly(poly);
    const Vector3 at(c.x, poly.front().y - m, c.z);
    tr.setPosition(at);
    Bounds g = calcWorldBoundsForAllChildren(*pfb);
    // The margin applies to x and z only, so the floor and the ceiling do not count as too close.
    g.expand(Vector3(2 * CENTER_TABLE_MARGIN, 0, 2 * CENTER_TABLE_MARGIN));
    std::optional<Bounds> col;
    // The first test catches a wall that cuts through the widened box, the second a box outside
    // the outline, the third doors, blockers and pieces already placed.
    if (SegmentVSBounds2D::checkFor2DCollisionBoundsVsLineLoopXZ(g, poly) ||
        !HouseGrid::isBoxInsidePollyInaccurateXZ(poly, g) || collidesAnyFurniture(hr, g, col)) {
        return false;
    }
    hr.addToFurnitureList(engine::Object::instantiate(pfb, at, engine::Quaternion::identity()));
    return true;
}

// Reports the first box hit, not the nearest, so the caller tests again after each slide. col is
// emptied at the start and holds a box only when the result is true.
bool RoomsDetector::collidesAnyFurniture(const DetHouseGridRoom& hr, const Bounds& bb, std::optional<Bounds>& col) const
{
    col.reset();
    // Stores the box as a side effect. any_of stops at the first match, so col is not overwritten
    // by later hits.
    const auto hits = [&](const Bounds& b) {
        if (b.intersects(bb)) {
            col = b;
            return true;
        }
        return false;
    };
    for (const engine::Ref<engine::GameObject>& f : hr.furniture) {
        if (f != nullptr && hits(calcWorldBoundsForAllChildren(*f))) {
            return true;
        }
    }
    if (std::any_of(doorColliders.begin(), doorColliders.end(), hits)) {
        return true;
    }
    for (const engine::Ref<AutoFurnitureBlocker>& b : blockers) {
        if (b != nullptr && hits(b->bb)) {
            return true;
        }
    }
    // Doors found by other detectors are kept clear too. This detector's own doors were already
    // tested above.
    for (const engine::Ref<RoomsDetector>& det : alDets) {
        if (det == nullptr || det.get() == this) {
            continue;
        }
        if (std::any_of(det->doorColliders.begin(), det->doorColliders.end(), hits)) {
            return true;
        }
    }
    return false;
}

bool RoomsDetector::collidesWorld(const Bounds& bb)
{
    // Placed pieces stand on the floor and against the wall, so the box is shrunk a little;
    // otherwise plain contact would count as a collision and nearly every spot would be refused.
    const Vector3 half = bb.extents - Vector3::one() * WORLD_SHRINK;
    return !engine::Physics::overlapBox(bb.center, half, engine::Quaternion::identity(), WORLD_LAYER_MASK).empty();
}

namespace {

// The object itself counts even when inactive (templates kept by the prefab cache are), its
// children only while active.
void addRendererBounds(const engine::GameObject& go, std::optional<Bounds>& all)
{
    // The box stays unset until the first renderer is found, so the origin does not stretch it.
    for (const engine::MeshRenderer* r : go.getComponents<engine::MeshRenderer>()) {
        if (!all) {
            all = r->bounds();
        } else {
            all->encapsulate(r->bounds());
        }
    }
    const engine::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::GameObject& c = t.getChild(i)->gameObject();
        if (c.activeSelf()) {
            addRendererBounds(c, all);
        }
    }
}

} // namespace

// Measures renderers, not colliders, in world space at the object's present pose. Without any
// renderer the result is a default box.
Bounds RoomsDetector::calcWorldBoundsForAllChildren(const engine::GameObject& go)
{
    std::optional<Bounds> all;
    addRendererBounds(go, all);
    return all.value_or(Bounds());
}

FurnitureList* RoomsDetector::getFurnitureList()
{
    return engine::GameObject::findObjectOfType<FurnitureList>(true);
}

float RoomsDetector::calculateOrderSum(const Outline& poly)
{
    return HouseGrid::calculateOrderSum(poly);
}

float RoomsDetector::findLongestEdgeLen(const Outline& poly)
{
    const std::vector<float> lens = HouseGrid::calcEdgeLensPolyXZ(poly);
    // An empty outline gives 0, which passes the edge limit and leaves the decision to the size
    // check after it.
    return lens.empty() ? 0.0f : *std::max_element(lens.begin(), lens.end());
}

void RoomsDetector::DrawBounds(const Bounds& b, float delay)
{
    const Vector3 lo = b.min();
    const Vector3 hi = b.max();
    // The corners go round the base in order, so that each one and the next form an edge.
    const std::array<Vector3, 4> bottom = {Vector3(lo.x, lo.y, lo.z), Vector3(hi.x, lo.y, lo.z),
                                           Vector3(hi.x, lo.y, hi.z), Vector3(lo.x, lo.y, hi.z)};
    const std::array<engine::Color, 4> rims = {engine::Color::blue(), engine::Color::red(), engine::Color::yellow(),
                                               engine::Color::magenta()};
    const std::array<engine::Color, 4> posts = {engine::Color::white(), engine::Color::grey(), engine::Color::green(),
                                                engine::Color::cyan()};
    const Vector3 up(0, hi.y - lo.y, 0);
    // Each pass draws a bottom edge, the top edge above it in the same colour, and the post at its
    // first corner: 4 * 3 = 12 lines. The modulo joins the last corner to the first.
    for (std::size_t e = 0; e < 4; ++e) {
        const Vector3& a = bottom[e];
        const Vector3& c = bottom[(e + 1) % 4];
        DebugLines::drawLine(a, c, rims[e], delay);
        DebugLines::drawLine(a + up, c + up, rims[e], delay);
        DebugLines::drawLine(a, a + up, posts[e], delay);
    }
}
