#include "app/AutopilotRun.h"

#include "common/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "items/HarvestRatios.h"
#include "items/Inventory.h"
#include "items/ItemOnObject.h"
#include "items/ItemType.h"
#include "items/NewCraftSystem.h"
#include "items/StorageInventory.h"
#include "player/FirstPersonController.h"
#include "player/FirstPersonControllerAI.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"
#include "world/BuildSystem.h"
#include "world/CampFire.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

/// Tolerances of the blocks the level entry's frames touch; the entry runs about 35 frames (0.7 s).
constexpr float ENTRY_SETTLE = 0.5f; // a resting body may settle this far [Units: m]
constexpr float ENTRY_TUMBLE = 0.5f; // ... and turn by this in each quaternion component
constexpr float ENTRY_TURN = 0.01f;  // the player's own rotation, quaternion components
constexpr float ENTRY_WALK = 6.0f;   // an animal may walk this far [Units: m]
constexpr float ENTRY_FALL = 3.0f;   // a pick-up dropped or sinking may fall this far [Units: m]
constexpr float ENTRY_DRIFT = 3.0f;  // a drifting storage may float this far [Units: m]
constexpr std::string_view MAIN_INVENTORY_BLOCK = "main-inventory";
constexpr float ENTRY_ANY_TURN = 2.0f; // an animal may turn any way (unit quaternion components)
constexpr float ENTRY_BARS = 1.0f;     // food, water and health may drain or tick by this
constexpr float ENTRY_SECONDS = 5.0f;  // play, swimming and diving time may count up by this [Units: s]
constexpr float ENTRY_HOURS = 0.01f;   // the hour may run on by this [Units: h]
constexpr std::size_t PLAYER_BLOCK_BYTES = 40;
constexpr std::size_t STATS_TIME_FIELDS[] = {2, 3, 8}; // swimming, diving and play time among the 18 fields
// Records after a block's int32 count: bytes per record, and where its transform starts.
constexpr std::size_t PICKUP_RECORD = 43; // transform at 0
constexpr std::size_t ANIMAL_RECORD = 36; // model, health, transform at 8
constexpr std::size_t ANIMAL_HEALTH_AT = 4;
constexpr std::size_t INLINE_MODEL_RECORD = 42; // editor position, health, position at 14, rotation
constexpr std::size_t COUNT_BYTES = 4;
// A storage record: model, transform, five int32 (source, size, type, opened, stack count), the
// drift flag and its direction when set, the stacks (id and value each), the hits.
constexpr std::size_t STORAGE_TRANSFORM_AT = 4;
constexpr std::size_t STORAGE_FIXED_BYTES = 4 + 28 + 20 + 1;
constexpr std::size_t STORAGE_STACK_BYTES = 8;
constexpr std::size_t STORAGE_DRIFT_BYTES = 12;
constexpr std::size_t STORAGE_HITS_BYTES = 2;
// What the entry's frames (about 1 s) may add and remove: a zone spawns an animal a second, the
// mushroom zone replaces one about every half second, the sea-floor upkeep adds or removes two
// items a quarter second, a floating crate may set out or be culled.
constexpr int ENTRY_SPAWNS = 16;
constexpr int ENTRY_REMOVALS = 8;

using FloatTolerances = std::vector<std::pair<std::size_t, float>>;

/// A position (3 floats) and a rotation (4 floats) from byte at, with their tolerances.
void addTransform(FloatTolerances& floats, std::size_t at, float move, float turn)
{
    for (std::size_t i = 0; i < 7; ++i) {
        floats.emplace_back(at + i * 4, i < 3 ? move : turn);
    }
}

/// The transforms of each record of a counted block, at `offset` inside each record.
FloatTolerances recordTransforms(std::size_t size, std::size_t record, std::size_t offset, float move, float turn)
{
    FloatTolerances floats;
    if (size < COUNT_BYTES || (size - COUNT_BYTES) % record != 0) {
        return floats;
    }
    for (std::size_t at = COUNT_BYTES; at < size; at += record) {
        addTransform(floats, at + offset, move, turn);
    }
    return floats;
}

