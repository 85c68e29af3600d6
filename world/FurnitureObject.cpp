/*
 * Turns hits on furniture into loot, cracks and finally destruction, and saves and re-creates the
 * pieces. A waking piece enters the shared list furns and leaves it when destroyed; the block
 * writer walks that list in order. Reading runs the other way: the beforeRead hook deletes the
 * present furniture, then each record's code picks a template to copy, and ReadFrom fills the copy
 * in the same order in which WriteTo wrote it. The static objects at the end register the types
 * and the block and supply the random draw.
 */
#include "world/FurnitureObject.h"

#include "common/Notifications.h"
#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "items/HarvestRatios.h"
#include "items/ItemsDBAccessor.h"
#include "items/StorageInventory.h"
#include "player/PlayerInventory.h"
#include "world/DestroyableBase.h"
#include "world/FurnitureSetInstance.h"
#include "world/PickUpItem.h"
#include "world/UniversalPrefabCache.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

constexpr const char* WARNING_TEXT =
    "WARNING: Attacking furniture will destroy it. Do you really want to destroy your furniture?";
// Intact from this fraction of health up: no overlay.
constexpr float INTACT_FRAC = 0.999f;

std::string lower(std::string s)
{
    // The unsigned char parameter matters: tolower is undefined for a negative char other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string stripClone(std::string name)
{
    constexpr std::string_view CLONE = "(Clone)";
    // Loops because a copy of a copy carries the suffix twice: "Lamp(Clone)(Clone)" becomes
    // "Lamp".
    while (name.ends_with(CLONE)) {
        name.erase(name.size() - CLONE.size());
    }
    return name;
}

/// A copy of the template of the code with its furniture component (added when the template has none).
FurnitureObject* instantiateFurniture(const UniversalPrefabCache& cache, CachedPrefabCode code)
{
    engine::GameObject* copy = cache.instantiatePrefab(code);
    if (copy == nullptr) {
        return nullptr;
    }
    auto* furniture = copy->getComponent<FurnitureObject>();
    if (furniture == nullptr) {
        furniture = copy->addComponent<FurnitureObject>();
    }
    // Set on both paths, so the piece is saved again under the code it was loaded from, even when
    // the template had no component.
    furniture->renderModel = code;
    return furniture;
}

} // namespace

int FurnitureObject::roll(int min, int max)
{
    return randomRange != nullptr ? randomRange(min, max) : engine::Random::range(min, max);
}

void FurnitureObject::Awake()
{
    si = gameObject().getComponent<StorageInventory>();
    // Keeps one entry per piece if Awake runs again; a second entry would be saved as a second
    // record.
    if (std::find(furns.begin(), furns.end(), this) == furns.end()) {
        furns.push_back(this);
    }
    const std::string bulb = lower(BULB_NAME);
    for (engine::GameObject* g : gameObject().hierarchy(true)) {
        // The bulb name matches in any case and as part of a longer name, while "_LOD" must match
        // exactly. Only the first match becomes a pick-up.
        if (g->name().find("_LOD") != std::string::npos || lower(g->name()).find(bulb) == std::string::npos) {
            continue;
        }
        if (g->getComponent<PickupableLightbulb>() == nullptr) {
            engine::addComponentBy<FurnitureObject, PickupableLightbulb>(*g);
        }
        break;
    }
}

void FurnitureObject::OnDestroy()
{
    // The list holds raw pointers, so a piece left in it would be dereferenced after its death by
    // the next save.
    std::erase(furns, this);
}

void FurnitureObject::remapReferences(const engine::CloneMap& map)
{
    // Makes a copy refer to its own storage, bulb and overlay instead of those of its source. A
    // new Ref member needs a line here too.
    si = map.map(si);
    addon0 = map.map(addon0);
    crack = map.map(crack);
}

ItemType FurnitureObject::lootFor(CachedPrefabCode code, int r)
{
    using C = CachedPrefabCode;
    switch (code) {
    case C::Locker:
        return ItemType::MetalScrap;
    case C::FridgeHigh:
    case C::FridgeLow:
    case C::WashingMachine:
    case C::CeilingLamp_ShortCable_body:
    case C::SnackMachine:
    case C::DrinkMachine:
    case C::FlatTV:
    case C::CeilingLamp_ShortCable_sepBulb:
        // With r in 0..99 this is ten draws in a hundred for wire: 9 gives Wire, 10 gives
        // MetalScrap.
        return r <= 9 ? ItemType::Wire : ItemType::MetalScrap;
    case C::RustyCar:
    case C::RustyCarCrushed:
    case C::RustyPickup:
        return r <= 4 ? ItemType::Wire : ItemType::MetalScrap;
    case C::GarbageHeap3:
        return r <= 4 ? ItemType::Plank : ItemType::MetalScrap;
    default:
        return ItemType::Plank;
    }
}

