/*
 * Keeps the registry of started constructables and turns it into a save block and back. Objects
 * enter the list in Start and leave it in OnDestroy, and the lookups, the writer and the mass
 * deletion all walk that list. A record is a fixed head followed by extra data whose length
 * depends on the item type alone, so writing, reading and skipping have to agree on it. The
 * registration at the end names the deletion as the step before reading, because reading itself
 * only adds objects.
 */
#include "world/Constructable.h"

#include "common/Notifications.h"
#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "items/ItemTypeHelper.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonArms.h"
#include "world/CampFire.h"
#include "world/ConstructableStandingTorch.h"
#include "world/MeshFXHelper.h"
#include "world/PickUpItem.h"
#include "world/Pot.h"
#include "world/SavedObjectNames.h"
#include "world/StandingTorch.h"

#include <algorithm>

namespace {

// The kind is chosen by class here but by item type when reading. The bytes written must match
// extraBytesOf for the type in the record's head, since no length is stored; other kinds write
// nothing, which fits its default of 0.
void writeExtraData(engine::BinaryWriter& bw, Constructable& c)
{
    if (const auto* campfire = dynamic_cast<const CampFire*>(&c)) {
        campfire->writeTo(bw);
    } else if (auto* torch = dynamic_cast<ConstructableStandingTorch*>(&c)) {
        torch->writeTo(bw);
    } else if (const auto* pot = dynamic_cast<const Pot*>(&c)) {
        pot->writeTo(bw);
    }
}

/// The extra data goes by the record's item type, so a re-created object lacking the kind's
/// component still leaves the reader at the next record.
void readExtraData(engine::BinaryReader& br, engine::GameObject& object, ItemType type)
{
    // A case that finds its component reads the data and returns. Every other path leaves the
    // switch and reaches the skip below it.
    switch (type) {
    case ItemType::CampFire:
    case ItemType::CampfireDistiller:
        if (auto* campfire = object.getComponent<CampFire>()) {
            campfire->readFrom(br);
            return;
        }
        break;
    case ItemType::StandingTorch:
    case ItemType::WallTorch:
        if (auto* torch = object.getComponent<StandingTorch>()) {
            torch->readFrom(br);
            torch->makePlaced();
            return;
        }
        break;
    case ItemType::TirePot:
        if (auto* pot = object.getComponent<Pot>()) {
            pot->readFrom(br);
            return;
        }
        break;
    default:
        break;
    }
    // Consumes the extra data that no component took; for a type without extra data this is 0
    // bytes.
    br.readBytes(Constructable::extraBytesOf(type));
}

} // namespace

void Constructable::Start()
{
    // The position in this list also sets the order of records in the save and which object the
    // find function returns first.
    allConstructables.push_back(this);
}

void Constructable::OnDestroy()
{
    // The list holds raw pointers, so an entry left behind would dangle and be dereferenced by the
    // next lookup or save.
    std::erase(allConstructables, this);
}

void Constructable::onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t)
{
    defaultConstructableOnAttackHandler(pi, h, t);
}

void Constructable::defaultConstructableOnAttackHandler(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t)
{
    (void)pi;
    (void)h;
    if (!ItemTypeHelper::isAnyAxeType(t) && !ItemTypeHelper::isAnyPickType(t)) {
        return;
    }
    ++hitsTaken;
    const std::string name = ItemsDBAccessor::getItemName(determineItemType());
    // With HITS_TO_DESTROY at 3, hits 1 and 2 end here with a message, and the third goes on to
    // the destruction.
    if (hitsTaken < HITS_TO_DESTROY) {
        Notifications::AddNotification("You've hit " + name + "! Hit it few more times to destroy it.",
                                       Notifications::COLOR_YELLOW, engine::FontStyle::Bold);
        return;
    }
    Notifications::AddNotification("You've hit " + name + " and destroyed it.", Notifications::COLOR_YELLOW,
                                   engine::FontStyle::Bold);
    // The debris is spawned from this object, so it has to come before the destroy call.
    AssetRef_WoodDebrisEmitter::spawnFXDebrisFor(&gameObject(), DEBRIS_REPEATS);
    engine::Object::destroy(&gameObject());
}

bool Constructable::isThereConstructableOfType(ItemType t)
{
    return std::ranges::any_of(allConstructables, [t](Constructable* c) { return c->determineItemType() == t; });
}

Constructable* Constructable::findFirstConstructableOfType(std::string_view s)
{
    for (Constructable* c : allConstructables) {
        if (ItemTypeNames::nameOf(c->determineItemType()).find(s) != std::string_view::npos) {
            return c;
        }
    }
    return nullptr;
}

