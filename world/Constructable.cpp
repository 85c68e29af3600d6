#include "world/Constructable.h"

#include "common/Notifications.h"
#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "items/ItemTypeHelper.h"
#include "items/ItemsDBAccessor.h"
#include "world/CampFire.h"
#include "world/PickUpItem.h"

#include <algorithm>

namespace {

// Bytes of a record before its extra data: the item type and the transform.
constexpr std::int64_t RECORD_HEAD_BYTES = 4 + 28;

/// The bytes a kind's extra data takes, so a record that cannot be re-created is stepped over.
int extraBytesOf(ItemType type)
{
    switch (type) {
    case ItemType::CampFire:
    case ItemType::CampfireDistiller:
        return CampFire::RECORD_BYTES;
    case ItemType::StandingTorch:
    case ItemType::WallTorch:
        return 1;
    case ItemType::TirePot:
        return 4;
    default:
        return 0;
    }
}

std::string stripClone(std::string name)
{
    constexpr std::string_view CLONE = "(Clone)";
    while (name.ends_with(CLONE)) {
        name.erase(name.size() - CLONE.size());
    }
    return name;
}

} // namespace

void Constructable::Start()
{
    allConstructables.push_back(this);
}

void Constructable::OnDestroy()
{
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
    if (hitsTaken < HITS_TO_DESTROY) {
        Notifications::AddNotification("You've hit " + name + "! Hit it few more times to destroy it.",
                                       Notifications::COLOR_YELLOW, engine::FontStyle::Bold);
        return;
    }
    Notifications::AddNotification("You've hit " + name + " and destroyed it.", Notifications::COLOR_YELLOW,
                                   engine::FontStyle::Bold);
    engine::Object::destroy(&gameObject());
}

void Constructable::WriteAllConstructablesTo(engine::BinaryWriter& bw)
{
    std::vector<Constructable*> selected;
    for (Constructable* c : allConstructables) {
        if (c->gameObject().getComponent<PickUpItem>() == nullptr) {
            selected.push_back(c);
        }
    }
    bw.writeInt32(static_cast<std::int32_t>(selected.size()));
    for (Constructable* c : selected) {
        bw.writeInt32(static_cast<std::int32_t>(c->determineItemType()));
        SaveRecords::WriteTransform(bw, c->transform());
        if (const auto* campfire = dynamic_cast<const CampFire*>(c)) {
            campfire->writeTo(bw);
        }
    }
}

void Constructable::ReadAllConstructablesFrom(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return;
    }
    if (count < 0 || br.remaining() < static_cast<std::int64_t>(count) * RECORD_HEAD_BYTES) {
        br.fail("Constructable::ReadAllConstructablesFrom: count " + std::to_string(count) +
                " past the end of the data");
        return;
    }
    engine::Log::info("Save file has " + std::to_string(count) + " constructibles.");
    for (std::int32_t i = 0; i < count && !br.failed(); ++i) {
        const auto type = static_cast<ItemType>(br.readInt32());
        engine::GameObject* object = ItemsDBAccessor::instantiateForItemType(type, RigidBodyState::NoRigidBody, 1);
        if (object == nullptr) {
            engine::Log::warning("Constructable::ReadAllConstructablesFrom: cannot re-create item type " +
                                 std::to_string(static_cast<int>(type)));
            br.readBytes(28 + extraBytesOf(type));
            continue;
        }
        SaveRecords::ReadTransform(br, object->transform());
        if (auto* pickup = object->getComponent<PickUpItem>()) {
            pickup->setEnabled(false);
            engine::Object::destroyImmediate(pickup);
        }
        object->setName(stripClone(object->name()) + "_cnstr" + std::to_string(i));
        if (auto* campfire = object->getComponent<CampFire>()) {
            campfire->readFrom(br);
        } else {
            br.readBytes(extraBytesOf(type));
        }
    }
}

void Constructable::deleteAllConstructables()
{
    const std::vector<Constructable*> all = allConstructables;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        engine::Object::destroyImmediate(&(*it)->gameObject());
    }
    allConstructables.clear();
}

namespace {

const SaveBlockRegistration constructablesBlock{{
    .slot = SaveBlockSlot::Constructables,
    .name = "constructables",
    .write = &Constructable::WriteAllConstructablesTo,
    .read =
        [](engine::BinaryReader& br) {
            Constructable::ReadAllConstructablesFrom(br);
            return false;
        },
    .beforeRead = &Constructable::deleteAllConstructables,
}};

const engine::StaticReset staticReset{[] { Constructable::allConstructables.clear(); }};

} // namespace
