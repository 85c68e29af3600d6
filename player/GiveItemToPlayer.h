// A scene component that gives the player items shortly after the scene starts (a map's starting
// kit): GIVE_DELAY after it starts, cnt items of kind it go into the main inventory, unequipped.
#pragma once

#include "engine/core/Component.h"
#include "items/ItemType.h"

#include <cstdint>

class GiveItemToPlayer : public engine::Component {
public:
    static constexpr float GIVE_DELAY = 0.5f; // [Units: s]
    static constexpr const char* GIVE_CALL = "doTheGiving";

    ItemType it = ItemType::None; ///< authored
    std::int32_t cnt = 0;         ///< authored

    void Start() override;
    /// Gives cnt items of kind it; nothing without a main inventory.
    void doTheGiving();
};
