// The older slot-grid crafting panel, opened at a work bench: items laid into its grid, and the
// possible results a result slot browses. No game path opens it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "items/Item.h"

#include <vector>

namespace engine {
class GameObject;
}

class Inventory;

class CraftSystem : public engine::Component {
public:
    /// The records laid into the panel, and their slot item objects at the same index.
    ItemList itemInCraftSystem;
    std::vector<engine::Ref<engine::GameObject>> itemInCraftSystemGameObject;
    /// Results the laid items can make; the result slot shows one.
    ItemList possibleItems;

    /// Gives every laid item back to the player's inventory and empties both lists.
    void backToInventory();
};

/// The result slot of the panel: shows possibleItems[temp].
class CraftResultSlot : public engine::Component {
public:
    static constexpr const char* ITEM_TEMPLATE = "Prefabs/Item";

    engine::Ref<CraftSystem> craftSystem;
    /// Browsing index; -1 once LeftClick ran with no result.
    int temp = 0;
    engine::Ref<engine::GameObject> itemGameObject;

    void Start() override;
    void Update() override;
    /// The entry shown: possibleItems[temp], or entry 0 while temp lies outside the list; null
    /// while the list is empty.
    ItemPtr shownItem() const;
};

/// A work bench: its key toggles the panel while the player stands close enough.
class WorkingStation : public engine::Component {
public:
    engine::KeyCode openInventory = engine::KeyCode::E;
    engine::Ref<engine::GameObject> craftSystem;
    int distanceToOpenWorkingStation = 3;
    bool showCraftSystem = false;
    engine::Ref<Inventory> craftInventory;
    engine::Ref<CraftSystem> cS;

    void Start() override;
    void Update() override;

private:
    void closePanel();
};
