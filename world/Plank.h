// A plank laid across two ropes. Planks are saved in the planks block with the ropes block indexes
// of both ropes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Rope;

class Plank : public engine::Component {
public:
    static constexpr std::int64_t RECORD_BYTES = 28 + 4 + 4; // transform, left and right rope index

    /// The plank registry.
    static inline std::vector<Plank*> allPlanks;

    /// [opt] The ropes the plank lies on.
    engine::Ref<Rope> leftRope;
    engine::Ref<Rope> rightRope;

    void Start() override;
    void OnDestroy() override;

    /// Disables, deactivates and destroys every registered plank and empties the registry.
    static void deleteAllPlanks();
    /// The planks block: int32 count, then per plank not in the player's hands its transform and
    /// the ropes block indexes of its ropes (-1 for a rope that block left out).
    static void WriteAllPlanksTo(engine::BinaryWriter& bw);
    /// Deletes every plank, then re-creates the block's planks on the ropes the ropes block made.
    /// A plank whose rope record made no rope is dropped; an index outside the ropes block gives no
    /// rope. A count past the end of the data fails the reader before anything is made.
    static void ReadAllPlanksFrom(engine::BinaryReader& br);
};
