/*
 * Connects engine and game events to script callbacks. Setters store a function name in a
 * component's callback list, and the matching call functions run that list with the component's
 * own object as self. Three static initialisers fill hook pointers at program start, so that
 * creatures, arrows and the building system reach this code without including it. A death or a
 * bullet hit goes from the hook to a listener lookup and then to its list, while a build script
 * needs no component and runs from a list made for that one call.
 */
#include "script/ScriptHooks.h"

#include "creatures/CreatureHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "player/RangedHooks.h"
#include "world/BuildSystemHooks.h"

namespace {

const auto triggerType = engine::reflectComponent<TriggerPlayerSimple>("TriggerPlayerSimple");
const auto bulletHitType = engine::reflectComponent<OnBulletHitListener>("OnBulletHitListener");
const auto deathType = engine::reflectComponent<OnDeathListener>("OnDeathListener");

// Creatures sit below the scripts: their deaths reach the map's hooks through this.
const bool bDeathHooked = [] {
    CreatureHooks::onDeath = &OnDeathListener::callForIfRequired;
    return true;
}();

// Arrows sit below the scripts: a stuck projectile reaches the map's hook through this.
const bool bBulletHooked = [] {
    RangedHooks::onBulletHit = [](engine::GameObject& hit, engine::GameObject* projectile) {
        if (OnBulletHitListener* listener = OnBulletHitListener::findOnSelfOrAncestors(&hit))
            listener->callOnBulletHitCallbacks(projectile);
    };
    return true;
}();

// The building system sits below the scripts: the map's build hook reaches it through this.
const bool bBuildHooked = [] {
    BuildSystemHooks::runPlayerBuildScript = [](const std::string& fqfn, engine::GameObject* self,
                                                engine::GameObject* built) {
        SVM::SVMCallbackList list;
        list.setSingle(fqfn);
        // The building system makes the argument itself, so no object is a Null value, not none.
        list.executeAll(self, SVM::objectOrNullValue(built), nullptr);
    };
    return true;
}();

// Takes the pointer by reference so that it can fill an empty member. Until a first registration
// the member stays null, which the call functions test before firing.
void setSingle(std::unique_ptr<SVM::SVMCallbackList>& list, const std::string& name)
{
    if (!list)
        list = std::make_unique<SVM::SVMCallbackList>();
    list->setSingle(name);
}

} // namespace

void TriggerPlayerSimple::Awake()
{
    if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>())
        renderer->setEnabled(false);
    const int layer = engine::LayerMask::nameToLayer("Trigger");
    // A negative index means the layer name is unknown; the object then keeps the layer it had.
    if (layer >= 0)
        gameObject().setLayer(layer);
}

void TriggerPlayerSimple::setOnTriggerEnterSingle(const std::string& fqfn)
{
    setSingle(svm_onTriggerEnter, fqfn);
}

void TriggerPlayerSimple::callOnTriggerEnter(engine::GameObject* other)
{
    if (svm_onTriggerEnter)
        svm_onTriggerEnter->executeAllGo(&gameObject(), other);
}

void OnBulletHitListener::setOnBulletHit(const std::string& fqfn)
{
    setSingle(svm_onBulletHit, fqfn);
}

void OnBulletHitListener::callOnBulletHitCallbacks(engine::GameObject* attacker)
{
    if (svm_onBulletHit)
        svm_onBulletHit->executeAll(&gameObject(), SVM::objectOrNullValue(attacker), nullptr);
}

OnBulletHitListener* OnBulletHitListener::findOnSelfOrAncestors(engine::GameObject* hit)
{
    // The walk begins at the hit object itself and stops at the first listener. For a hand under
    // an arm under a body, with a listener on the body only, it checks hand, arm, body and returns
    // the body's.
    for (engine::Transform* at = hit != nullptr ? &hit->transform() : nullptr; at != nullptr; at = at->parent()) {
        if (auto* listener = at->gameObject().getComponent<OnBulletHitListener>())
            return listener;
    }
    return nullptr;
}

void OnDeathListener::setOnDeath(const std::string& fqfn)
{
    setSingle(svm_onDeath, fqfn);
}

void OnDeathListener::callOnDeathCallbacks(engine::GameObject* attacker)
{
    if (svm_onDeath)
        svm_onDeath->executeAll(&gameObject(), SVM::objectOrNullValue(attacker), nullptr);
}

// Only `goo` itself is searched, unlike the bullet lookup, so a listener on a parent does not
// fire.
void OnDeathListener::callForIfRequired(engine::GameObject* goo, engine::GameObject* inflictor)
{
    if (goo == nullptr)
        return;
    if (auto* listener = goo->getComponent<OnDeathListener>())
        listener->callOnDeathCallbacks(inflictor);
}
