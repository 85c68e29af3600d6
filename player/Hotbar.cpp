#include "player/Hotbar.h"

#include "common/SaveBlocks.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <string>

void Hotbar::Awake()
{
    singleton = engine::Ref<Hotbar>(this);
}

void Hotbar::OnDestroy()
{
    if (singleton.get() == this) {
        singleton = {};
    }
}

void Hotbar::WriteTo(engine::BinaryWriter& bw)
{
    const Hotbar* bar = singleton.get();
    if (bar == nullptr) {
        bw.writeInt32(0);
        return;
    }
    bw.writeInt32(static_cast<std::int32_t>(bar->slots.size()));
    for (const SavedSlot& slot : bar->slots) {
        bw.writeInt32(slot.itemID);
        bw.writeInt32(slot.itemValue);
    }
}

void Hotbar::ReadFrom(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    if (count < 0 || count > MAX_SAVED_SLOTS || count * 8 > br.remaining()) {
        engine::Log::error("Hotbar::ReadFrom: bad slot count " + std::to_string(count));
        br.fail("bad hotbar slot count");
        return;
    }
    std::vector<SavedSlot> read;
    for (std::int32_t i = 0; i < count; ++i) {
        SavedSlot slot;
        slot.itemID = br.readInt32();
        slot.itemValue = br.readInt32();
        read.push_back(slot);
    }
    if (Hotbar* bar = singleton.get()) {
        bar->slots = std::move(read);
    }
}

namespace {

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