void FurnitureObject::onAttack(PlayerInventory* playerInventory, const engine::RaycastHit& h, ItemType t)
{
    (void)playerInventory;
    (void)h;
    // The flag is not part of the save record, so a re-created piece warns again.
    if (!bIssuedWarning) {
        Notifications::AddNotification(WARNING_TEXT, Notifications::COLOR_YELLOW, engine::FontStyle::Italic, true);
        bIssuedWarning = true;
    }
    // A strict comparison with a draw of 0..99 makes the ratio a percentage: at 30, draws 0 to 29
    // succeed and 30 does not.
    if (roll(0, 100) < HarvestRatios::getHarvestRatioForItem_Tree(t)) {
        // The second draw is taken only after a success, so a hit uses one or two numbers from the
        // hook.
        const ItemType loot = lootFor(renderModel, roll(0, 100));
        Notifications::AddNotification("You have harvested " + ItemsDBAccessor::getItemName(loot) + " from object.",
                                       Notifications::COLOR_GREEN, engine::FontStyle::Italic);
        PlayerInventory::giveItemToPlayerSafe(loot, 1);
    }
    ++takenHits;
    refreshCrackVisual();
    // With the default limit of 5, hits one to five leave the piece standing and the sixth
    // destroys it. Loot is handled earlier, so the last hit can still yield some.
    if (takenHits > requiredHitsForDestroy) {
        BreakEffects::debris(gameObject(), PhysicsMatter::Wood, 2);
        engine::Object::destroy(&gameObject());
        Notifications::AddNotification("You have destroyed furniture object.", Notifications::COLOR_RED,
                                       engine::FontStyle::Bold);
    }
}

void FurnitureObject::linkToAddons()
{
    // Awake does not do this. While addon0 is empty, setAddon0Visible does nothing and WriteTo
    // stores 0 for the bulb.
    addon0 = transform().find(BULB_NAME);
}

void FurnitureObject::setAddon0Visible(bool b)
{
    if (engine::Transform* bulb = addon0.get()) {
        bulb->gameObject().setActive(b);
    }
}

void FurnitureObject::refreshCrackVisual()
{
    // At least 1, so a limit of zero cannot cause a division by zero.
    const float required = static_cast<float>(std::max(requiredHitsForDestroy, 1));
    // Falls evenly with the hits: 2 of 5 gives 0.6, 5 of 5 gives 0, and a sixth gives -0.2.
    const float x = 1.0f - static_cast<float>(takenHits) / required;
    BreakEffects::refreshCrack(crack, gameObject(), x, x >= INTACT_FRAC);
}

void FurnitureObject::WriteTo(engine::BinaryWriter& bw) const
{
    // The order must match ReadFrom. With the 4-byte code before it, the record has to come to
    // RECORD_BYTES: 4 + 28 for the transform + 2 for the hits + 1 for the bulb = 35.
    SaveRecords::WriteTransform(bw, transform());
    writeFurnitureObjectInternal(bw);
    const engine::Transform* bulb = addon0.get();
    bw.writeByte(bulb != nullptr && bulb->gameObject().activeSelf() ? 1 : 0);
}

void FurnitureObject::ReadFrom(engine::BinaryReader& br)
{
    // Must come before the bulb byte is applied, which needs addon0 to be set.
    linkToAddons();
    SaveRecords::ReadTransform(br, transform(), "furniture block: transform");
    readFurnitureObjectInternal(br);
    setAddon0Visible((br.readByte() & 1) != 0);
}

void FurnitureObject::writeFurnitureObjectInternal(engine::BinaryWriter& bw) const
{
    // Limits rather than wraps: 40000 hits are stored as 32767, where a plain cast would give
    // -25536.
    const int clamped = std::clamp(takenHits, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                                   static_cast<int>(std::numeric_limits<std::int16_t>::max()));
    bw.writeInt16(static_cast<std::int16_t>(clamped));
}

void FurnitureObject::readFurnitureObjectInternal(engine::BinaryReader& br)
{
    takenHits = br.readInt16();
    // The overlay itself is not saved; it is rebuilt from the hit count.
    refreshCrackVisual();
}

void FurnitureObject::WriteAllFurnitureTo(engine::BinaryWriter& bw)
{
    // Collected first because the count goes ahead of the records and must leave out the skipped
    // pieces.
    std::vector<const FurnitureObject*> toWrite;
    for (const FurnitureObject* f : furns) {
        if (f->hasStorageInventory() || !f->gameObject().activeInHierarchy()) {
            continue;
        }
        if (f->renderModel == CachedPrefabCode::NotSet) {
            engine::Log::error("NotSet model of furnitureobject for " + f->gameObject().name());
            continue;
        }
        toWrite.push_back(f);
    }
    bw.writeInt32(static_cast<std::int32_t>(toWrite.size()));
    for (const FurnitureObject* f : toWrite) {
        bw.writeInt32(static_cast<std::int32_t>(f->renderModel));
        f->WriteTo(bw);
    }
}

