// What bows, arrows, thrown objects, shurikens and the fishing float need of the world, the game
// flow and the scripts above the player: the shared arrow templates and rope, smoke, breakables,
// rocks and trees, surface kinds and their effects, floating in water, the scripts' projectile
// hook and the free-arrows offer. The folders above fill these while the program starts;
// unfilled, each Safe call does nothing and answers "none".
#pragma once

#include "common/Hook.h"
#include "common/PhysicsMatter.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <memory>

namespace engine {
class GameObject;
class Material;
struct ContactPoint;
} // namespace engine

class AITargetBase;

struct RangedHooks {
    /// The shared template of an arrow kind (Arrow, SharpArrow, FlamingArrow); null for any other
    /// kind or without the common templates.
    static inline Hook<engine::GameObject*(ItemType kind)> arrowTemplate{"RangedHooks::arrowTemplate"};
    /// The flame put on a flaming arrow; null without it.
    static inline Hook<engine::GameObject*()> arrowFlameTemplate{"RangedHooks::arrowFlameTemplate"};
    /// The rope material of strings and fishing lines; false without the common templates (out is
    /// left alone then).
    static inline Hook<bool(std::shared_ptr<engine::Material>& out)> ropeMaterial{"RangedHooks::ropeMaterial"};
    /// A smoke puff at a world point.
    static inline Hook<void(const engine::Vector3& p)> smokeAt{"RangedHooks::smokeAt"};
    /// A breakable on the object takes dmg from attacker [opt] as a thrown object; false when the
    /// object has none.
    static inline Hook<bool(engine::GameObject& go, AITargetBase* attacker, int dmg)> damageDestroyable{
        "RangedHooks::damageDestroyable"};
    /// The object carries a rock.
    static inline Hook<bool(const engine::GameObject& go)> isRock{"RangedHooks::isRock"};
    /// The object carries a tree.
    static inline Hook<bool(const engine::GameObject& go)> isTree{"RangedHooks::isTree"};
    /// The surface kind under a contact.
    static inline Hook<PhysicsMatter(const engine::ContactPoint& c)> matterForContact{"RangedHooks::matterForContact"};
    /// The hit effect of a surface kind at a contact; nothing without a hit-effects manager.
    static inline Hook<void(PhysicsMatter m, const engine::ContactPoint& c)> hitEffectAt{"RangedHooks::hitEffectAt"};
    /// The object floats from now on (its floating component found or added, then started).
    static inline Hook<void(engine::GameObject& go)> startFloating{"RangedHooks::startFloating"};
    /// A projectile stuck in `hit`: the scripts' listener on it or its nearest ancestor runs with
    /// the projectile's object [opt].
    static inline Hook<void(engine::GameObject& hit, engine::GameObject* projectile)> onBulletHit{
        "RangedHooks::onBulletHit"};
    /// The player tried to shoot without arrows: the free-arrows offer.
    static inline Hook<void()> onArrowsCountChangedTo0{"RangedHooks::onArrowsCountChangedTo0"};

    static engine::GameObject* arrowTemplateSafe(ItemType kind)
    {
        return arrowTemplate != nullptr ? arrowTemplate(kind) : nullptr;
    }
    static engine::GameObject* arrowFlameTemplateSafe()
    {
        return arrowFlameTemplate != nullptr ? arrowFlameTemplate() : nullptr;
    }
    static bool ropeMaterialSafe(std::shared_ptr<engine::Material>& out)
    {
        return ropeMaterial != nullptr && ropeMaterial(out);
    }
    static void smokeAtSafe(const engine::Vector3& p)
    {
        if (smokeAt != nullptr) {
            smokeAt(p);
        }
    }
    static bool damageDestroyableSafe(engine::GameObject& go, AITargetBase* attacker, int dmg)
    {
        return damageDestroyable != nullptr && damageDestroyable(go, attacker, dmg);
    }
    static bool isRockSafe(const engine::GameObject& go) { return isRock != nullptr && isRock(go); }
    static bool isTreeSafe(const engine::GameObject& go) { return isTree != nullptr && isTree(go); }
    static PhysicsMatter matterForContactSafe(const engine::ContactPoint& c)
    {
        return matterForContact != nullptr ? matterForContact(c) : PhysicsMatter::Default;
    }
    static void hitEffectAtSafe(PhysicsMatter m, const engine::ContactPoint& c)
    {
        if (hitEffectAt != nullptr) {
            hitEffectAt(m, c);
        }
    }
    static void startFloatingSafe(engine::GameObject& go)
    {
        if (startFloating != nullptr) {
            startFloating(go);
        }
    }
    static void onBulletHitSafe(engine::GameObject& hit, engine::GameObject* projectile)
    {
        if (onBulletHit != nullptr) {
            onBulletHit(hit, projectile);
        }
    }
    static void onArrowsCountChangedTo0Safe()
    {
        if (onArrowsCountChangedTo0 != nullptr) {
            onArrowsCountChangedTo0();
        }
    }
};
