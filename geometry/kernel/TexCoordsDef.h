// A planar texture frame of one brush face: coordinates are the offsets from `corner` along the two
// axes, in repeats of `scale` world units.
#pragma once

#include "geometry/kernel/dVec3.h"

struct TexCoordsDef {
    dVec3 axis1;           ///< V direction (unit length where set)
    dVec3 axis2;           ///< U direction: axis1 × the face's plane normal
    double scale = 0.0;    ///< [Units: world units per repeat]
    dVec3 corner;          ///< origin of the frame
    double traveled = 0.0; ///< outline length walked before this face; stored, not used for coordinates
};
