// Fills the first-person arms' hooks with the world objects already built: campfires, trees and
// drifting crates. Pick-ups, pots, traps, paintings, torches, planting ground and tree growth fill
// theirs beside their own classes.
#include "engine/core/GameObject.h"
#include "items/Item.h"
#include "player/ArmsWorldHooks.h"
#include "world/CampFire.h"
#include "world/SmartFloatingItem.h"
#include "world/Tree.h"

namespace {

CampFire* campFireOf(engine::GameObject& go)
{
    return go.getComponentInParent<CampFire>();
}

const bool bHooked = [] {
    ArmsWorldHooks::campFireHasFreeSlot = [](engine::GameObject& go) {
        const CampFire* fire = campFireOf(go);
        return fire != nullptr && fire->hasFreeSlot();
    };
    ArmsWorldHooks::campFireIsDistiller = [](engine::GameObject& go) {
        const CampFire* fire = campFireOf(go);
        return fire != nullptr && fire->isDistiller();
    };
    ArmsWorldHooks::campFireStartCooking = [](engine::GameObject& go, const Item& item) {
        if (CampFire* fire = campFireOf(go)) {
            fire->startCooking(&item);
        }
    };
    ArmsWorldHooks::ensureTree = [](engine::GameObject& plant) {
        if (plant.getComponent<Tree>() == nullptr) {
            plant.addComponent<Tree>();
        }
        return true;
    };
    ArmsWorldHooks::onStoragePickedUp = &SmartFloatingItem::onStoragePickedUp;
    return true;
}();

} // namespace
