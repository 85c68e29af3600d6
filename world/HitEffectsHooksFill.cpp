// Fills the player's hooks for hit effects, blood and sound references.
#include "engine/physics/RaycastHit.h"
#include "player/PlayerHooks.h"
#include "world/AudioRef.h"
#include "world/HitEffectsManager.h"

namespace {

const bool bHooked = [] {
    // The player picks the hit sound by the surface kind, even when no manager shows the hit.
    PlayerHooks::handleHit = [](ItemType t, const engine::Ray& r, const engine::RaycastHit& h) {
        if (HitEffectsManager* manager = HitEffectsManager::Singleton.get()) {
            manager->HandleHit(t, r, h);
        }
        return HitEffectsManager::lastHitMatter;
    };
    PlayerHooks::bloodSplat = [](const engine::RaycastHit& h, BloodType b) {
        if (HitEffectsManager* manager = HitEffectsManager::Singleton.get()) {
            manager->doBloodSplatParticle(h, b);
        }
    };
    PlayerHooks::audioRefClip = &AudioRefs::clipByClassName;
    return true;
}();

} // namespace