std::string stateName(const FirstPersonController& fps)
{
    using F = FirstPersonController;
    const F::PlayerAIState_Base* s = fps.aiState.get();
    if (s == nullptr) {
        return "none";
    }
    if (dynamic_cast<const F::PlayerAIState_PickupItem*>(s) != nullptr) {
        return "PickupItem";
    }
    if (dynamic_cast<const F::PlayerAIState_CutTree*>(s) != nullptr) {
        return "CutTree";
    }
    if (dynamic_cast<const F::PlayerAIState_Attack*>(s) != nullptr) {
        return "Attack";
    }
    if (dynamic_cast<const F::PlayerAIState_CraftSomething*>(s) != nullptr) {
        return "CraftSomething";
    }
    return "FindTarget";
}

/// The state's target object, or null.
engine::GameObject* stateTarget(const FirstPersonController& fps)
{
    using F = FirstPersonController;
    const F::PlayerAIState_Base* s = fps.aiState.get();
    if (const auto* p = dynamic_cast<const F::PlayerAIState_PickupItem*>(s)) {
        return p->tg.get();
    }
    if (const auto* t = dynamic_cast<const F::PlayerAIState_CutTree*>(s)) {
        return t->tg.get();
    }
    if (const auto* a = dynamic_cast<const F::PlayerAIState_Attack*>(s)) {
        return a->targetObject();
    }
    return nullptr;
}

/// The hotbar's stacks, then the main grid's.
ItemList playerItems(const Inventory& main)
{
    ItemList all;
    if (const Hotbar* bar = Hotbar::singleton.get()) {
        if (const Inventory* slots = bar->gameObject().getComponent<Inventory>()) {
            all = slots->getItemList();
        }
    }
    const ItemList grid = main.getItemList();
    all.insert(all.end(), grid.begin(), grid.end());
    return all;
}

std::string describeInventory(const Inventory& main)
{
    std::string text;
    for (const ItemPtr& item : playerItems(main)) {
        if (item != nullptr) {
            text += (text.empty() ? "" : ", ") + item->itemName + " x" + std::to_string(item->itemValue);
        }
    }
    return text.empty() ? "empty" : text;
}

/// The first hotbar kind that fills the bar (food or water) without making sick.
ItemType bestConsumable(const Inventory& main, bool bDrink)
{
    for (const ItemPtr& item : playerItems(main)) {
        if (item == nullptr) {
            continue;
        }
        const ItemType t = item->itemType;
        const int gain = bDrink ? HarvestRatios::getWater(t) : HarvestRatios::getFood(t);
        if (gain > 0 && HarvestRatios::getSickness(t) <= 0) {
            return t;
        }
    }
    return ItemType::None;
}

/// The hotbar's slot item of slot i, or null.
const Item* hotbarItem(const Hotbar& bar, int i)
{
    const engine::Transform* slots = bar.slotContainer();
    if (slots == nullptr || i < 0 || i >= slots->childCount() || slots->getChild(i)->childCount() == 0) {
        return nullptr;
    }
    const auto* stack = slots->getChild(i)->getChild(0)->gameObject().getComponent<ItemOnObject>();
    return stack != nullptr ? stack->item.get() : nullptr;
}

/// Puts a stack of t in the hands, first dragging it from the grid onto the hotbar's last slot
/// (whatever lay there goes to the grid) as the player would; false when there is none or no room.
bool takeInHands(Inventory& main, Hotbar& bar, ItemType t)
{
    if (bar.activateHotbarSlot(t)) {
        return true;
    }
    ItemPtr stack;
    for (const ItemPtr& item : main.getItemList()) {
        if (item != nullptr && item->itemType == t) {
            stack = item;
            break;
        }
    }
    const engine::Transform* slots = bar.slotContainer();
    if (stack == nullptr || slots == nullptr || slots->childCount() == 0) {
        return false;
    }
    const int last = slots->childCount() - 1;
    const Item* there = hotbarItem(bar, last);
    if (there != nullptr && main.getFreeSlotsCount() == 0) {
        return false;
    }
    const int thereID = there != nullptr ? there->itemID : 0;
    const int thereValue = there != nullptr ? there->itemValue : 0;
    const int id = stack->itemID;
    const int value = stack->itemValue;
    main.consumeItem(id, value);
    main.setHotbarSlotIndex(last, id, value);
    if (thereID != 0) {
        main.addItemToInventoryStorage(thereID, thereValue);
    }
    return bar.activateHotbarSlot(t);
}

