// What storages, dropped items and the crafting window need of the folders above the items: the
// template cache, drifting crates, bird nests, furniture hits, water floating, the player's arms,
// the game event bus and the message box. The world, player and game-flow folders fill these
// while the program starts; unfilled, each does nothing and answers "none".
#pragma once

#include "common/CachedPrefabCode.h"
#include "common/Hook.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
} // namespace engine

class Inventory;
class Item;
class StorageInventory;
class Tooltip;

struct ItemWorldHooks {
    // Template cache (world).
    /// A template cache exists in the loaded scenes.
    static inline Hook<bool()> hasPrefabCache{"ItemWorldHooks::hasPrefabCache"};
    /// A starting storage offers its object as the template of its code.
    static inline Hook<void(StorageInventory& si)> onAnyStorageInventoryStart{
        "ItemWorldHooks::onAnyStorageInventoryStart"};
    /// An active copy of the template of that code, with a storage; null without a template.
    static inline Hook<StorageInventory*(CachedPrefabCode code)> instantiatePrefabForStorage{
        "ItemWorldHooks::instantiatePrefabForStorage"};

    // Drifting crates, nests and furniture (world).
    /// The drift direction of a drifting crate; none when the object is not one.
    static inline Hook<std::optional<engine::Vector3>(const engine::GameObject& object)> floatingDirection{
        "ItemWorldHooks::floatingDirection"};
    /// Makes the object a drifting crate (when it is not yet) with that direction.
    static inline Hook<void(engine::GameObject& object, const engine::Vector3& dir)> setFloatingDirection{
        "ItemWorldHooks::setFloatingDirection"};
    /// Puts a loaded drifting crate among the spawner's crates.
    static inline Hook<void(StorageInventory& si)> registerLoadedFloatingStorage{
        "ItemWorldHooks::registerLoadedFloatingStorage"};
    /// Puts a loaded nest under the nests' parent.
    static inline Hook<void(StorageInventory& si)> registerLoadedNest{"ItemWorldHooks::registerLoadedNest"};
    /// Hits taken by the furniture part of the object; none when it is no furniture.
    static inline Hook<std::optional<int>(const engine::GameObject& object)> furnitureHits{
        "ItemWorldHooks::furnitureHits"};
    static inline Hook<void(engine::GameObject& object, int hits)> setFurnitureHits{"ItemWorldHooks::setFurnitureHits"};
    /// Adds and starts the water-floating component (it needs a rigid body).
    static inline Hook<void(engine::GameObject& object)> makeFloatInWater{"ItemWorldHooks::makeFloatInWater"};

    // Player.
    /// The object is the player's first-person arms rig.
    static inline Hook<bool(const engine::GameObject& object)> isArmsRig{"ItemWorldHooks::isArmsRig"};
    /// The storage panel of the player for a storage size (5x4, 4x1, 4x2); null without one.
    static inline Hook<Inventory*(int storageSize)> storagePanel{"ItemWorldHooks::storagePanel"};
    /// The player's tooltip; null without one.
    static inline Hook<Tooltip*()> playerTooltip{"ItemWorldHooks::playerTooltip"};
    /// The object of the player's slot-grid crafting panel; null without one.
    static inline Hook<engine::GameObject*()> playerCraftPanel{"ItemWorldHooks::playerCraftPanel"};
    /// The sound of dropping an item.
    static inline Hook<void()> playItemDroppedSound{"ItemWorldHooks::playItemDroppedSound"};

    // Game flow.
    /// Raises the named game event for scripts, from `self` with `obj` [each opt].
    static inline Hook<void(const std::string& name, engine::GameObject* self, engine::GameObject* obj)> raiseGameEvent{
        "ItemWorldHooks::raiseGameEvent"};
    /// Shows the message box of that kind (its MessageBoxType value).
    static inline Hook<void(int type, const std::string& title, const std::string& text)> showMessageBox{
        "ItemWorldHooks::showMessageBox"};
    /// Posts the notice that the item was dropped out of that panel.
    static inline Hook<void(const Item& item, const Inventory* panel, bool bFromHotbar)> itemDroppedNotice{
        "ItemWorldHooks::itemDroppedNotice"};

    static void gameEvent(const std::string& name, engine::GameObject* self, engine::GameObject* obj)
    {
        if (raiseGameEvent != nullptr) {
            raiseGameEvent(name, self, obj);
        }
    }
    static void messageBox(int type, const std::string& title, const std::string& text)
    {
        if (showMessageBox != nullptr) {
            showMessageBox(type, title, text);
        }
    }
};
