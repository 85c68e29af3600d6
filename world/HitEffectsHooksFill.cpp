// Fills the player's hooks for hit effects, blood and sound references, and the breakables'
// cracks and debris.
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "player/PlayerHooks.h"
#include "world/AudioRef.h"
#include "world/DestroyableBase.h"
#include "world/HitEffectsHooks.h"
#include "world/HitEffectsManager.h"
#include "world/MeshFXHelper.h"
#include "world/UncombinedMeshRef.h"
#include "world/UniversalCrack.h"

namespace {

// The bool exists only so that its initialiser runs; the lambda's assignments are what fill the
// hooks.
const bool bHooked = [] {
    // The player picks the hit sound by the surface kind, even when no manager shows the hit.
    PlayerHooks::handleHit = [](ItemType t, const engine::Ray& r, const engine::RaycastHit& h) {
        if (HitEffectsManager* manager = HitEffectsManager::Singleton.get()) {
            manager->HandleHit(t, r, h);
        }
        // Read after HandleHit, which may just have set it. A hit with meat or without a collider
        // leaves the kind of an earlier hit here.
        return HitEffectsManager::lastHitMatter;
    };
    PlayerHooks::bloodSplat = [](const engine::RaycastHit& h, BloodType b) {
        if (HitEffectsManager* manager = HitEffectsManager::Singleton.get()) {
            manager->doBloodSplatParticle(h, b);
        }
    };
    PlayerHooks::audioRefClip = &AudioRefs::clipByClassName;
    HitEffectsHooks::uncombinedMeshRef = [](const engine::GameObject& go) -> const std::shared_ptr<engine::Mesh>* {
        const auto* ref = go.getComponent<UncombinedMeshRef>();
        // The pointer aims into the component, so it must not be kept longer than the component
        // lives.
        return ref != nullptr ? &ref->originalMesh : nullptr;
    };
    BreakEffects::setupCrack = [](engine::GameObject& go) -> engine::Component* {
        return UniversalCracksMaker::setupObjectSafe(&go);
    };
    BreakEffects::setCrackFrac = [](engine::Component& crack, float frac) {
        // The hook hands the crack over as a plain Component; one of another type is ignored.
        if (auto* c = dynamic_cast<UniversalCrack*>(&crack)) {
            c->updateAlphaVal_Frac(frac);
        }
    };
    BreakEffects::spawnDebris = [](engine::GameObject& go, PhysicsMatter mat, int level) {
        // Only glass and wood have an emitter here; for other kinds the call does nothing.
        if (mat == PhysicsMatter::Glass) {
            AssetRef_GlassDebrisEmitter::spawnFXDebrisFor(&go, level);
        } else if (mat == PhysicsMatter::Wood) {
            AssetRef_WoodDebrisEmitter::spawnFXDebrisFor(&go, level);
        }
    };
    return true;
}();

} // namespace