void pressAttack()
{
    if (PlayerInventory* hub = PlayerInventory::singleton.get()) {
        hub->timeUntilNextAttack = 0.0f;
        hub->onAttackKey(0.0f, false);
    }
}

float readFloat(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    engine::BinaryReader br(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                      bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)));
    return br.readFloat();
}

/// Each 4-byte float at the offsets may differ by its tolerance; every other byte must match.
bool sameWithin(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const FloatTolerances& floats)
{
    if (a.size() != b.size()) {
        return false;
    }
    std::vector<bool> bLoose(a.size(), false);
    for (const auto& [at, tolerance] : floats) {
        if (at + 4 > a.size()) {
            return false;
        }
        if (!(std::abs(readFloat(a, at) - readFloat(b, at)) <= tolerance)) {
            return false;
        }
        std::fill(bLoose.begin() + static_cast<std::ptrdiff_t>(at),
                  bLoose.begin() + static_cast<std::ptrdiff_t>(at + 4), true);
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!bLoose[i] && a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

std::int32_t readInt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    engine::BinaryReader br(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                      bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)));
    return br.readInt32();
}

/// One record of a counted block: where it lies and the floats in it (offsets from its start)
/// that the entry frames may change, with their tolerances.
struct Record {
    std::size_t at = 0;
    std::size_t size = 0;
    FloatTolerances floats;
    bool bRemovable = true; // a despawner may take it away during the entry
};

/// The records of a block of fixed-size records after an int32 count, each with its transform at
/// `offset`; none when the block does not hold whole records.
std::optional<std::vector<Record>> fixedRecords(const std::vector<std::uint8_t>& bytes, std::size_t record,
                                                std::size_t offset, float move, float turn)
{
    if (bytes.size() < COUNT_BYTES || (bytes.size() - COUNT_BYTES) % record != 0) {
        return std::nullopt;
    }
    std::vector<Record> records;
    for (std::size_t at = COUNT_BYTES; at < bytes.size(); at += record) {
        Record r{at, record, {}};
        addTransform(r.floats, offset, move, turn);
        records.push_back(std::move(r));
    }
    return records;
}

/// Drifting storages float on and turn during the entry: each record's transform and drift
/// direction; none when the records do not walk to the block's end.
std::optional<std::vector<Record>> storageRecords(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < COUNT_BYTES) {
        return std::nullopt;
    }
    const std::int32_t count = readInt(bytes, 0);
    std::vector<Record> records;
    std::size_t at = COUNT_BYTES;
    for (std::int32_t i = 0; i < count; ++i) {
        if (at + STORAGE_FIXED_BYTES > bytes.size()) {
            return std::nullopt;
        }
        Record r{at, STORAGE_FIXED_BYTES, {}};
        addTransform(r.floats, STORAGE_TRANSFORM_AT, ENTRY_DRIFT, ENTRY_ANY_TURN);
        const std::int32_t stacks = readInt(bytes, at + STORAGE_FIXED_BYTES - 5);
        if (bytes[at + STORAGE_FIXED_BYTES - 1] != 0) {
            for (std::size_t k = 0; k < 3; ++k) {
                r.floats.emplace_back(STORAGE_FIXED_BYTES + k * 4, ENTRY_ANY_TURN);
            }
            r.size += STORAGE_DRIFT_BYTES;
        }
        if (stacks < 0) {
            return std::nullopt;
        }
        r.size += static_cast<std::size_t>(stacks) * STORAGE_STACK_BYTES + STORAGE_HITS_BYTES;
        at += r.size;
        records.push_back(std::move(r));
    }
    if (at != bytes.size()) {
        return std::nullopt;
    }
    return records;
}

