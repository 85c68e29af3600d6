/*
 * Plays three linked stages on the entered level: looting a container, crafting a campfire, then
 * building it and cooking on it. The stages share the player's main inventory, and the campfire
 * crafted in the second is the one used up in the third, so their order is fixed. Time moves only
 * through the step callback, which is called after objects are created or panels opened so that
 * they can start before they are used. The storage functions at the end stand apart from the
 * walk-through and report the registry as it is when they are called.
 */
#include "app/ItemsDemo.h"

#include "common/CachedPrefabCode.h"
#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryWriter.h"
#include "items/CraftRecipe.h"
#include "items/DragItem.h"
#include "items/Inventory.h"
#include "items/ItemOnObject.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"
#include "items/StorageInventory.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInventory.h"
#include "world/CampFire.h"
#include "world/PickUpItem.h"
#include "world/UniversalPrefabCache.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ItemsDemo::StepSeconds;

constexpr CachedPrefabCode CONTAINER = CachedPrefabCode::OfficeDesk;
constexpr float CONTAINER_DISTANCE = 2.0f; // in front of the player [Units: m]
constexpr float CAMPFIRE_DISTANCE = 3.5f;  // [Units: m]
constexpr float ONE_FRAME = 0.0f;          // StepSeconds runs at least one frame
constexpr const char* CANVAS_TAG = "Canvas";
constexpr const char* CRAFT_WINDOW = "CraftWindow";

// Returns false on every call, so a stage can log its reason and stop with a single return
// statement.
bool fail(const std::string& why)
{
    engine::Log::error("demo: " + why);
    return false;
}

void say(const std::string& line)
{
    engine::Log::info("demo: " + line);
}

// Null entries are skipped and leave no stray comma: A x3, null, B x1 gives "A x3, B x1". A list
// holding nothing but nulls reads "nothing", like an empty one.
std::string describe(const ItemList& items)
{
    std::string text;
    for (const ItemPtr& item : items) {
        if (item == nullptr) {
            continue;
        }
        text += (text.empty() ? "" : ", ") + item->itemName + " x" + std::to_string(item->itemValue);
    }
    return text.empty() ? "nothing" : text;
}

// Gives null when the holder, its panel object or the Inventory component is absent; run() checks
// for that once, so the stages can take a reference.
Inventory* mainPanel()
{
    const PlayerInventory* holder = PlayerInventory::singleton.get();
    engine::GameObject* panel = holder != nullptr ? holder->inventory.get() : nullptr;
    return panel != nullptr ? panel->getComponent<Inventory>() : nullptr;
}

// A slot may have children that are not stacks, and a stack already marked for destruction can
// still hang under it. Both are passed over, so such a slot counts as empty. A returned stack has
// a non-null item, which the callers rely on.
ItemOnObject* stackIn(const engine::Transform& slot)
{
    for (int i = 0; i < slot.childCount(); ++i) {
        if (auto* stack = slot.getChild(i)->gameObject().getComponent<ItemOnObject>();
            stack != nullptr && stack->item != nullptr && !stack->gameObject().isDestroyPending()) {
            return stack;
        }
    }
    return nullptr;
}

// Goes through the slots in panel order and returns null when each one holds a stack.
engine::Transform* firstEmptySlot(const Inventory& panel)
{
    for (engine::Transform* slot : panel.slots()) {
        if (stackIn(*slot) == nullptr) {
            return slot;
        }
    }
    return nullptr;
}

/// On the player's floor, `distance` ahead of them.
engine::Vector3 inFront(const engine::Transform& player, float distance)
{
    // Without the flattening, a player looking up or down would get a shorter distance and a wrong
    // height. A forward of (0.6, -0.8, 0) becomes (1, 0, 0), so a distance of 2 lands exactly 2 m
    // ahead at the player's own height.
    engine::Vector3 ahead = player.forward();
    ahead.y = 0.0f;
    return player.position() + ahead.normalized() * distance;
}

