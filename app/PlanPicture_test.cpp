/*
 * Runs commands from start to finish in a scratch folder and reads back the pictures they write.
 * Each picture must decode, have the expected size and show more than a plain background; a path
 * in a folder that does not exist must then make the same command return 1. The export commands go
 * through the app's own argument words, while play is called directly with its options and is also
 * checked by its log lines.
 */
#include "app/App.h"
#include "app/PlayCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A command runs as the app runs it, from its words.
int run(const std::vector<std::string>& args)
{
    return runApp(args);
}

/// Checks the picture at `path` has the size and is not (nearly) one colour.
void expectPicture(const std::filesystem::path& path, int width, int height)
{
    // Reads at most 64 MiB. A failed ASSERT here returns from this helper only, so the test that
    // called it goes on.
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Files::readAll(path, 64u << 20);
    ASSERT_TRUE(bytes.has_value()) << path;
    const std::optional<engine::RgbaImage> image = engine::PngCodec::decode(*bytes);
    ASSERT_TRUE(image.has_value()) << path;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    std::map<std::uint32_t, int> counts;
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
        // Packs red, green and blue into one key, leaving alpha out: (255, 128, 0) becomes
        // 0xFF8000.
        ++counts[(static_cast<std::uint32_t>(image->rgba[i]) << 16) | (image->rgba[i + 1] << 8) | image->rgba[i + 2]];
    }
    int commonest = 0;
    for (const auto& [colour, count] : counts) {
        commonest = std::max(commonest, count);
    }
    EXPECT_GE(counts.size(), 3u) << path;
    // At 1024 x 768 pixels, at least 7865 must differ from the commonest colour.
    EXPECT_LT(static_cast<double>(commonest) / (static_cast<double>(width) * height), 0.99)
        << path << ": one colour nearly everywhere";
}

} // namespace

TEST(CommandPictures, EachPngCommandWritesAPictureOfWhatItBuilt)
{
    engine::ScratchFolder scratch;
    const std::string meshes = (scratch / "m.obj").string();
    const std::string glb = (scratch / "m.glb").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int width;
        int height;
    };
    // The longer side is 1024 in each case; the other follows the proportions of what is pictured,
    // so a change to a preset or to the margin can change these numbers.
    const std::vector<Case> cases = {
        {"house", {"house", "--preset", "two-storey", "--obj", meshes, "--gltf", glb}, 1024, 599},
        {"cave", {"cave", "--obj", meshes, "--gltf", glb}, 737, 1024},
        {"terrain-world", {"terrain-world", "--out", glb}, 1024, 1024},
        {"arena", {"arena", "--preset", "board", "--obj", meshes, "--gltf", glb}, 1024, 768},
    };
    // Taken by copy, because the arguments are extended below. The picture's path goes in last,
    // which lets the second run replace it through `back()`.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path picture = scratch / (std::string(c.name) + ".png");
        c.args.insert(c.args.end(), {"--png", picture.string()});
        ASSERT_EQ(run(c.args), 0);
        expectPicture(picture, c.width, c.height);

        // A picture that cannot be written fails the command, after its other files.
        c.args.back() = (scratch / "no" / "such" / "folder" / "p.png").string();
        engine::LogCapture quiet;
        EXPECT_EQ(run(c.args), 1);
    }
}

TEST(CommandPictures, PlayScreenshotIsThePlayersViewAtTheScreenSize)
{
    engine::ScratchFolder scratch;
    // Set before the run, so that the persistent data of this test lands in the scratch folder.
    engine::Paths::setPersistentDataPath(scratch.path());
    engine::Engine::reset();
    PlayOptions options;
    options.seconds = 1.0f;
    options.screenshotPath = (scratch / "shot.png").string();
    {
        // The capture lasts for this block only, so the failing run below is checked against its
        // own log.
        engine::LogCapture capture;
        ASSERT_EQ(runPlayCommand(options), 0);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "the view of FirstPersonCamera"));
    }
    expectPicture(options.screenshotPath, engine::Camera::screenWidth(), engine::Camera::screenHeight());
    options.screenshotPath = (scratch / "no" / "such" / "folder" / "shot.png").string();
    {
        // Play resets the engine when it returns, so the same options can run again in this
        // process with just the path changed.
        engine::LogCapture capture;
        EXPECT_EQ(runPlayCommand(options), 1);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "play: could not write the screenshot"));
    }
    // Cleared while the data path still points at the scratch folder; the default path is put back
    // last.
    engine::Preferences::deleteAll();
    engine::Paths::setPersistentDataPath({});
}
