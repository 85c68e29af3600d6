// Fills the hooks of bows, arrows, thrown objects, shurikens and the fishing float with the world:
// the common templates' arrows, flame, rope and smoke, breakables, rocks and trees, surface kinds
// and their hit effects, and floating in water.
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "player/RangedHooks.h"
#include "world/CommonPrefabs.h"
#include "world/DestroyableBase.h"
#include "world/HitEffectsManager.h"
#include "world/ObjectInWater.h"
#include "world/RayMeshFast.h"
#include "world/Rock.h"
#include "world/Tree.h"

namespace {

// Null has two meanings for the caller: there are no common templates, or the kind is not one of
// the three arrows. A new arrow type needs its own case here.
engine::GameObject* arrowTemplateOf(ItemType kind)
{
    const CommonPrefabs* common = CommonPrefabs::Singleton.get();
    if (common == nullptr) {
        return nullptr;
    }
    switch (kind) {
    case ItemType::Arrow:
        return common->pfbArrow.get();
    case ItemType::SharpArrow:
        return common->pfbSharpArrow.get();
    case ItemType::FlamingArrow:
        return common->pfbFlamingArrow.get();
    default:
        return nullptr;
    }
}

// Runs the assignments as the constant is initialised. Templates and the effects manager are
// looked up inside the hooks, at the time of each call.
const bool bHooked = [] {
    RangedHooks::arrowTemplate = &arrowTemplateOf;
    RangedHooks::arrowFlameTemplate = []() -> engine::GameObject* {
        const CommonPrefabs* common = CommonPrefabs::Singleton.get();
        return common != nullptr ? common->pfbArrowFlame.get() : nullptr;
    };
    // False leaves out untouched, so the caller's material survives. True only says that the
    // templates exist; the material copied from them may itself be null.
    RangedHooks::ropeMaterial = [](std::shared_ptr<engine::Material>& out) {
        const CommonPrefabs* common = CommonPrefabs::Singleton.get();
        if (common == nullptr) {
            return false;
        }
        out = common->mat_rope;
        return true;
    };
    RangedHooks::smokeAt = [](const engine::Vector3& p) { CommonPrefabs::doSmokeAt(nullptr, p); };
    // The result tells the caller whether anything here could be damaged. The damage is always
    // booked as a thrown object, whichever weapon sent it, and only the struck object itself is
    // searched, not its parents.
    RangedHooks::damageDestroyable = [](engine::GameObject& go, AITargetBase* attacker, int dmg) {
        auto* d = go.getComponent<DestroyableBase>();
        if (d == nullptr) {
            return false;
        }
        d->applyDamage(attacker, ItemType::SPECIAL_ThrownObject, dmg);
        return true;
    };
    // Rocks and trees are told by component here; tags play no part.
    RangedHooks::isRock = [](const engine::GameObject& go) { return go.getComponent<Rock>() != nullptr; };
    RangedHooks::isTree = [](const engine::GameObject& go) { return go.getComponent<Tree>() != nullptr; };
    RangedHooks::matterForContact = &RayMeshFast::getPhysicsMatterForContact;
    // Without a manager the impact simply shows no effect.
    RangedHooks::hitEffectAt = [](PhysicsMatter m, const engine::ContactPoint& c) {
        if (HitEffectsManager* manager = HitEffectsManager::Singleton.get()) {
            manager->doHitEffectForMatter(m, c);
        }
    };
    // An object that floated before keeps its component, so repeated calls do not stack several.
    // The initialisation runs either way, for a reused component as for a new one.
    RangedHooks::startFloating = [](engine::GameObject& go) {
        auto* floating = go.getComponent<ObjectInWater>();
        if (floating == nullptr) {
            floating = engine::addComponentBy<"RangedHooks::startFloating", ObjectInWater>(go);
        }
        floating->initObjectInWater();
    };
    return true;
}();

} // namespace
