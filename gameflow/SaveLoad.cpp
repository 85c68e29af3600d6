/*
 * Turns the running game into one stream of bytes and back by walking the block table in slot
 * order both ways. A save is built whole in memory before any file is touched. A load comes in two
 * halves joined by saved_reader: loadGame consumes the header and parks the reader, and
 * continueLoadingGame takes it from there and passes it to one block after another. A block starts
 * wherever the one before it stopped, so reads must mirror writes exactly, and the markers
 * registered here catch a reader that has drifted.
 */
#include "gameflow/SaveLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "gameflow/GameStarter.h"
#include "gameflow/MapScenes.h"
#include "gameflow/SavePath.h"

#include <array>
#include <utility>

namespace {

using E = LoadingGameError;

/// A check marker's entry: written as its value; a different value read ends the load with onMismatch.
SaveBlock marker(SaveBlockSlot slot, std::string_view name, std::int16_t expected, E onMismatch)
{
    // Both lambdas outlive this call inside the table, so they capture by value. The name is only
    // a view, so it must refer to text that lasts as long as the program, as the literals passed
    // below do.
    SaveBlock block;
    block.slot = slot;
    block.name = name;
    block.write = [expected](engine::BinaryWriter& bw) { bw.writeInt16(expected); };
    // Returns true for a failure, as every block's read does; readBlocks then ends the load with
    // block.error, which is onMismatch here.
    block.read = [expected, name](engine::BinaryReader& br) {
        const std::int16_t value = br.readInt16();
        if (br.failed() || value == expected) {
            return false; // a missing marker is reported as the file being cut short
        }
        engine::Log::error("SaveLoad::continueLoadingGame: bad marker " + std::string(name));
        return true;
    };
    block.error = onMismatch;
    return block;
}

// All four expected values are -1, so the number read cannot tell one marker from another; the
// slot, name and error of the entry do that.
const SaveBlockRegistration beforeBuilds{marker(SaveBlockSlot::MarkerBeforeBuilds, "before buildables",
                                                SaveLoad::MAGIC_CHECK_BEFOREBUILDS, E::BuildablesMagicError)};
const SaveBlockRegistration beforePlanks{marker(SaveBlockSlot::MarkerBeforePlanks, "before planks",
                                                SaveLoad::MAGIC_CHECK_BEFOREPLANKS, E::PlanksMagicError)};
const SaveBlockRegistration beforeAnimals{marker(SaveBlockSlot::MarkerBeforeAnimals, "before animals",
                                                 SaveLoad::MAGIC_CHECK_BEFOREANIMALS, E::MagicAnimalsError)};
const SaveBlockRegistration beforeInlineModels{marker(SaveBlockSlot::MarkerBeforeInlineModels, "before inline models",
                                                      SaveLoad::MAGIC_CHECK_BEFOREINLINEMODELS,
                                                      E::MagicInlineModelsError)};

} // namespace

std::string_view loadingGameErrorName(LoadingGameError e)
{
    // Indexed by the enum's numeric value, so the order here must follow LoadingGameError. A value
    // without an entry, such as 14, gives "Unknown" instead of reading past the array.
    static constexpr std::array<std::string_view, 14> NAMES = {
        "NoError",
        "Storages",
        "NullReader",
        "PickupsLoadError",
        "BuildablesMagicError",
        "PlanksMagicError",
        "Furniture",
        "MagicAnimalsError",
        "Trees",
        "SkillsLoadError",
        "StatsLoadError",
        "MagicInlineModelsError",
        "TruncatedFile",
        "ConstructablesLoadError",
    };
    const auto index = static_cast<std::size_t>(e);
    return index < NAMES.size() ? NAMES[index] : std::string_view("Unknown");
}

std::filesystem::path SaveLoad::resolvePath(const std::string& s)
{
    return SavePath::resolve(s);
}

bool SaveLoad::saveGame(const std::string& s)
{
    // The bytes are complete before the path is opened, so a refused block table leaves the disk
    // untouched.
    engine::BinaryWriter bw;
    if (!saveGame(bw)) {
        return false;
    }
    const std::filesystem::path path = SavePath::forWriting(s);
    if (!engine::Files::writeAtomically(path, bw.data())) {
        engine::Log::error("SaveLoad::saveGame: could not write " + engine::Log::escape(path.string()) +
                           "; the previous save is kept");
        return false;
    }
    engine::Log::info("Wrote " + std::to_string(bw.size()) + " to " + engine::Log::escape(path.string()));
    return true;
}

bool SaveLoad::saveGame(engine::BinaryWriter& bw)
{
    if (!SaveBlocks::check("SaveLoad::saveGame")) {
        return false;
    }
    const std::vector<const SaveBlock*> blocks = SaveBlocks::inOrder();
    // Runs as a pass of its own because one block may need what another prepares: pickups are
    // written before trees but name them by index, so the trees must be numbered before the first
    // byte goes out.
    for (const SaveBlock* block : blocks) {
        if (block->beforeWrite) {
            block->beforeWrite();
        }
    }
    // loadGame and readSaveGameHeader read these three fields in the same order and must change
    // together with them.
    bw.writeInt32(saveGame_version);
    bw.writeString(GameStarter::curLevel);
    bw.writeDateTime(engine::DateTime::now());
    for (const SaveBlock* block : blocks) {
        block->write(bw);
    }
    return true;
}

