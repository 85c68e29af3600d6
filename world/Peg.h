// A peg set into the ground, to which ropes are tied. Pegs are saved in the pegs block, which the
// ropes block names them by; a loose peg (still a pick-up) takes no rope and is not saved.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Rope;

class Peg : public engine::Component {
public:
    static constexpr float CON_HEIGHT = 0.25f;       // rope tie point above the peg along its up axis [Units: m]
    static constexpr std::int64_t RECORD_BYTES = 28; // the transform
    static constexpr std::int32_t NOT_SAVED = -1;

    /// The peg registry.
    static inline std::vector<Peg*> allPegs;
    /// The pegs the last pegs block read made, by record; null where a record made none.
    static inline std::vector<engine::Ref<Peg>> loadedPegs;

    /// The ropes tied to this peg, each once.
    std::vector<engine::Ref<Rope>> ropes;
    /// Position in the pegs block being written; NOT_SAVED for a peg it leaves out.
    std::int32_t currentIndexInAllPegsArray = NOT_SAVED;

    void Start() override;
    void OnDestroy() override;

    /// Where ropes tie, in world space.
    engine::Vector3 getConPos() const;
    /// One of this peg's ropes ends at p.
    bool hasRopeTo(const Peg& p) const;
    /// Adds r to ropes unless it is there.
    void registerRope(Rope& r);
    /// The peg is placed (no pick-up on it).
    bool canConnectRopeToItNow() const;
    /// Drops loose pegs from the registry, then numbers the pegs the pegs block writes in its
    /// order; the peg in the player's hands gets NOT_SAVED.
    static void assignPegIndexes();
    /// Destroys every registered peg and empties the registry.
    static void deleteAllPegs();
    /// The pegs block: int32 count, then a transform per placed peg not in the player's hands.
    static void WriteAllPegsTo(engine::BinaryWriter& bw);
    /// Deletes every peg, then re-creates the block's pegs in order. A count past the end of the
    /// data fails the reader before anything is made.
    static void ReadAllPegsFrom(engine::BinaryReader& br);
};