/// The drift directions of the storages block's floating storages, which a loaded one draws anew
/// when it starts; none when the records do not walk to the block's end.
FloatTolerances driftFloats(const std::vector<std::uint8_t>& bytes)
{
    FloatTolerances floats;
    for (const Record& r : storageRecords(bytes).value_or(std::vector<Record>{})) {
        if (bytes[r.at + STORAGE_FIXED_BYTES - 1] != 0) {
            for (std::size_t k = 0; k < 3; ++k) {
                floats.emplace_back(r.at + STORAGE_FIXED_BYTES + k * 4, ENTRY_ANY_TURN);
            }
        }
    }
    return floats;
}

/// The records of a block whose objects spawners and despawners may add or remove during the
/// entry; none for the other blocks.
std::optional<std::vector<Record>> spawnedRecords(std::string_view block, const std::vector<std::uint8_t>& bytes)
{
    if (block == "pickups") {
        return fixedRecords(bytes, PICKUP_RECORD, 0, ENTRY_FALL, ENTRY_ANY_TURN);
    }
    if (block == "animals") {
        // Only a body goes away: a living animal stays and may only walk.
        auto records = fixedRecords(bytes, ANIMAL_RECORD, 8, ENTRY_WALK, ENTRY_ANY_TURN);
        if (records) {
            for (Record& r : *records) {
                r.bRemovable = !(readFloat(bytes, r.at + ANIMAL_HEALTH_AT) > 0.0f);
            }
        }
        return records;
    }
    if (block == "storages") {
        return storageRecords(bytes);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> recordBytes(const std::vector<std::uint8_t>& bytes, const Record& r)
{
    return {bytes.begin() + static_cast<std::ptrdiff_t>(r.at),
            bytes.begin() + static_cast<std::ptrdiff_t>(r.at + r.size)};
}

/// The saved records, in order, among the entered ones within their tolerances: a saved record
/// may be missing (removed) and entered ones may follow the last saved one (spawned), each up to
/// what the entry frames can do. Removal keeps the order of the others and spawns are appended.
bool sameRecordsWithin(std::string_view block, const std::vector<std::uint8_t>& saved,
                       const std::vector<std::uint8_t>& entered)
{
    const auto a = spawnedRecords(block, saved);
    const auto b = spawnedRecords(block, entered);
    if (!a || !b) {
        return false;
    }
    std::size_t j = 0;
    int removed = 0;
    for (const Record& r : *a) {
        if (j < b->size() && sameWithin(recordBytes(saved, r), recordBytes(entered, (*b)[j]), r.floats)) {
            ++j;
        } else if (!r.bRemovable || ++removed > ENTRY_REMOVALS) {
            return false;
        }
    }
    return static_cast<int>(b->size() - j) <= ENTRY_SPAWNS;
}

/// The floats of a block the entry frames may change, with their tolerances; none for other blocks.
FloatTolerances entryFloats(std::string_view block, const std::vector<std::uint8_t>& bytes)
{
    const std::size_t size = bytes.size();
    FloatTolerances floats;
    if (block == "player" && size == PLAYER_BLOCK_BYTES) {
        addTransform(floats, 0, ENTRY_SETTLE, ENTRY_TURN);
        for (std::size_t i = 7; i < 10; ++i) {
            floats.emplace_back(i * 4, ENTRY_BARS);
        }
    } else if (block == "statistics" && size == static_cast<std::size_t>(Stats::BLOCK_SIZE)) {
        for (const std::size_t field : STATS_TIME_FIELDS) {
            floats.emplace_back(field * 4, ENTRY_SECONDS);
        }
    } else if (block == "time-of-day" && size == 4) {
        floats.emplace_back(0, ENTRY_HOURS);
    } else if (block == "inline-models") {
        floats = recordTransforms(size, INLINE_MODEL_RECORD, 14, ENTRY_SETTLE, ENTRY_TUMBLE);
    }
    return floats;
}

const std::vector<std::uint8_t>* findBlock(const std::vector<SavedBlockBytes>& blocks, std::string_view name)
{
    for (const SavedBlockBytes& b : blocks) {
        if (b.name == name) {
            return &b.bytes;
        }
    }
    return nullptr;
}

/// The first byte where a and b differ; the shorter size when one is a prefix of the other.
std::size_t firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    const auto [ia, ib] =
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())), b.begin());
    return static_cast<std::size_t>(ia - a.begin());
}

