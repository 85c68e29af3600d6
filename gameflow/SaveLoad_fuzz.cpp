// libFuzzer entry: any bytes are a save file. Its header goes through the saved-games list's reader
// (from a file) and the loader; a header the loader accepts enters its map through the level entry,
// which reads every block into the new level's world. Nothing may crash, hang or leak, and a save
// that is refused leaves no reader pending.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "gameflow/SaveLoad.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

/// Frames the level entry may take: its 33 steps and the waits around them, with room to spare.
constexpr int MAX_ENTRY_FRAMES = 200;
/// A frame. [Units: s]
constexpr float FRAME_DT = 0.02f;

engine::ScratchFolder& dataFolder()
{
    static engine::ScratchFolder folder;
    return folder;
}

void startClean()
{
    engine::Engine::reset();
    engine::Preferences::deleteAll();
    if (!GameScenes::registerAll()) {
        std::abort(); // the content folder is missing: nothing would be tested
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    engine::Paths::setPersistentDataPath(dataFolder().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    startClean();
    {
        std::ofstream(dataFolder() / "fuzz.map", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string mapName;
    engine::DateTime when;
    SaveLoad::readSaveGameHeader("fuzz.map", mapName, when);

    const std::vector<std::uint8_t> bytes(data, data + size);
    if (!SaveLoad::loadGame(std::make_unique<engine::BinaryReader>(bytes))) {
        if (SaveLoad::isReadingGame()) {
            std::abort();
        }
        return 0;
    }
    for (int i = 0; i < MAX_ENTRY_FRAMES && !GameStarter::bLastEntryFinished; ++i) {
        engine::Engine::step(FRAME_DT);
    }
    // A frame of the entered game, with whatever the blocks made.
    engine::Engine::step(FRAME_DT);
    engine::Engine::reset();
    return 0;
}
