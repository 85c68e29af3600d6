// Fills the creatures' blood-decal hooks with the scene's decal manager; without one they do nothing.
#include "creatures/CreatureHooks.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "world/DecalManager.h"

namespace {

const bool bHooked = [] {
    CreatureHooks::doBloodEffect = [](const engine::Ray& r, const engine::RaycastHit& h, BloodType bt) {
        if (DecalManager* dm = DecalManager::Singleton.get()) {
            dm->doBloodEffect(r, h, bt);
        }
    };
    CreatureHooks::shootBloodDecal = [](const engine::Ray& r, float scale, BloodType bt) {
        if (DecalManager* dm = DecalManager::Singleton.get()) {
            dm->shootDecal(r, scale, dm->getRandomBloodDecalMat(bt));
        }
    };
    return true;
}();

} // namespace
