// What the face BSP knows of a room: the volume brushes it filters, and the faces it hands back.
// The house generator's room record derives from it and owns everything else about a room; the
// kernel reads only these two fields and otherwise just carries the pointer (BrushSide::roomRef).
#pragma once

#include "geometry/kernel/BrushSide.h"

#include <memory>
#include <vector>

class Brush;

struct BspRoom {
    /// The room's volume brushes; dBSPSimple::filterRooms walks every side of every brush in order.
    std::vector<std::shared_ptr<Brush>> brushes;
    /// Faces handed to the room by dBSPSimple::addNodeGeometryToRoom, with no duplicate check.
    BrushSideList geometry;
};