bool openAndTakeFromContainer(const StepSeconds& step, const engine::Transform& player, Inventory& main)
{
    const UniversalPrefabCache* cache = UniversalPrefabCache::Singleton.get();
    if (cache == nullptr) {
        return fail("the map has no template cache");
    }
    StorageInventory* storage = cache->instantiatePrefabForStorage(CONTAINER);
    if (storage == nullptr) {
        return fail("the map has no template for " + CachedPrefabCodeNames::toString(CONTAINER));
    }
    // Placed before the first frame runs, so the container is already in position when it starts.
    storage->transform().setPosition(inFront(player, CONTAINER_DISTANCE));
    step(ONE_FRAME); // the container starts and fills itself with loot
    say("container " + storage->storageName + " (" + CachedPrefabCodeNames::toString(CONTAINER) + ") holds " +
        describe(storage->storageItems));
    if (storage->storageItems.empty()) {
        return fail("the container stayed empty");
    }
    storage->openStorageNow();
    Inventory* panel = storage->inv.get();
    // Opening is judged by its effect: the storage must have a panel, and that panel must be
    // active along with its parents.
    if (panel == nullptr || !panel->gameObject().activeInHierarchy()) {
        return fail("the container did not open");
    }
    main.openInventory();
    step(ONE_FRAME); // the panels' stacks start and learn their panel
    say("opened it into " + panel->gameObject().name() + " (" + std::to_string(panel->getItemList().size()) +
        " stack(s)), opened " + std::to_string(storage->timesOpened) + " time(s)");

    ItemOnObject* stack = nullptr;
    engine::Transform* from = nullptr;
    // Takes the first occupied slot. `stack` and `from` are set together, so `from` is valid
    // whenever a stack was found.
    for (engine::Transform* slot : panel->slots()) {
        if ((stack = stackIn(*slot)) != nullptr) {
            from = slot;
            break;
        }
    }
    engine::Transform* to = firstEmptySlot(main);
    auto* drag = stack != nullptr ? stack->gameObject().getComponent<DragItem>() : nullptr;
    if (drag == nullptr || to == nullptr) {
        return fail("no stack to drag, or no free slot in the inventory");
    }
    // Copied before the drop, since the drop may change or remove the stack these values are read
    // from.
    const int id = stack->item->itemID;
    const int count = stack->item->itemValue;
    const std::string name = stack->item->itemName;
    // The inventory may already hold some of this item, so the later check compares counts: with 2
    // before and a dragged stack of 3, it expects 5.
    const int before = main.getItemCount(id);
    drag->oldSlot = &from->gameObject(); // what the drag's start records
    drag->dropOn(&to->gameObject());
    panel->closeInventory(); // the container takes back what is left
    step(ONE_FRAME);
    if (main.getItemCount(id) != before + count) {
        return fail("the dragged " + name + " did not arrive in the inventory");
    }
    say("dragged " + name + " x" + std::to_string(count) + " into the inventory; the container keeps " +
        describe(storage->storageItems));
    return true;
}

// Looks for the window by name at any depth under the tagged canvas; null when the canvas, the
// window or its component is absent.
NewCraftSystem* craftWindow()
{
    engine::GameObject* canvas = engine::GameObject::findWithTag(CANVAS_TAG);
    engine::Transform* window =
        canvas != nullptr ? TransformDeepChildExtension::FindDeepChild(&canvas->transform(), CRAFT_WINDOW) : nullptr;
    return window != nullptr ? window->gameObject().getComponent<NewCraftSystem>() : nullptr;
}

// Finds the list entry that shows the given item, as a player would before clicking it. Null means
// the item is not listed, or its entry has no DragItem.
DragItem* entryFor(const NewCraftSystem& window, int itemID)
{
    const Inventory* list = window.select.get();
    if (list == nullptr) {
        return nullptr;
    }
    for (engine::Transform* slot : list->slots()) {
        if (ItemOnObject* entry = stackIn(*slot); entry != nullptr && entry->item->itemID == itemID) {
            return entry->gameObject().getComponent<DragItem>();
        }
    }
    return nullptr;
}

