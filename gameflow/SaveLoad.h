// The save-game file: a header, eighteen blocks in a fixed order and four check markers between
// groups of blocks. Each block is written and read by the class that owns its objects, through its
// entry in the block table (common/SaveBlocks.h); this class writes the header and the markers and
// walks the table.
//
// Loading is deferred: loadGame reads the header, keeps the reader pending and changes level; the
// level entry then calls continueLoadingGame, which reads the blocks into the new level's world.
//
// Byte order is little-endian; strings carry a 7-bit-encoded UTF-8 byte length; dates are the
// int64 binary form (a local time).
#pragma once

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/DateTime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The value's name, as shown in the loading error dialog ("PickupsLoadError").
std::string_view loadingGameErrorName(LoadingGameError e);

/// One block of a save as written: its table name and its bytes.
struct SavedBlockBytes {
    std::string_view name;
    std::vector<std::uint8_t> bytes;
};

class SaveLoad {
public:
    static constexpr std::int32_t saveGame_version = 1;
    static constexpr std::int16_t MAGIC_CHECK_BEFOREBUILDS = -1;
    static constexpr std::int16_t MAGIC_CHECK_BEFOREPLANKS = -1;
    static constexpr std::int16_t MAGIC_CHECK_BEFOREANIMALS = -1;
    static constexpr std::int16_t MAGIC_CHECK_BEFOREINLINEMODELS = -1;
    /// The quick save's path, relative to the persistent data folder.
    static constexpr const char* QUICKSAVE_PATH = "Quicksave.sav";

    /// The reader of a file whose header is read and whose blocks wait for the level entry; null otherwise.
    static inline std::unique_ptr<engine::BinaryReader> saved_reader;

    /// Writes a whole save to path s (relative paths are in the persistent data folder). The file
    /// is replaced in one step: a failed save leaves the previous file as it was. False (logged) on failure.
    static bool saveGame(const std::string& s);
    /// Writes the header and every block. False (logged, nothing written) when the block table
    /// lacks an entry.
    static bool saveGame(engine::BinaryWriter& bw);

    /// Every block (markers included) as saveGame would write it now, one buffer each, in file
    /// order; empty (logged) when the block table lacks an entry.
    static std::vector<SavedBlockBytes> writeBlocks();
    /// [opt] Runs at the end of continueLoadingGame with its result, right after the blocks were
    /// read and before the level entry runs another frame: where a round trip writes the world it
    /// read back (the autopilot run and tests). Whoever sets it clears it.
    static inline std::function<void(LoadingGameError)> onBlocksRead;

    /// Opens save s and enters its level; the blocks are read by the level entry. False (logged)
    /// when the file can't be read, its header is cut short, or its level is not a known scene;
    /// the current game then goes on unchanged.
    static bool loadGame(const std::string& s);
    /// Reads the header, keeps the reader pending and changes to the header's level. False as above.
    static bool loadGame(std::unique_ptr<engine::BinaryReader> br);

    /// The whole file s, or none after logging "beginReadingGame: failed to open " + s.
    static std::optional<std::vector<std::uint8_t>> beginReadingGame(const std::string& s);
    /// Reads the pending file's blocks into the world. The first failure ends the read; what was
    /// read before it stays. Nothing is ever read past the end of the data.
    static LoadingGameError continueLoadingGame();

    /// A save file waits for its blocks.
    static bool isReadingGame() { return saved_reader != nullptr; }
    static bool isDuringGameRead() { return isReadingGame(); }

    /// The header of file s for the saved-games list; false with an empty name and the zero date
    /// when it can't be read.
    static bool readSaveGameHeader(const std::string& s, std::string& mapName, engine::DateTime& dt);
    /// A file exists at GameStarter::saveName2SavePath(shortName).
    static bool shortSaveNameAlreadyUsed(const std::string& shortName);

    /// Relative paths are taken in the persistent data folder.
    static std::filesystem::path resolvePath(const std::string& s);

    // Shared records (see SaveRecords): vector 12 bytes (x, y, z), rotation 16 bytes (x, y, z, w),
    // transform 28 bytes (world position, then world rotation).
    static void WriteVec3(engine::BinaryWriter& bw, const engine::Vector3& v) { SaveRecords::WriteVec3(bw, v); }
    static engine::Vector3 ReadVec3(engine::BinaryReader& br) { return SaveRecords::ReadVec3(br); }
    static void WriteQuat(engine::BinaryWriter& bw, const engine::Quaternion& q) { SaveRecords::WriteQuat(bw, q); }
    static engine::Quaternion ReadQuat(engine::BinaryReader& br) { return SaveRecords::ReadQuat(br); }
    static void WriteTransform(engine::BinaryWriter& bw, const engine::Transform& t)
    {
        SaveRecords::WriteTransform(bw, t);
    }
    /// Sets the world position, then the world rotation; nothing when the record is cut short.
    static void ReadTransform(engine::BinaryReader& br, engine::Transform& pt) { SaveRecords::ReadTransform(br, pt); }

private:
    static LoadingGameError readBlocks(engine::BinaryReader& br);
};

/// Where save and load code may send diagnostic lines; they are discarded.
class SaveLoadLOG {
public:
    static void appendToSaveLoadLog(std::string_view line) { (void)line; }
};
