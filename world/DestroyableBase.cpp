/*
 * Health changes flow one way here: applyDamage lowers the pool, onHealthChange turns it into a
 * fraction, and refreshCrack makes, updates or removes the crack overlay to match. The overlay
 * reference is the state that carries over between hits. Crack and debris effects go through
 * hooks, so damage and destruction work without them.
 */
#include "world/DestroyableBase.h"

#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "world/UniversalCrack.h"

#include <string>

namespace {

// Above this fraction a part shows no cracks.
constexpr float INTACT_FRAC = 0.99f;

} // namespace

void BreakEffects::refreshCrack(engine::Ref<engine::Component>& crack, engine::GameObject& go, float frac, bool bIntact)
{
    if (bIntact) {
        if (engine::Component* c = crack.get()) {
            // An overlay component may sit on the part itself or on an object of its own, and each
            // case needs different clean-up.
            if (&c->gameObject() == &go) {
                // The scene's crack maker keeps the overlay's state on the object itself and draws
                // it from a child: destroying the component's object would destroy the part.
                const std::string overlayName = go.name() + UniversalCracksMaker::CRACK_SUFFIX;
                if (engine::Transform* overlay =
                        TransformDeepChildExtension::FindDeepChild(&go.transform(), overlayName)) {
                    engine::Object::destroy(&overlay->gameObject());
                }
                engine::Object::destroy(c);
            } else {
                engine::Object::destroy(&c->gameObject());
            }
        }
        crack.reset();
        return;
    }
    // With no hook, or a null result, the reference stays null and the next health change tries
    // again.
    if (crack == nullptr && setupCrack != nullptr) {
        crack = setupCrack(go);
    }
    if (engine::Component* c = crack.get(); c != nullptr && setCrackFrac != nullptr) {
        setCrackFrac(*c, frac);
    }
}

void DestroyableBase::onHealthChange()
{
    const float x = getHealthFrac();
    // With startHealth 50, one point of damage gives 0.98 and shows cracks; with 200 it gives
    // 0.995 and does not.
    BreakEffects::refreshCrack(crack, gameObject(), x, x > INTACT_FRAC);
}

void DestroyableBase::applyDamage(AITargetBase* attacker, ItemType it, int dmg)
{
    (void)attacker;
    (void)it;
    health -= dmg;
    onHealthChange();
    if (health > 0) {
        return;
    }
    // Debris is spawned before the destroy call because it takes the part's object.
    if (mat == PhysicsMatter::Glass || mat == PhysicsMatter::Wood) {
        BreakEffects::debris(gameObject(), mat, 1);
    }
    engine::Object::destroy(&gameObject());
}

namespace {

const auto destroyableBaseType = engine::reflectComponent<DestroyableBase>("DestroyableBase")
                                     .field("startHealth", &DestroyableBase::startHealth)
                                     .field("health", &DestroyableBase::health)
                                     .field("mat", &DestroyableBase::mat);

} // namespace
