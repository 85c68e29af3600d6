// Built-ins for the player's items and item-bearing objects: counting and giving the player's
// items, filling and emptying storages, reading an object's item kind and label, world pick-up
// counts, finding crafting and hotbar entries and placed constructables, and the player's object.
// Four game-level calls of this family do nothing. None uses the calling thread.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "items/ConsumeItem.h"
#include "items/Inventory.h"
#include "items/ItemType.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"
#include "items/StorageInventory.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"
#include "script/FunctionAccessors.h"
#include "script/ObjectArguments.h"
#include "world/Buildable.h"
#include "world/Constructable.h"
#include "world/PickUpItem.h"

namespace SVM {

namespace {

using namespace objectargs;

// An optional object's handle; no value at all when there is none.
ScriptValuePtr objectOrNothing(engine::GameObject* object)
{
    return object != nullptr ? objectValue(object) : nullptr;
}

// Answers a number in both cases: a game without a main inventory counts as 0 items, so a script
// can compare the result without first checking for a missing value. Names match whatever their
// case, so "ROPE" counts what was given as "rOPE".
ScriptValuePtr Function_getPlayerItemCount(ScriptThread*, Args args)
{
    Inventory* main = PlayerInventory::mainInventory.get();
    const int count = main != nullptr ? main->getItemCount(text(args, 0)) : 0;
    return ScriptValue::make(static_cast<float>(count));
}

// The count is cut to a whole number before it reaches the inventory: 2.9 gives two items. A name
// that no item has leaves the inventory as it was. Nothing is returned in any case, so a script
// learns the outcome only by counting again with getPlayerItemCount.
ScriptValuePtr Function_givePlayerItem(ScriptThread*, Args args)
{
    Inventory* main = PlayerInventory::mainInventory.get();
    // Before a main inventory exists the call is dropped without a warning, in line with the count
    // of 0 from getPlayerItemCount.
    if (main == nullptr)
        return nullptr;
    main->addItemToInventory(text(args, 0), wholeNumber(number(args, 1)), true, true, AutoEquipMode::EquipIfHandsEmpty,
                             true);
    return nullptr;
}

// Dereferences the object at once, so callers must have ruled out null before. The result is null
// for an object without a storage, which both container handlers treat as nothing to do.
StorageInventory* storageOf(engine::GameObject* object)
{
    return object->getComponent<StorageInventory>();
}

ScriptValuePtr Function_clearContainer(ScriptThread*, Args args)
{
    // A call written without arguments passes none at all, so its message is the first one.
    if (args.empty()) {
        engine::Log::warning("Function_clearContainer: got NULL arguments");
        return nullptr;
    }
    // A value that is no object, such as the number 5, arrives here as null and gets the second
    // message, not the one for a call without arguments.
    engine::GameObject* object = gameObject(args, 0);
    if (object == nullptr) {
        engine::Log::warning("Function_clearContainer: got NULL GameObject");
        return nullptr;
    }
    // An object without a storage is not reported: only a missing or wrong argument is worth a
    // warning here.
    if (StorageInventory* storage = storageOf(object))
        storage->deleteAllItems();
    return nullptr;
}

ScriptValuePtr Function_addItemToContainer(ScriptThread*, Args args)
{
    // The empty call has to be tested before the test for fewer than two arguments, which it would
    // also meet; otherwise it would log the wrong message. The second test is then left with calls
    // of exactly one argument.
    if (args.empty()) {
        engine::Log::warning("Function_addItemToContainer: got NULL arguments");
        return nullptr;
    }
    if (args.size() < 2) {
        engine::Log::warning("Function_addItemToContainer: requires two arguments (at least)");
        return nullptr;
    }
    engine::GameObject* object = gameObject(args, 0);
    if (object == nullptr) {
        engine::Log::warning("Function_addItemToContainer: got NULL GameObject");
        return nullptr;
    }
    // The third argument is optional and stands for 1 when left out. A written 4.7 becomes 4; zero
    // and negative counts are passed on and leave the chest's contents unchanged.
    const int count = args.size() > 2 ? wholeNumber(number(args, 2)) : 1;
    if (StorageInventory* storage = storageOf(object))
        storage->addItemToStorage(text(args, 1), count);
    return nullptr;
}

// Reads the kind from the item that a slot object holds. A pick-up lying in the world has no
// ConsumeItem, so it yields nothing here even though setItemCount works on it.
ScriptValuePtr Function_getItemType(ScriptThread*, Args args)
{
    engine::GameObject* object = gameObject(args, 0);
    if (object == nullptr) {
        engine::Log::warning("Function_getItemType: NULL object given");
        return nullptr;
    }
    const ConsumeItem* slotItem = object->getComponent<ConsumeItem>();
    // A slot may exist and hold no item, so both the component and its item are tested before the
    // item is read. Neither case is logged.
    if (slotItem == nullptr || !slotItem->item)
        return nullptr;
    return ScriptValue::make(std::string(ItemTypeNames::nameOf(slotItem->item->itemType)));
}

// Tries three sources in a fixed order and the first that applies wins: the item in a slot, then a
// building piece, then a placed constructable. An object that fits none of them gives nothing,
// without a warning.
ScriptValuePtr Function_getItemLabel(ScriptThread*, Args args)
{
    engine::GameObject* object = gameObject(args, 0);
    if (object == nullptr) {
        engine::Log::warning("Function_getItemLabel: NULL object given");
        return nullptr;
    }
    // An empty slot does not end the search: the test fails as a whole and the object is still
    // tried as a building piece and as a constructable.
    if (const ConsumeItem* slotItem = object->getComponent<ConsumeItem>(); slotItem != nullptr && slotItem->item)
        return ScriptValue::make(slotItem->item->itemName);
    if (const Buildable* piece = object->getComponent<Buildable>())
        return ScriptValue::make(piece->getUIName());
    // A placed object carries no label of its own here, so its item type is worked out first and
    // the name looked up in the item database, for example "Camp Fire" for a campfire.
    if (Constructable* placed = object->getComponent<Constructable>())
        return ScriptValue::make(ItemsDBAccessor::getItemName(placed->determineItemType()));
    return nullptr;
}

// Replaces the count of a world pick-up; it does not add to it. A pick-up of 1 set with 7.8 ends
// at 7. Objects without a PickUpItem are left alone silently.
ScriptValuePtr Function_setItemCount(ScriptThread*, Args args)
{
    if (args.size() < 2) {
        engine::Log::warning("Function_setItemCount: requires two arguments");
        return nullptr;
    }
    engine::GameObject* object = gameObject(args, 0);
    if (object == nullptr) {
        engine::Log::warning("Function_setItemCount: NULL object given");
        return nullptr;
    }
    // The argument can be counted and still be a null pointer, when the expression in the script
    // gave no value. The dereference further down depends on this test.
    if (!args[1]) {
        engine::Log::warning("Function_setItemCount: second argument should be count");
        return nullptr;
    }
    if (PickUpItem* pickup = object->getComponent<PickUpItem>())
        pickup->itemValue = wholeNumber(args[1]->getFloatValue());
    return nullptr;
}

ScriptValuePtr Function_findCraftMenuItemEntry(ScriptThread*, Args args)
{
    if (args.empty() || !args[0]) {
        engine::Log::warning("Function_findCraftMenuItemEntry: requires NON-null arg");
        return nullptr;
    }
    // Without a crafting window the singleton is null and the script gets nothing, the same result
    // as for an entry that was not found.
    const NewCraftSystem* craft = NewCraftSystem::Singleton.get();
    return craft != nullptr ? objectOrNothing(craft->findCraftMenuEntry(text(args, 0))) : nullptr;
}

ScriptValuePtr Function_findHotbarItemByName(ScriptThread*, Args args)
{
    if (args.empty() || !args[0]) {
        engine::Log::warning("Function_findHotbarItemByName: requires NON-null arg");
        return nullptr;
    }
    // A slot is found by part of its item's name, and an empty text is part of every name, so it
    // is refused before the search. The test applies to strings only; values of other types go on
    // to text().
    if (args[0]->type == ValueType::String && args[0]->valueString.empty()) {
        engine::Log::warning("Function_findHotbarItemByName: requires NON-null object");
        return nullptr;
    }
    const Hotbar* hotbar = Hotbar::singleton.get();
    return hotbar != nullptr ? objectOrNothing(hotbar->findSlotByItemName(text(args, 0))) : nullptr;
}

// Silent on every path: a missing argument and a type nobody has placed both give nothing. Part of
// the type name is enough and case counts, so "ampFi" finds a campfire and "campfire" does not.
ScriptValuePtr Function_findFirstConstructableWithType(ScriptThread*, Args args)
{
    if (args.empty() || !args[0])
        return nullptr;
    Constructable* found = Constructable::findFirstConstructableOfType(text(args, 0));
    return found != nullptr ? objectValue(&found->gameObject()) : nullptr;
}

ScriptValuePtr Function_getLocalPlayer(ScriptThread*, Args)
{
    FirstPersonController* controller = FirstPersonController::instance.get();
    // Null is passed to objectValue() on purpose instead of returning nullptr: without a player
    // the script receives a real value of type Null, unlike the find functions above, which give
    // no value at all.
    return objectValue(controller != nullptr ? &controller->gameObject() : nullptr);
}

ScriptValuePtr Function_setPlayerUsageLocked(ScriptThread*, Args args)
{
    // Only the object is looked at, for the sake of the warning. The flag is not read and nothing
    // gets locked.
    if (gameObject(args, 0) == nullptr)
        engine::Log::warning("Function_setPlayerUsageLocked: NULL object given");
    return nullptr;
}

// The game has one mode, no item shower and no main menu to leave to from a script: each is its own
// handler that does nothing.
ScriptValuePtr Function_setGameMode(ScriptThread*, Args)
{
    return nullptr;
}

ScriptValuePtr Function_setRandomItemsSpawnShowerEnabled(ScriptThread*, Args)
{
    return nullptr;
}

ScriptValuePtr Function_exitToMainMenu(ScriptThread*, Args)
{
    return nullptr;
}

} // namespace

// Adds each handler under the name scripts call it by, with a text showing its arguments; square
// brackets mark an optional one. Entries already in the list stay in place. The handlers test
// their arguments themselves, so a change to what one accepts belongs in both places.
void FunctionAccessors::appendItemFunctions(std::vector<FunctionAccessor>& out)
{
    out.emplace_back("getPlayerItemCount", Function_getPlayerItemCount, "(name)");
    out.emplace_back("givePlayerItem", Function_givePlayerItem, "(name, count)");
    out.emplace_back("clearContainer", Function_clearContainer, "(obj)");
    out.emplace_back("addItemToContainer", Function_addItemToContainer, "(obj, name, [count])");
    out.emplace_back("getItemType", Function_getItemType, "(obj)");
    out.emplace_back("getItemLabel", Function_getItemLabel, "(obj)");
    out.emplace_back("setItemCount", Function_setItemCount, "(obj, count)");
    out.emplace_back("findCraftMenuItemEntry", Function_findCraftMenuItemEntry, "(text)");
    out.emplace_back("findHotbarItemByName", Function_findHotbarItemByName, "(text)");
    out.emplace_back("findFirstConstructableWithType", Function_findFirstConstructableWithType, "(text)");
    out.emplace_back("getLocalPlayer", Function_getLocalPlayer, "()");
    out.emplace_back("setPlayerUsageLocked", Function_setPlayerUsageLocked, "(obj, flag)");
    out.emplace_back("setGameMode", Function_setGameMode, "(...)");
    out.emplace_back("setRandomItemsSpawnShowerEnabled", Function_setRandomItemsSpawnShowerEnabled, "(flag)");
    out.emplace_back("exitToMainMenu", Function_exitToMainMenu, "()");
}

} // namespace SVM
