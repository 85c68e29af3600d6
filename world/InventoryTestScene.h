// Panels, slots, a hotbar and a small item database built in code for the inventory tests.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ConsumeItem.h"
#include "items/DragItem.h"
#include "items/Inventory.h"
#include "items/ItemOnObject.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonArms.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace inventorytest {

// Ids run from 1 in the same order as the rows in SetUp, so the row of an id is at itemList index
// id - 1; rope is itemList[0].
constexpr int ROPE = 1;   // maxStack 10
constexpr int ARROW = 2;  // maxStack 100
constexpr int AXE = 3;    // maxStack 1
constexpr int STONE = 4;  // maxStack 10
constexpr int LEAVES = 5; // maxStack 10
// Kept apart from 0, which is a used-up stack still sitting in its slot until the frame ends.
constexpr int EMPTY = -1; // an empty slot in counts()

// Fields not set here keep the defaults of Item. The count is left to put, since a row describes
// the kind of item and not a stack.
inline ItemPtr row(int id, const char* name, ItemType type, int maxStack)
{
    auto item = std::make_shared<Item>();
    item->itemID = id;
    item->itemName = name;
    item->itemType = type;
    item->maxStack = maxStack;
    return item;
}

// Gives each test a known item list and a slot item template, and clears the engine's objects
// afterwards. A derived fixture that overrides SetUp or TearDown has to call these versions
// itself.
class InventoryScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto database = std::make_shared<ItemDataBaseList>();
        database->itemList = {row(ROPE, "Rope", ItemType::Rope, 10), row(ARROW, "Arrow", ItemType::Arrow, 100),
                              row(AXE, "Stone Axe", ItemType::Axe, 1), row(STONE, "Stone", ItemType::Rock, 10),
                              row(LEAVES, "Leaves", ItemType::Leaves, 10)};
        // The list must be set before any put, which fetches its record by id from here.
        ItemsDBAccessor::setList(database);
        itemTemplate = makeItemTemplate();
    }
    void TearDown() override
    {
        engine::Engine::reset();
        // The accessor's list is static and would outlive the fixture, so it is refreshed once the
        // objects are gone.
        ItemsDBAccessor::forceRefresh();
    }

    // The slot item template: icon and count text as first and second child.
    static engine::GameObject* makeItemTemplate()
    {
        engine::GameObject* item = engine::GameObject::create("Item");
        // The template stays inactive in the scene; put switches on each copy it makes.
        item->setActive(false);
        item->addComponent<engine::RectTransform>();
        item->addComponent<ItemOnObject>();
        item->addComponent<ConsumeItem>();
        item->addComponent<DragItem>();
        engine::GameObject::create("Icon", &item->transform())->addComponent<engine::Image>();
        engine::GameObject::create("Count", &item->transform())->addComponent<engine::Text>();
        return item;
    }

    // Slots are numbered from 1, so the slot at index 0 is named "1".
    static engine::GameObject* makeSlot(engine::Transform& container, int number)
    {
        engine::GameObject* slot = engine::GameObject::create(std::to_string(number), &container);
        slot->setTag("Slot");
        slot->addComponent<engine::RectTransform>();
        slot->addComponent<engine::Image>();
        return slot;
    }

    /// A panel with a title and `slotCount` slots, under `parent` [opt].
    Inventory* makePanel(const std::string& name, int slotCount, engine::Transform* parent = nullptr)
    {
        engine::GameObject* panel = engine::GameObject::create(name, parent);
        panel->addComponent<engine::RectTransform>();
        panel->addComponent<engine::Image>();
        // The title has to be made before the slot container: it must be child 0 of the panel.
        engine::GameObject::create("Title", &panel->transform())->addComponent<engine::Text>();
        engine::GameObject* container = engine::GameObject::create("Slots", &panel->transform());
        container->addComponent<engine::RectTransform>();
        for (int i = 0; i < slotCount; ++i) {
            makeSlot(container->transform(), i + 1);
        }
        // Added last, so the component finds its title and slots already in place.
        auto* inventory = panel->addComponent<Inventory>();
        inventory->prefabItem = itemTemplate;
        return inventory;
    }

    /// The player: a main inventory panel of `slotCount` slots and a hotbar of `hotbarSlots`.
    void makePlayer(int slotCount, int hotbarSlots)
    {
        main = makePanel("Inventory", slotCount);
        hotbarPanel = makePanel("Hotbar", hotbarSlots);
        hotbarPanel->gameObject().setTag("Hotbar");
        hotbar = hotbarPanel->gameObject().addComponent<Hotbar>();
        auto* holder = engine::GameObject::create("Player")->addComponent<PlayerInventory>();
        // The player's panel is made known in two ways, through this component and through the
        // static mainInventory below.
        holder->inventory = &main->gameObject();
        PlayerInventory::mainInventory = main;
        engine::GameObject::create("Arms")->addComponent<FirstPersonArms>();
        // The player's start-up empties the main inventory; it runs before any stack is put.
        engine::Engine::step(0.0f);
    }

    /// Puts a stack of `count` into slot `index` of `panel`.
    void put(Inventory& panel, int index, int id, int count)
    {
        // Each lookup gives a record of its own, so setting the count changes neither the database
        // row nor another stack of the same id.
        ItemPtr copy = ItemsDBAccessor::getItemByID(id);
        copy->itemValue = count;
        // Goes straight into the slot: no merging, no maxStack limit, no message to a storage and
        // no test for an occupied slot. The index must lie inside the panel.
        engine::Transform* slot = panel.slots()[static_cast<std::size_t>(index)];
        engine::GameObject* object = engine::Object::instantiate(itemTemplate, &slot->transform());
        object->setActive(true);
        // Only ItemOnObject gets the record. ConsumeItem is left unset, unlike on a stack made by
        // addItemToInventory.
        object->getComponent<ItemOnObject>()->item = copy;
    }

    /// Each slot's stack count, EMPTY for an empty slot.
    static std::vector<int> counts(const Inventory& panel)
    {
        std::vector<int> out;
        for (engine::Transform* slot : panel.slots()) {
            const ItemOnObject* stack = Inventory::stackIn(slot);
            out.push_back(stack != nullptr ? stack->item->itemValue : EMPTY);
        }
        return out;
    }
    // Uses the same slot order as counts(), so the two lists match index by index.
    static std::vector<int> ids(const Inventory& panel)
    {
        std::vector<int> out;
        for (engine::Transform* slot : panel.slots()) {
            const ItemOnObject* stack = Inventory::stackIn(slot);
            out.push_back(stack != nullptr ? stack->item->itemID : EMPTY);
        }
        return out;
    }
    // Null for an empty slot; the index itself must be within the panel.
    static ItemOnObject* stackAt(const Inventory& panel, int index)
    {
        return Inventory::stackIn(panel.slots()[static_cast<std::size_t>(index)]);
    }

    // Belongs to the engine's world, so Engine::reset ends its life; run SetUp again before using
    // it after a reset.
    engine::GameObject* itemTemplate = nullptr;
    // This and the two pointers below are filled by makePlayer and stay null in a test that does
    // not call it.
    Inventory* main = nullptr;
    Inventory* hotbarPanel = nullptr;
    Hotbar* hotbar = nullptr;
};

} // namespace inventorytest
