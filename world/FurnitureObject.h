// A piece of furniture the player can hit for planks, scrap and wire until it breaks. Furniture
// without a storage container is saved in the furniture block and re-created from its save code
// through the template cache. A ceiling lamp's bulb child can be taken as a pick-up.
#pragma once

#include "common/CachedPrefabCode.h"
#include "common/Hook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/ItemType.h"

#include <cstdint>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class Transform;
struct RaycastHit;
} // namespace engine

class PlayerInventory;
class StorageInventory;

class FurnitureObject : public engine::Component {
public:
    static constexpr const char* BULB_NAME = "CeilingLamp_ShortCable_bulb";
    /// Bytes of one record of the furniture block.
    static constexpr std::int64_t RECORD_BYTES = 35;

    /// The save code; NotSet keeps the furniture out of the block.
    CachedPrefabCode renderModel = CachedPrefabCode::NotSet;
    /// [opt] Its own storage container; such furniture is saved with the storages.
    engine::Ref<StorageInventory> si;
    /// Live furniture in waking order.
    static inline std::vector<FurnitureObject*> furns;
    /// [opt] The lamp's bulb child, when linked.
    engine::Ref<engine::Transform> addon0;
    bool printFurnitureObjectsCount = false;
    /// [opt] The crack overlay, made on the first hit.
    engine::Ref<engine::Component> crack;
    /// The destruction warning was shown for this object.
    bool bIssuedWarning = false;
    /// Hits taken so far; saved as int16.
    int takenHits = 0;
    /// One hit more than this destroys the furniture.
    int requiredHitsForDestroy = 5;

    /// Draws Random(min, max) (min..max-1): the engine's random numbers unless a test scripts it;
    /// Engine::reset puts the engine's back. [opt: empty also means the engine's]
    static inline Hook<int(int min, int max)> randomRange{"FurnitureObject::randomRange"};

    void Awake() override;
    void OnDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

    /// One hit with item kind t in hands: maybe loot, then cracks, and the hit past the limit destroys it.
    void onAttack(PlayerInventory* playerInventory, const engine::RaycastHit& h, ItemType t);
    bool hasStorageInventory() const { return si != nullptr; }
    int getCurHealth() const { return takenHits; }
    void setCurHealth(int nh)
    {
        takenHits = nh;
        refreshCrackVisual();
    }
    /// addon0 = the direct child named like the lamp bulb, or none.
    void linkToAddons();
    void setAddon0Visible(bool b);
    void refreshCrackVisual();
    /// The item a hit yields for a save code, given a second draw r of Random(0, 100).
    static ItemType lootFor(CachedPrefabCode code, int r);

    /// One record after its code: transform, hits, bulb byte.
    void WriteTo(engine::BinaryWriter& bw) const;
    void ReadFrom(engine::BinaryReader& br);
    void writeFurnitureObjectInternal(engine::BinaryWriter& bw) const;
    void readFurnitureObjectInternal(engine::BinaryReader& br);

    /// The furniture block: int32 count, then 35-byte records.
    static void WriteAllFurnitureTo(engine::BinaryWriter& bw);
    /// True when reading failed: no template cache, or a code without a template. A count past
    /// the end of the data fails the reader before anything is made.
    static bool ReadAllFurnitureFrom(engine::BinaryReader& br);
    static void deleteAllFurniture();
    void fprintFurnitureObjectsCount() const;

private:
    static int roll(int min, int max);
};
