/*
 * Checks Audio through its public calls: what gets recorded and in which order, which calls are
 * refused, how loudness is worked out and how the history is bounded. The fixture resets the
 * shared state around each test, so none sees another's events, volume or listeners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { Audio::reset(); }
    void TearDown() override { Audio::reset(); }
};

TEST_F(AudioTest, RecordsEventsInOrder)
{
    std::vector<std::string> heard;
    const int id = Audio::addListener([&heard](const SoundEvent& event) { heard.push_back(event.clip); });
    Audio::setFrame(12);
    Audio::playOneShot2D("click", 0.5f);
    Audio::playClipAtPoint("wolf_howl", {1.0f, 2.0f, 3.0f});
    Audio::play("wind", {0.0f, 0.0f, 5.0f}, 3.0f, 0.4f);

    const auto& events = Audio::events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].clip, "click");
    EXPECT_EQ(events[0].spatialBlend, 0.0f);
    EXPECT_EQ(events[0].volume, 0.5f);
    EXPECT_EQ(events[0].frame, 12);
    EXPECT_EQ(events[1].position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(events[1].spatialBlend, 1.0f);
    EXPECT_EQ(events[2].volume, 1.0f); // clamped
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "wolf_howl", "wind"}));

    Audio::removeListener(id);
    // Played after the removal, so heard stays at 3 while the total goes up to 4.
    Audio::playOneShot2D("click");
    EXPECT_EQ(heard.size(), 3u);
    Audio::clear();
    EXPECT_TRUE(Audio::events().empty());
    // Three plays plus the one after the removal; clear empties the history but leaves this count.
    EXPECT_EQ(Audio::totalPlayed(), 4);
}

TEST_F(AudioTest, BadCallsRecordNothing)
{
    // Catches the log output so that the warnings can be checked below.
    LogCapture capture;
    Audio::playOneShot2D("");
    Audio::playClipAtPoint("step", {Mathf::Infinity, 0.0f, 0.0f});
    EXPECT_TRUE(Audio::events().empty());
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Audio::play: empty clip name"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Audio::play: non-finite"));
}

TEST_F(AudioTest, EffectiveVolumeAppliesMasterMuteAndDistance)
{
    Audio::setListenerPosition({0.0f, 0.0f, 0.0f});
    Audio::setVolume(0.5f);
    // 100 m away, but a blend of 0 ignores distance: 0.8 * 0.5 = 0.4.
    const SoundEvent near2D{"a", {100.0f, 0.0f, 0.0f}, 0.8f, 0.0f, 0};
    // Fully 3D at 4 m: 0.8 * 0.5 * 1 / 4 = 0.1.
    const SoundEvent far3D{"b", {0.0f, 0.0f, 4.0f}, 0.8f, 1.0f, 0};
    // At 501 m, just past the cutoff, so the result is exactly 0.
    const SoundEvent beyond{"c", {0.0f, 0.0f, Audio::MAX_DISTANCE + 1.0f}, 1.0f, 1.0f, 0};
    EXPECT_FLOAT_EQ(Audio::effectiveVolume(near2D), 0.4f);
    EXPECT_FLOAT_EQ(Audio::effectiveVolume(far3D), 0.4f * Audio::MIN_DISTANCE / 4.0f);
    EXPECT_EQ(Audio::effectiveVolume(beyond), 0.0f);
    Audio::setMuted(true);
    EXPECT_EQ(Audio::effectiveVolume(near2D), 0.0f);
}

TEST_F(AudioTest, KeepsABoundedHistory)
{
    for (std::size_t i = 0; i < Audio::MAX_EVENTS + 10; ++i) {
        Audio::playOneShot2D("tick" + std::to_string(i));
    }
    EXPECT_EQ(Audio::events().size(), Audio::MAX_EVENTS);
    // 4106 sounds were played and 4096 kept, so tick0 to tick9 are gone.
    EXPECT_EQ(Audio::events().front().clip, "tick10");
}

} // namespace
} // namespace engine
