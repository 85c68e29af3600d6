// Two scene components that scatter loot over the active terrain once, when they first start:
// chests filled from the whole item database, and item pick-ups. Nothing in the game places them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class RandomChestLootSystem : public engine::Component {
public:
    /// Tries of one rarity pick, and of one model pick, before it gives up.
    static constexpr int MAX_PICK_TRIES = 100;
    static constexpr float BORDER = 5.0f;      // kept free at the terrain's edges [Units: m]
    static constexpr float DROP_HEIGHT = 2.0f; // above the terrain [Units: m]

    int amountOfChest = 10;
    int minItemInChest = 2;
    int maxItemInChest = 10;
    /// The chest template; it carries a StorageInventory.
    engine::Ref<engine::GameObject> storageBox;
    int counter = 0;
    int creatingItemsForChest = 0;
    int randomItemNumber = 0;

    void Start() override;
};

class RandomLootSystem : public engine::Component {
public:
    int amountOfLoot = 10;
    int counter = 0;

    void Start() override;
};
