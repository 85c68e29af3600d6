// The hotbar's slot queries and its block of the save file.
#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "items/ConsumeItem.h"
#include "items/Inventory.h"
#include "items/ItemOnObject.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"

#include <string>

namespace {

// A slot keeps its stack as its first child; a child without an ItemOnObject gives null, just as
// an empty slot does.
const ItemOnObject* stackIn(const engine::Transform* slot)
{
    return slot->childCount() > 0 ? slot->getChild(0)->gameObject().getComponent<ItemOnObject>() : nullptr;
}

// Null covers three cases: an empty slot, a child that is no stack, and a stack without an item.
const Item* itemIn(const engine::Transform* slot)
{
    const ItemOnObject* stack = stackIn(slot);
    return stack != nullptr ? stack->item.get() : nullptr;
}

} // namespace

// The slots hang under the bar's second child. With fewer than two children there is no container,
// and the callers treat that as a bar without slots.
engine::Transform* Hotbar::slotContainer() const
{
    const engine::Transform& bar = transform();
    return bar.childCount() >= 2 ? bar.getChild(1) : nullptr;
}

engine::Transform* Hotbar::findFirstFreeSlot(int& index) const
{
    // Set ahead of the first return, so the index is -1 whenever the result is null.
    index = -1;
    engine::Transform* container = slotContainer();
    if (container == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < container->childCount(); ++i) {
        engine::Transform* slot = container->getChild(i);
        if (slot->childCount() == 0) {
            index = i;
            return slot;
        }
    }
    return nullptr;
}

engine::Transform* Hotbar::findFirstFreeSlot() const
{
    int index = -1;
    return findFirstFreeSlot(index);
}

// Uses the same test as findFirstFreeSlot, so a count above 0 means that call finds a slot;
// without a container the count is 0.
int Hotbar::getNumberFreeHotbarSlots() const
{
    const engine::Transform* container = slotContainer();
    int n = 0;
    for (int i = 0; container != nullptr && i < container->childCount(); ++i) {
        n += container->getChild(i)->childCount() == 0 ? 1 : 0;
    }
    return n;
}

int Hotbar::findSlotForItem(const Item* it) const
{
    const engine::Transform* container = slotContainer();
    // The null check matters: itemIn gives null for an empty slot, so a null item would otherwise
    // match the first empty slot. Items are compared by address, so another stack of the same kind
    // does not match.
    for (int i = 0; it != nullptr && container != nullptr && i < container->childCount(); ++i) {
        if (itemIn(container->getChild(i)) == it) {
            return i;
        }
    }
    return -1;
}

bool Hotbar::hasAnyItemOfType(ItemType t) const
{
    const engine::Transform* container = slotContainer();
    for (int i = 0; container != nullptr && i < container->childCount(); ++i) {
        const Item* it = itemIn(container->getChild(i));
        if (it != nullptr && it->itemType == t) {
            return true;
        }
    }
    return false;
}

engine::GameObject* Hotbar::findSlotByItemName(const std::string& s) const
{
    const engine::Transform* container = slotContainer();
    for (int i = 0; container != nullptr && i < container->childCount(); ++i) {
        const engine::Transform* slot = container->getChild(i);
        const Item* it = itemIn(slot);
        // A case-sensitive substring match where the lowest slot wins: "Axe" finds an item named
        // "Stone Axe". The result is the stack's object, not the slot's.
        if (it != nullptr && it->itemName.find(s) != std::string::npos) {
            return &slot->getChild(0)->gameObject();
        }
    }
    return nullptr;
}

// Selects the lowest slot holding that kind through the overload that takes an index. True means a
// match was found, not that the item reached the hands.
bool Hotbar::activateHotbarSlot(ItemType it)
{
    const engine::Transform* container = slotContainer();
    for (int i = 0; container != nullptr && i < container->childCount(); ++i) {
        const Item* held = itemIn(container->getChild(i));
        if (held != nullptr && held->itemType == it) {
            activateHotbarSlot(i);
            return true;
        }
    }
    return false;
}

