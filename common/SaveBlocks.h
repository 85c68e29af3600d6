// The save file's blocks and check markers in one ordered table. Each owner registers the entry of
// its block (its writer, its reader and the load error its failure ends with); the save file walks
// the table to write and to read, so it knows no owner and no owner knows the save file.
//
// The order is the file's: a block has no length or tag of its own, so every slot stands where the
// format puts it, whatever order the owners registered in.
#pragma once

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

/// The result of reading a save file's blocks; the first failing step wins.
enum class LoadingGameError : std::int32_t {
    NoError = 0,
    Storages = 1,
    NullReader = 2,
    PickupsLoadError = 3,
    BuildablesMagicError = 4,
    PlanksMagicError = 5,
    Furniture = 6,
    MagicAnimalsError = 7,
    Trees = 8,
    SkillsLoadError = 9, // never returned: the learnt-recipes reader does not fail
    StatsLoadError = 10, // never returned: the statistics reader does not fail
    MagicInlineModelsError = 11,
    TruncatedFile = 12,           // a block ran past the end of the data, or held a count it could not read
    ConstructablesLoadError = 13, // a constructable record of an item type that cannot be re-created
};

/// The slots of the save file in file order: eighteen blocks and four markers.
enum class SaveBlockSlot : std::uint8_t {
    Player,
    LearntRecipes,
    Statistics,
    UndergroundState,
    MainInventory,
    Pickups,
    Trees,
    MarkerBeforeBuilds,
    Buildables,
    Hotbar,
    Pegs,
    Ropes,
    Constructables,
    MarkerBeforePlanks,
    Planks,
    Storages,
    Furniture,
    TimeOfDay,
    MarkerBeforeAnimals,
    Animals,
    MarkerBeforeInlineModels,
    InlineModels,
};

/// One slot's entry.
struct SaveBlock {
    SaveBlockSlot slot = SaveBlockSlot::Player;
    /// For diagnostics: "trees", "before buildables".
    std::string_view name{};
    std::function<void(engine::BinaryWriter&)> write{};
    /// True when the block failed; the load then ends with `error`. A reader that runs past the
    /// end of the data fails the reader instead, which ends the load as a truncated file.
    std::function<bool(engine::BinaryReader&)> read{};
    /// The load's result when `read` reports failure. [NoError: the reader reports none]
    LoadingGameError error = LoadingGameError::NoError;
    /// [opt] Runs before the header is written, in slot order (trees number themselves here).
    std::function<void()> beforeWrite{};
    /// [opt] Runs before the first block is read, in slot order (kinds whose readers do not clear
    /// their own objects remove them here).
    std::function<void()> beforeRead{};
};

class SaveBlocks {
public:
    static constexpr std::size_t SLOT_COUNT = static_cast<std::size_t>(SaveBlockSlot::InlineModels) + 1;

    /// Takes the entry of its slot. A second entry for a taken slot, or one without a writer or a
    /// reader, is refused and counted (registration runs before main, too early to log).
    static bool add(SaveBlock block);
    /// The entry of the slot; null while none is registered.
    static const SaveBlock* find(SaveBlockSlot slot);
    /// The registered entries in file order.
    static std::vector<const SaveBlock*> inOrder();
    /// Every slot has its entry and nothing was refused; otherwise false after logging what is
    /// wrong under `who`.
    static bool check(std::string_view who);
    /// Entries refused by add.
    static int refusedCount() { return table().refused; }

private:
    struct Table {
        std::array<SaveBlock, SLOT_COUNT> entries;
        std::array<bool, SLOT_COUNT> bTaken{};
        int refused = 0;
    };
    /// Built on first use, so owners may register from their static initializers in any order.
    static Table& table();
};

/// Registers an entry while the program starts: `const SaveBlockRegistration treesBlock{{...}};`
/// beside the owner's code. Executables that save link the game whole, so no entry is left out.
struct SaveBlockRegistration {
    explicit SaveBlockRegistration(SaveBlock block) { SaveBlocks::add(std::move(block)); }
};
