// Small predicates over item kinds, for the harvesting and hint code.
#pragma once

#include "items/ItemType.h"

/// Small predicates over item kinds.
class ItemTypeHelper {
public:
    /// Axe, Axe_Primitive, Axe_Improved and IceAxe.
    static bool isAnyAxeType(ItemType it);
    /// Pick and Pick_Primitive.
    static bool isAnyPickType(ItemType it);
};
