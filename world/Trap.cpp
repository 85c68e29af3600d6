/*
 * Snaps an armed trap shut on the creature, bird or player that enters its trigger, and turns the
 * jaw. setupTrap arms it, OnTriggerEnter finds the kind of victim, the matching closeTrapAndKill
 * hurts it and calls closeTrap, and Update swings the jaw while the state is Trap_Closing. The
 * state guards this path: without Trap_Open neither an entry nor closeTrap does anything, so a
 * trap fires once per arming.
 */
#include "world/Trap.h"

#include "creatures/AIObject.h"
#include "creatures/BirdFlock.h"
#include "creatures/DamageType.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "world/PickUpItem.h"

void Trap::setupTrap()
{
    state = TrapState::Trap_Open;
    if (auto* rb = gameObject().getComponent<engine::RigidBody>()) {
        rb->setIsKinematic(true);
    }
    if (auto* c = gameObject().getComponent<engine::Collider>()) {
        c->setIsTrigger(true);
    }
    const int layer = engine::LayerMask::nameToLayer(TRIGGER_LAYER);
    if (layer >= 0) {
        gameObject().setLayer(layer);
    } else {
        engine::Log::warning(std::string("Trap::setupTrap: no layer ") + TRIGGER_LAYER);
    }
    // Arming a second time keeps the pick-up already there, along with its item and value.
    if (gameObject().getComponent<PickUpItem>() == nullptr) {
        auto* pickup = gameObject().addComponent<PickUpItem>();
        pickup->setItemByType(ItemType::Trap);
        pickup->itemValue = 1;
    }
}

void Trap::closeTrap()
{
    if (state != TrapState::Trap_Open) {
        return;
    }
    state = TrapState::Trap_Closing;
    FirstPersonController::playSound2DSafe(PlayerHooks::audioRefClipSafe("AudioRef_TrapClose"));
}

void Trap::setupTrapClosed()
{
    state = TrapState::Trap_Closing;
    // At the default 720 degrees per second, 10 s allow 7200 degrees, more than any turn needs, so
    // the jaw lands on CLOSED_ANGLE in this one call.
    updateClosing(RESTORE_CLOSE_TIME);
}

void Trap::updateClosing(float delta)
{
    engine::GameObject* jaw = sideA.get();
    if (jaw == nullptr) {
        return;
    }
    const engine::Vector3 angles = jaw->transform().localEulerAngles();
    // A frame of 1/60 s allows 12 degrees at the default speed, so a jaw starting at 0 passes 12,
    // 24 and 36 and stops at 45 in the fourth frame.
    const float x = engine::Mathf::moveTowardsAngle(angles.x, CLOSED_ANGLE, trapCloseSpeed * delta);
    jaw->transform().setLocalRotation(engine::Quaternion::euler(x, angles.y, angles.z));
}

void Trap::Update()
{
    if (isTrapClosing()) {
        updateClosing(engine::Time::deltaTime());
    }
    if (isTrapOpen() && engine::Input::getKeyDown(engine::KeyCode::F6)) {
        closeTrap();
    }
}

void Trap::closeTrapAndKill(AIObject& ai)
{
    // The local player can arrive as an AIObject too, and must then take 10 points of damage
    // instead of the 100000 dealt to other creatures.
    const bool bPlayer = AIObject::localPlayer.get() == &ai;
    ai.applyDamage(DamageType::Trap, bPlayer ? PLAYER_DAMAGE : OTHER_DAMAGE, nullptr);
    closeTrap();
}

void Trap::closeTrapAndKill(FlockBird& bird)
{
    bird.KillBird();
    closeTrap();
}

void Trap::closeTrapAndKill(FirstPersonController& fpc)
{
    if (AIObject* ai = fpc.myAIObject.get()) {
        ai->applyDamage(DamageType::Trap, PLAYER_DAMAGE, nullptr);
    }
    closeTrap();
}

void Trap::OnTriggerEnter(engine::Collider* other)
{
    if (state != TrapState::Trap_Open || other == nullptr) {
        return;
    }
    engine::GameObject& entrant = other->gameObject();
    engine::Log::info("TriggerTrap entered by " + entrant.name());
    // The first match wins: an entrant with both an AIObject and a FirstPersonController is hurt
    // once, through its AIObject. Anything else leaves the trap open.
    if (auto* ai = entrant.getComponent<AIObject>()) {
        closeTrapAndKill(*ai);
    } else if (auto* bird = entrant.getComponent<FlockBird>()) {
        closeTrapAndKill(*bird);
    } else if (auto* fpc = entrant.getComponent<FirstPersonController>()) {
        closeTrapAndKill(*fpc);
    }
}

void Trap::remapReferences(const engine::CloneMap& map)
{
    sideA = map.map(sideA);
    sideB = map.map(sideB);
}

namespace {

const auto trapType = engine::reflectComponent<Trap>("Trap")
                          .field("sideA", &Trap::sideA)
                          .field("sideB", &Trap::sideB)
                          .field("state", &Trap::state)
                          .field("trapCloseSpeed", &Trap::trapCloseSpeed);

} // namespace
