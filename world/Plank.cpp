/*
 * Keeps the registry of planks and turns it into the planks block and back. Start enters a plank
 * and OnDestroy takes it out. In the block a plank names its ropes by their ropes block index, so
 * writing numbers the ropes first, and reading needs Rope::loadedRopes to be filled by then.
 */
#include "world/Plank.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonArms.h"
#include "world/Rope.h"
#include "world/SavedObjectNames.h"

#include <algorithm>
#include <optional>

namespace {

const auto plankReflection = engine::reflectComponent<Plank>("Plank");

std::int32_t savedIndexOf(const engine::Ref<Rope>& r)
{
    const Rope* rope = r.get();
    return rope != nullptr ? rope->currentIndexInAllRopesArray : Rope::NOT_SAVED;
}

/// The rope of record `index` of the last ropes block read: nullopt when that record made no
/// rope, a null rope when the index names no record.
std::optional<Rope*> loadedRope(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Rope::loadedRopes.size()) {
        // This is an optional holding a null rope, not nullopt. With 3 loaded ropes, -1 and 3 both
        // end here and the plank is kept; an empty entry at 1 gives nullopt and the plank is
        // dropped.
        return nullptr;
    }
    Rope* rope = Rope::loadedRopes[static_cast<std::size_t>(index)].get();
    if (rope == nullptr) {
        return std::nullopt;
    }
    return rope;
}

} // namespace

void Plank::Start()
{
    if (std::ranges::find(allPlanks, this) == allPlanks.end()) {
        allPlanks.push_back(this);
    }
}

void Plank::OnDestroy()
{
    std::erase(allPlanks, this);
}

void Plank::deleteAllPlanks()
{
    // The loop relies on destroy being deferred: OnDestroy erases from allPlanks, which must not
    // happen while it is being walked.
    for (Plank* p : allPlanks) {
        p->setEnabled(false);
        p->gameObject().setActive(false);
        engine::Object::destroy(&p->gameObject());
    }
    allPlanks.clear();
}

void Plank::WriteAllPlanksTo(engine::BinaryWriter& bw)
{
    // Collected first, because the count stands before the records and must leave out held planks.
    std::vector<const Plank*> saved;
    for (const Plank* p : allPlanks) {
        if (!FirstPersonArms::isInHandsSafe(&p->gameObject())) {
            saved.push_back(p);
        }
    }
    // Must come before savedIndexOf is used, which reads the indexes given here.
    Rope::assignRopeIndexes();
    bw.writeInt32(static_cast<std::int32_t>(saved.size()));
    for (const Plank* p : saved) {
        SaveRecords::WriteTransform(bw, p->transform());
        bw.writeInt32(savedIndexOf(p->leftRope));
        bw.writeInt32(savedIndexOf(p->rightRope));
    }
}

void Plank::ReadAllPlanksFrom(engine::BinaryReader& br)
{
    deleteAllPlanks();
    const std::int32_t count = SaveRecords::readRecordCount(br, RECORD_BYTES, "Plank::ReadAllPlanksFrom");
    if (count < 0) {
        return;
    }
    engine::Log::info("Save file has " + std::to_string(count) + " planks.");
    for (std::int32_t i = 0; i < count && !br.failed(); ++i) {
        const engine::Vector3 position = SaveRecords::ReadVec3(br, "planks block: position");
        const engine::Quaternion rotation = SaveRecords::ReadQuat(br, "planks block: rotation");
        const std::int32_t left = br.readInt32();
        const std::int32_t right = br.readInt32();
        // Checked before anything is made, so a record cut short leaves no plank built from
        // partial values.
        if (br.failed()) {
            return;
        }
        engine::Log::info("ropeLeftIndex=" + std::to_string(left) + ",ropeRightIndex" + std::to_string(right));
        const std::optional<Rope*> leftRope = loadedRope(left);
        const std::optional<Rope*> rightRope = loadedRope(right);
        // Tests the optionals and not the pointers, so a plank without a rope passes. The record
        // is fully read by now, so skipping it leaves the reader at the next one.
        if (!leftRope || !rightRope) {
            engine::Log::info("Plank::ReadAllPlanksFrom: plank " + std::to_string(i) +
                              " lay on a rope that could not be tied again; it is left out");
            continue;
        }
        engine::GameObject* object =
            ItemsDBAccessor::instantiateForItemType(ItemType::Plank, RigidBodyState::NoRigidBody, 1);
        if (object == nullptr) {
            engine::Log::warning("Plank::ReadAllPlanksFrom: no plank item to re-create plank " + std::to_string(i));
            continue;
        }
        SavedObjectNames::removePickUp(*object);
        object->setName(SavedObjectNames::withoutClone(object->name()) + "_peg" + std::to_string(i));
        object->transform().setPosition(position);
        object->transform().setRotation(rotation);
        Plank* plank = object->getComponent<Plank>();
        if (plank == nullptr) {
            plank = engine::addComponentBy<Plank, Plank>(*object);
        }
        plank->leftRope = *leftRope;
        plank->rightRope = *rightRope;
    }
}

namespace {

const SaveBlockRegistration planksBlock{{
    .slot = SaveBlockSlot::Planks,
    .name = "planks",
    .write = &Plank::WriteAllPlanksTo,
    .read =
        [](engine::BinaryReader& br) {
            Plank::ReadAllPlanksFrom(br);
            // Reports no failure of its own; a failed read shows in br.
            return false;
        },
}};

// The registry is static, so without this it would keep pointers to planks of the scene before the
// reset.
const engine::StaticReset staticReset{[] { Plank::allPlanks.clear(); }};

} // namespace
