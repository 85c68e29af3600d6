// The save that `vellamoor play --save NAME` writes for the test map, against a copy kept from an
// earlier build: any change to the bytes of the file format shows here.
#include "app/PlayCommand.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

/// The kept save, relative to the source folder (the tests' working folder).
constexpr const char* FIXTURE = "gameflow/testdata/TestMap_play.map";
/// The header's saved-at date: int64 after the version (4 bytes) and "TestMap" (1 + 7 bytes).
constexpr std::size_t DATE_BEGIN = 12;
constexpr std::size_t DATE_END = 20;

} // namespace

TEST(PlaySaveFixture, PlaySaveOfTheTestMapMatchesTheKeptFileButForItsDate)
{
    const std::optional<std::vector<std::uint8_t>> expected =
        engine::Files::readAll(FIXTURE, engine::FileLimits::SAVE_BYTES);
    ASSERT_TRUE(expected.has_value()) << FIXTURE;

    engine::ScratchFolder scratch;
    engine::Paths::setPersistentDataPath(scratch.path());
    PlayOptions options; // what `play --save fixture` runs: the test map, 5 s at 0.02 s steps
    options.saveName = "fixture";
    const int code = runPlayCommand(options);
    const std::optional<std::vector<std::uint8_t>> actual =
        engine::Files::readAll(scratch / "fixture.map", engine::FileLimits::SAVE_BYTES);
    engine::Preferences::deleteAll();
    engine::Paths::setPersistentDataPath({});

    ASSERT_EQ(code, 0);
    ASSERT_TRUE(actual.has_value());
    ASSERT_EQ(actual->size(), expected->size());
    ASSERT_GE(expected->size(), DATE_END);
    for (std::size_t i = 0; i < expected->size(); ++i) {
        if (i >= DATE_BEGIN && i < DATE_END) {
            continue;
        }
        EXPECT_EQ((*actual)[i], (*expected)[i]) << "byte " << i;
    }
}
