#include "gameflow/SaveLoad.h"

#include "creatures/AnimalBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gameflow/GameStarter.h"
#include "gameflow/Stats.h"
#include "houses/HouseGrid_InlineModel.h"
#include "items/Skills.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/UndergroundEntrance.h"
#include "world/BuildSystem.h"
#include "world/Constructable.h"
#include "world/FurnitureObject.h"
#include "world/FurnitureSetInstance.h"
#include "world/Peg.h"
#include "world/PickUpItem.h"
#include "world/Plank.h"
#include "world/Rope.h"
#include "world/Tree.h"

#include <array>
#include <functional>
#include <utility>

namespace {

// Bytes of the player block: the transform record and three bars.
constexpr std::int64_t PLAYER_BLOCK_SIZE = 40;
// The learnt-recipes block reports no error of its own.
void writeLearntRecipesBlock(engine::BinaryWriter& bw)
{
    Skills::writeSkillsTo(bw);
}

void readLearntRecipesBlock(engine::BinaryReader& br)
{
    Skills::readSkillsFrom(br);
}

// The storages block's owner is not in the game yet: written as an empty world has it.
void writeStoragesBlock(engine::BinaryWriter& bw)
{
    bw.writeInt32(0);
}

/// True when reading failed: saved storages cannot be re-created yet.
bool readStoragesBlock(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    if (!br.failed() && count != 0) {
        engine::Log::error("SaveLoad::continueLoadingGame: cannot re-create " + std::to_string(count) + " storages");
        return true;
    }
    return false;
}

void writePlayerBlock(engine::BinaryWriter& bw)
{
    if (const FirstPersonController* player = FirstPersonController::instance.get()) {
        player->WriteTo(bw);
        return;
    }
    SaveLoad::WriteVec3(bw, engine::Vector3());
    SaveLoad::WriteQuat(bw, engine::Quaternion::identity());
    for (int i = 0; i < 3; ++i) {
        bw.writeFloat(FirstPersonController::MAX_BAR);
    }
}

void readPlayerBlock(engine::BinaryReader& br)
{
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->ReadFrom(br);
    } else {
        br.readBytes(PLAYER_BLOCK_SIZE);
    }
}

void writeMainInventoryBlock(engine::BinaryWriter& bw)
{
    if (const PlayerInventory* inventory = PlayerInventory::singleton.get()) {
        inventory->WriteTo(bw);
    } else {
        PlayerInventory::writeEmptyBlock(bw);
    }
}

void readMainInventoryBlock(engine::BinaryReader& br)
{
    if (PlayerInventory* inventory = PlayerInventory::singleton.get()) {
        inventory->ReadFrom(br);
    } else {
        PlayerInventory::skipBlock(br);
    }
}

using E = LoadingGameError;

/// One step of reading the blocks: the error it reports itself, or NoError.
struct ReadStep {
    const char* block;
    std::function<E(engine::BinaryReader&)> read;
};

template <class Fn>
ReadStep plain(const char* block, Fn fn)
{
    return {block, [fn](engine::BinaryReader& br) {
                fn(br);
                return E::NoError;
            }};
}

/// A reader that returns true when it failed.
template <class Fn>
ReadStep failing(const char* block, Fn fn, E onFailure)
{
    return {block, [fn, onFailure](engine::BinaryReader& br) { return fn(br) ? onFailure : E::NoError; }};
}

ReadStep marker(const char* name, std::int16_t expected, E onMismatch)
{
    return {name, [expected, onMismatch, name](engine::BinaryReader& br) {
                const std::int16_t value = br.readInt16();
                if (br.failed() || value == expected) {
                    return E::NoError; // a missing marker is reported as the file being cut short
                }
                engine::Log::error(std::string("SaveLoad::continueLoadingGame: bad marker ") + name);
                return onMismatch;
            }};
}

void settleTrees(engine::BinaryReader&)
{
    PickUpItem::attachPickupsToTrees();
    Tree::callAllTreeUpdates(SaveLoad::TREE_SETTLE_STEP);
}

