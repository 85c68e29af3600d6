#include "engine/services/AdService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using engine::AdResult;
using engine::AdService;
using engine::AdStandInOutcome;
using engine::Engine;
using engine::Time;

namespace {

constexpr float DT = 0.125f; // exact in binary, so frame counts are exact

class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        AdService::setStandIn({});
        AdService::setTimeoutSeconds(AdService::DEFAULT_TIMEOUT_SECONDS);
    }
    void TearDown() override { Engine::reset(); }

    /// Steps until a result arrives; the number of frames it took, or -1.
    int framesUntilResult(int maxFrames)
    {
        // Counts from 1, so a result from the first step gives 1. The results must be empty
        // beforehand, or an old one would end the loop at once.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Engine::step(DT);
            if (!results.empty()) {
                return frame;
            }
        }
        return -1;
    }
    // The handler holds a pointer to the fixture. The reset in TearDown drops unanswered shows, so
    // none can call into a fixture that is gone.
    AdService::ResultHandler recorder()
    {
        return [this](AdResult r) { results.push_back(r); };
    }

    std::vector<AdResult> results;
    engine::LogCapture capture;
};

TEST_F(AdServiceTest, StandInReportsItsOutcomeOnceAfterItsDelayInRealTime)
{
    const std::pair<AdStandInOutcome, AdResult> cases[] = {
        {AdStandInOutcome::Finished, AdResult::Finished},
        {AdStandInOutcome::Skipped, AdResult::Skipped},
        {AdStandInOutcome::Failed, AdResult::Failed},
    };
    for (const auto& [outcome, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // Without this the previous round's result would satisfy framesUntilResult on its first
        // frame.
        results.clear();
        AdService::setStandIn({outcome, 0.5f});
        Time::setTimeScale(0.0f); // as the caller stops the game while a video plays
        EXPECT_TRUE(AdService::show("rewardedVideo", recorder()));
        EXPECT_TRUE(results.empty()); // never answered inside show
        EXPECT_TRUE(AdService::isShowing());
        // 0.5 s / 0.125 s = 4 frames, although game time stands still.
        EXPECT_EQ(framesUntilResult(20), 4);
        EXPECT_THAT(results, ::testing::ElementsAre(expected));
        EXPECT_FALSE(AdService::isShowing());
        // One more frame must not deliver the same result again.
        Engine::step(DT);
        EXPECT_EQ(results.size(), 1u);
        Time::setTimeScale(1.0f);
    }
}

TEST_F(AdServiceTest, AVideoThatNeverReportsFailsAtTheTimeout)
{
    // A delay of 0 is due on the first frame, yet NoReport yields no result then, so the show
    // lasts until the timeout: 2 s / 0.125 s = 16 frames.
    AdService::setStandIn({AdStandInOutcome::NoReport, 0.0f});
    AdService::setTimeoutSeconds(2.0f);
    Time::setTimeScale(0.0f);
    AdService::show("rewardedVideo", recorder());
    EXPECT_EQ(framesUntilResult(100), 16);
    EXPECT_THAT(results, ::testing::ElementsAre(AdResult::Failed));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "did not report within"));
}

TEST_F(AdServiceTest, ShowsThatCannotPlayStillReportFailedOnce)
{
    AdService::setStandIn({AdStandInOutcome::Finished, 1.0f});
    ASSERT_TRUE(AdService::show("rewardedVideo", recorder()));
    std::vector<AdResult> second;
    EXPECT_FALSE(AdService::show("video", [&](AdResult r) { second.push_back(r); }));
    EXPECT_FALSE(AdService::show("", [&](AdResult r) { second.push_back(r); }));
    // Refusals are not answered inside show either.
    EXPECT_TRUE(second.empty());
    Engine::step(DT);
    // Both arrive in one step, while the first video is still waiting.
    EXPECT_THAT(second, ::testing::ElementsAre(AdResult::Failed, AdResult::Failed));
    EXPECT_TRUE(AdService::isShowing()); // the first video plays on
    // The delay of 1 s takes 8 frames, and one has already been stepped.
    EXPECT_EQ(framesUntilResult(20), 7);
    EXPECT_THAT(results, ::testing::ElementsAre(AdResult::Finished));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "AdService::show: empty placement"));
}

TEST_F(AdServiceTest, AHandlerMayShowTheNextVideo)
{
    AdService::setStandIn({AdStandInOutcome::Skipped, 0.0f});
    AdService::show("rewardedVideo", [this](AdResult r) {
        results.push_back(r);
        // Succeeds because the finished entry has left the pending list before its handler runs;
        // otherwise the service would still count as showing.
        EXPECT_TRUE(AdService::show("rewardedVideo", recorder()));
    });
    // The first step answers the outer show and the second step the inner one; even with no delay
    // they never share a frame.
    Engine::step(DT);
    Engine::step(DT);
    EXPECT_THAT(results, ::testing::ElementsAre(AdResult::Skipped, AdResult::Skipped));
}

TEST_F(AdServiceTest, BadSettingsAreRefused)
{
    // Refused as a whole: the outcome in the same settings is valid but must not be taken over, so
    // Finished from SetUp remains.
    AdService::setStandIn({AdStandInOutcome::Failed, -1.0f});
    AdService::setTimeoutSeconds(0.0f);
    EXPECT_EQ(AdService::standIn().outcome, AdStandInOutcome::Finished);
    EXPECT_EQ(AdService::timeoutSeconds(), AdService::DEFAULT_TIMEOUT_SECONDS);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
}

} // namespace
