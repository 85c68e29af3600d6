// The hole and portal records a built house keeps on its HouseGrid: a hole is one door, window or
// stairs opening between two rooms or a room and the outside; a portal is that hole's polygon as
// seen from one of its rooms. Indices link them: into HouseGrid::hRooms, doorInfos and portals.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "geometry/kernel/Brush.h"
#include "houses/HouseEnums.h"
#include "houses/fBounds.h"

#include <cstdint>
#include <vector>

class Door;
class Frustum2;
struct HouseGridRoom;

class HouseHoleInfo {
public:
    std::int32_t holeIndex = 0; ///< its index in HouseGrid::doorInfos
    HoleType type = HoleType::Bad;
    std::int32_t roomA = -1; ///< index into hRooms; -1 = outside or none
    std::int32_t roomB = -1;
    std::int32_t roomAX = 0; ///< grid cell on side A
    std::int32_t roomAY = 0;
    std::int32_t roomAFloor = 0;
    std::int32_t roomBX = 0; ///< grid cell on side B
    std::int32_t roomBY = 0;
    std::int32_t roomBFloor = 0;
    BrushPtr brush;            ///< the opening's cutter [opt]
    std::int32_t portalA = -1; ///< index into HouseGrid::portals, seen from room A
    std::int32_t portalB = -1;
    std::int32_t visFlood = 0; ///< visibility stamp
    /// The frustum that last passed through the hole; it belongs to a FrustumAllocator and is valid
    /// until that pool is reset. Not copied with the record. [opt, not owned]
    Frustum2* lastFrustum = nullptr;
    std::int32_t doorIndex = -1; ///< the door leaf made for the hole, -1 when none
    engine::Ref<Door> doorRef;   ///< that leaf, re-linked by HouseGrid::matchDoorRefs

    /// fixNullOtherRoomOfsOld: the outside of a hole with one room is this far off on each axis,
    /// on the side the room's cell is nearer to (below OUTSIDE_SIDE_THRESHOLD: the negative side).
    static constexpr std::int32_t OUTSIDE_FAR = 100000;
    static constexpr std::int32_t OUTSIDE_SIDE_THRESHOLD = 4;

    HouseHoleInfo() = default;
    HouseHoleInfo(const HouseHoleInfo& other);
    HouseHoleInfo& operator=(const HouseHoleInfo& other);
    HouseHoleInfo(HouseHoleInfo&&) = default;
    HouseHoleInfo& operator=(HouseHoleInfo&&) = default;
    ~HouseHoleInfo() = default;

    bool hasRoom(int hr) const { return roomA == hr || roomB == hr; }
    bool hasTwoRooms() const { return roomA != -1 && roomB != -1; }
    int getOtherRoom(int r) const { return r == roomA ? roomB : roomA; }
    int getRoomX(int r) const { return r == roomA ? roomAX : roomBX; }
    int getRoomY(int r) const { return r == roomA ? roomAY : roomBY; }
    int getOtherRoomX(int r) const { return r == roomA ? roomBX : roomAX; }
    int getOtherRoomY(int r) const { return r == roomA ? roomBY : roomAY; }
    /// Side A is room r, found through cell (x, y) of storey floor; r lists the hole.
    void setRoomA(HouseGridRoom& r, int x, int y, int floor);
    void setRoomB(HouseGridRoom& r, int x, int y, int floor);
    /// Without a B room: a far stand-in cell for the outside (OUTSIDE_FAR).
    void fixNullOtherRoomOfsOld();
};

class HouseGridPortal {
public:
    /// The portal polygon; null (and no points) when the hole's brush has no face toward the room.
    BrushSidePtr bs;
    std::vector<engine::Vector3> bsWindingAsArray; ///< its points
    std::int32_t portalIndex = 0;                  ///< its index in HouseGrid::portals
    std::int32_t doorInfoIndex = 0;                ///< the hole it belongs to
    fBounds bb;                                    ///< bounds of the polygon
};
