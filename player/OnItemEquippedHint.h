// The one-off hints in the message log when a mug is equipped: where to fill an empty one and how
// to make salt water drinkable.
#pragma once

#include "items/ItemType.h"

class OnItemEquippedHint {
public:
    /// The hint for the equipped kind, in white italics, unless it is the last line shown already;
    /// nothing for kinds without one.
    static void onItemEquipped(ItemType itemType);
};