std::vector<SavedBlockBytes> SaveLoad::writeBlocks()
{
    std::vector<SavedBlockBytes> out;
    if (!SaveBlocks::check("SaveLoad::writeBlocks")) {
        return out;
    }
    const std::vector<const SaveBlock*> blocks = SaveBlocks::inOrder();
    for (const SaveBlock* block : blocks) {
        if (block->beforeWrite) {
            block->beforeWrite();
        }
    }
    for (const SaveBlock* block : blocks) {
        // A fresh writer for each block keeps its bytes apart, so two saves can be compared block
        // by block. The same beforeWrite pass as in saveGame has to come first, or the indices
        // would differ.
        engine::BinaryWriter bw;
        block->write(bw);
        out.push_back({block->name, bw.take()});
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> SaveLoad::beginReadingGame(const std::string& s)
{
    std::optional<std::vector<std::uint8_t>> bytes =
        engine::Files::readAll(resolvePath(s), engine::FileLimits::SAVE_BYTES);
    if (!bytes) {
        engine::Log::error("beginReadingGame: failed to open " + engine::Log::escape(s));
    }
    return bytes;
}

bool SaveLoad::loadGame(const std::string& s)
{
    std::optional<std::vector<std::uint8_t>> bytes = beginReadingGame(s);
    if (!bytes) {
        return false;
    }
    return loadGame(std::make_unique<engine::BinaryReader>(std::move(*bytes)));
}

bool SaveLoad::loadGame(std::unique_ptr<engine::BinaryReader> br)
{
    if (!br) {
        engine::Log::error("SaveLoad::loadGame: no reader");
        return false;
    }
    br->readInt32(); // version, not checked
    const std::string level = br->readString();
    // The date is not used here, but it has to be read so that the reader stands on the first
    // block's first byte.
    br->readDateTime();
    if (br->failed()) {
        engine::Log::error("SaveLoad::loadGame: the save file's header is cut short");
        return false;
    }
    // The level name goes straight to the scene loader: refuse one that is not a scene of the game,
    // and one that is no map, whose level entry would never end.
    if (level.empty() || !engine::SceneManager::isSceneRegistered(level)) {
        engine::Log::error("SaveLoad::loadGame: the save's level \"" + engine::Log::escape(level) +
                           "\" is not a known scene");
        return false;
    }
    if (const std::string why = MapScenes::whyNotAMap(level); !why.empty()) {
        engine::Log::error("SaveLoad::loadGame: the save's level " + why);
        return false;
    }
    // Set before the level change so that the level entry finds it. Every refusal returns above
    // this line, so a failed load leaves an earlier pending reader in place; a successful one
    // replaces it.
    saved_reader = std::move(br);
    GameStarter::changeLevel(level);
    return true;
}

LoadingGameError SaveLoad::continueLoadingGame()
{
    if (!saved_reader) {
        return LoadingGameError::NullReader;
    }
    // Taking the reader out first makes isReadingGame false while the blocks are read, makes a
    // second call return NullReader, and frees the reader on return whatever the result.
    const std::unique_ptr<engine::BinaryReader> br = std::move(saved_reader);
    const LoadingGameError result = readBlocks(*br);
    engine::Log::info("SaveLoad::continueLoadingGame: " + std::string(loadingGameErrorName(result)));
    // Called for failed reads too, but not for NullReader, which returns earlier.
    if (onBlocksRead) {
        onBlocksRead(result);
    }
    return result;
}

LoadingGameError SaveLoad::readBlocks(engine::BinaryReader& br)
{
    if (!SaveBlocks::check("SaveLoad::continueLoadingGame")) {
        // A slot without its reader cannot be stepped over: blocks carry no length.
        return E::TruncatedFile;
    }
    const std::vector<const SaveBlock*> blocks = SaveBlocks::inOrder();
    // Every block gets its beforeRead before any block reads, even if the file later proves to be
    // cut short.
    for (const SaveBlock* block : blocks) {
        if (block->beforeRead) {
            block->beforeRead();
        }
    }
    for (const SaveBlock* block : blocks) {
        const bool bFailed = block->read(br);
        // The reader stops at the end of the data, so a short block is reported as such before
        // whatever its reader made of the zeros it got; the blocks after it are not read.
        if (br.failed()) {
            engine::Log::error("SaveLoad::continueLoadingGame: the save file is cut short or corrupt in the " +
                               std::string(block->name) + " block (" + br.failureReason() + ")");
            return E::TruncatedFile;
        }
        // Both parts are needed: a block registered with NoError may report a failure and the walk
        // still goes on to the next block.
        if (bFailed && block->error != E::NoError) {
            return block->error;
        }
    }
    return E::NoError;
}

bool SaveLoad::readSaveGameHeader(const std::string& s, std::string& mapName, engine::DateTime& dt)
{
    // The outputs are cleared first and filled only after the whole header has been read, so a
    // caller never sees a name from a damaged one. The reader is local, so listing saves does not
    // disturb a pending load.
    mapName.clear();
    dt = engine::DateTime::zero();
    std::optional<std::vector<std::uint8_t>> bytes = beginReadingGame(s);
    if (!bytes) {
        return false;
    }
    engine::BinaryReader br(std::move(*bytes));
    br.readInt32();
    std::string name = br.readString();
    const engine::DateTime when = br.readDateTime();
    if (br.failed()) {
        engine::Log::error("SaveLoad::readSaveGameHeader: the header of " + engine::Log::escape(s) + " is cut short");
        return false;
    }
    mapName = std::move(name);
    dt = when;
    return true;
}

bool SaveLoad::shortSaveNameAlreadyUsed(const std::string& shortName)
{
    return engine::Files::exists(GameStarter::saveName2SavePath(shortName));
}

namespace {

// A pending save file is dropped with the world it was to be read into.
const engine::StaticReset staticReset{[] {
    SaveLoad::saved_reader.reset();
    // The callback is static as well and would otherwise run in the next world, with captures that
    // may no longer exist.
    SaveLoad::onBlocksRead = nullptr;
}};

} // namespace
