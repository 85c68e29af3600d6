// A player with a hotbar, a main inventory panel, arms and a small item database, built in code.
#pragma once

#include "creatures/AIObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ConsumeItem.h"
#include "items/Inventory.h"
#include "items/ItemDataBaseList.h"
#include "items/ItemOnObject.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonArms.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace playertest {

// Builds a small playable scene for tests, with a five-row item database, a tagged player body,
// arms with an animator, two slot panels and the PlayerInventory component. SetUp creates the
// parts in dependency order: the model before the database rows, the item template before the
// panels that use it, and the controller before the arms that point at it. Tests then fill slots
// with put and reach the parts through the protected pointers. TearDown resets the engine and
// refreshes the item database, so the next test starts over.
constexpr int AXE = 1;   // maxStack 1
constexpr int ROCK = 2;  // maxStack 10
constexpr int PLANK = 3; // carried as a plank
constexpr int PEG = 4;   // carried as a peg
constexpr int PACK = 5;  // a backpack
constexpr int HOTBAR_SLOTS = 4;
constexpr int MAIN_SLOTS = 12;

class PlayerScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        model = engine::GameObject::create("Model");
        // The model is only a source for copies. Kept inactive, it does not show up in searches
        // for active objects, and a copy has to be switched on by whoever makes it.
        model->setActive(false);
        model->addComponent<engine::MeshRenderer>()->setMaterial(std::make_shared<engine::Material>());
        auto database = std::make_shared<ItemDataBaseList>();
        database->itemList = {row(AXE, "Stone Axe", ItemType::Axe, 1), row(ROCK, "Rock", ItemType::Rock, 10),
                              row(PLANK, "Plank", ItemType::Plank, 10), row(PEG, "Peg", ItemType::Peg, 10),
                              row(PACK, "Backpack", ItemType::Backpack, 1)};
        // Rows are indexed from 0 and ids start at 1, so index 2 is PLANK and index 3 is PEG.
        // Reordering the rows above would set the wrong carry modes.
        database->itemList[2]->carryMode = ItemCarryMode::PlankPlace;
        database->itemList[3]->carryMode = ItemCarryMode::PegPlace;
        ItemsDBAccessor::setList(database);
        // Must come before the makePanel calls, which store this pointer in each panel.
        itemTemplate = makeItemTemplate();

        engine::GameObject* body = engine::GameObject::create("Player");
        body->setTag(PlayerInventory::PLAYER_TAG);
        body->addComponent<AIObject>()->bIsLocalPlayer = true;
        body->addComponent<FirstPersonController>();
        arms = engine::GameObject::create("Arms")->addComponent<FirstPersonArms>();
        // Read only after the controller component was added to the body above.
        arms->fps = FirstPersonController::instance;
        // The content's arms controller, so attacks end when their animation does.
        auto* animator = arms->gameObject().addComponent<engine::Animator>();
        animator->setRuntimeAnimatorController(
            engine::Resources::load<engine::AnimatorController>("animators/FirstPersonArms"));
        animator->update(0.0f);
        arms->an = animator;
        main = makePanel("Inventory", MAIN_SLOTS);
        // Only the main panel gets a slot template, since it is the one that backpacks resize.
        main->prefabSlot = makeSlotTemplate();
        bar = makePanel("Hotbar", HOTBAR_SLOTS);
        // The tag is in place before the Hotbar component is added to the panel.
        bar->gameObject().setTag(Inventory::HOTBAR_TAG);
        hotbar = bar->gameObject().addComponent<Hotbar>();
        holder = engine::GameObject::create("Hub")->addComponent<PlayerInventory>();
        holder->inventory = &main->gameObject();
        // mainInventory is static, so it has to be pointed at this test's panel each time.
        PlayerInventory::mainInventory = main;
        // Last, so that a sound played while building the scene is not counted by soundsOf.
        engine::Audio::clear();
    }
    void TearDown() override
    {
        engine::Engine::reset();
        // The database list was set through a static call and does not belong to the scene, so
        // resetting the engine alone is not relied on to replace it.
        ItemsDBAccessor::forceRefresh();
    }

    // All rows share the one model, so anything dropped or thrown carries the same kind of
    // renderer whatever its id.
    ItemPtr row(int id, const char* name, ItemType type, int maxStack) const
    {
        auto item = std::make_shared<Item>();
        item->itemID = id;
        item->itemName = name;
        item->itemType = type;
        item->maxStack = maxStack;
        item->itemModel = model;
        return item;
    }

    // The template is inactive, and put switches each copy on after placing it under a slot.
    static engine::GameObject* makeItemTemplate()
    {
        engine::GameObject* item = engine::GameObject::create("Item");
        item->setActive(false);
        item->addComponent<engine::RectTransform>();
        item->addComponent<ItemOnObject>();
        item->addComponent<ConsumeItem>();
        engine::GameObject::create("Icon", &item->transform())->addComponent<engine::Image>();
        engine::GameObject::create("Count", &item->transform())->addComponent<engine::Text>();
        return item;
    }

    // Carries the same tag and components as the slots built in makePanel, so slots added by a
    // resize match the first ones.
    static engine::GameObject* makeSlotTemplate()
    {
        engine::GameObject* slot = engine::GameObject::create("SlotTemplate");
        slot->setActive(false);
        slot->setTag("Slot");
        slot->addComponent<engine::RectTransform>();
        slot->addComponent<engine::Image>();
        return slot;
    }

    // The Inventory component is added after the title, the container and the slots exist, so it
    // joins a finished hierarchy. Slots are named from 1, so index 0 is the object "1".
    Inventory* makePanel(const std::string& name, int slotCount)
    {
        engine::GameObject* panel = engine::GameObject::create(name);
        panel->addComponent<engine::RectTransform>();
        panel->addComponent<engine::Image>();
        engine::GameObject::create("Title", &panel->transform())->addComponent<engine::Text>();
        engine::GameObject* container = engine::GameObject::create("Slots", &panel->transform());
        container->addComponent<engine::RectTransform>();
        for (int i = 0; i < slotCount; ++i) {
            engine::GameObject* slot = engine::GameObject::create(std::to_string(i + 1), &container->transform());
            slot->setTag("Slot");
            slot->addComponent<engine::RectTransform>();
            slot->addComponent<engine::Image>();
        }
        auto* inventory = panel->addComponent<Inventory>();
        inventory->prefabItem = itemTemplate;
        return inventory;
    }

    /// Puts a stack into slot `index` of the panel and returns its slot item object.
    engine::GameObject* put(Inventory& panel, int index, int id, int count)
    {
        // Nothing is checked here: the index must lie inside the panel, the id must be in the
        // database, and the slot should be empty. A count above maxStack is accepted as given.
        ItemPtr copy = ItemsDBAccessor::getItemByID(id);
        copy->itemValue = count;
        engine::Transform* slot = panel.slots()[static_cast<std::size_t>(index)];
        engine::GameObject* object = engine::Object::instantiate(itemTemplate, slot);
        object->setActive(true);
        // Both components get the same record, so a change of its amount through one is seen by
        // the other.
        object->getComponent<ItemOnObject>()->item = copy;
        object->getComponent<ConsumeItem>()->item = copy;
        return object;
    }

    // Counts exact matches of the clip name among the events since the audio log was last cleared.
    static int soundsOf(const std::string& clip)
    {
        const auto& events = engine::Audio::events();
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&clip](const engine::SoundEvent& e) { return e.clip == clip; }));
    }

    // Plain pointers into the current scene. SetUp assigns them anew for each test, so they must
    // not be kept past TearDown.
    engine::GameObject* model = nullptr;
    engine::GameObject* itemTemplate = nullptr;
    FirstPersonArms* arms = nullptr;
    Inventory* main = nullptr;
    Inventory* bar = nullptr;
    Hotbar* hotbar = nullptr;
    PlayerInventory* holder = nullptr;
};

} // namespace playertest