const std::vector<ReadStep>& readSteps()
{
    static const std::vector<ReadStep> steps = {
        plain("player", readPlayerBlock),
        plain("learnt-recipes", readLearntRecipesBlock),
        plain("statistics", Stats::readStatsFrom),
        plain("underground-state", UndergroundEntrance::ReadUndergroundStateFrom),
        plain("main-inventory", readMainInventoryBlock),
        failing("pickups", PickUpItem::ReadAllItemsFrom, E::PickupsLoadError),
        failing("trees", Tree::ReadAllTreesFrom, E::Trees),
        plain("trees", settleTrees),
        marker("before buildables", SaveLoad::MAGIC_CHECK_BEFOREBUILDS, E::BuildablesMagicError),
        plain("buildables", BuildSystem::ReadAllBuildables),
        plain("hotbar", Hotbar::ReadFrom),
        plain("pegs", Peg::ReadAllPegsFrom),
        plain("ropes", Rope::ReadAllRopesFrom),
        plain("constructables", Constructable::ReadAllConstructablesFrom),
        marker("before planks", SaveLoad::MAGIC_CHECK_BEFOREPLANKS, E::PlanksMagicError),
        plain("planks", Plank::ReadAllPlanksFrom),
        failing("storages", readStoragesBlock, E::Storages),
        failing("furniture", FurnitureObject::ReadAllFurnitureFrom, E::Furniture),
        plain("time-of-day", TimeOfDayManager::ReadTimeOfDayFrom),
        marker("before animals", SaveLoad::MAGIC_CHECK_BEFOREANIMALS, E::MagicAnimalsError),
        plain("animals", AnimalBase::ReadAnimalsFrom),
        marker("before inline models", SaveLoad::MAGIC_CHECK_BEFOREINLINEMODELS, E::MagicInlineModelsError),
        plain("inline-models", HouseGrid_InlineModel::ReadInlineModelsFrom),
    };
    return steps;
}

} // namespace

std::string_view loadingGameErrorName(LoadingGameError e)
{
    static constexpr std::array<std::string_view, 13> NAMES = {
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
    };
    const auto index = static_cast<std::size_t>(e);
    return index < NAMES.size() ? NAMES[index] : std::string_view("Unknown");
}

std::filesystem::path SaveLoad::resolvePath(const std::string& s)
{
    const std::filesystem::path path(s);
    return path.is_absolute() ? path : engine::Paths::persistentDataPath() / path;
}

bool SaveLoad::saveGame(const std::string& s)
{
    engine::BinaryWriter bw;
    saveGame(bw);
    const std::filesystem::path path = resolvePath(s);
    if (!engine::Files::writeAtomically(path, bw.data())) {
        engine::Log::error("SaveLoad::saveGame: could not write " + path.string() + "; the previous save is kept");
        return false;
    }
    engine::Log::info("Wrote " + std::to_string(bw.size()) + " to " + path.string());
    return true;
}

void SaveLoad::saveGame(engine::BinaryWriter& bw)
{
    Tree::assignTreeIndexes();
    bw.writeInt32(saveGame_version);
    bw.writeString(GameStarter::curLevel);
    bw.writeDateTime(engine::DateTime::now());

    writePlayerBlock(bw);
    writeLearntRecipesBlock(bw);
    Stats::writeStatsTo(bw);
    UndergroundEntrance::WriteUndergroundStateTo(bw);
    writeMainInventoryBlock(bw);
    PickUpItem::WriteAllItemsTo(bw);
    Tree::WriteAllTreesTo(bw);
    bw.writeInt16(MAGIC_CHECK_BEFOREBUILDS);
    BuildSystem::WriteAllBuildables(bw);
    Hotbar::WriteTo(bw);
    Peg::WriteAllPegsTo(bw);
    Rope::WriteAllRopesTo(bw);
    Constructable::WriteAllConstructablesTo(bw);
    bw.writeInt16(MAGIC_CHECK_BEFOREPLANKS);
    Plank::WriteAllPlanksTo(bw);
    writeStoragesBlock(bw);
    FurnitureObject::WriteAllFurnitureTo(bw);
    TimeOfDayManager::WriteTimeOfDayTo(bw);
    bw.writeInt16(MAGIC_CHECK_BEFOREANIMALS);
    AnimalBase::WriteAnimalsTo(bw);
    bw.writeInt16(MAGIC_CHECK_BEFOREINLINEMODELS);
    HouseGrid_InlineModel::WriteInlineModelsTo(bw);
}

