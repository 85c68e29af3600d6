// One room of a generated house. The face BSP fills the part it shares with the kernel (BspRoom:
// the room's volume brushes and the faces that bound it); the rest belongs to the house generator.
#pragma once

#include "geometry/kernel/BspRoom.h"

struct HouseGridRoom : BspRoom {};
