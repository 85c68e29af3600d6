// A rope tied between two pegs. Ropes are saved in the ropes block as pairs of peg indexes, and
// planks name them by their place in that block.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Peg;

class Rope : public engine::Component {
public:
    static constexpr std::int64_t RECORD_BYTES = 4 + 4; // two peg indexes
    static constexpr std::int32_t NOT_SAVED = -1;

    /// The rope registry; a rope is in it from its creation.
    static inline std::vector<Rope*> allRopes;
    /// The ropes the last ropes block read made, by record; null where a record made none.
    static inline std::vector<engine::Ref<Rope>> loadedRopes;

    engine::Ref<Peg> pegA;
    engine::Ref<Peg> pegB;
    /// Position in the ropes block being written; NOT_SAVED for a rope it leaves out.
    std::int32_t currentIndexInAllRopesArray = NOT_SAVED;

    void Awake() override;
    void OnDestroy() override;

    /// Ties the rope between a and b and registers it with both.
    void setupRopeBetween(Peg& a, Peg& b);
    bool isConnectedTo(const Peg& p) const;
    /// Numbers the ropes the ropes block writes, in its order; the others get NOT_SAVED.
    static void assignRopeIndexes();
    /// Disables, deactivates and destroys every registered rope and empties the registry.
    static void deleteAllRopes();
    /// The ropes block: int32 count, then per rope whose pegs both are saved the two peg indexes.
    static void WriteAllRopesTo(engine::BinaryWriter& bw);
    /// Deletes every rope, then ties the pegs of each record (as the pegs block made them) again
    /// with the placing code's rope maker, which refuses tied pegs, one peg and a blocked path.
    /// A count past the end of the data fails the reader before anything is made.
    static void ReadAllRopesFrom(engine::BinaryReader& br);
};