/// "bytes 696..711: 0a 1b ... vs 0a 1c ...": the bytes around the first difference, for the log.
std::string differenceText(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    constexpr std::size_t CONTEXT = 8; // bytes shown on each side
    const std::size_t at = firstDifference(a, b);
    const std::size_t from = at > CONTEXT ? at - CONTEXT : 0;
    const auto hex = [from](const std::vector<std::uint8_t>& v) {
        std::string text;
        for (std::size_t i = from; i < std::min(v.size(), from + 2 * CONTEXT); ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, "%02x ", v[i]);
            text += byte;
        }
        return text;
    };
    return "from byte " + std::to_string(at) + " (" + std::to_string(a.size()) + " vs " + std::to_string(b.size()) +
           " bytes; from " + std::to_string(from) + ": " + hex(a) + "vs " + hex(b) + ")";
}

} // namespace

void AutopilotRun::forceOn()
{
    FirstPersonController::setAIMode(PlayerAIMode::ForcedOn);
}

void AutopilotRun::tick(float dt)
{
    noteTarget();
    closeStoragePanel(dt);
    if (task == Task::None) {
        startTasks();
        return;
    }
    taskTime += dt;
    FirstPersonController* fps = FirstPersonController::instance.get();
    if (fps != nullptr && (task == Task::PlacingCampfire || task == Task::BuildingFloor)) {
        // The player looks at the ground in front while placing; the preview follows next frame.
        fps->setPitchRotation(LOOK_DOWN_PITCH);
    }
    if (task == Task::BuildingFloor) {
        keepFloorSelected();
    }
    if (taskTime < USE_TIME) {
        return;
    }
    finishTask();
}

void AutopilotRun::noteTarget()
{
    const FirstPersonController* fps = FirstPersonController::instance.get();
    if (fps == nullptr || fps->aiState.get() == lastState) {
        return;
    }
    lastState = fps->aiState.get();
    engine::GameObject* target = stateTarget(*fps);
    if (target == nullptr) {
        return;
    }
    const int id = target->getInstanceID();
    if (targets.insert(id).second) {
        engine::Log::info("autopilot: " + stateName(*fps) + " " + engine::Log::escape(target->name()));
    }
    if (dynamic_cast<const FirstPersonController::PlayerAIState_PickupItem*>(fps->aiState.get()) != nullptr) {
        pickupTargets.emplace(id, target);
    }
}

void AutopilotRun::closeStoragePanel(float dt)
{
    Inventory* panel = StorageInventory::lastGuiStorageInventory.get();
    if (panel == nullptr || !panel->gameObject().activeSelf()) {
        storageOpenTime = 0.0f;
        return;
    }
    storageOpenTime += dt;
    if (storageOpenTime < USE_TIME) {
        return;
    }
    const StorageInventory* storage = panel->ownedByStorage.get();
    engine::Log::info("autopilot: closing the storage " +
                      engine::Log::escape(storage != nullptr ? storage->storageName : panel->gameObject().name()));
    panel->closeInventory();
    storageOpenTime = 0.0f;
    ++storagesClosed;
}

void AutopilotRun::startTasks()
{
    const FirstPersonController* fps = FirstPersonController::instance.get();
    if (fps == nullptr || !fps->bLastTimeRunAI) {
        return;
    }
    if ((fps->bar_food < HUNGRY_BELOW && startEating(false)) || (fps->bar_water < THIRSTY_BELOW && startEating(true))) {
        return;
    }
    if (!bCampfireBuilt && campfireTries < MAX_BUILD_TRIES && startCampfire()) {
        ++campfireTries;
        return;
    }
    if (!bFloorBuilt && floorTries < MAX_BUILD_TRIES && startFloor()) {
        ++floorTries;
    }
}

