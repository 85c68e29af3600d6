/*
 * Turns inventory and harvesting events into lines of the notification log. The event methods
 * choose a text, while small helpers fix its look: green for results and encouragement, bold
 * yellow for drops and refused pick-ups, white italics for hints. No state is kept between calls,
 * so a hint depends on what the player inventory holds or can craft at the moment of the call.
 * Pick-up and drop notices reach this code through function pointers installed during static
 * initialisation at the bottom; the harvesting methods are plain static functions to be called
 * directly.
 */
#include "gameflow/NotificationsWrapper.h"
#include "items/ItemWorldHooks.h"

#include "engine/core/Random.h"
#include "gameflow/UIPanelNotifications.h"
#include "items/Inventory.h"
#include "player/PlayerInventory.h"
#include "world/PickUpItem.h"

#include <array>
#include <string>

namespace {

using engine::FontStyle;
using Log = UIPanelNotifications;

void green(const std::string& s, FontStyle style = FontStyle::Normal)
{
    Log::AddNotification(s, Log::COLOR_GREEN, style);
}
void yellowBold(const std::string& s)
{
    Log::AddNotification(s, Log::COLOR_YELLOW, FontStyle::Bold);
}
void hint(const std::string& s)
{
    Log::AddNotification(s, Log::COLOR_WHITE, FontStyle::Italic);
}

// Posts one text picked at random. N is deduced from the array, so adding or removing a text
// changes the draw without further edits here.
template <std::size_t N>
void greenVariant(const std::array<const char*, N>& texts)
{
    // N itself is passed as the upper bound, so this relies on the integer range leaving that
    // bound out: with five texts the index must stay within 0 to 4, as index 5 would read past the
    // array.
    green(texts[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(N)))]);
}

// Gives an empty string when the pick-up or its item record is null, so callers can build their
// sentence without a check of their own.
std::string itemName(const PickUpItem* pickup)
{
    return pickup != nullptr && pickup->item != nullptr ? pickup->item->itemName : std::string();
}

// Either kind of pick counts as owning one. A null inventory counts as owning none, which lets the
// hint methods pass their pointer on unchecked.
bool hasAnyPick(const PlayerInventory* pi)
{
    return pi != nullptr && (pi->hasItem(ItemType::Pick) || pi->hasItem(ItemType::Pick_Primitive));
}

// Shared by the rock, hand and axe successes so that their wording stays the same. A count of 1
// drops the number ("mined stone"), while any other count, zero included, is written out with the
// plural ("mined 3 stones").
void minedRock(int cnt)
{
    green("You have successfully mined " + (cnt == 1 ? std::string("stone") : std::to_string(cnt) + " stones") +
          " from the rock.");
}

// Follows the same singular rule as the stones: 1 gives "harvested scrap", 2 gives "harvested 2
// scraps".
void harvestedMetal(int cnt)
{
    green("You have successfully harvested " + (cnt == 1 ? std::string("scrap") : std::to_string(cnt) + " scraps") +
          " from the object.");
}

// Names the item without its count, so a pick-up of several units reads the same as a pick-up of
// one.
void harvestedTree(const PickUpItem* io)
{
    green("You have successfully harvested " + itemName(io) + " from the tree.");
}

// Axe hints against rocks and scrap: "has a pick", "can craft one", "gather resources".
void pickHint(const PlayerInventory* pi, const char* hasOne, const char* canCraft, const char* gather)
{
    // The order matters: a player who owns a pick is told to use it even if another could be
    // crafted. A null inventory fails both tests and ends at the advice to gather resources.
    if (hasAnyPick(pi)) {
        hint(hasOne);
    } else if (pi != nullptr && (pi->canCraft(ItemType::Pick) || pi->canCraft(ItemType::Pick_Primitive))) {
        hint(canCraft);
    } else {
        hint(gather);
    }
}

} // namespace

// Posts one line, or two when the item is leaves and the player can now craft rope. The craft test
// uses the player inventory singleton rather than the inventory passed in.
void NotificationsWrapper::onItemPickupSuccess(const PickUpItem& item, const Inventory* inv)
{
    (void)inv;
    // The item name is used unchanged whatever the count, so two leaves give "Picked up 2 Leaves."
    Log::AddNotification("Picked up " + std::to_string(item.itemValue) + " " + itemName(&item) + ".", Log::COLOR_GREEN,
                         FontStyle::Bold);
    const PlayerInventory* pi = PlayerInventory::singleton.get();
    // The leaves just taken count towards the recipe only if they are already stored when this
    // notice is posted, so callers must add the stack first.
    if (item.getItemType() == ItemType::Leaves && pi != nullptr && pi->canCraft(ItemType::Rope)) {
        hint("Hint: You already have enough leaves to craft the rope. Go to Craft Menu and craft rope!");
    }
}

