// Fills the creatures' blood-decal hooks with the scene's decal manager (without one they do
// nothing) and the hit effects' bullet-hole decal builder.
#include "creatures/CreatureHooks.h"
#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "world/Decal.h"
#include "world/DecalManager.h"
#include "world/HitEffectsHooks.h"

namespace {

// Initialising this constant runs the lambda during static initialisation, so the hooks are filled
// without any explicit call. Its value carries no meaning.
const bool bHooked = [] {
    CreatureHooks::doBloodEffect = [](const engine::Ray& r, const engine::RaycastHit& h, BloodType bt) {
        // The manager is looked up on each call, not when the hook is filled, so one that starts
        // or goes later is handled.
        if (DecalManager* dm = DecalManager::Singleton.get()) {
            dm->doBloodEffect(r, h, bt);
        }
    };
    CreatureHooks::shootBloodDecal = [](const engine::Ray& r, float scale, BloodType bt) {
        if (DecalManager* dm = DecalManager::Singleton.get()) {
            dm->shootDecal(r, scale, dm->getRandomBloodDecalMat(bt));
        }
    };
    HitEffectsHooks::buildDecal = [](engine::GameObject& go, const std::shared_ptr<engine::Material>& mat, bool bAtlas,
                                     engine::Vector2 tiling, engine::Vector2 offset) {
        auto* d = engine::addComponentBy<"HitEffectsHooks::buildDecal", Decal>(go);
        // Without an atlas the decal keeps its default tiling (1, 1) and offset (0, 0).
        if (bAtlas) {
            d->tiling = tiling;
            d->offset = offset;
        }
        d->decalMaterial = mat;
        // The search has to come first: CalculateDecal builds from the affectedObjects it leaves.
        d->RecalcInteractions();
        d->CalculateDecal();
        return true;
    };
    return true;
}();

} // namespace
