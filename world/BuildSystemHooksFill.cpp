// Fills the player's and the creatures' hooks that the building system answers.
#include "common/Stats.h"
#include "creatures/CreatureHooks.h"
#include "engine/core/Transform.h"
#include "player/PlacingHooks.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "world/BuildSystem.h"
#include "world/BuildableWithMover.h"
#include "world/BuildingButtons.h"
#include "world/StandingTorch.h"

namespace {

// The initializer lambda runs while the program's static objects are set up, and the bool exists
// only to trigger it. The hooks look up BuildSystem::instance on each call instead of capturing
// it, because it is null until the building system starts.
const bool bPlayerHooked = [] {
    PlayerHooks::hammerBuild = [] {
        BuildSystem* bs = BuildSystem::instance.get();
        if (bs == nullptr) {
            return false;
        }
        Stats::onThingBuild();
        bs->user_placeCurrent();
        // True means a building system took the call, not that a piece was placed:
        // user_placeCurrent returns nothing to tell the two apart.
        return true;
    };
    PlayerHooks::onBuildSystemItemChange = [](ItemType type) { BuildSystem::onCurrentItemChange(type); };
    PlayerHooks::setBuildingButtons = [](engine::GameObject& controls) {
        BuildingButtons::Singleton = engine::Ref<BuildingButtons>(controls.getComponent<BuildingButtons>());
    };
    PlayerHooks::onRotateBuildable = [] {
        if (BuildSystem* bs = BuildSystem::instance.get()) {
            bs->user_rotate();
        }
    };
    // Standing torches toggle; doors slide, also when their leaf (a child collider) is looked at.
    PlayerHooks::onUseWorldObject = [](engine::GameObject& go) {
        // The torch test looks at the used object itself and comes first, so an object with a
        // torch never reaches the door lookup.
        if (auto* torch = go.getComponent<StandingTorch>()) {
            torch->toggleTorch();
            return true;
        }
        if (auto* mover = go.getComponentInParent<BuildableWithMover>()) {
            mover->onPlayerUse(PlayerInventory::singleton.get());
            return true;
        }
        return false;
    };
    // A placed hand item counts as a build for the scripts.
    PlacingHooks::callOnPlayerBuild = [](engine::GameObject& placed) {
        if (BuildSystem* bs = BuildSystem::instance.get()) {
            bs->callOnPlayerBuild(&placed);
        }
    };
    return true;
}();

const bool bCreaturesHooked = [] {
    CreatureHooks::findNearestBuildableWithinRange =
        [](const engine::Vector3& p, float minRange, float& bdSq,
           const std::vector<engine::Component*>* skips) -> engine::Component* {
        const BuildSystem* bs = BuildSystem::instance.get();
        if (bs == nullptr) {
            // Matches what findNearestWithinRange reports when nothing is found, so a minRange of
            // 5 gives 25 with or without a building system.
            bdSq = minRange * minRange;
            return nullptr;
        }
        std::vector<Buildable*> pieces;
        if (skips != nullptr) {
            for (engine::Component* c : *skips) {
                // The hook passes plain components; null entries and those that are not Buildable
                // drop out here.
                if (auto* b = dynamic_cast<Buildable*>(c)) {
                    pieces.push_back(b);
                }
            }
        }
        // Only walls are searched. The converted list lives just for this call.
        return bs->findNearestWithinRange(p, minRange, bdSq, BuildableType::Wall, skips != nullptr ? &pieces : nullptr);
    };
    CreatureHooks::getBuildableCenter = [](engine::Component* buildable) {
        auto* b = dynamic_cast<Buildable*>(buildable);
        if (b != nullptr) {
            return b->getCenter();
        }
        // Other components answer with their transform's position, and null with a default vector.
        return buildable != nullptr ? buildable->transform().position() : engine::Vector3{};
    };
    CreatureHooks::damageBuildable = [](engine::Component* buildable, DamageType type, int dmg,
                                        engine::GameObject* inflictor) {
        // The cast yields null for a null or non-Buildable component, which then takes no damage.
        if (auto* b = dynamic_cast<Buildable*>(buildable)) {
            b->applyDamage(type, dmg, inflictor, ItemType::None);
        }
    };
    return true;
}();

} // namespace
