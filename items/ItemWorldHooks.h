// What storages, dropped items and the crafting window need of the folders above the items: the
// template cache, drifting crates, bird nests, furniture hits, water floating, the player's arms,
// the game event bus and the message box. The world, player and game-flow folders fill these
// while the program starts; unfilled, each does nothing and answers "none".
#pragma once

#include "common/CachedPrefabCode.h"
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
    static inline bool (*hasPrefabCache)() = nullptr;
    /// A starting storage offers its object as the template of its code.
    static inline void (*onAnyStorageInventoryStart)(StorageInventory& si) = nullptr;
    /// An active copy of the template of that code, with a storage; null without a template.
    static inline StorageInventory* (*instantiatePrefabForStorage)(CachedPrefabCode code) = nullptr;

    // Drifting crates, nests and furniture (world).
    /// The drift direction of a drifting crate; none when the object is not one.
    static inline std::optional<engine::Vector3> (*floatingDirection)(const engine::GameObject& object) = nullptr;
    /// Makes the object a drifting crate (when it is not yet) with that direction.
    static inline void (*setFloatingDirection)(engine::GameObject& object, const engine::Vector3& dir) = nullptr;
    /// Puts a loaded drifting crate among the spawner's crates.
    static inline void (*registerLoadedFloatingStorage)(StorageInventory& si) = nullptr;
    /// Puts a loaded nest under the nests' parent.
    static inline void (*registerLoadedNest)(StorageInventory& si) = nullptr;
    /// Hits taken by the furniture part of the object; none when it is no furniture.
    static inline std::optional<int> (*furnitureHits)(const engine::GameObject& object) = nullptr;
    static inline void (*setFurnitureHits)(engine::GameObject& object, int hits) = nullptr;
    /// Adds and starts the water-floating component (it needs a rigid body).
    static inline void (*makeFloatInWater)(engine::GameObject& object) = nullptr;

    // Player.
    /// The object is the player's first-person arms rig.
    static inline bool (*isArmsRig)(const engine::GameObject& object) = nullptr;
    /// The storage panel of the player for a storage size (5x4, 4x1, 4x2); null without one.
    static inline Inventory* (*storagePanel)(int storageSize) = nullptr;
    /// The player's tooltip; null without one.
    static inline Tooltip* (*playerTooltip)() = nullptr;
    /// The object of the player's slot-grid crafting panel; null without one.
    static inline engine::GameObject* (*playerCraftPanel)() = nullptr;
    /// The sound of dropping an item.
    static inline void (*playItemDroppedSound)() = nullptr;

    // Game flow.
    /// Raises the named game event for scripts, from `self` with `obj` [each opt].
    static inline void (*raiseGameEvent)(const std::string& name, engine::GameObject* self,
                                         engine::GameObject* obj) = nullptr;
    /// Shows the message box of that kind (its MessageBoxType value).
    static inline void (*showMessageBox)(int type, const std::string& title, const std::string& text) = nullptr;
    /// Posts the notice that the item was dropped out of that panel.
    static inline void (*itemDroppedNotice)(const Item& item, const Inventory* panel, bool bFromHotbar) = nullptr;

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
