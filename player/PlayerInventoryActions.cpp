// The action buttons: throw, use, rotate and the attack press.
#include "common/Notifications.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "items/Inventory.h"
#include "items/NewCraftSystem.h"
#include "items/StorageInventory.h"
#include "items/Tooltip.h"
#include "player/CanvasDynamicIcons.h"
#include "player/CustomHintObject.h"
#include "player/FirstPersonArms.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "player/ThrownObject.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const engine::Vector3 THROW_TORQUE{45.0f, 0.0f, 0.0f};
constexpr const char* THROW_HINT =
    "Hint: You can control the throw force and distance by holding the Throw Button longer.";

// A tooltip left up would float over the closed window.
void hideTooltip()
{
    const PlayerInventory* player = PlayerInventory::singleton.get();
    // The callers are static, so the tooltip is reached through the singleton; either of the two
    // may be missing.
    if (Tooltip* tip = player != nullptr ? player->toolTip.get() : nullptr) {
        tip->deactivateTooltip();
    }
}

/// The use key on an object bringing its own hint, or lent one; nothing otherwise.
void useCustomHint(engine::GameObject& go)
{
    // A hint on the object itself wins over one lent through a CustomHintObjectRef.
    CustomHintObject* hint = go.getComponent<CustomHintObject>();
    if (hint == nullptr) {
        if (const auto* ref = go.getComponent<CustomHintObjectRef>()) {
            hint = ref->customHint.get();
        }
    }
    if (hint != nullptr) {
        hint->onPlayerUse(PlayerInventory::singleton.get());
    }
}

} // namespace

void PlayerInventory::logKey(const char* name, float holdTime)
{
    char held[32];
    // Two decimals, so a 0.5 s press logs "held 0.50 s"; snprintf cuts off anything longer than
    // the buffer.
    std::snprintf(held, sizeof held, "%.2f", holdTime);
    engine::Log::info(std::string("PlayerInventory::") + name + ": held " + held + " s");
}

float PlayerInventory::throwForce(float holdTime)
{
    // A 0.25 s press gives 100 + 500 * 0.25 = 225. A 3 s press is clamped to 1 and gives 600, and
    // a negative time gives 100.
    return THROW_BASE_FORCE + THROW_HOLD_FORCE * std::clamp(holdTime, 0.0f, 1.0f);
}

void PlayerInventory::onUseKey(float holdTime)
{
    logKey("onUseKey", holdTime);
    // While the use button stands for planting, the press becomes an attack press that prefers the
    // plant. No use ray is cast, and the attack cooldown applies.
    if (CanvasDynamicIcons::isUseRemappedToPlantSafe()) {
        onAttackKey(holdTime, true);
        return;
    }
    engine::RaycastHit h;
    if (!DoCenterScreenRay(h, RayMode::Use)) {
        return;
    }
    engine::GameObject* go = h.gameObject();
    if (go == nullptr) {
        return;
    }
    // A storage wins over a pick-up lying on or in it.
    if (StorageInventory* storage = go->getComponentInParent<StorageInventory>()) {
        storage->openStorageNow();
    } else if (PlayerHooks::onUsePickup == nullptr || !PlayerHooks::onUsePickup(*go)) {
        // Each hook returns true when it has taken the press. The next candidate is asked only if
        // the one before is unset or declined: pick-up, world object, then custom hint.
        if (PlayerHooks::onUseWorldObject == nullptr || !PlayerHooks::onUseWorldObject(*go)) {
            useCustomHint(*go);
        }
    }
    // Runs whichever branch took the press, because the object under the crosshair may have
    // changed. A ray that hit nothing returns earlier and leaves the hint alone.
    LookAtItemHint2D::forceHintRefresh();
}

void PlayerInventory::onCarryKey(StorageInventory* storage)
{
    if (storage == nullptr) {
        return;
    }
    FirstPersonArms* arms = FirstPersonArms::singleton.get();
    // Missing arms and a missing rigid body both end in the same notification; a null storage ends
    // silently above.
    if (arms != nullptr && storage->gameObject().getComponent<engine::RigidBody>() != nullptr) {
        arms->startCarrying(storage);
        return;
    }
    Notifications::AddNotification("Sorry, you cannot carry this object.", Notifications::COLOR_YELLOW,
                                   engine::FontStyle::Italic);
}

void PlayerInventory::onInventoryKey()
{
    engine::GameObject* panel = inventory.get();
    Inventory* main = mainInventory.get();
    if (panel == nullptr || main == nullptr) {
        return;
    }
    // Done before the toggle, so the craft window is told to close even when this press only
    // closes the inventory. onCraftKey does the reverse.
    closeCraftSystem();
    if (panel->activeSelf()) {
        closeInventorySystem();
    } else {
        main->openInventory();
    }
}

void PlayerInventory::onCraftKey()
{
    // craftSystem only decides whether crafting exists at all; the window that opens and closes is
    // newCraftSystem.
    if (craftSystem.get() == nullptr) {
        return;
    }
    closeInventorySystem();
    if (isCraftSystemOpen()) {
        closeCraftSystem();
    } else if (NewCraftSystem* craft = newCraftScript.get()) {
        craft->openCS();
    }
}

void PlayerInventory::openCraftSystem()
{
    // onCraftKey toggles, so without this test a call with the window already open would close it.
    if (!isCraftSystemOpen()) {
        onCraftKey();
    }
}

