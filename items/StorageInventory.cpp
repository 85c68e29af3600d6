/*
 * Keeps the contents of world containers through their life: the first fill, adding with stacking,
 * hand-over to a player panel, saving and loading. Start fills an untouched storage through the
 * loot rules and enters it in the static registry, which OnDestroy leaves again; saving and
 * clearing the world both walk that registry. The add methods here end in
 * addItemAndStackIfPossible, which raises the flag that keeps a later Start from mixing loot into
 * contents already set. Loading destroys the registered storages, creates one object per record
 * from its template code and lets ReadFrom fill it in the field order WriteTo used.
 */
#include "items/StorageInventory.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "items/Inventory.h"
#include "items/ItemWorldHooks.h"
#include "items/ItemsDBAccessor.h"
#include "items/Tooltip.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* PLAYER_TAG = "Player";
constexpr const char* TOOLTIP_TAG = "Tooltip";
constexpr const char* OPENED_EVENT = "OnPlayerOpenedStorageInventory";
// Bytes of a record before its items: 3 + 4 floats, five int32 and the floating byte.
constexpr std::int64_t RECORD_ITEM_BYTES = 8;

// The contents and the runtime flags are not registered here; the item list reaches a save through
// WriteTo instead.
const auto storageInventoryType = engine::reflectComponent<StorageInventory>("StorageInventory")
                                      .field("timesOpened", &StorageInventory::timesOpened)
                                      .field("source", &StorageInventory::source)
                                      .field("renderModel", &StorageInventory::renderModel)
                                      .field("storageSize", &StorageInventory::storageSize)
                                      .field("storageType", &StorageInventory::storageType)
                                      .field("storageName", &StorageInventory::storageName)
                                      .field("carryForwardOfs", &StorageInventory::carryForwardOfs)
                                      .field("carryUpOfs", &StorageInventory::carryUpOfs)
                                      .field("itemAmount", &StorageInventory::itemAmount)
                                      .field("PrintItemsList", &StorageInventory::PrintItemsList);

} // namespace

// Goes through the hook when one is set, so a scripted sequence decides the loot completely; an
// empty hook falls back to the engine's draw with the same excluded upper bound.
int StorageInventory::roll(int min, int max)
{
    return randomRange != nullptr ? randomRange(min, max) : engine::Random::range(min, max);
}

int StorageInventory::getSlotLimitForType(StorageSize st)
{
    switch (st) {
    case StorageSize::Storage5x4:
        return 20;
    case StorageSize::Storage4x1:
        return 4;
    case StorageSize::Storage4x2:
        return 8;
    }
    // Reached only by a value outside the enum, which then has practically no limit.
    return 9999;
}

// --- lifecycle -------------------------------------------------------------------------------

void StorageInventory::Start()
{
    // The hook hears of the storage before its loot is rolled and before it is in the registry.
    if (ItemWorldHooks::hasPrefabCache != nullptr && ItemWorldHooks::hasPrefabCache() &&
        ItemWorldHooks::onAnyStorageInventoryStart != nullptr) {
        ItemWorldHooks::onAnyStorageInventoryStart(*this);
    }
    player = engine::GameObject::findWithTag(PLAYER_TAG);
    spawnItemsAttempts = 0;
    fillOnStart();
    if (engine::GameObject* tip = engine::GameObject::findWithTag(TOOLTIP_TAG)) {
        tooltip = tip->getComponent<Tooltip>();
    }
    if (gameObject().getComponent<engine::RigidBody>() != nullptr && ItemWorldHooks::makeFloatInWater != nullptr) {
        ItemWorldHooks::makeFloatInWater(gameObject());
    }
    // Only started storages are saved or cleared with the world, because this is the one place
    // that registers them.
    storages.push_back(this);
}

// Rolls the loot once for a storage nobody has filled. The flags are tested only on entry, since
// the first successful add raises bWasModifiedFromScript itself. A Toilet, for example, gets scrap
// in 25% of passes with a count of 0 to 3, so about 19% of passes add something; four attempts
// raise that to about 56%.
void StorageInventory::fillOnStart()
{
    if (bLoadedFromSaveGame || bWasModifiedFromScript) {
        return;
    }
    do {
        autoAddItemsForCurrentStorageType();
        ++spawnItemsAttempts;
    } while (storageItems.empty() && spawnItemsAttempts < MAX_SPAWN_ATTEMPTS);
}