// Puts the ingredients straight into the inventory, then goes through the crafting window's own
// handlers: open, select, craft, close. The selection must come before clickedCraft, which is
// given no item of its own.
bool craftCampfire(const StepSeconds& step, Inventory& main)
{
    const CraftRecipe* recipe = NewCraftSystem::findRecipeForItem(ItemType::CampFire);
    if (recipe == nullptr || !recipe->ingredients) {
        return fail("no campfire recipe");
    }
    ItemList gathered;
    for (const CraftIngredient& ingredient : *recipe->ingredients) {
        main.addItemToInventory(ingredient.itemID, ingredient.itemValue, false, false, AutoEquipMode::DontEquip, false);
        // These rows serve the log line only; the inventory was filled by the call above.
        if (ItemPtr row = ItemsDBAccessor::getItemByID(ingredient.itemID)) {
            row->itemValue = ingredient.itemValue;
            gathered.push_back(row);
        }
    }
    say("gathered " + describe(gathered));
    NewCraftSystem* window = craftWindow();
    if (window == nullptr) {
        return fail("no crafting window on the canvas");
    }
    window->openCS();
    step(ONE_FRAME);
    DragItem* entry = entryFor(*window, recipe->itemID);
    if (entry == nullptr) {
        return fail("the crafting window lists no campfire");
    }
    window->onIconClicked(entry);
    const ItemPtr result = ItemsDBAccessor::getItemByID(recipe->itemID);
    const std::string name = result != nullptr ? result->itemName : std::to_string(recipe->itemID);
    // The answer is only logged. Whether crafting worked is decided by the item count further
    // down.
    say("selected " + name +
        " in the crafting window, affordable: " + (window->canAffordSelectedItem() ? "yes" : "no"));
    // Read after the ingredients are added and right before crafting, so the difference shows what
    // this one craft made.
    const int before = main.getItemCount(recipe->itemID);
    window->clickedCraft();
    step(ONE_FRAME);
    window->closeCS();
    const int after = main.getItemCount(recipe->itemID);
    // One craft yields recipe->itemValue pieces: with none before and a yield of 1, exactly 1 must
    // be there now. More fails as well as fewer.
    if (after != before + recipe->itemValue) {
        return fail("crafting gave " + std::to_string(after - before) + " " + name);
    }
    say("crafted " + name + ": the inventory holds " + std::to_string(after) + ", " + describe(main.getItemList()));
    return true;
}