void NotificationsWrapper::onItemPickupFailed(const PickUpItem& item, const Inventory* inv)
{
    (void)inv;
    yellowBold("You cannot pickup " + itemName(&item) + " because your inventory is full.");
}

void NotificationsWrapper::onItemDropped(const Item& item, const Inventory* inventory, bool lastPtrDownHotbar)
{
    (void)lastPtrDownHotbar;
    // The hotbar counts as the player's own storage. A null inventory is worded as "the box", like
    // any other container.
    const bool bPlayers = inventory != nullptr && (inventory->isPlayerInventory() || inventory->isHotbar());
    yellowBold("You have dropped " + item.itemName + " out of " + (bPlayers ? "your inventory" : "the box") + ".");
}

void NotificationsWrapper::onRockHitRock_Success(const PlayerInventory*, const engine::GameObject*, int cnt)
{
    minedRock(cnt);
}
void NotificationsWrapper::onHandsHitRock_Success(const PlayerInventory*, const engine::GameObject*, int cnt)
{
    minedRock(cnt);
}
void NotificationsWrapper::onAxeHitRock_Success(const PlayerInventory*, const engine::GameObject*, int cnt)
{
    minedRock(cnt);
}
void NotificationsWrapper::onRockHitMetal_Success(const PlayerInventory*, const engine::GameObject*, int cnt)
{
    harvestedMetal(cnt);
}
void NotificationsWrapper::onHandsHitMetal_Success(const PlayerInventory*, const engine::GameObject*, int cnt)
{
    harvestedMetal(cnt);
}
void NotificationsWrapper::onAxeHitTree_Success(const PlayerInventory*, const engine::GameObject*, const PickUpItem* io)
{
    harvestedTree(io);
}
void NotificationsWrapper::onRockHitTree_Success(const PlayerInventory*, const engine::GameObject*,
                                                 const PickUpItem* io)
{
    harvestedTree(io);
}
void NotificationsWrapper::onHandsHitTree_Success(const PlayerInventory*, const engine::GameObject*,
                                                  const PickUpItem* io)
{
    harvestedTree(io);
}

// Encouragement for a hit that gave nothing yet. The rock and pick variants end here too, so their
// players see the same pool of texts.
void NotificationsWrapper::onGenericHitRock_NoResult(const PlayerInventory*, const engine::GameObject*)
{
    // The array size comes from the constant in the header. If the constant grows without a
    // matching text, the extra entries become null pointers, which must not be turned into a
    // string; if it shrinks, the list no longer compiles.
    static constexpr std::array<const char*, ROCK_VARIANTS> TEXTS = {
        "This rock is very hard. Don't give up!", "This rock seems very solid. Don't stop!",
        "This rock is very hard. Don't stop now!", "This rock seems very hard, hit it few more times.",
        "This rock seems very solid. Hit it few more times!"};
    greenVariant(TEXTS);
}

void NotificationsWrapper::onGenericHitMetal_NoResult(const PlayerInventory*, const engine::GameObject*)
{
    static constexpr std::array<const char*, METAL_VARIANTS> TEXTS = {
        "Try few more times to harvest scrap!", "Hit few more times to harvest metal!",
        "Here you can harvest metal scrap. Don't stop now!", "In order to harvest scrap hit it few more times.",
        "Hit few more times to harvest more scrap!"};
    greenVariant(TEXTS);
}

// An axe is the right tool for a tree, so the player gets encouragement here instead of the tool
// hint that other hits on trees produce.
void NotificationsWrapper::onAxeHitTree_NoResult(const PlayerInventory*, const engine::GameObject*)
{
    static constexpr std::array<const char*, TREE_VARIANTS> TEXTS = {
        "Tree is cracking. Don't give up!", "Tree is cracking. Don't stop!", "Tree is cracking. Don't stop now!",
        "Tree is cracking. Hit it few more times!"};
    greenVariant(TEXTS);
}

// Owning an axe is tested before being able to craft one, so exactly one hint is posted. A null
// inventory falls through to the advice to collect resources. Hits with a rock or a pick are
// forwarded here.
void NotificationsWrapper::onGenericHitTree_NoResult(const PlayerInventory* pi, const engine::GameObject*)
{
    if (pi != nullptr && pi->hasAnyAxe()) {
        hint("Hint: You can harvest trees faster with axe, and you already have one in your inventory. ");
    } else if (pi != nullptr && pi->canCraftAnyAxe()) {
        hint("Hint: You already have enough resources to craft an axe. Go to Craft Menu and craft one!");
    } else {
        hint("Hint: You can harvest trees faster with axe. Collect enough resources and try to craft one!");
    }
}

