/*
 * Keeps the save block entries in a fixed array indexed by slot number, so registration order has
 * no effect on file order. Owners fill it through add, which can only count refusals; check
 * reports them later, and find and inOrder hand out pointers into the array.
 */
#include "common/SaveBlocks.h"

#include "engine/core/Log.h"

#include <cassert>
#include <string>

SaveBlocks::Table& SaveBlocks::table()
{
    static Table t;
    return t;
}

bool SaveBlocks::add(SaveBlock block)
{
    Table& t = table();
    const auto index = static_cast<std::size_t>(block.slot);
    // The range test comes first because it guards the index into bTaken.
    if (index >= SLOT_COUNT || t.bTaken[index] || !block.write || !block.read) {
        ++t.refused;
        return false;
    }
    // Entries never move and a taken slot is not overwritten, so pointers given out stay valid.
    t.entries[index] = std::move(block);
    t.bTaken[index] = true;
    return true;
}

const SaveBlock* SaveBlocks::find(SaveBlockSlot slot)
{
    const auto index = static_cast<std::size_t>(slot);
    const Table& t = table();
    return index < SLOT_COUNT && t.bTaken[index] ? &t.entries[index] : nullptr;
}

std::vector<const SaveBlock*> SaveBlocks::inOrder()
{
    std::vector<const SaveBlock*> out;
    const Table& t = table();
    for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
        if (t.bTaken[i]) {
            assert(static_cast<std::size_t>(t.entries[i].slot) == i);
            out.push_back(&t.entries[i]);
        }
    }
    return out;
}

bool SaveBlocks::check(std::string_view who)
{
    const Table& t = table();
    bool bSound = true;
    // Carries on after a gap, so one run logs every empty slot.
    for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
        if (!t.bTaken[i]) {
            engine::Log::error(std::string(who) + ": no entry for save slot " + std::to_string(i));
            bSound = false;
        }
    }
    if (t.refused > 0) {
        engine::Log::error(std::string(who) + ": " + std::to_string(t.refused) + " save block entries were refused");
        bSound = false;
    }
    return bSound;
}