// Uses up the crafted campfire, builds one in the world and cooks a fish on it, checking the slot
// after the full cooking time.
bool buildCampfireAndCook(const StepSeconds& step, const engine::Transform& player, Inventory& main)
{
    main.consumeItem(ItemType::CampFire, 1); // the crafted campfire is the one built
    engine::GameObject* built =
        ItemsDBAccessor::instantiateForItemType(ItemType::CampFire, RigidBodyState::NoRigidBody, 1);
    CampFire* fire = built != nullptr ? built->getComponent<CampFire>() : nullptr;
    if (fire == nullptr) {
        return fail("the campfire could not be built");
    }
    // A built campfire is no longer a pick-up.
    if (auto* pickup = built->getComponent<PickUpItem>()) {
        // Disabled and destroyed at once, ahead of the next frame, so the campfire never runs a
        // frame as a pick-up.
        pickup->setEnabled(false);
        engine::Object::destroyImmediate(pickup);
    }
    built->transform().setPosition(inFront(player, CAMPFIRE_DISTANCE));
    step(ONE_FRAME);
    char where[64];
    std::snprintf(where, sizeof where, "built the campfire %.1f m in front of the player", CAMPFIRE_DISTANCE);
    say(where);

    main.addItemToInventory(ItemType::Fish, 1, false, false, AutoEquipMode::DontEquip, false);
    // This item comes from the item database, not from the inventory stack. The local pointer is
    // held to the end of the function, while the fire is given a raw pointer to the item.
    const ItemPtr fish = ItemsDBAccessor::getFirstItemOfType(ItemType::Fish);
    if (fish == nullptr || main.getItemCount(ItemType::Fish) < 1) {
        return fail("no raw fish to cook");
    }
    fire->startCooking(fish.get());
    if (!fire->isBusyCooking()) {
        return fail("the campfire refused the fish");
    }
    // The fish leaves the inventory only after the fire has accepted it, so a refusal costs
    // nothing.
    main.consumeItem(ItemType::Fish, 1);
    say("put " + fish->itemName + " on the campfire");
    step(CampFire::COOKING_TIME / 2.0f);
    char half[96];
    std::snprintf(half, sizeof half, "halfway: %.1f s of %.1f s left", fire->cookingObject_center.timeLeft,
                  fire->cookingObject_center.totalTime);
    say(half);
    // The two waits add up to COOKING_TIME + 1 s; the extra second keeps the check from falling
    // right on the moment the cooking ends.
    step(CampFire::COOKING_TIME / 2.0f + 1.0f);
    const ItemType now = fire->cookingObject_center.getItemType();
    // Both conditions are needed: a fire that merely stopped with the raw fish still in its slot
    // is a failure too.
    if (fire->isBusyCooking() || now != CookingObject::findCookedItemTypeForRawItemType(ItemType::Fish)) {
        return fail("the fish did not cook (the slot holds " + std::string(ItemTypeNames::nameOf(now)) + ")");
    }
    say("cooked: the campfire holds " + ItemsDBAccessor::getItemName(now) + " after " +
        std::to_string(static_cast<int>(CampFire::COOKING_TIME)) + " s of game time");
    return true;
}

} // namespace

namespace ItemsDemo {

bool run(const StepSeconds& step)
{
    const FirstPersonController* player = FirstPersonController::instance.get();
    Inventory* main = mainPanel();
    if (player == nullptr || main == nullptr) {
        return fail("no player or no main inventory panel in the level");
    }
    // The && chain stops at the first stage that fails, and that stage has already logged its
    // reason.
    return openAndTakeFromContainer(step, player->transform(), *main) && craftCampfire(step, *main) &&
           buildCampfireAndCook(step, player->transform(), *main);
}

// Hashes the serialized bytes, so a change in a stored value or in the order of the records
// changes the digest. The multiplication wraps modulo 2^64, as the hash intends, and an empty
// block would give the offset basis itself.
std::uint64_t storagesDigest()
{
    engine::BinaryWriter bw;
    StorageInventory::WriteAllStoragesTo(bw);
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a offset basis
    for (const std::uint8_t byte : bw.data()) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    return hash;
}

void printStorages(const std::string& when)
{
    for (const StorageInventory* storage : StorageInventory::storages) {
        const engine::Vector3 p = storage->transform().position();
        char place[96];
        std::snprintf(place, sizeof place, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        say("storage " + CachedPrefabCodeNames::toString(storage->renderModel) + " at " + place + ", opened " +
            std::to_string(storage->timesOpened) + " time(s), holds " + describe(storage->storageItems));
    }
    // Serialized here for the byte count; storagesDigest() writes the block a second time for the
    // hash.
    engine::BinaryWriter bw;
    StorageInventory::WriteAllStoragesTo(bw);
    char digest[32];
    // Padded with zeros to 16 hex digits, so digests have the same width and compare easily.
    std::snprintf(digest, sizeof digest, "%016" PRIx64, storagesDigest());
    say("storages block " + when + ": " + std::to_string(StorageInventory::storages.size()) + " record(s), " +
        std::to_string(bw.data().size()) + " bytes, digest " + digest);
}

} // namespace ItemsDemo