// Posts up to two lines: a hint about the pick when one is owned or craftable, then always an
// encouragement. With neither, the hint is left out entirely instead of advising the player to
// gather resources, as the axe hints do.
void NotificationsWrapper::onRockHitRock_NoResult(const PlayerInventory* pi, const engine::GameObject* hit)
{
    // Only the primitive pick counts as craftable here.
    if (hasAnyPick(pi)) {
        hint(
            "[HINT] You already have better item for mining rocks in your inventory (pick). You should rather use it.");
    } else if (pi != nullptr && pi->canCraft(ItemType::Pick_Primitive)) {
        hint("[HINT] You already have enough items to craft pick. Go to Craft Menu and craft it!");
    }
    onGenericHitRock_NoResult(pi, hit);
}

// Mirrors the rock-on-rock case with texts about metal: an optional pick hint first, then the
// encouragement, so the hint is the older of the two log lines.
void NotificationsWrapper::onRockHitMetal_NoResult(const PlayerInventory* pi, const engine::GameObject* hit)
{
    if (hasAnyPick(pi)) {
        hint("[HINT] You already have better item for harvesting metal in your inventory (pick). You should rather use "
             "it.");
    } else if (pi != nullptr && pi->canCraft(ItemType::Pick_Primitive)) {
        hint("[HINT] You already have enough items to craft pick. Go to Craft Menu and craft it!");
    }
    onGenericHitMetal_NoResult(pi, hit);
}

// The player already uses a pick, so there is no better tool to suggest and only the encouragement
// is posted.
void NotificationsWrapper::onPickHitRock_NoResult(const PlayerInventory* pi, const engine::GameObject* hit)
{
    onGenericHitRock_NoResult(pi, hit);
}
void NotificationsWrapper::onPickHitMetal_NoResult(const PlayerInventory* pi, const engine::GameObject* hit)
{
    onGenericHitMetal_NoResult(pi, hit);
}
void NotificationsWrapper::onRockHitTree_NoResult(const PlayerInventory* pi, const engine::GameObject* hit)
{
    onGenericHitTree_NoResult(pi, hit);
}
void NotificationsWrapper::onPickHitTree_NoResult(const PlayerInventory* pi, const engine::GameObject* hit)
{
    onGenericHitTree_NoResult(pi, hit);
}

// Unlike the rock hits, an axe hit posts a single hint and no encouragement. The three texts must
// be passed in the order owned, craftable, gather, since all have the same type and the compiler
// cannot catch a swap.
void NotificationsWrapper::onAxeHitRock_NoResult(const PlayerInventory* pi, const engine::GameObject*)
{
    pickHint(pi,
             "Hint: It's more effective to mine rocks with pick. You already have one in your inventory, maybe you "
             "should use it?",
             "Hint: It's more effective to mine rocks with pick. You already have enough resources to craft one. Go to "
             "Craft Menu and craft pick.",
             "Hint: It's more effective to mine rocks with pick. Gather enough resources and craft one!");
}

void NotificationsWrapper::onAxeHitMetal_NoResult(const PlayerInventory* pi, const engine::GameObject*)
{
    pickHint(pi,
             "Hint: It's more effective to mine scrap with pick. You already have one in your inventory, maybe you "
             "should use it?",
             "Hint: It's more effective to scrap rocks with pick. You already have enough resources to craft one. Go "
             "to Craft Menu and craft pick.",
             "Hint: It's more effective to mine scrap with pick. Gather enough resources and craft one!");
}

// The bare-hand hints are fixed texts that ignore the inventory, so they stay the same even when
// the player already carries the tool they recommend.
void NotificationsWrapper::onHandsHitRock(const PlayerInventory*, const engine::GameObject*)
{
    hint("Hint: Don't attack rocks with your hands, you should use the stone pick.");
}
void NotificationsWrapper::onHandsHitMetal(const PlayerInventory*, const engine::GameObject*)
{
    hint("Hint: Don't attack objects with your hands, you should use some tools.");
}
void NotificationsWrapper::onHandsHitTree(const PlayerInventory*, const engine::GameObject*)
{
    hint("Hint: Don't attack trees with your hands, you should use the axe.");
}

namespace {

// A stack dragged out of a panel into the world posts its notice here.
const bool bDropHooked = [] {
    ItemWorldHooks::itemDroppedNotice = &NotificationsWrapper::onItemDropped;
    return true;
}();

// A pick-up taken or refused posts its notice here.
const bool bPickupHooked = [] {
    PickUpItem::onPickupSuccessNotice = &NotificationsWrapper::onItemPickupSuccess;
    PickUpItem::onPickupFailedNotice = &NotificationsWrapper::onItemPickupFailed;
    return true;
}();

} // namespace
