#include "houses/HouseGridRecords.h"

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
        HouseHoleInfo copy(other);
        *this = std::move(copy);
    }
    return *this;
}
