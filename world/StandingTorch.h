// A torch standing on the ground or hanging on a wall. It is a loose item until the player sets it
// down (or a save loads it placed); placing makes it a constructable.
#pragma once

#include "world/Torch.h"

#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class FirstPersonArms;

class StandingTorch : public Torch {
public:
    /// Bytes of a torch's extra data in the constructables block: 1 when burning, else 0.
    static constexpr int RECORD_BYTES = 1;

    /// Every started standing torch not yet destroyed.
    static inline std::vector<StandingTorch*> standingTorches;
    /// Placed by the player, or loaded as placed.
    bool bPlacedOnGround = false;
    bool bprintStandingTorchesStats = false;

    void Start() override;
    void OnDestroy() override;

    /// The arms set the held torch down. [arms: opt]
    void onPlacedOnGroundByPlayer(FirstPersonArms* arms);
    /// Marks the torch placed and gives it a constructable when it has none.
    void makePlaced();
    void writeTo(engine::BinaryWriter& bw) const;
    /// 1 lights the torch, any other value puts it out.
    void readFrom(engine::BinaryReader& br);
    /// Registered standing torches that are placed.
    static int countPlacedTorches();
    static void printStandingTorchesStats();
};
