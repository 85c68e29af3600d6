// Counting the player's stock, as the crafting window does for every visible stack each frame:
// the walk over hotbar and inventory slot objects, against a sum over a flat list of the same
// records (the cheapest count there could be).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ConsumeItem.h"
#include "items/Inventory.h"
#include "items/ItemOnObject.h"
#include "items/ItemsDBAccessor.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"

#include <benchmark/benchmark.h>

namespace {

// Together with the hotbar this makes 33 slots, one for each stack that makeStock adds.
constexpr int INVENTORY_SLOTS = 24;
constexpr int HOTBAR_SLOTS = 9;
// With 33 stacks, id 1 gets five of them (i = 0, 8, 16, 24 and 32) and ids 2 to 8 get four each.
constexpr int KINDS = 8; // stacks cycle through this many ids

// Builds a panel with its numbered slots under a separate container, beside a title. The slots are
// created and tagged before the Inventory component is added.
Inventory* makePanel(const char* name, int slots, engine::GameObject* itemTemplate)
{
    engine::GameObject* panel = engine::GameObject::create(name);
    engine::GameObject::create("Title", &panel->transform());
    engine::GameObject* container = engine::GameObject::create("Slots", &panel->transform());
    for (int i = 0; i < slots; ++i) {
        engine::GameObject::create(std::to_string(i + 1), &container->transform())->setTag("Slot");
    }
    auto* inventory = panel->addComponent<Inventory>();
    inventory->prefabItem = itemTemplate;
    return inventory;
}

// The main pointer refers to a component in the scene and is valid only until the engine is reset.
// The flat list covers the inventory and the hotbar.
struct Stock {
    Inventory* main = nullptr;
    ItemList flat;
};

Stock makeStock()
{
    auto database = std::make_shared<ItemDataBaseList>();
    for (int id = 1; id <= KINDS; ++id) {
        auto row = std::make_shared<Item>();
        row->itemID = id;
        row->itemName = "Thing " + std::to_string(id);
        // The limit equals the amount added per call below, so every stack is full at once and
        // later adds of the same id cannot merge into it.
        row->maxStack = 5;
        database->itemList.push_back(row);
    }
    // The rows are registered before any item is added, since the adds name items by id alone.
    ItemsDBAccessor::setList(database);
    engine::GameObject* itemTemplate = engine::GameObject::create("Item");
    itemTemplate->setActive(false);
    itemTemplate->addComponent<ItemOnObject>();
    itemTemplate->addComponent<ConsumeItem>();
    engine::GameObject::create("Icon", &itemTemplate->transform())->addComponent<engine::Image>();
    engine::GameObject::create("Count", &itemTemplate->transform())->addComponent<engine::Text>();

    Stock stock;
    stock.main = makePanel("Inventory", INVENTORY_SLOTS, itemTemplate);
    Inventory* bar = makePanel("Hotbar", HOTBAR_SLOTS, itemTemplate);
    bar->gameObject().addComponent<Hotbar>();
    engine::GameObject::create("Player")->addComponent<PlayerInventory>()->inventory = &stock.main->gameObject();
    for (int i = 0; i < INVENTORY_SLOTS + HOTBAR_SLOTS; ++i) {
        stock.main->addItemToInventory(1 + i % KINDS, 5, false, false, AutoEquipMode::DontEquip, false);
    }
    stock.flat = stock.main->getItemList();
    for (engine::Transform* slot : bar->slots()) {
        // An empty slot yields null and is left out of the flat list.
        if (const ItemOnObject* stack = Inventory::stackIn(slot)) {
            stock.flat.push_back(stack->item);
        }
    }
    return stock;
}

void BM_GetItemCountOverSlots(benchmark::State& state)
{
    const Stock stock = makeStock();
    int id = 0;
    for (auto _ : state) {
        // The remainder is taken before 1 is added, so the ids run from 1 to 8 and repeat.
        benchmark::DoNotOptimize(stock.main->getItemCount(1 + id++ % KINDS));
    }
    // makeStock does not reset the engine itself. Without this, the next run would build its
    // panels beside the old ones.
    engine::Engine::reset();
}
BENCHMARK(BM_GetItemCountOverSlots);

void BM_GetItemCountFlatListBaseline(benchmark::State& state)
{
    const Stock stock = makeStock();
    int id = 0;
    for (auto _ : state) {
        const int wanted = 1 + id++ % KINDS;
        int total = 0;
        for (const ItemPtr& item : stock.flat) {
            total += item->itemID == wanted ? item->itemValue : 0;
        }
        benchmark::DoNotOptimize(total);
    }
    engine::Engine::reset();
}
BENCHMARK(BM_GetItemCountFlatListBaseline);

} // namespace
