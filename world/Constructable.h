// The base of player-placed objects (campfires, distillers, torches, pots): a registry of every
// placed one, the default reaction to axe and pick hits (three destroy it), the item type it is
// re-created from, and the constructables block written from the registry.
#pragma once

#include "engine/core/Component.h"
#include "items/ItemType.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
struct RaycastHit;
} // namespace engine

class PlayerInventory;

class Constructable : public engine::Component {
public:
    static constexpr int HITS_TO_DESTROY = 3;
    static constexpr int DEBRIS_REPEATS = 2; // wood debris bursts when a hit destroys the object
    /// Bytes of a record before its extra data: int32 item type and the 28-byte transform.
    static constexpr std::int64_t RECORD_HEAD_BYTES = 4 + 28;

    /// Every started constructable not yet destroyed, in order of starting.
    static inline std::vector<Constructable*> allConstructables;
    int hitsTaken = 0;

    void Start() override;
    void OnDestroy() override;

    /// A melee hit with an item of kind t in the hands. [pi, h: opt]
    virtual void onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t);
    /// The item type the constructables block re-creates this object from.
    virtual ItemType determineItemType() { return ItemType::None; }
    /// Axe and pick hits count, others do nothing; the third counted hit destroys the object.
    void defaultConstructableOnAttackHandler(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t);

    /// Some registered constructable is of item type t.
    static bool isThereConstructableOfType(ItemType t);
    /// The first registered constructable whose item type's name contains s (case-sensitive); null
    /// when none.
    static Constructable* findFirstConstructableOfType(std::string_view s);
    /// Bytes of the extra data after a record's head for item type t: the kind's record for
    /// campfires, torches and pots, else none.
    static int extraBytesOf(ItemType t);

    /// The constructables block: int32 count, then per record the int32 item type, the transform
    /// and the kind's extra data. Pick-ups, the object in the player's hands and constructables of
    /// no item type are left out.
    static void WriteAllConstructablesTo(engine::BinaryWriter& bw);
    /// Reads the block; existing constructables stay. True when a record's item type cannot be
    /// re-created: reading stops there and the records before it stay. A count past the end of
    /// the data fails the reader before anything is made.
    static bool ReadAllConstructablesFrom(engine::BinaryReader& br);
    /// Destroys every registered constructable, last to first.
    static void deleteAllConstructables();
};
