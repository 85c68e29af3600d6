// Portal visibility of one house: from the rooms around the camera, frusta are clipped through the
// portals of open holes and every room reached is stamped seen. Stamps (visFlood) replace clearing,
// and frusta come from a pool, so a pass allocates nothing once the pool has grown.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "houses/Frustum2.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseMarkers.h"

#include <algorithm>
#include <cmath>

// Acts only on a change, so calling it with the same value neither logs again nor puts moving door
// leaves to sleep.
void HouseGrid::setVisible(bool v)
{
    if (v == bVisible) {
        return;
    }
    bVisible = v;
    gameObject().setActive(v);
    engine::Log::info("House " + gameObject().name() + (v ? " shown" : " hidden") + " by portal visibility");
    if (v) {
        // The door leaves come back into the world awake; they rest where they were left.
        for (Door* d : gameObject().getComponentsInChildren<Door>()) {
            if (auto* leaf = d->gameObject().getComponent<engine::RigidBody>()) {
                leaf->sleep();
            }
        }
    }
}

// Sets up what runVis() reads: the new stamp, the camera and view corners in house space, and the
// rooms near the camera. Call it before each runVis(). False means that no room was found, in
// which case runVis() looks in from outside.
bool HouseGrid::prepareVis(const engine::Vector3& camPos, std::span<const engine::Vector3, 4> cornersWorldSpace)
{
    // A new number makes every stamp of the last pass stale at once, so no room or hole has to be
    // reset.
    ++visFlood;
    const engine::Transform& t = transform();
    cameraLocal = t.inverseTransformPoint(camPos);
    for (std::size_t i = 0; i < cornersLocalSpace.size(); ++i) {
        cornersLocalSpace[i] = t.inverseTransformPoint(cornersWorldSpace[i]);
    }
    // Rounds to the nearest cell: with a step of 2, a local x of 5.2 gives 2.6 and so cell 3.
    const int baseX = static_cast<int>(std::nearbyint(cameraLocal.x / step));
    const int baseY = static_cast<int>(std::nearbyint(cameraLocal.z / step));
    // floor, not a plain cast, so a camera just below the ground floor is on level -1 rather than
    // 0.
    camLevel = static_cast<int>(std::floor(cameraLocal.y / static_cast<float>(STOREY_HEIGHT)));
    const int w = grid ? grid->w : 0;
    const int h = grid ? grid->h : 0;
    // Cells to the nearer edge on each axis: at w = 10 and baseX = 3 it is min(3, 6) = 3. Beyond
    // the edge the value turns negative, as it does without a grid. Outside cells one or two steps
    // away lower it further in the loop below.
    int d = std::min(baseX, w - 1 - baseX);
    int e = std::min(baseY, h - 1 - baseY);
    for (const int f : {-1, 1, -2, 2}) {
        if (isAtSafe(baseX + f, baseY, camLevel, GridCellType::Outside)) {
            d = std::min(d, std::abs(f));
        }
        if (isAtSafe(baseX, baseY + f, camLevel, GridCellType::Outside)) {
            e = std::min(e, std::abs(f));
        }
    }
    lastMinDistToBorder = static_cast<float>(std::min(d, e));
    sampleFloods(baseX, baseY, camLevel);
    numCurCamVisRooms = 0;
    // Floods that belong to no room are dropped here, so there can be fewer rooms than samples.
    for (int i = 0; i < ar5Size && numCurCamVisRooms < MAX_CAM_VIS; ++i) {
        if (HouseGridRoom* r = findHouseGridRoomForFlood(arr5[static_cast<std::size_t>(i)])) {
            curCamVisRooms[static_cast<std::size_t>(numCurCamVisRooms++)] = r;
        }
    }
    return numCurCamVisRooms > 0;
}

// The range test comes before get(), which lets callers probe neighbours past the edge or without
// a grid; both answer false.
bool HouseGrid::isAtSafe(int baseX, int baseY, int fl, GridCellType type) const
{
    return grid != nullptr && grid->isInGrid(baseX, baseY, fl) && grid->get(baseX, baseY, fl) == type;
}

// Works outwards, so when the list fills up it is the floods nearest the camera that were kept.
void HouseGrid::sampleFloods(int baseX, int baseY, int fl)
{
    ar5Size = 0;
    for (int a = 1; a <= SAMPLE_RADIUS; ++a) {
        sampleFloods2(baseX + a, baseY, fl);
        sampleFloods2(baseX - a, baseY, fl);
        sampleFloods2(baseX, baseY - a, fl);
        sampleFloods2(baseX, baseY + a, fl);
    }
}

