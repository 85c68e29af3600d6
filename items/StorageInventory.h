// A world container's contents (barrels, boxes, desks, fridges, nests, drifting crates, ...): a
// plain list of stacks, its kind and size, and the random loot it fills itself with when it first
// starts. Opening copies the list into one of the player's storage panels, which copies it back on
// every change. Every started storage is in the registry the storages block is written from.
#pragma once

#include "common/CachedPrefabCode.h"
#include "common/Hook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/Item.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
} // namespace engine

class Inventory;
class Tooltip;

/// Which loot rules fill a storage.
enum class StorageType : std::int32_t {
    Unknown = 0,
    Barrel = 1,
    WoodenBox = 2,
    SmallCardboardPackage = 3,
    OfficeDesk = 4,
    OldDesk = 5,
    OldCabinet = 6,
    FillingCabinet = 7,
    OldWardrobe = 8,
    Locker = 9,
    Fridge = 10,
    TVStyleCabinet_Lower = 11,
    Toilet = 12,
    WashingMachine = 13,
    StoragePipe = 14,
    TrashBag = 15,
    Nest = 16,
    AncientChest = 17,
    TVStyleCabinet_Upper = 18,
    RustyCarGeneric = 19,
    GarbageHeap3 = 20,
};

/// The slot limit and the player's panel a storage opens into.
enum class StorageSize : std::int32_t { Storage5x4 = 0, Storage4x1 = 1, Storage4x2 = 2 };

class StorageInventory : public engine::Component {
public:
    // Who made a storage (the world's DistributorType values).
    static constexpr std::int32_t SOURCE_BIRD_NEST = 101;      // BirdNestDistributor
    static constexpr std::int32_t SOURCE_FLOATING_ITEMS = 102; // FloatingItems
    static constexpr std::int32_t SOURCE_DEFAULT = 103;        // DefaultStorageSoruce
    /// Fill attempts on first start while the storage stays empty.
    static constexpr int MAX_SPAWN_ATTEMPTS = 4;
    /// Tries of one table pick (and of one rarity pick) before it gives up.
    static constexpr int MAX_PICK_TRIES = 100;
    /// Fridge passes before the fill stops (a database without the fridge's items never ends them).
    static constexpr int MAX_FRIDGE_PASSES = 100;
    /// Largest item count a saved record may hold: more than any slot limit will ever reach.
    static constexpr std::int32_t MAX_SAVED_ENTRIES = 100000;

    std::int32_t timesOpened = 0;
    std::int32_t source = SOURCE_DEFAULT;
    CachedPrefabCode renderModel = CachedPrefabCode::NotSet;
    StorageSize storageSize = StorageSize::Storage5x4;
    StorageType storageType = StorageType::Unknown;
    std::string storageName = "Container";
    float carryForwardOfs = 8.0f;
    float carryUpOfs = -5.0f;
    /// The content: record copies whose itemValue is the count, in slot order of the last sync.
    ItemList storageItems;
    std::int32_t distanceToOpenStorage = 0;
    float timeToOpenStorage = 0.0f;
    /// Upper bound (excluded) of setupTotallyRandomContents's count.
    std::int32_t itemAmount = 0;
    engine::Ref<Tooltip> tooltip;
    engine::Ref<engine::GameObject> player;
    bool bWasModifiedFromScript = false;
    std::int32_t spawnItemsAttempts = 0;
    bool bLoadedFromSaveGame = false;
    bool PrintItemsList = false;
    /// The panel this storage was opened into last.
    engine::Ref<Inventory> inv;

    /// Every started storage not yet destroyed, in order of starting.
    static inline std::vector<StorageInventory*> storages;
    /// The storage panel opened last.
    static inline engine::Ref<Inventory> lastGuiStorageInventory;
    static const std::array<ItemAndCount, 5> buildableItems;
    static const std::array<ItemAndCount, 43> allowedItems;
    static const std::array<ItemAndCount, 6> trashItems;
    static const std::array<ItemAndCount, 4> nestItems;
    static const std::array<ItemType, 8> PaintingTypes;
    /// The integer draw of every loot roll, [min, max) like engine::Random::range, which fills it;
    /// tests replace it and Engine::reset puts the engine's back. [opt: empty also means the engine's]
    static inline Hook<int(int min, int max)> randomRange{"StorageInventory::randomRange"};

    void Start() override;
    void OnDestroy() override;
    /// A copy holds record copies of its own.
    void remapReferences(const engine::CloneMap& map) override;

    // Adding. Each add through the stacking rule sets bWasModifiedFromScript.
    /// A random database item of kind id with count value; nothing when value <= 0, when full or
    /// when no row has that kind.
    void addItemToStorage(ItemType id, int value);
    /// The script path: the item by name (case ignored); an unknown name is warned about.
    void addItemToStorage(const std::string& ids, int value);
    /// The save path: by database id, no value or limit test; an unknown id adds nothing.
    void addItemToStorage(int id, int value);
    /// A count drawn from [min, max) when below the limit; a count <= 0 adds nothing.
    void addRandomItemToStorage(ItemType id, int min, int max);
    /// Adds to the first entry of that itemID with maxStack above 1 (no cap), else appends.
    void addItemAndStackIfPossible(const ItemPtr& it);
    bool canAddMoreItems() const;
    bool containsItem(ItemType t) const;
    void deleteAllItems();
    /// The container hangs below the player's arms rig.
    bool isBeingCarriedByPlayer() const;
    /// Configures a storage just added to furniture of code nc; other codes log "todo ".
    void setupStorageFor(CachedPrefabCode nc);
    /// Shows the contents in the player's panel for storageSize; nothing without the panel.
    void openStorageNow();
    void moveItemsDataFromInventory(const Inventory& panel);
    void onInventoryClose(Inventory& panel);
    /// Takes these records as the contents (the panel's own records, not copies).
    void setItemsFromPanel(const ItemList& items) { storageItems = items; }
    /// A melee hit; it has no effect.
    void onAttack() {}
    void fPrintItemsList() const;

    /// One StorageRecord (renderModel included).
    void WriteTo(engine::BinaryWriter& bw) const;
    /// The record after its renderModel. False when the record was cut short or its count is
    /// impossible (the reader then fails).
    bool ReadFrom(engine::BinaryReader& br);

    // Loot (the rules by storageType).
    void autoAddItemsForCurrentStorageType();
    /// n picks from [min, max), each up to MAX_PICK_TRIES tries of a row and its chance.
    void setupRandomConents(std::span<const ItemAndCount> table, int min, int max);
    void addRandomPaintingToStorage();
    void setupTVStyleCabinetContents();
    /// A rarity-weighted fill from the whole database, without limit or stacking.
    void setupTotallyRandomContents();

    static int getSlotLimitForType(StorageSize st);
    /// The storages block: int32 count, then the registry's records.
    static void WriteAllStoragesTo(engine::BinaryWriter& bw);
    /// True when reading failed: no template cache, or a code without a template. A record cut
    /// short fails the reader (a truncated file).
    static bool ReadAllStoragesFrom(engine::BinaryReader& br);
    /// Destroys every registered storage now, last to first.
    static void deleteAllStorages();
    /// Schedules the destruction of every registered storage, first to last.
    static void removeAllStorages();

    /// A loot roll: [min, max) through randomRange.
    static int roll(int min, int max);

private:
    void fillOnStart();
    void fillFridge();
    /// p % rule: one roll; when below p, count a..b (inclusive).
    void chance(int p, ItemType type, int a, int b);
};
