// The look-at hint of the HUD. Only the refresh request exists so far.
#pragma once

#include "engine/core/Component.h"
#include "items/ItemType.h"

class LookAtItemHint2D : public engine::Component {
public:
    /// Forgets the last looked-at object, so the hint is tested and reworded next frame.
    static void forceHintRefresh() { ++refreshRequests; }

    /// Food, drink and medicine; salt water is not drinkable.
    static bool isItemEatableOrDrinkable(ItemType ai);

    /// How many refreshes were asked for since start; what the real hint will act on.
    static inline int refreshRequests = 0;
};
