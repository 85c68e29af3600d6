// Fills what the arms and the placing of held objects need of pick-ups, traps and paintings.
#include "engine/core/GameObject.h"
#include "player/ArmsWorldHooks.h"
#include "player/PlacingHooks.h"
#include "world/PickUpItem.h"
#include "world/Trap.h"

namespace {

// Initialising this constant runs the lambda at program start, which fills the hooks before any
// object is held or placed.
const bool bHooked = [] {
    ArmsWorldHooks::removePickUpItem = [](engine::GameObject& visual) {
        if (auto* pickup = visual.getComponent<PickUpItem>()) {
            // Destruction is deferred, so the pick-up is disabled first and does nothing more in
            // between. Only the component goes; the held object stays.
            pickup->setEnabled(false);
            engine::Object::destroy(pickup);
        }
    };
    ArmsWorldHooks::disableTrap = [](engine::GameObject& visual) {
        if (auto* trap = visual.getComponent<Trap>()) {
            trap->setEnabled(false);
        }
    };
    ArmsWorldHooks::setupTrap = [](engine::GameObject& placed) {
        if (auto* trap = placed.getComponent<Trap>()) {
            // Undoes disableTrap before arming.
            trap->setEnabled(true);
            trap->setupTrap();
        }
    };
    ArmsWorldHooks::placePainting = [](engine::GameObject& placed) {
        if (auto* painting = placed.getComponent<Painting>()) {
            painting->makeSureItHasPickupItemButNoPhysics();
        }
    };
    // An armed trap counts as loose too, because setupTrap gives it a pick-up.
    PlacingHooks::isLooseItem = [](const engine::GameObject& go) { return go.getComponent<PickUpItem>() != nullptr; };
    return true;
}();

} // namespace