// Keeps the registry free of dangling pointers, which the save and the clearing functions would
// otherwise follow.
void StorageInventory::OnDestroy()
{
    std::erase(storages, this);
}

void StorageInventory::remapReferences(const engine::CloneMap& map)
{
    // The list holds pointers, so without fresh records a count changed in the clone would also
    // change in the original.
    for (ItemPtr& entry : storageItems) {
        if (entry != nullptr) {
            entry = entry->getCopy();
        }
    }
    inv = map.map(inv);
}

// --- adding ----------------------------------------------------------------------------------

bool StorageInventory::canAddMoreItems() const
{
    // Counts entries, not units: a Storage4x1 with four stacks is full whatever their counts are.
    return static_cast<int>(storageItems.size()) < getSlotLimitForType(storageSize);
}

// The limit is tested before stacking, so a full storage refuses even an item that could have
// joined an existing stack.
void StorageInventory::addItemToStorage(ItemType id, int value)
{
    if (value <= 0 || !canAddMoreItems()) {
        return;
    }
    ItemPtr copy = ItemsDBAccessor::getRandomItemOfType(id);
    if (copy == nullptr) {
        return;
    }
    // The accessor's record is changed in place and then stored, so it has to be a record of its
    // own and not the database row.
    copy->itemValue = value;
    addItemAndStackIfPossible(copy);
}

void StorageInventory::addItemToStorage(const std::string& ids, int value)
{
    if (value <= 0 || !canAddMoreItems()) {
        return;
    }
    ItemPtr copy = ItemsDBAccessor::getFirstItemWithName(ids);
    if (copy == nullptr) {
        engine::Log::warning("addItemToStorage: item " + ids + " not found!");
        return;
    }
    copy->itemValue = value;
    addItemAndStackIfPossible(copy);
}

// Leaving out the limit test lets a saved list longer than the slot limit load whole.
void StorageInventory::addItemToStorage(int id, int value)
{
    ItemPtr copy = ItemsDBAccessor::getItemByID(id);
    if (copy == nullptr) {
        return;
    }
    copy->itemValue = value;
    addItemAndStackIfPossible(copy);
}

void StorageInventory::addRandomItemToStorage(ItemType id, int min, int max)
{
    // Tested before the roll: a full storage draws no count, which shifts the random numbers that
    // follow.
    if (!canAddMoreItems()) {
        return;
    }
    const int count = roll(min, max);
    if (count > 0) {
        addItemToStorage(id, count);
    }
}