bool AutopilotRun::startEating(bool bDrink)
{
    const Inventory* main = PlayerInventory::mainInventory.get();
    Hotbar* bar = Hotbar::singleton.get();
    const ItemType t = main != nullptr ? bestConsumable(*main, bDrink) : ItemType::None;
    if (t == ItemType::None || bar == nullptr || !bar->activateHotbarSlot(t)) {
        return false;
    }
    engine::Log::info(std::string("autopilot: ") + (bDrink ? "drinking " : "eating ") +
                      std::string(ItemTypeNames::nameOf(t)));
    pressAttack();
    task = bDrink ? Task::Drinking : Task::Eating;
    taskTime = 0.0f;
    return true;
}

bool AutopilotRun::startCampfire()
{
    Inventory* main = PlayerInventory::mainInventory.get();
    Hotbar* bar = Hotbar::singleton.get();
    FirstPersonController* fps = FirstPersonController::instance.get();
    const CraftRecipe* recipe = NewCraftSystem::findRecipeForItem(ItemType::CampFire);
    if (main == nullptr || bar == nullptr || fps == nullptr || recipe == nullptr) {
        return false;
    }
    if (!main->hasAnyItemOfType(ItemType::CampFire)) {
        if (!main->canAffordToCraft(recipe) || main->craftItem(recipe)) {
            return false;
        }
        engine::Log::info("autopilot: crafted a campfire");
    }
    if (!takeInHands(*main, *bar, ItemType::CampFire)) {
        return false;
    }
    fps->setPitchRotation(LOOK_DOWN_PITCH);
    task = Task::PlacingCampfire;
    taskTime = 0.0f;
    return true;
}

bool AutopilotRun::startFloor()
{
    Inventory* main = PlayerInventory::mainInventory.get();
    Hotbar* bar = Hotbar::singleton.get();
    FirstPersonController* fps = FirstPersonController::instance.get();
    BuildSystem* bs = BuildSystem::instance.get();
    if (main == nullptr || bar == nullptr || fps == nullptr || bs == nullptr ||
        !main->hasAnyItemOfType(ItemType::Hammer)) {
        return false;
    }
    bs->onBuildableGroupButton(BuildableType::Floor);
    bs->refreshGUI();
    if (!bs->bCanAffordCurrent || !takeInHands(*main, *bar, ItemType::Hammer)) {
        return false;
    }
    bs->onBuildableGroupButton(BuildableType::Floor); // the hammer in the hands opens the building menu anew
    fps->setPitchRotation(LOOK_DOWN_PITCH);
    task = Task::BuildingFloor;
    taskTime = 0.0f;
    return true;
}

void AutopilotRun::keepFloorSelected()
{
    // A new autopilot state takes the axe back, and taking the hammer again selects the first category.
    Inventory* main = PlayerInventory::mainInventory.get();
    Hotbar* bar = Hotbar::singleton.get();
    BuildSystem* bs = BuildSystem::instance.get();
    if (main == nullptr || bar == nullptr || bs == nullptr) {
        return;
    }
    if (Hotbar::getActiveItem() != ItemType::Hammer) {
        takeInHands(*main, *bar, ItemType::Hammer);
    }
    const Buildable* ghost = bs->creatingB.get();
    if (bs->bActive && (ghost == nullptr || ghost->type != BuildableType::Floor)) {
        bs->onBuildableGroupButton(BuildableType::Floor);
    }
}

