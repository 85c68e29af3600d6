/*
 * Drives the live player through a fixed series of actions and logs the state around each one, so
 * the log shows what took effect. Control stays in run, and game time passes only through the step
 * callback it is given: the helpers set a pose or press a key first, then step so the game can
 * react. What the level must hold is checked before anything is handed out. After that only an axe
 * that can't be equipped makes the result false; a missed swing or missing food is just logged.
 */
#include "app/ActionsDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "items/Inventory.h"
#include "items/ItemType.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using ActionsDemo::StepSeconds;

constexpr float STAND_OFF = 1.3f;  // from the target's centre, on the player's side [Units: m]
constexpr float SETTLE = 0.2f;     // [Units: s]
constexpr float SWING_TIME = 1.2f; // past the cooldown and the delayed ray [Units: s]
constexpr float THROW_HOLD = 0.5f; // [Units: s]
constexpr float USE_TIME = 2.5f;   // eating or drinking [Units: s]
constexpr const char* TARGETS[] = {"Rock", "Tree", "HitTarget_Fish"};

bool fail(const std::string& why)
{
    engine::Log::error("demo: " + why);
    return false;
}

void say(const std::string& line)
{
    engine::Log::info("demo: " + line);
}

std::string heldName()
{
    return std::string(ItemTypeNames::nameOf(Hotbar::getActiveItem()));
}

/// Stands the player in front of the target (on its +z side) and points the eye at its centre.
void aimAt(const StepSeconds& step, FirstPersonController& player, const engine::GameObject& target)
{
    // Only x and z come from the target, and the player keeps its own height: a target at (10, 2,
    // 5) puts the player at x 10, z 6.3, facing back along z.
    const engine::Vector3 t = target.transform().position();
    player.teleportTo({t.x, player.transform().position().y, t.z + STAND_OFF});
    player.transform().setRotation(engine::Quaternion::lookRotation(engine::Vector3::back()));
    step(SETTLE);
    // Read after the settle step, so the pitch is worked out from where the eye ended up, not from
    // where it was before the teleport. Without a main camera the pitch stays as it was.
    const engine::Camera* eye = engine::Camera::main();
    if (eye == nullptr) {
        return;
    }
    const engine::Vector3 e = eye->transform().position();
    const float flat = std::hypot(t.x - e.x, t.z - e.z);
    // A positive pitch looks down: an eye 1.3 above the target's centre and 1.3 away on the flat
    // gives atan2(1.3, 1.3), which is 45 degrees.
    player.setPitchRotation(std::atan2(e.y - t.y, flat) * engine::Mathf::Rad2Deg);
    step(0.0f);
}

std::string lookedAt(PlayerInventory& holder)
{
    engine::RaycastHit h;
    if (!holder.DoCenterScreenRay(h, RayMode::Attack) || h.collider == nullptr) {
        return "nothing";
    }
    return h.collider->gameObject().name();
}

void swing(const StepSeconds& step, PlayerInventory& holder, const char* target)
{
    // Both names are taken before the key press, because the swing may change what is in front of
    // the player or in the hands by the time the line is logged.
    const std::string seen = lookedAt(holder);
    const std::string held = heldName();
    holder.onAttackKey(0.0f, false);
    // Unlike useHeld, this function doesn't clear the attack cooldown; the wait lets it run out
    // before the next swing.
    step(SWING_TIME);
    say("swung " + held + " at " + target + ": the look ray met " + seen);
}

// Equips t, presses the attack key and compares the bars and the item count across the wait. An
// item that isn't in the hotbar is logged and skipped, and the walk-through goes on.
void useHeld(const StepSeconds& step, PlayerInventory& holder, FirstPersonController& player, Inventory& main,
             ItemType t, const char* verb)
{
    Hotbar* bar = Hotbar::singleton.get();
    if (bar == nullptr || !bar->activateHotbarSlot(t)) {
        say(std::string("no ") + std::string(ItemTypeNames::nameOf(t)) + " in the hotbar to " + verb);
        return;
    }
    const float food = player.bar_food;
    const float water = player.bar_water;
    const int before = main.getItemCount(t);
    // Clears what is left of the cooldown, so an earlier swing or meal can't hold back this press.
    holder.timeUntilNextAttack = 0.0f;
    holder.onAttackKey(0.0f, false);
    step(USE_TIME);
    char text[200];
    // Text beyond 199 characters is cut off. The temporary name string lives until the call ends,
    // so its c_str() stays valid for the formatting.
    std::snprintf(text, sizeof text, "%s %s: food %.1f -> %.1f, water %.1f -> %.1f, held %d -> %d", verb,
                  std::string(ItemTypeNames::nameOf(t)).c_str(), food, player.bar_food, water, player.bar_water, before,
                  main.getItemCount(t));
    say(text);
}

} // namespace

namespace ActionsDemo {

bool run(const StepSeconds& step)
{
    // These pointers are looked up once and used after many steps, so the level has to stay loaded
    // for the whole run.
    FirstPersonController* player = FirstPersonController::instance.get();
    PlayerInventory* holder = PlayerInventory::singleton.get();
    Inventory* main = PlayerInventory::mainInventory.get();
    Hotbar* bar = Hotbar::singleton.get();
    if (player == nullptr || holder == nullptr || main == nullptr || bar == nullptr) {
        return fail("no player, main inventory or hotbar in the level");
    }
    for (const char* name : TARGETS) {
        if (engine::GameObject::find(name) == nullptr) {
            return fail(std::string("the map has no ") + name);
        }
    }
    main->addItemToInventory(ItemType::Axe, 1, true, true, AutoEquipMode::DontEquip, false);
    main->addItemToInventory(ItemType::Apple, 2, true, true, AutoEquipMode::DontEquip, false);
    main->addItemToInventory(ItemType::Mug_DrinkableWater, 1, true, true, AutoEquipMode::DontEquip, false);
    say("gave an axe, 2 apples and a mug of water");

    // The items were added with DontEquip, so the axe has to be activated here before the swings.
    if (!bar->activateHotbarSlot(ItemType::Axe)) {
        return fail("the axe is not in the hotbar");
    }
    say("equipped " + heldName());
    // The third target is left out of this loop because it is taken with empty hands further down.
    for (const char* name : {TARGETS[0], TARGETS[1]}) {
        aimAt(step, *player, *engine::GameObject::find(name));
        swing(step, *holder, name);
    }

    bar->clearCurrentItem();
    // Counted before aimAt, which already steps the game, so the logged difference covers the
    // aiming as well as the swing.
    const int fish = main->getItemCount(ItemType::Fish);
    aimAt(step, *player, *engine::GameObject::find(TARGETS[2]));
    swing(step, *holder, TARGETS[2]);
    say("fish in the inventory " + std::to_string(fish) + " -> " + std::to_string(main->getItemCount(ItemType::Fish)));

    // aimAt left the eye pitched towards the fish; the view is levelled before eating, drinking
    // and throwing.
    player->setPitchRotation(0.0f);
    useHeld(step, *holder, *player, *main, ItemType::Apple, "ate");
    useHeld(step, *holder, *player, *main, ItemType::Mug_DrinkableWater, "drank");
    // Two apples were given so that one is left to throw after the meal. With none left the throw
    // is skipped and the run still succeeds.
    if (bar->activateHotbarSlot(ItemType::Apple)) {
        const int apples = main->getItemCount(ItemType::Apple);
        holder->onThrowKey(THROW_HOLD);
        step(SETTLE);
        say("threw an apple: held " + std::to_string(apples) + " -> " +
            std::to_string(main->getItemCount(ItemType::Apple)));
    }
    return true;
}

} // namespace ActionsDemo
