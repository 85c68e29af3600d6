#include "world/DestroyableBase.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace {

// Above this fraction a part shows no cracks.
constexpr float INTACT_FRAC = 0.99f;

} // namespace

void BreakEffects::refreshCrack(engine::Ref<engine::Component>& crack, engine::GameObject& go, float frac, bool bIntact)
{
    if (bIntact) {
        if (engine::Component* c = crack.get()) {
            engine::Object::destroy(&c->gameObject());
        }
        crack.reset();
        return;
    }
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
