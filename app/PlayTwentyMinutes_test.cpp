// Twenty game minutes of `vellamoor play` on the test map, from 14:00 across nightfall to the next
// morning, seen as a user sees them: the log and the UI dump.
#include "app/PlayCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;

namespace {

constexpr float PLAY_SECONDS = 1200.0f;
constexpr float HOUR_TOLERANCE = 0.05f; // one report's hour against the clock's [Units: h]
constexpr float DARK = 0.05f;           // a fog colour channel this low counts as black

/// One "play: <when> hour ..." progress line about the world.
struct EnvironmentLine {
    float hour = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    char weather[32] = {};
    int perches = 0;
    int perched = 0;
    int birds = 0;
    int onGround = 0;
    int fish = 0;
    float swum = 0.0f;
};

std::vector<EnvironmentLine> environmentLines(const LogCapture& capture)
{
    std::vector<EnvironmentLine> out;
    for (const auto& line : capture.lines()) {
        const std::size_t at = line.text.find(" hour ");
        if (!line.text.starts_with("play: ") || at == std::string::npos) {
            continue;
        }
        EnvironmentLine e;
        const int n =
            std::sscanf(line.text.c_str() + at,
                        " hour %f, fog %f-%f m, fog colour (%f, %f, %f), weather %31[^,], perches %d, birds %d "
                        "of %d perched, %d on the ground, fish %d swam %f m",
                        &e.hour, &e.fogStart, &e.fogEnd, &e.r, &e.g, &e.b, e.weather, &e.perches, &e.perched, &e.birds,
                        &e.onGround, &e.fish, &e.swum);
        EXPECT_EQ(n, 13) << line.text;
        out.push_back(e);
    }
    return out;
}

/// The weathers asked for, in order ("setWeather:: requested change to NAME").
std::vector<std::string> weatherRequests(const LogCapture& capture)
{
    constexpr std::string_view PREFIX = "setWeather:: requested change to ";
    std::vector<std::string> out;
    for (const auto& line : capture.lines()) {
        if (line.text.starts_with(PREFIX)) {
            out.push_back(line.text.substr(PREFIX.size()));
        }
    }
    return out;
}

/// The percentage a HUD bar's text shows in the UI dump ("Hunger: 70%"); -1 when it is missing.
int barPercent(const std::string& ui, const std::string& bar)
{
    const std::size_t at = ui.find("\"" + bar + ": ");
    int percent = -1;
    if (at != std::string::npos) {
        std::sscanf(ui.c_str() + at + bar.size() + 3, "%d", &percent);
    }
    return percent;
}

/// Where the first log line holding fragment is; none past the end.
std::size_t firstLineWith(const LogCapture& capture, std::string_view fragment)
{
    const auto& lines = capture.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find(fragment) != std::string::npos) {
            return i;
        }
    }
    return lines.size();
}

/// Where the first progress line at or past that hour of the evening is.
std::size_t firstLineAtHour(const LogCapture& capture, float hour)
{
    const auto& lines = capture.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float h = 0.0f;
        const std::size_t at = lines[i].text.find(" hour ");
        if (lines[i].text.starts_with("play: ") && at != std::string::npos &&
            std::sscanf(lines[i].text.c_str() + at, " hour %f", &h) == 1 && h >= hour) {
            return i;
        }
    }
    return lines.size();
}

bool isBlack(const EnvironmentLine& e)
{
    return e.r < DARK && e.g < DARK && e.b < DARK;
}

} // namespace

TEST(PlayTwentyMinutes, NightfallTheFogTheWeatherTheBirdsAndTheFishShowInTheLogAndTheUi)
{
    engine::ScratchFolder scratch;
    engine::Paths::setPersistentDataPath(scratch.path());
    engine::Engine::reset();
    PlayOptions options;
    options.seconds = PLAY_SECONDS;
    options.bDumpUi = true;
    LogCapture capture;
    testing::internal::CaptureStdout();
    const int code = runPlayCommand(options);
    const std::string ui = testing::internal::GetCapturedStdout();
    engine::Preferences::deleteAll();
    engine::Paths::setPersistentDataPath({});
    ASSERT_EQ(code, 0);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_FALSE(ui.empty());

    // Entered, every 100 s, and at the end.
    const std::vector<EnvironmentLine> env = environmentLines(capture);
    ASSERT_EQ(env.size(), 13u);

    // Time of day: the map's 14:00 advancing an hour a minute, through midnight to 10:00.
    EXPECT_NEAR(env.front().hour, 14.0f, HOUR_TOLERANCE);
    for (std::size_t i = 1; i < env.size(); ++i) {
        const float hours = std::fmod(env[i].hour - env[i - 1].hour + 24.0f, 24.0f);
        EXPECT_NEAR(hours, 100.0f / 60.0f, HOUR_TOLERANCE) << "report " << i;
    }
    EXPECT_NEAR(env.back().hour, 10.0f, HOUR_TOLERANCE);

    // The fog: lit by day, black around midnight, lit again in the morning.
    EXPECT_FALSE(isBlack(env.front()));
    EXPECT_TRUE(std::any_of(env.begin(), env.end(),
                            [](const EnvironmentLine& e) { return isBlack(e) && (e.hour > 21.0f || e.hour < 3.0f); }));
    EXPECT_FALSE(isBlack(env.back()));

    // The weather changes at least once, and the fog distances follow it.
    const std::vector<std::string> weathers = weatherRequests(capture);
    EXPECT_GE(std::set<std::string>(weathers.begin(), weathers.end()).size(), 2u);
    std::set<float> fogEnds;
    for (const EnvironmentLine& e : env) {
        fogEnds.insert(e.fogEnd);
    }
    EXPECT_GE(fogEnds.size(), 2u);

    // The birds land on the perches near the camera.
    EXPECT_EQ(env.front().perched, 0);
    EXPECT_EQ(env.front().perches, 30);
    EXPECT_GT(env.back().birds, 0);
    EXPECT_TRUE(std::any_of(env.begin(), env.end(), [](const EnvironmentLine& e) { return e.perched > 0; }));

    // The fish come and swim.
    for (std::size_t i = 1; i < env.size(); ++i) {
        EXPECT_GE(env[i].fish, 2) << "report " << i;
        EXPECT_GT(env[i].swum, 1.0f) << "report " << i;
    }

    // The HUD bars fall with the player's hunger and thirst.
    EXPECT_EQ(barPercent(ui, "Health"), 100);
    EXPECT_GT(barPercent(ui, "Hunger"), 0);
    EXPECT_LT(barPercent(ui, "Hunger"), 90);
    EXPECT_GE(barPercent(ui, "Thirst"), 0);
    EXPECT_LT(barPercent(ui, "Thirst"), 50);

    // A new game offers the starter kit; the torch offer comes with nightfall, not before.
    EXPECT_LT(firstLineWith(capture, "closing the message box FREE STARTER KIT"), capture.lines().size());
    const std::size_t torchOffer = firstLineWith(capture, "closing the message box It's getting dark.");
    ASSERT_LT(torchOffer, capture.lines().size());
    EXPECT_GT(torchOffer, firstLineAtHour(capture, 17.0f));
    EXPECT_LT(torchOffer, firstLineAtHour(capture, 20.0f));
}