// Adds the cell's flood once. Only the first ar5Size entries of arr5 belong to this pass, so the
// search stops there and ignores leftovers.
void HouseGrid::sampleFloods2(int baseX, int baseY, int fl)
{
    if (gridFloods == nullptr || !gridFloods->isInGrid(baseX, baseY, fl) || ar5Size >= MAX_CAM_VIS) {
        return;
    }
    const std::int32_t flood = gridFloods->get(baseX, baseY, fl);
    const auto end = arr5.begin() + ar5Size;
    if (std::find(arr5.begin(), end, flood) == end) {
        arr5[static_cast<std::size_t>(ar5Size++)] = flood;
    }
}

void HouseGrid::runVis()
{
    if (fa == nullptr) {
        return;
    }
    // Frusta of the last pass may be reused from here on, including those that holes still point
    // to through lastFrustum. Such a pointer counts only while the hole carries the current stamp.
    fa->RESET_ALLOCATOR();
    Frustum2* f = fa->ALLOC_NEXT_FR();
    f->setupFor4Points(cameraLocal, cornersLocalSpace);
    if (numCurCamVisRooms == 0) {
        updateSimpleVis_outside(cameraLocal, *f);
    } else {
        for (int i = 0; i < numCurCamVisRooms; ++i) {
            viewRoom_r(nullptr, *curCamVisRooms[static_cast<std::size_t>(i)], *f, 0);
        }
    }
    for (const std::shared_ptr<HouseGridRoom>& r : hRooms) {
        const bool bSeen = r->visFlood == visFlood;
        // The first piece that still exists stands for its whole room, and only for the log: a
        // line is written when the state flips, while the visibility itself is set on every pass.
        const auto piece = std::find_if(r->furniture.begin(), r->furniture.end(),
                                        [](const engine::Ref<engine::GameObject>& f) { return f != nullptr; });
        if (piece != r->furniture.end() && (*piece)->activeSelf() != bSeen) {
            engine::Log::info("House " + gameObject().name() + " room " + std::to_string(r->roomIndex) +
                              ": furniture " +
                              (bSeen ? "shown, the room is in view" : "hidden, the room is out of view"));
        }
        r->setFurnitureVisibility(bSeen);
    }
}

// Stamps the room and follows the view through each of its open holes, clipping the frustum at
// every step. A room may be entered several times, since another way in can show other holes; the
// depth limit ends any loops. The pool must leave frusta in place while it grows, because f is
// still used after deeper calls have taken more.
void HouseGrid::viewRoom_r(const HouseHoleInfo* sourceH, HouseGridRoom& r, const Frustum2& f, int depth)
{
    if (depth > MAX_VIS_DEPTH) {
        return;
    }
    r.visFlood = visFlood;
    const std::size_t n = std::min(r.portals.size(), r.holes.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t hi = r.holes[k];
        if (hi < 0 || hi >= static_cast<int>(doorInfos.size())) {
            continue;
        }
        HouseHoleInfo& h = doorInfos[static_cast<std::size_t>(hi)];
        // Not going straight back through the entry hole saves a bounce between two rooms.
        if (&h == sourceH || isPortalClosed(h)) {
            continue;
        }
        const int other = h.getOtherRoom(r.roomIndex);
        // No room behind the hole, so the view leaves the house. Nothing is left to walk; the hole
        // is only stamped for countOutsidePortalsVisible(). If several views reach it, the last
        // one stays in lastFrustum.
        if (other == -1) {
            if (h.portalA < 0 || h.portalA >= static_cast<int>(portals.size())) {
                continue;
            }
            const HouseGridPortal& p = portals[static_cast<std::size_t>(h.portalA)];
            // The outside portal's face lies on r's side like every other portal face, so its stored
            // order already gives inward planes; reversed, the frustum would look back into the room.
            Frustum2* nf = fa->ALLOC_NEXT_FR();
            nf->setupClipped(f, p.bsWindingAsArray, false);
            if (nf->numPoints > 0) {
                h.visFlood = visFlood;
                h.lastFrustum = nf;
            }
            continue;
        }
        if (other < 0 || other >= static_cast<int>(hRooms.size())) {
            continue;
        }
        // Takes the portal of the room being entered: coming from roomA, that is portalB. The eye
        // must not be on the positive side of its plane, or the view would run against the portal.
        const int pi = r.roomIndex == h.roomA ? h.portalB : h.portalA;
        if (pi < 0 || pi >= static_cast<int>(portals.size())) {
            continue;
        }
        const HouseGridPortal& p = portals[static_cast<std::size_t>(pi)];
        // These tests come before the allocation, so a rejected portal costs no frustum from the
        // pool.
        if (p.bs == nullptr || p.bs->plane.distanceTo(dVec3(f.eye.x, f.eye.y, f.eye.z)) > 0.0 ||
            !f.canSeeBounds(p.bb)) {
            continue;
        }
        Frustum2* nf = fa->ALLOC_NEXT_FR();
        nf->setupClipped(f, p.bsWindingAsArray, false);
        if (nf->numPoints > 0) {
            viewRoom_r(&h, *hRooms[static_cast<std::size_t>(other)], *nf, depth + 1);
        }
    }
}

