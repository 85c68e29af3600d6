/*
 * Checks the sky clock by writing and reading its save block in memory and by stepping the engine
 * a frame at a time. The hour is compared straight after a read, where it must be untouched, and
 * again after a step, where wrapping, the fixed hour and the frame's advance have taken effect.
 */
#include "terrain/TimeOfDayManager.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <gtest/gtest.h>

using engine::Engine;

namespace {

constexpr float DT = 0.1f;
constexpr float DAY = 240.0f; // 10 s per game hour
// One frame advances the clock by 0.1 / 240 * 24 = 0.01 hours.
constexpr float HOURS_PER_FRAME = DT / DAY * 24.0f;
constexpr float HOUR_TOLERANCE = 1e-4f; // float sums over a frame [Units: h]

class TimeOfDayManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }
    TimeOfDayManager* makeSky(float hour)
    {
        auto* sky = engine::GameObject::create("Sky")->addComponent<TimeOfDayManager>();
        sky->dayInSeconds = DAY;
        sky->timeline = hour;
        return sky;
    }
    static engine::BinaryReader readerOf(float hour)
    {
        engine::BinaryWriter bw;
        bw.writeFloat(hour);
        return engine::BinaryReader(bw.data());
    }
};

TEST_F(TimeOfDayManagerTest, BlockCarriesTheHourOrZeroWithoutSky)
{
    engine::BinaryWriter none;
    TimeOfDayManager::WriteTimeOfDayTo(none);
    engine::BinaryReader noneReader(none.data());
    // The block has its four bytes even without a sky, so its length does not depend on the scene.
    EXPECT_EQ(noneReader.length(), 4);
    EXPECT_EQ(noneReader.readFloat(), 0.0f);

    TimeOfDayManager* sky = makeSky(7.25f);
    EXPECT_EQ(TimeOfDayManager::Singleton.get(), sky);
    engine::BinaryWriter bw;
    TimeOfDayManager::WriteTimeOfDayTo(bw);
    // The hour is changed between writing and reading, so that 7.25 can come back only from the
    // block.
    sky->timeline = 1.0f;
    engine::BinaryReader br(bw.data());
    TimeOfDayManager::ReadTimeOfDayFrom(br);
    EXPECT_EQ(sky->timeline, 7.25f);
    EXPECT_EQ(br.position(), 4);
}

TEST_F(TimeOfDayManagerTest, ReadWithoutSkyIsDroppedAndCutShortChangesNothing)
{
    engine::BinaryReader br = readerOf(9.0f);
    TimeOfDayManager::ReadTimeOfDayFrom(br);
    // The reader must stand behind the float although no sky took it, or whatever follows would be
    // read from the wrong place.
    EXPECT_EQ(br.position(), 4);

    TimeOfDayManager* sky = makeSky(3.0f);
    engine::BinaryReader empty(std::vector<std::uint8_t>{});
    TimeOfDayManager::ReadTimeOfDayFrom(empty);
    EXPECT_TRUE(empty.failed());
    EXPECT_EQ(sky->timeline, 3.0f);
}

TEST_F(TimeOfDayManagerTest, SavedHourOutsideTheDayWrapsOnNextUpdate)
{
    // An hour past the end restarts at 0 and a negative one at 24, whatever the excess: 25 gives
    // 0.01 and -1 gives 24.01 after one frame. The wrap comes before the advance.
    const struct {
        float saved;
        float afterFrame;
    } cases[] = {
        {25.0f, 0.0f + HOURS_PER_FRAME},
        {-1.0f, 24.0f + HOURS_PER_FRAME},
        {23.5f, 23.5f + HOURS_PER_FRAME},
    };
    TimeOfDayManager* sky = makeSky(12.0f);
    for (const auto& c : cases) {
        engine::BinaryReader br = readerOf(c.saved);
        TimeOfDayManager::ReadTimeOfDayFrom(br);
        EXPECT_EQ(sky->timeline, c.saved);
        Engine::step(DT);
        EXPECT_NEAR(sky->timeline, c.afterFrame, HOUR_TOLERANCE) << "saved " << c.saved;
    }
}

TEST_F(TimeOfDayManagerTest, FixedDayOptionHoldsTwoPmWhateverWasLoaded)
{
    TimeOfDayManager* sky = makeSky(22.0f);
    Settings::cached_dayNightCycle = TimeOfDayManager::DAY_NIGHT_FIXED_CHOICE;
    for (int i = 0; i < 5; ++i) {
        engine::BinaryReader br = readerOf(3.0f + static_cast<float>(i));
        TimeOfDayManager::ReadTimeOfDayFrom(br);
        Engine::step(DT);
        // The hour is put back to 14 before each advance, so it reads 14.01 after every frame,
        // whichever hour from 3 to 7 was loaded.
        EXPECT_NEAR(sky->timeline, TimeOfDayManager::FIXED_HOUR + HOURS_PER_FRAME, HOUR_TOLERANCE);
    }

    Settings::cached_dayNightCycle = 2; // any other choice lets the clock run
    Engine::step(DT);
    // The clock goes on from the 14.01 left by the last fixed frame: 14.01 + 0.01 = 14.02.
    EXPECT_NEAR(sky->timeline, TimeOfDayManager::FIXED_HOUR + 2.0f * HOURS_PER_FRAME, HOUR_TOLERANCE);
}

TEST_F(TimeOfDayManagerTest, SingletonClearsWhenTheSkyIsDestroyed)
{
    TimeOfDayManager* sky = makeSky(5.0f);
    // Immediate destruction lets the next line check Singleton without stepping a frame.
    engine::Object::destroyImmediate(&sky->gameObject());
    EXPECT_EQ(TimeOfDayManager::Singleton.get(), nullptr);
    engine::BinaryWriter bw;
    TimeOfDayManager::WriteTimeOfDayTo(bw);
    EXPECT_EQ(engine::BinaryReader(bw.data()).readFloat(), 0.0f);
}

} // namespace
