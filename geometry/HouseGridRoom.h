// The house records a brush or a face points to. The house generator owns and fills them; the kernel
// reads only the two fields of HouseGridRoom below and otherwise just carries the pointers.
#pragma once

#include "geometry/BrushSide.h"

#include <memory>
#include <vector>

class Brush;

/// One grid rectangle of the house cell grid (fields belong to the house generator).
struct NodeGroup;
/// Scene component describing a room of a house (fields belong to the house generator).
class RoomDef;
/// Scene component describing stairs of a house (fields belong to the house generator).
class StairsDef;

/// One room of a generated house.
struct HouseGridRoom {
    /// The room's volume brushes; dBSPSimple::filterRooms walks every side of every brush in order.
    std::vector<std::shared_ptr<Brush>> brushes;
    /// Faces handed to the room by dBSPSimple::addNodeGeometryToRoom, with no duplicate check.
    BrushSideList geometry;
};