std::optional<std::vector<std::uint8_t>> SaveLoad::beginReadingGame(const std::string& s)
{
    std::optional<std::vector<std::uint8_t>> bytes = engine::Files::readAll(resolvePath(s));
    if (!bytes) {
        engine::Log::error("beginReadingGame: failed to open " + s);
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
    br->readDateTime();
    if (br->failed()) {
        engine::Log::error("SaveLoad::loadGame: the save file's header is cut short");
        return false;
    }
    // The level name goes straight to the scene loader: refuse one that is not a scene of the game.
    if (level.empty() || !engine::SceneManager::isSceneRegistered(level)) {
        engine::Log::error("SaveLoad::loadGame: the save's level \"" + level + "\" is not a known scene");
        return false;
    }
    saved_reader = std::move(br);
    GameStarter::changeLevel(level);
    return true;
}

LoadingGameError SaveLoad::continueLoadingGame()
{
    if (!saved_reader) {
        return LoadingGameError::NullReader;
    }
    const std::unique_ptr<engine::BinaryReader> br = std::move(saved_reader);
    FurnitureObject::deleteAllFurniture();
    FurnitureSetInstance::deleteAllFurnitureSetInstances();
    Constructable::deleteAllConstructables();
    const LoadingGameError result = readBlocks(*br);
    engine::Log::info("SaveLoad::continueLoadingGame: " + std::string(loadingGameErrorName(result)));
    return result;
}

LoadingGameError SaveLoad::readBlocks(engine::BinaryReader& br)
{
    for (const ReadStep& step : readSteps()) {
        const E e = step.read(br);
        // The reader stops at the end of the data, so a short block is reported as such before
        // whatever its reader made of the zeros it got; the blocks after it are not read.
        if (br.failed()) {
            engine::Log::error(
                std::string("SaveLoad::continueLoadingGame: the save file is cut short or corrupt in the ") +
                step.block + " block");
            return E::TruncatedFile;
        }
        if (e != E::NoError) {
            return e;
        }
    }
    return E::NoError;
}

bool SaveLoad::readSaveGameHeader(const std::string& s, std::string& mapName, engine::DateTime& dt)
{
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
        engine::Log::error("SaveLoad::readSaveGameHeader: the header of " + s + " is cut short");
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

void SaveLoad::WriteVec3(engine::BinaryWriter& bw, const engine::Vector3& v)
{
    bw.writeFloat(v.x);
    bw.writeFloat(v.y);
    bw.writeFloat(v.z);
}

engine::Vector3 SaveLoad::ReadVec3(engine::BinaryReader& br)
{
    const float x = br.readFloat();
    const float y = br.readFloat();
    const float z = br.readFloat();
    return {x, y, z};
}

void SaveLoad::WriteQuat(engine::BinaryWriter& bw, const engine::Quaternion& q)
{
    bw.writeFloat(q.x);
    bw.writeFloat(q.y);
    bw.writeFloat(q.z);
    bw.writeFloat(q.w);
}

engine::Quaternion SaveLoad::ReadQuat(engine::BinaryReader& br)
{
    const float x = br.readFloat();
    const float y = br.readFloat();
    const float z = br.readFloat();
    const float w = br.readFloat();
    return {x, y, z, w};
}

void SaveLoad::WriteTransform(engine::BinaryWriter& bw, const engine::Transform& t)
{
    WriteVec3(bw, t.position());
    WriteQuat(bw, t.rotation());
}

void SaveLoad::ReadTransform(engine::BinaryReader& br, engine::Transform& pt)
{
    const engine::Vector3 position = ReadVec3(br);
    const engine::Quaternion rotation = ReadQuat(br);
    if (br.failed()) {
        return;
    }
    pt.setPosition(position);
    pt.setRotation(rotation);
}
