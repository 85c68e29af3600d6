/*
 * Copies hole records without their frustum and ties each record's two sides to rooms. setRoomA
 * and setRoomB also list the hole in the room by holeIndex, so that index must be set first.
 * fixNullOtherRoomOfsOld works from the A cell and so belongs after setRoomA.
 */
#include "houses/HouseGridRecords.h"

#include "houses/HouseGridRoom.h"
#include "houses/HouseMarkers.h"

// The frustum lives in a pool of the pass that set it; a copied record has seen nothing yet.
HouseHoleInfo::HouseHoleInfo(const HouseHoleInfo& other)
    : holeIndex(other.holeIndex), type(other.type), roomA(other.roomA), roomB(other.roomB), roomAX(other.roomAX),
      roomAY(other.roomAY), roomAFloor(other.roomAFloor), roomBX(other.roomBX), roomBY(other.roomBY),
      roomBFloor(other.roomBFloor), brush(other.brush), portalA(other.portalA), portalB(other.portalB),
      visFlood(other.visFlood), doorIndex(other.doorIndex), doorRef(other.doorRef)
{}

HouseHoleInfo& HouseHoleInfo::operator=(const HouseHoleInfo& other)
{
    if (this != &other) {
        // The copy constructor alone decides what is copied; moving from its result also clears
        // this record's lastFrustum.
        HouseHoleInfo copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void HouseHoleInfo::setRoomA(HouseGridRoom& r, int x, int y, int floor)
{
    roomA = r.roomIndex;
    roomAX = x;
    roomAY = y;
    roomAFloor = floor;
    r.registerHole(holeIndex);
}

void HouseHoleInfo::setRoomB(HouseGridRoom& r, int x, int y, int floor)
{
    roomB = r.roomIndex;
    roomBX = x;
    roomBY = y;
    roomBFloor = floor;
    r.registerHole(holeIndex);
}

void HouseHoleInfo::fixNullOtherRoomOfsOld()
{
    if (roomB != -1) {
        return;
    }
    // A cell at x = 3 gives -100000, one at x = 4 gives 100000.
    roomBX = roomAX < OUTSIDE_SIDE_THRESHOLD ? -OUTSIDE_FAR : OUTSIDE_FAR;
    roomBY = roomAY < OUTSIDE_SIDE_THRESHOLD ? -OUTSIDE_FAR : OUTSIDE_FAR;
}
