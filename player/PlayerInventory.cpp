#include "player/PlayerInventory.h"

#include "common/SaveBlocks.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <cstdio>
#include <string>

namespace {

std::vector<PlayerInventory::SavedStack> readStacks(engine::BinaryReader& br)
{
    std::vector<PlayerInventory::SavedStack> stacks;
    const std::int32_t count = br.readInt32();
    if (count < 0 || count > PlayerInventory::MAX_SAVED_STACKS || count * 8 > br.remaining()) {
        engine::Log::error("PlayerInventory::ReadFrom: bad item count " + std::to_string(count));
        br.fail("bad inventory item count");
        return stacks;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        PlayerInventory::SavedStack stack;
        stack.itemID = br.readInt32();
        stack.itemValue = br.readInt32();
        stacks.push_back(stack);
    }
    return stacks;
}

void writeMainInventoryBlock(engine::BinaryWriter& bw)
{
    if (const PlayerInventory* inventory = PlayerInventory::singleton.get()) {
        inventory->WriteTo(bw);
    } else {
        PlayerInventory::writeEmptyBlock(bw);
    }
}

bool readMainInventoryBlock(engine::BinaryReader& br)
{
    if (PlayerInventory* inventory = PlayerInventory::singleton.get()) {
        inventory->ReadFrom(br);
    } else {
        PlayerInventory::skipBlock(br);
    }
    return false;
}

const SaveBlockRegistration mainInventoryBlock{{
    .slot = SaveBlockSlot::MainInventory,
    .name = "main-inventory",
    .write = &writeMainInventoryBlock,
    .read = &readMainInventoryBlock,
}};

} // namespace

void PlayerInventory::Awake()
{
    singleton = engine::Ref<PlayerInventory>(this);
}

void PlayerInventory::OnDestroy()
{
    if (singleton.get() == this) {
        singleton = {};
    }
}

void PlayerInventory::WriteTo(engine::BinaryWriter& bw) const
{
    bw.writeInt32(static_cast<std::int32_t>(items.size()));
    for (const SavedStack& stack : items) {
        bw.writeInt32(stack.itemID);
        bw.writeInt32(stack.itemValue);
    }
}

void PlayerInventory::ReadFrom(engine::BinaryReader& br)
{
    items = readStacks(br);
}

void PlayerInventory::writeEmptyBlock(engine::BinaryWriter& bw)
{
    bw.writeInt32(0);
}

void PlayerInventory::skipBlock(engine::BinaryReader& br)
{
    readStacks(br);
}

namespace {

void logKey(const char* name, float holdTime)
{
    char held[32];
    std::snprintf(held, sizeof held, "%.2f", holdTime);
    engine::Log::info(std::string("PlayerInventory::") + name + ": held " + held + " s");
}

} // namespace

void PlayerInventory::onAttackKey(float holdTime, bool bFromKeyboard)
{
    (void)bFromKeyboard;
    logKey("onAttackKey", holdTime);
}

void PlayerInventory::onThrowKey(float holdTime)
{
    logKey("onThrowKey", holdTime);
}

void PlayerInventory::onUseKey(float holdTime)
{
    logKey("onUseKey", holdTime);
}

void PlayerInventory::onRotateKey(float holdTime)
{
    logKey("onRotateKey", holdTime);
}