void Hotbar::deleteItemAtSlot(int si)
{
    engine::Transform* container = slotContainer();
    if (container == nullptr || si < 0 || si >= container->childCount()) {
        return;
    }
    engine::Transform* slot = container->getChild(si);
    if (slot->childCount() == 0) {
        return;
    }
    engine::GameObject& object = slot->getChild(0)->gameObject();
    // The consume component's duplicate is an object of its own, so it is destroyed along with the
    // stack. The whole stack goes, not one unit.
    if (const auto* consume = object.getComponent<ConsumeItem>()) {
        if (engine::GameObject* copy = consume->duplication.get()) {
            engine::Object::destroy(copy);
        }
    }
    engine::Object::destroy(&object);
}

void Hotbar::WriteTo(engine::BinaryWriter& bw)
{
    const Hotbar* bar = singleton.get();
    const engine::Transform* container = bar != nullptr ? bar->slotContainer() : nullptr;
    if (container == nullptr) {
        // Without a bar the block is still written, as a lone 0 that ReadFrom takes for no
        // records, so the next block is found where it should be.
        bw.writeInt32(0);
        return;
    }
    const int n = container->childCount();
    engine::Log::info("Hotbar::WriteTo: writing " + std::to_string(n) + " slots.");
    bw.writeInt32(n);
    for (int i = 0; i < n; ++i) {
        // An empty slot is written as 0, 0, which keeps a record's position equal to its slot
        // index; four slots make 4 + 4 * 8 = 36 bytes.
        const Item* it = itemIn(container->getChild(i));
        bw.writeInt32(it != nullptr ? it->itemID : 0);
        bw.writeInt32(it != nullptr ? it->itemValue : 0);
    }
}

void Hotbar::ReadFrom(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    // A record is two 32-bit ints, 8 bytes, so a count of 3 with 8 bytes left is refused (24 > 8).
    // The upper limit is tested before the multiplication, which keeps the product small.
    if (br.failed() || count < 0 || count > MAX_SAVED_SLOTS || count * 8 > br.remaining()) {
        engine::Log::error("Hotbar::ReadFrom: bad slot count " + std::to_string(count));
        br.fail("bad hotbar slot count");
        return;
    }
    engine::Log::info("Hotbar::ReadFrom: reading " + std::to_string(count) + " slots.");
    const Hotbar* bar = singleton.get();
    const engine::Transform* container = bar != nullptr ? bar->slotContainer() : nullptr;
    const int slotCount = container != nullptr ? container->childCount() : 0;
    const PlayerInventory* player = PlayerInventory::singleton.get();
    Inventory* main = player != nullptr && player->inventory.get() != nullptr
                          ? player->inventory->getComponent<Inventory>()
                          : nullptr;
    if (count > slotCount) {
        engine::Log::warning("Hotbar::ReadFrom: " + std::to_string(count - slotCount) +
                             " records past the last slot dropped");
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t itemID = br.readInt32();
        const std::int32_t itemValue = SaveRecords::readCount(br, "hotbar block: stack value");
        // The records past the bar are still read, so the next block starts where it should.
        if (i < slotCount && main != nullptr) {
            main->setHotbarSlotIndex(i, itemID, itemValue);
        }
    }
}

namespace {

// Registered during static initialization. The read callback must return a bool while ReadFrom
// returns nothing, hence the lambda; a bad block shows in the reader's failed state, not in that
// bool.
const SaveBlockRegistration hotbarBlock{{
    .slot = SaveBlockSlot::Hotbar,
    .name = "hotbar",
    .write = &Hotbar::WriteTo,
    .read =
        [](engine::BinaryReader& br) {
            Hotbar::ReadFrom(br);
            return false;
        },
}};

} // namespace