// The way in for a camera in no room: each outside hole that faces the camera starts its own walk
// from its roomA, with the hole as source so the walk does not leave through it again.
void HouseGrid::updateSimpleVis_outside(const engine::Vector3& camLocal, const Frustum2& nf)
{
    for (const std::int32_t hi : outsidePortals) {
        if (hi < 0 || hi >= static_cast<int>(doorInfos.size())) {
            continue;
        }
        HouseHoleInfo& h = doorInfos[static_cast<std::size_t>(hi)];
        // Both checks only report. The hole is still tried through portalA and roomA.
        if (h.hasTwoRooms()) {
            engine::Log::error("External portal should have null roomB");
        }
        if (h.portalB != -1) {
            engine::Log::error("External portal should have null roomB");
        }
        if (h.portalA < 0 || h.portalA >= static_cast<int>(portals.size()) || isPortalClosed(h) || h.roomA < 0 ||
            h.roomA >= static_cast<int>(hRooms.size())) {
            continue;
        }
        const HouseGridPortal& p = portals[static_cast<std::size_t>(h.portalA)];
        if (p.bs == nullptr || p.bs->plane.distanceTo(dVec3(camLocal.x, camLocal.y, camLocal.z)) > 0.0 ||
            !nf.canSeeBounds(p.bb)) {
            continue;
        }
        Frustum2* f = fa->ALLOC_NEXT_FR();
        f->setupClipped(nf, p.bsWindingAsArray, false);
        if (f->numPoints > 0) {
            viewRoom_r(&h, *hRooms[static_cast<std::size_t>(h.roomA)], *f, 0);
        }
    }
}

bool HouseGrid::isPortalClosed(const HouseHoleInfo& h) const
{
    // A hole without a door, such as a window, counts as open.
    if (h.doorIndex == -1 || !h.doorRef) {
        return false;
    }
    // The engine reports 0 to 360: 358 is 2 degrees from rest, the short way round.
    const float a = std::fmod(std::abs(h.doorRef->transform().localEulerAngles().y), 360.0f);
    return std::min(a, 360.0f - a) < DOOR_CLOSED_DEGREES;
}

// Reads the stamps left by viewRoom_r(), so the count describes the last pass only until
// prepareVis() raises visFlood again.
int HouseGrid::countOutsidePortalsVisible() const
{
    int n = 0;
    for (const std::int32_t hi : outsidePortals) {
        if (hi >= 0 && hi < static_cast<int>(doorInfos.size()) &&
            doorInfos[static_cast<std::size_t>(hi)].visFlood == visFlood) {
            ++n;
        }
    }
    return n;
}

// Goes past the stamps; the next runVis() that has a pool decides per room again.
void HouseGrid::setAllFurnitureVisible(bool bVis)
{
    for (const std::shared_ptr<HouseGridRoom>& r : hRooms) {
        r->setFurnitureVisibility(bVis);
    }
}

// A coarser test without frusta, stamps or doors. With no main camera the furniture stays as it
// was.
void HouseGrid::updateSimpleVis()
{
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        return;
    }
    const engine::Vector3 local = transform().inverseTransformPoint(cam->transform().position());
    for (const std::shared_ptr<HouseGridRoom>& r : hRooms) {
        updateRoomSimpleVis(*r, local);
    }
}

// One portal with the camera on the negative side of its plane is enough to show the room. A
// camera exactly on the plane does not count, unlike in viewRoom_r(), and a room without usable
// portals is hidden.
void HouseGrid::updateRoomSimpleVis(HouseGridRoom& r, const engine::Vector3& camLocal)
{
    bool bSeen = false;
    for (const std::int32_t pi : r.portals) {
        if (pi < 0 || pi >= static_cast<int>(portals.size()) || portals[static_cast<std::size_t>(pi)].bs == nullptr) {
            continue;
        }
        if (portals[static_cast<std::size_t>(pi)].bs->plane.distanceTo(dVec3(camLocal.x, camLocal.y, camLocal.z)) <
            0.0) {
            bSeen = true;
            break;
        }
    }
    r.setFurnitureVisibility(bSeen);
}
