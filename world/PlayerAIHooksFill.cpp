// Fills the autopilot's searches with the world's pick-ups and trees.
#include "engine/core/GameObject.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "world/PickUpItem.h"
#include "world/Tree.h"

namespace {

// Initialising this constant fills the hooks; its value is not read here.
const bool bHooked = [] {
    // The world search yields a component while the hook deals in game objects, so the owner is
    // handed back. The null test has to come before gameObject() is called.
    PlayerHooks::findNearestPickup = [](const engine::Vector3& p, const std::vector<engine::GameObject*>* ignore) {
        PickUpItem* item = PickUpItem::findNearestPickup(p, ignore);
        return item != nullptr ? &item->gameObject() : nullptr;
    };
    PlayerHooks::findNearestTree = [](const engine::Vector3& p, const std::vector<engine::GameObject*>* ignore) {
        Tree* tree = Tree::findNearestTree(p, ignore);
        return tree != nullptr ? &tree->gameObject() : nullptr;
    };
    // An object that is no pick-up gives an empty name instead of failing.
    PlayerHooks::pickupItemName = [](const engine::GameObject& go) {
        const PickUpItem* item = go.getComponent<PickUpItem>();
        return item != nullptr ? item->getName() : std::string();
    };
    return true;
}();

} // namespace