// Stores the given record itself when nothing matches, so the caller must hand over one that no
// other list uses. With a stack of 5 present, adding 3 of the same itemID leaves one entry of 8;
// with maxStack 1 it leaves two entries.
void StorageInventory::addItemAndStackIfPossible(const ItemPtr& it)
{
    // Raised here so that the add methods share it, the save path included.
    bWasModifiedFromScript = true;
    const auto same = std::find_if(storageItems.begin(), storageItems.end(), [&it](const ItemPtr& entry) {
        return entry != nullptr && entry->itemID == it->itemID && entry->maxStack > 1;
    });
    if (same != storageItems.end()) {
        // A stack here has no cap, but it stays a count: two huge records saturate rather than wrap.
        const std::int64_t sum = static_cast<std::int64_t>((*same)->itemValue) + it->itemValue;
        (*same)->itemValue = static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else {
        storageItems.push_back(it);
    }
}

bool StorageInventory::containsItem(ItemType t) const
{
    return std::any_of(storageItems.begin(), storageItems.end(),
                       [t](const ItemPtr& entry) { return entry != nullptr && entry->itemType == t; });
}

void StorageInventory::deleteAllItems()
{
    storageItems.clear();
    // An emptied storage counts as modified, so a script that clears it before Start keeps it
    // empty instead of getting random loot.
    bWasModifiedFromScript = true;
}

bool StorageInventory::isBeingCarriedByPlayer() const
{
    if (ItemWorldHooks::isArmsRig == nullptr) {
        return false;
    }
    // Starts at the parent, so the container's own object is not tested, and climbs until the rig
    // or the root is reached.
    for (const engine::Transform* up = transform().parent(); up != nullptr; up = up->parent()) {
        if (ItemWorldHooks::isArmsRig(up->gameObject())) {
            return true;
        }
    }
    return false;
}

// Has to run before Start, because the fill reads storageType and is not repeated when the type
// changes later. A code missing from the table leaves every field as it was.
void StorageInventory::setupStorageFor(CachedPrefabCode nc)
{
    struct Setup {
        CachedPrefabCode code;
        StorageType type;
        const char* name;
    };
    static constexpr Setup SETUPS[] = {
        {CachedPrefabCode::FillingCabinet, StorageType::FillingCabinet, "Drawers"},
        {CachedPrefabCode::CabinetForTV_Lower, StorageType::TVStyleCabinet_Lower, "Cabinet Lower"},
        {CachedPrefabCode::CabinetForTV_Upper, StorageType::TVStyleCabinet_Upper, "Cabinet Upper"},
    };
    for (const Setup& setup : SETUPS) {
        if (setup.code == nc) {
            storageType = setup.type;
            storageName = setup.name;
            renderModel = nc;
            storageSize = StorageSize::Storage4x2;
            return;
        }
    }
    engine::Log::error("todo " + CachedPrefabCodeNames::toString(nc));
}

// --- the player's panel ----------------------------------------------------------------------

void StorageInventory::openStorageNow()
{
    Inventory* panel =
        ItemWorldHooks::storagePanel != nullptr ? ItemWorldHooks::storagePanel(static_cast<int>(storageSize)) : nullptr;
    // Nothing has changed yet at this point, so a missing panel neither counts as an opening nor
    // raises the event.
    if (panel == nullptr) {
        engine::Log::warning("StorageInventory::openStorageNow: no storage panel for " + storageName);
        return;
    }
    inv = panel;
    // The panel may still hold another storage's items, so it is emptied before it is shown and
    // given this list.
    panel->ItemsInInventory.clear();
    panel->gameObject().setActive(true);
    panel->setItemList(storageItems);
    panel->ownedByStorage = this;
    panel->setStorageInventoryText(storageName);
    lastGuiStorageInventory = panel;
    ++timesOpened;
    engine::GameObject* playerObject = engine::GameObject::findWithTag(PLAYER_TAG);
    ItemWorldHooks::gameEvent(OPENED_EVENT, &gameObject(), playerObject);
}

// Replaces the list rather than merging, so the panel's order and separate stacks of one item
// survive, and anything added to the storage since the panel took its list is lost.
void StorageInventory::moveItemsDataFromInventory(const Inventory& panel)
{
    storageItems = panel.getItemList();
}

void StorageInventory::onInventoryClose(Inventory& panel)
{
    storageItems = panel.getItemList();
}

void StorageInventory::fPrintItemsList() const
{
    const std::string total = std::to_string(storageItems.size());
    for (std::size_t i = 0; i < storageItems.size(); ++i) {
        const ItemPtr& entry = storageItems[i];
        // The index starts at zero, so the last of three entries prints as [2/3].
        engine::Log::info("[" + std::to_string(i) + "/" + total + "] - " + entry->itemName + " count " +
                          std::to_string(entry->itemValue) + "!");
    }
}

// --- the storages block ----------------------------------------------------------------------

void StorageInventory::WriteTo(engine::BinaryWriter& bw) const
{
    // Written first because the loader needs the code to choose a template before an object exists
    // to read the rest.
    bw.writeInt32(static_cast<std::int32_t>(renderModel));
    SaveRecords::WriteTransform(bw, transform());
    bw.writeInt32(source);
    bw.writeInt32(static_cast<std::int32_t>(storageSize));
    bw.writeInt32(static_cast<std::int32_t>(storageType));
    bw.writeInt32(timesOpened);
    bw.writeInt32(static_cast<std::int32_t>(storageItems.size()));
    const std::optional<engine::Vector3> drift =
        ItemWorldHooks::floatingDirection != nullptr ? ItemWorldHooks::floatingDirection(gameObject()) : std::nullopt;
    // The byte tells the reader whether a direction follows; without it the item pairs would be
    // read from the wrong position.
    bw.writeByte(drift.has_value() ? 1 : 0);
    if (drift.has_value()) {
        SaveRecords::WriteVec3(bw, *drift);
    }
    for (const ItemPtr& entry : storageItems) {
        bw.writeInt32(entry->itemID);
        bw.writeInt32(entry->itemValue);
    }
    const std::optional<int> hits =
        ItemWorldHooks::furnitureHits != nullptr ? ItemWorldHooks::furnitureHits(gameObject()) : std::nullopt;
    // Written for every storage to keep the layout fixed: an object without a hit count stores 1,
    // and only the low 16 bits are kept.
    bw.writeInt16(static_cast<std::int16_t>(hits.value_or(1) & 0xFFFF));
}

bool StorageInventory::ReadFrom(engine::BinaryReader& br)
{
    // Set before anything can fail, so even a partly read storage gets no random loot from Start.
    bLoadedFromSaveGame = true;
    SaveRecords::ReadTransform(br, transform(), "storages block: transform");
    // The three values are read into locals and checked before any is cast, so the enums never
    // take a number outside their range and a rejected record leaves these fields alone.
    const std::int32_t savedSource = br.readInt32();
    const std::int32_t savedSize = br.readInt32();
    const std::int32_t savedType = br.readInt32();
    // The world's distributor kinds: a storage made by anything else is a corrupt record.
    if (!SaveRecords::checkDefined(br, savedSource, {0, 1, 2, 3, 4, 5, 100, 101, 102, 103}, "storages block: source") ||
        !SaveRecords::checkDefinedRange(br, savedSize, 0, static_cast<std::int32_t>(StorageSize::Storage4x2),
                                        "storages block: storageSize") ||
        !SaveRecords::checkDefinedRange(br, savedType, 0, static_cast<std::int32_t>(StorageType::GarbageHeap3),
                                        "storages block: storageType")) {
        return false;
    }
    source = savedSource;
    storageSize = static_cast<StorageSize>(savedSize);
    storageType = static_cast<StorageType>(savedType);
    timesOpened = SaveRecords::readCount(br, "storages block: timesOpened");
    const std::int32_t n = br.readInt32();
    const bool bFloating = br.readByte() == 1;
    if (bFloating) {
        const engine::Vector3 dir = SaveRecords::ReadVec3(br, "storages block: drift");
        if (!br.failed() && ItemWorldHooks::setFloatingDirection != nullptr) {
            ItemWorldHooks::setFloatingDirection(gameObject(), dir);
        }
    }
    // A count the data cannot hold is a cut or corrupt file: nothing is allocated for it.
    if (br.failed() || n < 0 || n > MAX_SAVED_ENTRIES || br.remaining() < n * RECORD_ITEM_BYTES) {
        br.fail("StorageInventory::ReadFrom: item count " + std::to_string(n) + " past the end of the data");
        return false;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t id = br.readInt32();
        const std::int32_t value = SaveRecords::readCount(br, "storages block: stack value");
        // The pair is already consumed here, so an id the database no longer has is dropped
        // without disturbing the next one. Entries with equal ids stack again: saved stacks of 5
        // and 3 come back as one of 8 if the item's maxStack is above 1.
        addItemToStorage(id, value);
    }
    const std::int16_t hits = br.readInt16();
    if (br.failed()) {
        return false;
    }
    // The value is always read but applied only to an object that reports a hit count, since the 1
    // stored for the others means nothing.
    if (ItemWorldHooks::furnitureHits != nullptr && ItemWorldHooks::furnitureHits(gameObject()).has_value() &&
        ItemWorldHooks::setFurnitureHits != nullptr) {
        ItemWorldHooks::setFurnitureHits(gameObject(), hits);
    }
    // Registration waits until the whole record has been read, so these hooks receive a storage
    // with its items, source and size in place.
    if (source == SOURCE_BIRD_NEST && ItemWorldHooks::registerLoadedNest != nullptr) {
        ItemWorldHooks::registerLoadedNest(*this);
    }
    if (bFloating && ItemWorldHooks::registerLoadedFloatingStorage != nullptr) {
        ItemWorldHooks::registerLoadedFloatingStorage(*this);
    }
    return true;
}

void StorageInventory::WriteAllStoragesTo(engine::BinaryWriter& bw)
{
    bw.writeInt32(static_cast<std::int32_t>(storages.size()));
    for (const StorageInventory* storage : storages) {
        storage->WriteTo(bw);
    }
}

bool StorageInventory::ReadAllStoragesFrom(engine::BinaryReader& br)
{
    // Runs before the count is read, so a block that turns out to be damaged still leaves the
    // world without its former storages.
    deleteAllStorages();
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return false;
    }
    // Every record holds at least its code, transform, five int32, a byte and an int16.
    constexpr std::int64_t MIN_RECORD_BYTES = 4 + 28 + 20 + 1 + 2;
    // A record takes at least 55 bytes, so a count of 3 needs 165 left. The test stops an absurd
    // count before the first object is created.
    if (count < 0 || br.remaining() < static_cast<std::int64_t>(count) * MIN_RECORD_BYTES) {
        br.fail("StorageInventory::ReadAllStoragesFrom: storage count " + std::to_string(count) +
                " past the end of the data");
        return false;
    }
    // An empty block re-creates nothing, so it needs no templates.
    if (count > 0 && (ItemWorldHooks::hasPrefabCache == nullptr || !ItemWorldHooks::hasPrefabCache())) {
        engine::Log::error("StorageInventory::ReadAllStoragesFrom: no template cache in the scene");
        return true;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const auto code = static_cast<CachedPrefabCode>(br.readInt32());
        if (br.failed()) {
            return false;
        }
        StorageInventory* storage = ItemWorldHooks::instantiatePrefabForStorage != nullptr
                                        ? ItemWorldHooks::instantiatePrefabForStorage(code)
                                        : nullptr;
        if (storage == nullptr) {
            engine::Log::error("Failed to find prefab for " + CachedPrefabCodeNames::toString(code));
            return true;
        }
        // False here means the reader itself has failed, which is how a damaged record is
        // reported; true is kept for missing templates.
        if (!storage->ReadFrom(br)) {
            return false;
        }
    }
    return false;
}