bool PlayerInventory::isCraftSystemOpen() const
{
    const engine::GameObject* window = newCraftSystem.get();
    // The state is read from the window object and not kept in a flag, so it stays right whoever
    // closes the window.
    return window != nullptr && window->activeSelf();
}

void PlayerInventory::closeCraftSystem()
{
    hideTooltip();
    if (NewCraftSystem* craft = newCraftScript.get()) {
        craft->closeCS();
    }
}

void PlayerInventory::closeInventorySystem()
{
    hideTooltip();
    if (Inventory* main = mainInventory.get()) {
        main->closeInventory();
    }
}

void PlayerInventory::onPauseKey()
{
    if (PlayerHooks::onPauseKey != nullptr) {
        PlayerHooks::onPauseKey();
    }
}

void PlayerInventory::onJumpKey()
{
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->onJumpKey();
    }
}

void PlayerInventory::onCrouchKey()
{
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->onCrouchKey();
    }
}

void PlayerInventory::onDevKey()
{
    engine::Log::info("onDevKey");
}

void PlayerInventory::onCharacterKey()
{
    // The panel's Inventory is looked up on each press, unlike the main one, which Start caches.
    // The other windows are left as they are.
    engine::GameObject* panel = characterSystem.get();
    Inventory* character = panel != nullptr ? panel->getComponent<Inventory>() : nullptr;
    if (character == nullptr) {
        return;
    }
    if (panel->activeSelf()) {
        hideTooltip();
        character->closeInventory();
    } else {
        character->openInventory();
    }
}

void PlayerInventory::onRotateKey(float holdTime)
{
    logKey("onRotateKey", holdTime);
    if (PlayerHooks::onRotateBuildable != nullptr) {
        PlayerHooks::onRotateBuildable();
    }
}

// One press does one thing, tried in this order: put down what the arms carry, take up the storage
// looked at, throw one unit of the held item. The thrown object is a fresh pickup; the stack is
// charged last.
void PlayerInventory::onThrowKey(float holdTime)
{
    FirstPersonArms* arms = FirstPersonArms::singleton.get();
    if (arms != nullptr && arms->isCarryingObject()) {
        arms->stopCarrying();
        return;
    }
    if (CanvasDynamicIcons::isCarryActiveSafe()) {
        // The storage may be null; onCarryKey then does nothing, and the press still does not turn
        // into a throw.
        onCarryKey(LookAtItemHint2D::getHitStorage());
        return;
    }
    const float f = std::clamp(holdTime, 0.0f, 1.0f);
    Hotbar* bar = Hotbar::singleton.get();
    if (bar == nullptr || bar->activeItem == nullptr || bar->activeItemObject.get() == nullptr) {
        return;
    }
    // A throw pressed during a swing is dropped, not queued.
    if (arms != nullptr && !arms->isAttackAnimDone()) {
        engine::Log::info("Must finish attack before throw!");
        return;
    }
    // The bar has an active item but no slot for it, so there is no stack to charge. Item, object
    // and arms are cleared together to bring them back into step, and nothing is thrown.
    if (bar->getActiveItemIndex() == -1) {
        engine::Log::warning("onThrowKey: throw bug?");
        bar->activeItem = nullptr;
        bar->activeItemObject = {};
        if (arms != nullptr) {
            arms->clearArms();
        }
        return;
    }
    engine::GameObject* thrown = bar->activeItem->instantiatePickup(1, RigidBodyState::Active);
    if (thrown == nullptr) {
        // Nothing left the hands, so nothing is used up.
        engine::Log::error("onThrowKey: failed to instantiate pickup for " + bar->activeItem->itemName);
        return;
    }
    thrown->setActive(true);
    const engine::Camera* camera = engine::Camera::main();
    // Without a camera the item stays where instantiatePickup put it and is pushed along the
    // world's forward axis.
    const engine::Vector3 forward = camera != nullptr ? camera->transform().forward() : engine::Vector3::forward();
    if (camera != nullptr) {
        thrown->transform().setPosition(camera->transform().position() + forward * THROW_START_AHEAD);
    }
    if (auto* body = thrown->getComponent<engine::RigidBody>()) {
        // A small, fast body can pass through a thin collider between two physics steps, so
        // continuous detection is set before the push.
        if (body->collisionDetectionMode() != engine::CollisionDetectionMode::Continuous) {
            body->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        }
        body->addForce(forward * throwForce(f), engine::ForceMode::Acceleration);
        body->addRelativeTorque(THROW_TORQUE, engine::ForceMode::Force);
    }
    auto* marker = thrown->addComponent<ThrownObject>();
    if (const FirstPersonController* player = FirstPersonController::instance.get()) {
        // Records who threw the object; the owner is left unset when there is no player
        // controller.
        marker->thrownOwner = player->myAIObject;
    }
    if (!bThrowHintGiven) {
        Notifications::AddNotification(THROW_HINT, Notifications::COLOR_WHITE, engine::FontStyle::Italic);
        bThrowHintGiven = true;
    }
    // The unit is used up only after the pickup exists and has been pushed, so none of the early
    // returns above costs the player an item. It also has to follow the last use of
    // bar->activeItem.
    bar->useHandItemCharge();
}