void AutopilotRun::finishTask()
{
    FirstPersonController* fps = FirstPersonController::instance.get();
    if (task == Task::Eating) {
        ++eaten;
    } else if (task == Task::Drinking) {
        ++drunk;
    } else if (fps != nullptr && (task == Task::PlacingCampfire || task == Task::BuildingFloor)) {
        const Inventory* mainInv = PlayerInventory::mainInventory.get();
        const int fires = mainInv != nullptr ? mainInv->getItemCount(ItemType::CampFire) : 0;
        const std::size_t pieces = BuildSystem::instance.get() != nullptr ? BuildSystem::instance->build.size() : 0;
        pressAttack();
        if (task == Task::PlacingCampfire) {
            bCampfireBuilt = mainInv != nullptr && mainInv->getItemCount(ItemType::CampFire) < fires;
            engine::Log::info(bCampfireBuilt
                                  ? "autopilot: placed the campfire"
                                  : "autopilot: the campfire could not be placed, try " +
                                        std::to_string(campfireTries) + " of " + std::to_string(MAX_BUILD_TRIES));
        }
        if (task == Task::BuildingFloor) {
            bFloorBuilt = BuildSystem::instance.get() != nullptr && BuildSystem::instance->build.size() > pieces;
            engine::Log::info(bFloorBuilt ? "autopilot: built a floor"
                                          : "autopilot: the floor could not be built, try " +
                                                std::to_string(floorTries) + " of " + std::to_string(MAX_BUILD_TRIES));
        }
    }
    if (Hotbar* bar = Hotbar::singleton.get()) {
        for (const ItemType t : {ItemType::Axe_Improved, ItemType::Axe, ItemType::Axe_Primitive}) {
            if (bar->activateHotbarSlot(t)) {
                break;
            }
        }
    }
    task = Task::None;
    taskTime = 0.0f;
}

int AutopilotRun::pickupsTaken() const
{
    // A pick-up given up on stays in the world; one that is gone was taken.
    return static_cast<int>(std::count_if(pickupTargets.begin(), pickupTargets.end(),
                                          [](const auto& entry) { return entry.second.get() == nullptr; }));
}

void AutopilotRun::printMinute(int minute) const
{
    const FirstPersonController* fps = FirstPersonController::instance.get();
    const Inventory* main = PlayerInventory::mainInventory.get();
    if (fps == nullptr || main == nullptr) {
        engine::Log::warning("autopilot: no player in the level");
        return;
    }
    const engine::Vector3 p = fps->transform().position();
    const engine::GameObject* target = stateTarget(*fps);
    char text[300];
    std::snprintf(text, sizeof text,
                  "autopilot: minute %d: state %s%s%s, at (%.1f, %.1f, %.1f), health %.1f, food %.1f, water %.1f",
                  minute, stateName(*fps).c_str(), target != nullptr ? " at " : "",
                  target != nullptr ? target->name().c_str() : "", p.x, p.y, p.z, fps->getHealth(), fps->bar_food,
                  fps->bar_water);
    engine::Log::info(text);
    engine::Log::info("autopilot: minute " + std::to_string(minute) + " statistics: trees cut " +
                      std::to_string(Stats::getCutDownTrees()) + ", crafted " +
                      std::to_string(Stats::getCraftedObjectsSafe()) + ", builds " +
                      std::to_string(Stats::getBuilds()) + ", stones mined " + std::to_string(Stats::getMinedStones()) +
                      ", animals killed " + std::to_string(Stats::getKilledAnimals()) + ", play time " +
                      Stats::getTotalGameTime_formated());
    engine::Log::info("autopilot: minute " + std::to_string(minute) + " inventory: " + describeInventory(*main));
}

void AutopilotRun::printSummary() const
{
    engine::Log::info("autopilot: " + std::to_string(targetsFound()) + " targets found, " +
                      std::to_string(Stats::getCutDownTrees()) + " trees cut, " + std::to_string(pickupsTaken()) +
                      " pick-ups taken, " + std::to_string(Stats::getCraftedObjectsSafe()) + " crafts, eaten " +
                      std::to_string(eaten) + ", drunk " + std::to_string(drunk) + ", storages closed " +
                      std::to_string(storagesClosed) + ", campfire " + (bCampfireBuilt ? "built" : "not built") +
                      ", floor " + (bFloorBuilt ? "built" : "not built"));
}

