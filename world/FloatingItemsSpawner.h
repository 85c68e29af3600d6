// Scatters items for a new game around the player's start point (no item templates exist yet).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

class SmartFloatingItem;
class StorageInventory;

class FloatingItemsSpawner : public engine::Component {
public:
    /// At a new game, spawns around p; logs how many were spawned.
    static void onNewGameStarted(const engine::Vector3& p);
    /// The drifting crates.
    static inline std::vector<engine::Ref<SmartFloatingItem>> floatingItems;
    /// A loaded crate goes under "floatingItemsParent" and among the drifting crates.
    static void registerLoadedFloatingStorage(StorageInventory& si);
};