void StorageInventory::deleteAllStorages()
{
    // Works on a copy because OnDestroy erases from the registry, which would invalidate the
    // iterators of this loop.
    const std::vector<StorageInventory*> all = storages;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        engine::Object::destroyImmediate(&(*it)->gameObject());
    }
    storages.clear();
}

void StorageInventory::removeAllStorages()
{
    // Can walk the registry directly because the destruction is only scheduled and no entry leaves
    // during the loop.
    for (StorageInventory* storage : storages) {
        engine::Object::destroy(&storage->gameObject());
    }
}

namespace {

const SaveBlockRegistration storagesBlock{{
    .slot = SaveBlockSlot::Storages,
    .name = "storages",
    .write = &StorageInventory::WriteAllStoragesTo,
    .read = &StorageInventory::ReadAllStoragesFrom,
    .error = LoadingGameError::Storages,
}};

/// The draw outside tests, which script their own: the engine's random numbers.
int engineRange(int min, int max)
{
    return engine::Random::range(min, max);
}

// The bool exists only to give the assignment an initializer that runs during static
// initialization.
const bool bDrawFilled = [] {
    StorageInventory::randomRange = &engineRange;
    return true;
}();

// Storages belong to the world that was cleared; a scripted draw goes back to the engine's.
const engine::StaticReset staticReset{[] {
    // Drops the pointers only; no object is destroyed here.
    StorageInventory::storages.clear();
    StorageInventory::lastGuiStorageInventory = {};
    StorageInventory::randomRange = &engineRange;
}};

} // namespace
