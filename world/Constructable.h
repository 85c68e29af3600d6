// The base of player-placed objects (campfires, distillers, torches, pots): a registry of every
// placed one, the default reaction to axe and pick hits (three destroy it), the item type it is
// re-created from, and the constructables block written from the registry.
#pragma once

#include "engine/core/Component.h"
#include "items/ItemType.h"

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

    /// Every started constructable not yet destroyed, in order of starting.
    static inline std::vector<Constructable*> allConstructables;
    int hitsTaken = 0;

    void Start() override;
    void OnDestroy() override;

    /// A melee hit with an item of kind t in the hands.
    virtual void onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t);
    /// The item type the constructables block re-creates this object from.
    virtual ItemType determineItemType() { return ItemType::None; }
    /// Axe and pick hits count; the third destroys the object.
    void defaultConstructableOnAttackHandler(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t);

    /// The constructables block: int32 count, then per record int32 item type, the transform and
    /// the kind's extra data.
    static void WriteAllConstructablesTo(engine::BinaryWriter& bw);
    /// Reads the block; existing constructables stay. A count past the data fails the reader.
    static void ReadAllConstructablesFrom(engine::BinaryReader& br);
    /// Destroys every registered constructable, last to first.
    static void deleteAllConstructables();
};
