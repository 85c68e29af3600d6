// The look-at hint of the HUD. So far only what it saw last (set by whoever casts the look ray),
// the refresh request and the item sets the hint words its texts by.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/ItemType.h"

namespace engine {
class GameObject;
}

class LookAtItemHint2D : public engine::Component {
public:
    /// Forgets the last looked-at object, so the hint is tested and reworded next frame.
    static void forceHintRefresh() { ++refreshRequests; }

    /// Food, drink and medicine; salt water is not drinkable.
    static bool isItemEatableOrDrinkable(ItemType ai);
    /// Seeds and the crops that grow from themselves.
    static bool isItemPlantable(ItemType t);
    /// Raw food a campfire cooks.
    static bool isItemCookable(ItemType ai);

    /// How many refreshes were asked for since start; what the real hint will act on.
    static inline int refreshRequests = 0;

    // What the look ray hit last; each is the object carrying that kind, or null.
    static inline engine::Ref<engine::GameObject> lastHitCampFire;
    static inline engine::Ref<engine::GameObject> lastHitPot;
    static inline engine::Ref<engine::GameObject> lastHitTerrain;
    static inline engine::Ref<engine::GameObject> lastHitPlantableArea;

    static bool hasHitCampFire() { return lastHitCampFire.get() != nullptr; }
    static engine::GameObject* getHitCampFire() { return lastHitCampFire.get(); }
    static bool hasHitTerrain() { return lastHitTerrain.get() != nullptr; }
    static bool hasHitPlantableArea() { return lastHitPlantableArea.get() != nullptr; }
    /// A pot without a plant is in view.
    static bool hasHitEmptyPot();
    static engine::GameObject* getHitPot() { return lastHitPot.get(); }
};