namespace {

/// The main inventory's items by id, their counts summed; none when the block does not parse.
std::optional<std::map<std::int32_t, std::int64_t>> inventoryTotals(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t PAIR_BYTES = 8;
    if (bytes.size() < 4) {
        return std::nullopt;
    }
    const std::int32_t count = readInt(bytes, 0);
    if (count < 0 || bytes.size() != 4 + static_cast<std::size_t>(count) * PAIR_BYTES) {
        return std::nullopt;
    }
    std::map<std::int32_t, std::int64_t> totals;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + static_cast<std::size_t>(i) * PAIR_BYTES;
        totals[readInt(bytes, at)] += readInt(bytes, at + 4);
    }
    return totals;
}

/// The same items in other stacks: what reading the main inventory back makes of partial stacks.
bool sameInventoryItems(std::string_view block, const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (block != MAIN_INVENTORY_BLOCK) {
        return false;
    }
    const auto before = inventoryTotals(a);
    return before && before == inventoryTotals(b);
}

} // namespace

bool AutopilotRun::compareExactly(const std::vector<SavedBlockBytes>& a, const std::vector<SavedBlockBytes>& b,
                                  const std::string& what)
{
    bool bSame = a.size() == b.size() && !a.empty();
    int merged = 0;
    bool bRedrawn = false;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].bytes == b[i].bytes) {
            continue;
        }
        // Started before the first fixed step, a floating storage has drawn its drift anew.
        if (std::string_view(a[i].name) == "storages") {
            const FloatTolerances drift = driftFloats(a[i].bytes);
            if (!drift.empty() && sameWithin(a[i].bytes, b[i].bytes, drift)) {
                bRedrawn = true;
                continue;
            }
        }
        // Reading the main inventory adds its items one by one, so partial stacks of one kind
        // come back merged: the same items in other stacks.
        if (sameInventoryItems(a[i].name, a[i].bytes, b[i].bytes)) {
            ++merged;
            continue;
        }
        bSame = false;
        engine::Log::error("autopilot: " + what + ": the " + std::string(a[i].name) + " block differs " +
                           differenceText(a[i].bytes, b[i].bytes));
    }
    const std::string redrawn = bRedrawn ? ", but for the drift directions floating storages draw when they start" : "";
    if (bSame && merged == 0) {
        engine::Log::info("autopilot: " + what + ": all " + std::to_string(a.size()) + " blocks byte-identical" +
                          redrawn);
    } else if (bSame) {
        engine::Log::info("autopilot: " + what + ": " + std::to_string(a.size() - static_cast<std::size_t>(merged)) +
                          " blocks byte-identical, the main inventory's items the same in merged stacks" + redrawn);
    }
    return bSame;
}

bool AutopilotRun::compareAfterEntry(const std::vector<SavedBlockBytes>& saved,
                                     const std::vector<SavedBlockBytes>& entered)
{
    bool bSame = saved.size() == entered.size() && !saved.empty();
    int exact = 0;
    int within = 0;
    for (const SavedBlockBytes& block : saved) {
        const std::vector<std::uint8_t>* now = findBlock(entered, block.name);
        if (now == nullptr) {
            bSame = false;
            continue;
        }
        if (*now == block.bytes) {
            ++exact;
            continue;
        }
        const auto floats = entryFloats(block.name, block.bytes);
        if ((!floats.empty() && sameWithin(block.bytes, *now, floats)) ||
            sameRecordsWithin(block.name, block.bytes, *now) || sameInventoryItems(block.name, block.bytes, *now)) {
            ++within;
            continue;
        }
        bSame = false;
        engine::Log::error("autopilot: after the load: the " + std::string(block.name) + " block differs " +
                           differenceText(block.bytes, *now));
    }
    if (bSame) {
        engine::Log::info("autopilot: after the load: " + std::to_string(exact) + " blocks byte-identical, " +
                          std::to_string(within) + " within what the entry frames change");
    }
    return bSame;
}
