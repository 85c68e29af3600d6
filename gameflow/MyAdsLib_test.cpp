#include "gameflow/MyAdsLib.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "gameflow/AdExtrasPopups.h"
#include "gameflow/MessageBox.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr float FRAME = 0.02f;
constexpr float VIDEO_SECONDS = 0.1f;
// The video takes 0.1 / 0.02 = 5 frames; the other 5 are margin.
constexpr int FRAMES_TO_REPORT = 10; // more than VIDEO_SECONDS / FRAME

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetStatics();
        engine::Engine::step(FRAME); // real time above 0, which the offer table reads as "never"
    }
    void TearDown() override
    {
        engine::Engine::reset();
        engine::AdService::setStandIn({});
        resetStatics();
    }
    // The engine reset also runs MyAdsLib's static reset: handlers emptied, LastAdTime back to
    // NO_AD_YET, flag cleared.
    static void resetStatics()
    {
        engine::Engine::reset();
        engine::Time::setTimeScale(1.0f);
    }
    static void standIn(engine::AdStandInOutcome outcome) { engine::AdService::setStandIn({outcome, VIDEO_SECONDS}); }
    static void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Engine::step(FRAME);
        }
    }
    /// Lets `seconds` of real time pass in one frame.
    static void wait(float seconds) { engine::Engine::step(seconds); }
};

TEST_F(AdsTest, ARewardedVideoStopsTimeAndRestoresItBeforeTheHandler)
{
    struct Case {
        engine::AdStandInOutcome outcome;
        MyAdResult expected;
        bool bNotesTime;
    };
    for (const Case& c : {Case{engine::AdStandInOutcome::Finished, MyAdResult::Finished, true},
                          Case{engine::AdStandInOutcome::Skipped, MyAdResult::Skipped, true},
                          Case{engine::AdStandInOutcome::Failed, MyAdResult::Failed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        // Without this, the LastAdTime noted by Finished and Skipped would still be there when the
        // Failed case checks that none is.
        resetStatics();
        standIn(c.outcome);
        std::vector<MyAdResult> results;
        // Both start at the opposite of what is expected, so a handler that never runs fails the
        // checks.
        float scaleInHandler = -1.0f;
        bool bShowingInHandler = true;
        MyAdsLib::showRewardVideo([&](MyAdResult r) {
            results.push_back(r);
            scaleInHandler = engine::Time::timeScale();
            bShowingInHandler = MyAdsLib::bShowingAd;
        });
        EXPECT_TRUE(MyAdsLib::bShowingAd);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        steps(FRAMES_TO_REPORT);
        // Comparing the whole list also proves that the handler ran exactly once.
        EXPECT_EQ(results, std::vector<MyAdResult>{c.expected});
        EXPECT_EQ(scaleInHandler, 1.0f);
        EXPECT_FALSE(bShowingInHandler);
        // NO_AD_YET is -1, so a value of 0 or more means that a time was noted.
        EXPECT_EQ(MyAdsLib::LastAdTime >= 0.0f, c.bNotesTime);
    }
}

TEST_F(AdsTest, AVideoWithoutHandlerStillRestoresTime)
{
    standIn(engine::AdStandInOutcome::Finished);
    // An empty std::function throws when called, so the report has to test it first.
    MyAdsLib::showRewardVideo({});
    steps(FRAMES_TO_REPORT);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(MyAdsLib::bShowingAd);
}

TEST_F(AdsTest, PlainVideosKeepTheirIntervalFromTheLastShownVideo)
{
    EXPECT_TRUE(MyAdsLib::CanShowNormalAd());

    standIn(engine::AdStandInOutcome::Failed);
    MyAdsLib::showNormalAd();
    steps(FRAMES_TO_REPORT);
    EXPECT_TRUE(MyAdsLib::CanShowNormalAd()); // a failed video does not count

    std::optional<MyAdResult> generic;
    // The lambda refers to a local of this test and stays in the static handler after the test
    // returns; the reset in TearDown drops it before another video can call it.
    MyAdsLib::adHandlerGeneric = [&](MyAdResult r) { generic = r; };
    standIn(engine::AdStandInOutcome::Skipped);
    MyAdsLib::showNormalAddIfCanWithRandomChance(0);
    steps(FRAMES_TO_REPORT);
    EXPECT_EQ(generic, MyAdResult::Skipped);
    EXPECT_FALSE(MyAdsLib::CanShowNormalAd());
    // With the interval at 300 s this waits 299 s. The frames stepped after the report add about
    // 0.1 s, which is still short of 300; one more second passes it.
    wait(MyAdsLib::AdInterval - 1.0f);
    EXPECT_FALSE(MyAdsLib::CanShowNormalAd());
    wait(1.0f);
    EXPECT_TRUE(MyAdsLib::CanShowNormalAd());
}

// At 0 s water is accepted, at 59 s refused, at 61 s accepted again. Food, first accepted at 59 s,
// is refused at 61 s because each kind has its own last time.
TEST_F(AdsTest, OffersOfOneKindAreLimitedToOneAMinute)
{
    const float interval = AdExtrasPopups::OFFER_INTERVAL;
    EXPECT_TRUE(AdExtrasPopups::checkAndNoteAdPopupRequest(MessageBoxType::GetWater, interval));
    const float first = AdExtrasPopups::lastTimes[static_cast<std::size_t>(MessageBoxType::GetWater)];
    wait(59.0f);
    EXPECT_FALSE(AdExtrasPopups::checkAndNoteAdPopupRequest(MessageBoxType::GetWater, interval));
    // A refusal must not move the noted time; otherwise the request at 61 s would count as 2 s
    // after the last and be refused.
    EXPECT_EQ(AdExtrasPopups::lastTimes[static_cast<std::size_t>(MessageBoxType::GetWater)], first);
    EXPECT_TRUE(AdExtrasPopups::checkAndNoteAdPopupRequest(MessageBoxType::GetFood, interval));
    wait(2.0f); // 61 s after the first
    EXPECT_TRUE(AdExtrasPopups::checkAndNoteAdPopupRequest(MessageBoxType::GetWater, interval));
    EXPECT_FALSE(AdExtrasPopups::checkAndNoteAdPopupRequest(MessageBoxType::GetFood, interval));
    // TotalTypesCount is the number of kinds, not a kind, so it is refused even on its first
    // request.
    EXPECT_FALSE(AdExtrasPopups::checkAndNoteAdPopupRequest(MessageBoxType::TotalTypesCount, interval));
}

TEST_F(AdsTest, ANewGameOffersTheStarterKitUnlessTheMapDisablesIt)
{
    engine::GameObject* dialog = engine::GameObject::create("Dialog");
    // Title, text and buttons stay unset; opening the dialog has to cope with that.
    dialog->addComponent<MessageBox>();
    engine::GameObject* marker = engine::GameObject::create("NoKit");
    marker->addComponent<DisableGetItemsForAd>();

    AdExtrasPopups::onNewGameStarted();
    // The blocked offer also leaves its last time at NEVER, so it is not used up and the second
    // call can still show it.
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(AdExtrasPopups::lastTimes[static_cast<std::size_t>(MessageBoxType::StartingItems)],
              AdExtrasPopups::NEVER);

    // Only an active marker blocks the offer; deactivating its object is enough to bring it back.
    marker->setActive(false);
    AdExtrasPopups::onNewGameStarted();
    EXPECT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(MessageBox::Singleton->msgType, MessageBoxType::StartingItems);
}

} // namespace