bool FurnitureObject::ReadAllFurnitureFrom(engine::BinaryReader& br)
{
    const std::int32_t count = SaveRecords::readRecordCount(br, RECORD_BYTES, "FurnitureObject::ReadAllFurnitureFrom");
    // The count was refused and the reader itself is marked as failed, so this does not report a
    // furniture error.
    if (count < 0) {
        return false;
    }
    const UniversalPrefabCache* cache = UniversalPrefabCache::Singleton.get();
    // An empty block needs no templates and reads without a cache.
    if (count > 0 && cache == nullptr) {
        // Nothing can be re-created without templates; the load reports the furniture error.
        engine::Log::error("ReadAllFurnitures: ERROR: no template cache in the scene for " + std::to_string(count) +
                           " furniture objects");
        return true;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const auto code = static_cast<CachedPrefabCode>(br.readInt32());
        if (code == CachedPrefabCode::CeilingLamp_ShortCable_body) {
            engine::Log::info("Loading lamp");
        }
        FurnitureObject* furniture = instantiateFurniture(*cache, code);
        // Ends the whole block: pieces made from earlier records stay, and later records are not
        // read.
        if (furniture == nullptr) {
            engine::Log::error("ReadAllFurnitures: ERROR: Failed to find prefab for " +
                               CachedPrefabCodeNames::toString(code));
            return true;
        }
        // The record's index keeps names distinct: "Lamp(Clone)" in record 0 becomes "Lamp_furn0".
        furniture->gameObject().setName(stripClone(furniture->gameObject().name()) + "_furn" + std::to_string(i));
        furniture->ReadFrom(br);
    }
    return false;
}

void FurnitureObject::deleteAllFurniture()
{
    // Works on a copy, since destroying a piece runs OnDestroy, which erases from furns during the
    // loop.
    const std::vector<FurnitureObject*> all = furns;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // Destroying one piece may already have taken another with it, such as one placed beneath
        // it.
        if (engine::isAlive(*it)) {
            engine::Object::destroyImmediate(&(*it)->gameObject());
        }
    }
    furns.clear();
}

void FurnitureObject::fprintFurnitureObjectsCount() const
{
    engine::Log::info("Static array count: " + std::to_string(furns.size()));
    const std::vector<FurnitureObject*> all = engine::GameObject::findObjectsOfType<FurnitureObject>(true);
    const auto active = std::count_if(all.begin(), all.end(),
                                      [](const FurnitureObject* f) { return f->gameObject().activeInHierarchy(); });
    engine::Log::info("Real find objects cnt: " + std::to_string(all.size()) + " (with " + std::to_string(active) +
                      " active)");
}

void FurnitureSetInstance::deleteAllFurnitureSetInstances()
{
    for (FurnitureSetInstance* f : engine::GameObject::findObjectsOfType<FurnitureSetInstance>(true)) {
        engine::Object::destroyImmediate(&f->gameObject());
    }
}

namespace {

const auto furnitureObjectType = engine::reflectComponent<FurnitureObject>("FurnitureObject")
                                     .field("renderModel", &FurnitureObject::renderModel)
                                     .field("takenHits", &FurnitureObject::takenHits)
                                     .field("requiredHitsForDestroy", &FurnitureObject::requiredHitsForDestroy)
                                     .field("printFurnitureObjectsCount", &FurnitureObject::printFurnitureObjectsCount);
const auto furnitureSetInstanceType = engine::reflectComponent<FurnitureSetInstance>("FurnitureSetInstance");

const SaveBlockRegistration furnitureBlock{{
    .slot = SaveBlockSlot::Furniture,
    .name = "furniture",
    .write = &FurnitureObject::WriteAllFurnitureTo,
    .read = &FurnitureObject::ReadAllFurnitureFrom,
    .error = LoadingGameError::Furniture,
    .beforeRead =
        [] {
            FurnitureObject::deleteAllFurniture();
            FurnitureSetInstance::deleteAllFurnitureSetInstances();
        },
}};

/// The draw outside tests, which script their own: the engine's random numbers.
int engineRange(int min, int max)
{
    return engine::Random::range(min, max);
}

// Runs during static initialisation; the header defines randomRange before this point, so the hook
// is already constructed.
const bool bDrawFilled = [] {
    FurnitureObject::randomRange = &engineRange;
    return true;
}();

const engine::StaticReset staticReset{[] {
    // Only forgets the pointers; it destroys nothing.
    FurnitureObject::furns.clear();
    FurnitureObject::randomRange = &engineRange;
}};

} // namespace
