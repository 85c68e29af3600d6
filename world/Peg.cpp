/*
 * Keeps a registry of started pegs and saves and loads them as a block of bare transforms. A peg
 * has no id: its place in the block is its name, so assignPegIndexes and WriteAllPegsTo both take
 * their order from savedPegs. On load, loadedPegs holds one slot per record, so those places stay
 * valid even where no peg could be made.
 */
#include "world/Peg.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonArms.h"
#include "world/PickUpItem.h"
#include "world/Rope.h"
#include "world/SavedObjectNames.h"

#include <algorithm>

namespace {

const auto pegReflection = engine::reflectComponent<Peg>("Peg");

bool isLoose(const Peg& p)
{
    return p.gameObject().getComponent<PickUpItem>() != nullptr;
}

/// The pegs the pegs block writes, in its order.
std::vector<Peg*> savedPegs()
{
    std::vector<Peg*> saved;
    for (Peg* p : Peg::allPegs) {
        if (!isLoose(*p) && !FirstPersonArms::isInHandsSafe(&p->gameObject())) {
            saved.push_back(p);
        }
    }
    return saved;
}

} // namespace

void Peg::Start()
{
    // A loaded peg was already registered by ReadAllPegsFrom before its Start ran.
    if (std::ranges::find(allPegs, this) == allPegs.end()) {
        allPegs.push_back(this);
    }
}

void Peg::OnDestroy()
{
    std::erase(allPegs, this);
}

// The offset follows the peg's own tilt: an upright peg at the origin ties at (0, 0.25, 0), one
// lying on its side ties beside itself.
engine::Vector3 Peg::getConPos() const
{
    return transform().position() + transform().up() * CON_HEIGHT;
}

bool Peg::hasRopeTo(const Peg& p) const
{
    return std::ranges::any_of(ropes, [&p](const engine::Ref<Rope>& r) { return r && r->isConnectedTo(p); });
}

void Peg::registerRope(Rope& r)
{
    if (std::ranges::find(ropes, engine::Ref<Rope>(&r)) == ropes.end()) {
        ropes.emplace_back(&r);
    }
}

bool Peg::canConnectRopeToItNow() const
{
    return !isLoose(*this);
}

void Peg::assignPegIndexes()
{
    // Loose pegs are reset before they leave the registry, because the later loops no longer reach
    // them.
    for (Peg* p : allPegs) {
        if (isLoose(*p)) {
            p->currentIndexInAllPegsArray = NOT_SAVED;
        }
    }
    std::erase_if(allPegs, [](const Peg* p) { return isLoose(*p); });
    // Numbered over what the pegs block writes, so rope records name the pegs a load re-creates.
    for (Peg* p : allPegs) {
        p->currentIndexInAllPegsArray = NOT_SAVED;
    }
    // With a held peg, A and B registered in that order, the held one stays at NOT_SAVED, A gets 0
    // and B gets 1.
    std::int32_t index = 0;
    for (Peg* p : savedPegs()) {
        p->currentIndexInAllPegsArray = index++;
    }
}

void Peg::deleteAllPegs()
{
    for (Peg* p : allPegs) {
        engine::Object::destroy(&p->gameObject());
    }
    // Emptied here, not left to OnDestroy, so the pegs a load makes next are numbered from a clean
    // start.
    allPegs.clear();
}

void Peg::WriteAllPegsTo(engine::BinaryWriter& bw)
{
    const std::vector<Peg*> saved = savedPegs();
    bw.writeInt32(static_cast<std::int32_t>(saved.size()));
    for (const Peg* p : saved) {
        SaveRecords::WriteTransform(bw, p->transform());
    }
}

void Peg::ReadAllPegsFrom(engine::BinaryReader& br)
{
    deleteAllPegs();
    loadedPegs.clear();
    const std::int32_t count = SaveRecords::readRecordCount(br, RECORD_BYTES, "Peg::ReadAllPegsFrom");
    if (count < 0) {
        return;
    }
    loadedPegs.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && !br.failed(); ++i) {
        engine::GameObject* object =
            ItemsDBAccessor::instantiateForItemType(ItemType::Peg, RigidBodyState::NoRigidBody, 1);
        if (object == nullptr) {
            engine::Log::warning("Peg::ReadAllPegsFrom: no peg item to re-create peg " + std::to_string(i));
            // Skipping the bytes keeps the reader on the next record, and the empty slot keeps
            // later places right: if record 1 of 3 fails, the last peg is still loadedPegs[2].
            br.readBytes(RECORD_BYTES);
            loadedPegs.emplace_back();
            continue;
        }
        SavedObjectNames::removePickUp(*object);
        SaveRecords::ReadTransform(br, object->transform(), "pegs block: transform");
        Peg* peg = object->getComponent<Peg>();
        if (peg == nullptr) {
            peg = object->addComponent<Peg>();
        }
        object->setName(SavedObjectNames::withoutClone(object->name()) + "_peg" + std::to_string(i));
        // Registered now, in record order, without waiting for Start.
        if (std::ranges::find(allPegs, peg) == allPegs.end()) {
            allPegs.push_back(peg);
        }
        loadedPegs.emplace_back(peg);
    }
}

namespace {

const SaveBlockRegistration pegsBlock{{
    .slot = SaveBlockSlot::Pegs,
    .name = "pegs",
    .write = &Peg::WriteAllPegsTo,
    .read =
        [](engine::BinaryReader& br) {
            Peg::ReadAllPegsFrom(br);
            // Returned on each path; a bad count shows only in the reader's failed state.
            return false;
        },
}};

const engine::StaticReset staticReset{[] {
    Peg::allPegs.clear();
    Peg::loadedPegs.clear();
}};

} // namespace