// A new kind with extra data needs its size here as well as a branch in writeExtraData and in
// readExtraData; a wrong size shifts every record after it.
int Constructable::extraBytesOf(ItemType t)
{
    switch (t) {
    case ItemType::CampFire:
    case ItemType::CampfireDistiller:
        return CampFire::RECORD_BYTES;
    case ItemType::StandingTorch:
    case ItemType::WallTorch:
        return StandingTorch::RECORD_BYTES;
    case ItemType::TirePot:
        return Pot::RECORD_BYTES;
    default:
        return 0;
    }
}

void Constructable::WriteAllConstructablesTo(engine::BinaryWriter& bw)
{
    // The count precedes the records, so the filter runs to the end before anything is written.
    std::vector<Constructable*> selected;
    for (Constructable* c : allConstructables) {
        // A record of no item type could not be re-created and would stop the next load.
        if (c->gameObject().getComponent<PickUpItem>() == nullptr &&
            !FirstPersonArms::isInHandsSafe(&c->gameObject()) && c->determineItemType() != ItemType::None) {
            selected.push_back(c);
        }
    }
    bw.writeInt32(static_cast<std::int32_t>(selected.size()));
    for (Constructable* c : selected) {
        bw.writeInt32(static_cast<std::int32_t>(c->determineItemType()));
        SaveRecords::WriteTransform(bw, c->transform());
        writeExtraData(bw, *c);
    }
}

bool Constructable::ReadAllConstructablesFrom(engine::BinaryReader& br)
{
    // The head size is the least a record can take, which bounds a believable count: 10 records
    // need at least 320 bytes.
    const std::int32_t count =
        SaveRecords::readRecordCount(br, RECORD_HEAD_BYTES, "Constructable::ReadAllConstructablesFrom");
    if (count < 0) {
        return false;
    }
    engine::Log::info("Save file has " + std::to_string(count) + " constructibles.");
    // Stops as soon as the reader fails, so that a truncated block does not go on creating objects
    // from failed reads.
    for (std::int32_t i = 0; i < count && !br.failed(); ++i) {
        const auto type = static_cast<ItemType>(br.readInt32());
        engine::GameObject* object = ItemsDBAccessor::instantiateForItemType(type, RigidBodyState::NoRigidBody, 1);
        if (object == nullptr) {
            // Without the object nothing tells how long its extra data is.
            engine::Log::error("Constructable::ReadAllConstructablesFrom: record " + std::to_string(i) +
                               " has item type " + std::to_string(static_cast<int>(type)) +
                               ", which cannot be re-created; the rest of the block is not read");
            return true;
        }
        SaveRecords::ReadTransform(br, object->transform(), "constructables block: transform");
        // The writer leaves out anything with a PickUpItem, so an object that kept it would be
        // missing from the next save.
        SavedObjectNames::removePickUp(*object);
        // The record's index sets apart objects of the same type: the fourth record's name ends in
        // _cnstr3.
        object->setName(SavedObjectNames::withoutClone(object->name()) + "_cnstr" + std::to_string(i));
        if ((type == ItemType::StandingTorch || type == ItemType::WallTorch) &&
            object->getComponent<StandingTorch>() == nullptr) {
            // Only logged: the object stays, and readExtraData skips the torch's bytes.
            engine::Log::info("READERROR: StandingTorch missing from constructable?");
        }
        readExtraData(br, *object, type);
    }
    return false;
}

void Constructable::deleteAllConstructables()
{
    // Handles, because destroying one object may take a constructable on a child with it.
    std::vector<engine::Ref<Constructable>> all(allConstructables.begin(), allConstructables.end());
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (Constructable* c = it->get()) {
            // OnDestroy erases from the registry during this call, which is another reason to loop
            // over a copy. Destroying at once means the old objects are gone before new ones are
            // read.
            engine::Object::destroyImmediate(&c->gameObject());
        }
    }
    allConstructables.clear();
}

namespace {

const SaveBlockRegistration constructablesBlock{{
    .slot = SaveBlockSlot::Constructables,
    .name = "constructables",
    .write = &Constructable::WriteAllConstructablesTo,
    .read = &Constructable::ReadAllConstructablesFrom,
    .error = LoadingGameError::ConstructablesLoadError,
    .beforeRead = &Constructable::deleteAllConstructables,
}};

// Only empties the list and destroys nothing, so no pointer from before an engine reset survives
// it.
const engine::StaticReset staticReset{[] { Constructable::allConstructables.clear(); }};

} // namespace
