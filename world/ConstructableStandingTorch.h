// The constructable side of a placed standing or wall torch: hits and the saved item type go
// through the torch on the same object.
#pragma once

#include "engine/core/Ref.h"
#include "world/Constructable.h"

class StandingTorch;

class ConstructableStandingTorch : public Constructable {
public:
    /// The torch on the same object, taken when the object wakes.
    engine::Ref<StandingTorch> st;

    void Awake() override;
    void onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t) override;
    /// The torch's item type; None without a torch.
    ItemType determineItemType() override;
    /// The torch's burning byte.
    void writeTo(engine::BinaryWriter& bw) const;
};
