#include "gameflow/MessageBox.h"

#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "player/FirstPersonController.h"
#include "script/ScriptManager.h"
#include "world/InventoryTestScene.h"

#include "script/FunctionAccessors.h"
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float FRAME = 0.02f;
constexpr float VIDEO_SECONDS = 0.1f;
// 20 frames of 0.02 s make 0.4 s, twice the 0.1 s video plus the 0.1 s FOLLOW_UP_DELAY.
constexpr int FRAMES_TO_SETTLE = 20; // the video reports and a follow-up box would open

// The tests count items by ItemType, not by these ids.
constexpr int TORCH = 10;
constexpr int MUG = 11;

// A dialog with its title, text and three marker buttons, beside a small player inventory.
class MessageBoxTest : public inventorytest::InventoryScene {
protected:
    void SetUp() override
    {
        InventoryScene::SetUp();
        auto database = std::make_shared<ItemDataBaseList>();
        database->itemList = {inventorytest::row(TORCH, "Torch", ItemType::Torch, 10),
                              inventorytest::row(MUG, "Mug", ItemType::Mug_DrinkableWater, 10)};
        ItemsDBAccessor::setList(database);
        // Several tests end with a dialog open and the scale at 0; the next one must not start
        // with time stopped.
        engine::Time::setTimeScale(1.0f);
        engine::AdService::setStandIn({engine::AdStandInOutcome::Finished, VIDEO_SECONDS});
    }
    void TearDown() override
    {
        engine::AdService::setStandIn({});
        InventoryScene::TearDown();
    }

    // Builds the children first, then adds MessageBox, then fills in its references. The dialog
    // has woken by the time this returns, since tests open it through the static operations
    // without stepping a frame. The buttons carry just the marker component and cannot be pressed,
    // so tests call the handlers themselves.
    MessageBox& makeDialog()
    {
        engine::GameObject* object = engine::GameObject::create("MessageBox");
        const auto text = [&](const char* name) {
            return engine::GameObject::create(name, &object->transform())->addComponent<engine::Text>();
        };
        const auto button = [&](const char* name) {
            return engine::GameObject::create(name, &object->transform())->addComponent<MessageBoxButton>();
        };
        engine::Text* title = text("Title");
        engine::Text* body = text("Text");
        MessageBoxButton* ad = button("WatchAd");
        MessageBoxButton* yes = button("Yes");
        MessageBoxButton* no = button("No");
        MessageBox* box = object->addComponent<MessageBox>();
        box->label = title;
        box->txt = body;
        box->btn_add = ad;
        box->btn_yes = yes;
        box->btn_no = no;
        return *box;
    }
    // Needs a reference that is set, as makeDialog leaves it; there is no null check.
    static bool shown(const engine::Ref<MessageBoxButton>& b) { return b->gameObject().activeSelf(); }
    // Each step passes FRAME seconds of real time, even while the time scale is 0; the video and
    // the autopilot's dialog timer advance on that.
    static void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Engine::step(FRAME);
        }
    }
    // Makes a player without an inventory. The AIObject is added and marked as the local player
    // before the controller, so the controller wakes beside one that is already filled in.
    FirstPersonController& makeController()
    {
        engine::GameObject* object = engine::GameObject::create("Controller");
        AIObject* own = object->addComponent<AIObject>();
        own->bIsLocalPlayer = true; // authored so on the player template
        own->team = AIObjectType::TeamPlayer;
        return *object->addComponent<FirstPersonController>();
    }
};

// The dialog is never closed between the cases, so each also checks that the last kind's buttons
// are cleared: GetTorch follows the quit question and must turn the ad button on and both Yes and
// No off. InfoOnly shows none of the three, which leaves Close as its way out.
TEST_F(MessageBoxTest, OpeningStopsTimeAndPicksTheButtonsByKind)
{
    struct Case {
        MessageBoxType type;
        bool bAd, bYes, bNo;
    };
    MessageBox& box = makeDialog();
    EXPECT_FALSE(MessageBox::isVisible()); // hidden on waking
    for (const Case& c :
         {Case{MessageBoxType::InfoOnly, false, false, false}, Case{MessageBoxType::Error, true, false, false},
          Case{MessageBoxType::Bad, true, false, false},
          Case{MessageBoxType::DoYouReallyWantToQuitGame, false, true, true},
          Case{MessageBoxType::GetTorch, true, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MessageBox::showMessageBox(c.type, "Title", "Body"); // replaces the box shown before
        EXPECT_TRUE(MessageBox::isVisible());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(box.msgType, c.type);
        EXPECT_EQ(box.label->text, "Title");
        EXPECT_EQ(box.txt->text, "Body");
        EXPECT_EQ(shown(box.btn_add), c.bAd);
        EXPECT_EQ(shown(box.btn_yes), c.bYes);
        EXPECT_EQ(shown(box.btn_no), c.bNo);
    }
}

TEST_F(MessageBoxTest, ScriptsOpenAnInfoBox)
{
    MessageBox& box = makeDialog();
    bool bFound = false;
    // The second argument is a number on purpose: it must reach the dialog as the text "3",
    // without decimals.
    const std::vector<SVM::ScriptValuePtr> args = {SVM::ScriptValue::make("Map"), SVM::ScriptValue::make(3.0f)};
    SVM::FunctionAccessors::api().callFunction(nullptr, "showInfoBox", args, bFound);
    // Tells an unknown function name apart from a call that ran but opened nothing.
    ASSERT_TRUE(bFound);
    EXPECT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(box.msgType, MessageBoxType::InfoOnly);
    EXPECT_EQ(box.label->text, "Map");
    EXPECT_EQ(box.txt->text, "3");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// makeDialog is not called, so Singleton is null. The scale must stay at 1: with no dialog to
// close, nothing would start stopped time again.
TEST_F(MessageBoxTest, WithoutADialogNothingHappens)
{
    MessageBox::showMessageBox(MessageBoxType::GetTorch, "It's getting dark.", "torches?");
    MessageBox::sendClickSignalFromAISafe();
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MessageBoxTest, ClosingButtonsRestartTimeAndResumeWaitingScripts)
{
    MessageBox& box = makeDialog();
    auto waiting = std::make_shared<SVM::ScriptThread>();
    // The thread runs no script; it sits in the manager's list so that closing the dialog finds
    // it, and the test watches its waitingFor.
    SVM::ScriptManager::Singleton().threads.push_back(waiting);

    waiting->waitingFor = SVM::EventForThreadToWait::WaitForMessageBoxClose;
    MessageBox::showMessageBox(MessageBoxType::DoYouReallyWantToQuitGame, "Quit?", "Do you really want to exit game?");
    box.onClickedNo();
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(waiting->waitingFor, SVM::EventForThreadToWait::None);
    // Checked before Yes is clicked, because Yes sets this same flag.
    EXPECT_FALSE(engine::Application::isQuitRequested());

    // Set again, as the first close has put it back to None.
    waiting->waitingFor = SVM::EventForThreadToWait::WaitForMessageBoxClose;
    MessageBox::showMessageBox(MessageBoxType::DoYouReallyWantToQuitGame, "Quit?", "Do you really want to exit game?");
    box.onClickedYes();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(waiting->waitingFor, SVM::EventForThreadToWait::None);
}

// Runs the three outcomes on one player and keeps a running total: 0 after Skipped, 0 after
// Failed, 2 after Finished. With Finished last, a torch granted by either earlier outcome would
// show up at once.
TEST_F(MessageBoxTest, WatchingTheAdGrantsOnlyAFinishedVideo)
{
    struct Case {
        engine::AdStandInOutcome outcome;
        int torches;
        const char* logged;
    };
    makePlayer(4, 2);
    MessageBox& box = makeDialog();
    int expected = 0;
    for (const Case& c : {Case{engine::AdStandInOutcome::Skipped, 0, "MessageBox::handleAdResult: Skipped"},
                          Case{engine::AdStandInOutcome::Failed, 0, "MessageBox::handleAdResult: Failed"},
                          Case{engine::AdStandInOutcome::Finished, 2, "MessageBox::handleAdResult: Finished"}}) {
        SCOPED_TRACE(c.logged);
        engine::AdService::setStandIn({c.outcome, VIDEO_SECONDS});
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        engine::LogCapture capture;
        MessageBox::showMessageBox(MessageBoxType::GetTorch, "It's getting dark.", "torches?");
        // Hiding here differs from closing: the scale stays at 0, since the video has taken over
        // the stopped time.
        box.onClickedAction();
        EXPECT_FALSE(MessageBox::isVisible());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f); // until the video reports
        steps(FRAMES_TO_SETTLE);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Info, c.logged));
        expected += c.torches;
        EXPECT_EQ(main->getItemCount(ItemType::Torch), expected);
    }
}

// The video outlives the dialog that started it. MyAdsLib restores the time scale itself before it
// calls the handler, so time runs again with the dialog gone, while the reward is dropped.
TEST_F(MessageBoxTest, ADialogDestroyedDuringTheVideoGrantsNothing)
{
    makePlayer(4, 2);
    MessageBox& box = makeDialog();
    MessageBox::showMessageBox(MessageBoxType::GetTorch, "It's getting dark.", "torches?");
    box.onClickedAction();
    // Destroyed at once, before any frame is stepped, so the report finds the dialog already gone.
    engine::Object::destroyImmediate(&box.gameObject());
    steps(FRAMES_TO_SETTLE);
    EXPECT_EQ(MessageBox::Singleton.get(), nullptr);
    EXPECT_EQ(main->getItemCount(ItemType::Torch), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// No frame is stepped, so the reward and the close both happen inside the click and no video is
// involved. The InfoOnly round shows that a kind without a reward still closes and restarts time.
TEST_F(MessageBoxTest, TheAutopilotClickGrantsTheRewardAndCloses)
{
    makePlayer(4, 2);
    makeDialog();
    MessageBox::showMessageBox(MessageBoxType::InfoOnly, "Note", "Nothing to grant");
    MessageBox::sendClickSignalFromAISafe();
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    MessageBox::showMessageBox(MessageBoxType::GetTorch, "It's getting dark.", "torches?");
    MessageBox::sendClickSignalFromAISafe();
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(main->getItemCount(ItemType::Torch), 2);
}

TEST_F(MessageBoxTest, TheAutopilotAcceptsARewardDialogOnceItHasBeenOpenThreeSeconds)
{
    makePlayer(4, 2);
    makeDialog();
    FirstPersonController& player = makeController();
    FirstPersonController::setAIMode(PlayerAIMode::ForcedOn);
    // One frame beyond the idle limit, so the single step below is enough for the autopilot to
    // take over.
    player.timeSinceLastPlayerInput = FirstPersonController::AI_IDLE_TIME + FRAME;
    steps(1);
    ASSERT_TRUE(player.bLastTimeRunAI);

    // Game time stands still behind the dialog; the autopilot counts real frame time.
    MessageBox::showMessageBox(MessageBoxType::GetTorch, "It's getting dark.", "torches?");
    // With AI_DIALOG_TIME at 3 s this is about 150 frames: after 148 (2.96 s) the dialog must
    // still be open, after 152 (3.04 s) it must be answered. The two frames on either side absorb
    // rounding in the division and in the summed frame times.
    const int dialogFrames = static_cast<int>(FirstPersonController::AI_DIALOG_TIME / FRAME);
    steps(dialogFrames - 2);
    EXPECT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(main->getItemCount(ItemType::Torch), 0);
    steps(4);
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(main->getItemCount(ItemType::Torch), 2) << "the reward of a watched video";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Water adds 50 (30 to 80) and food adds 50 but stops at the top (70 to 100, not 120). Healing
// sets health to 100 and adds 25 to the other bars: water 90 stops at 100, food 10 becomes 35.
// RevokeDeath fills all three, starting from health 0.
TEST_F(MessageBoxTest, PlayerRewardsFillTheBarsUpToFull)
{
    struct Case {
        MessageBoxType type;
        float health, water, food; // before
        float healthAfter, waterAfter, foodAfter;
    };
    MessageBox& box = makeDialog();
    FirstPersonController& player = makeController();
    for (const Case& c : {Case{MessageBoxType::GetWater, 50, 30, 40, 50, 80, 40},
                          Case{MessageBoxType::GetFood, 50, 30, 70, 50, 30, 100},
                          Case{MessageBoxType::InstantHealing, 20, 90, 10, 100, 100, 35},
                          Case{MessageBoxType::RevokeDeath, 0, 5, 5, 100, 100, 100}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        player.setHealth(c.health);
        player.bar_water = c.water;
        player.bar_food = c.food;
        player.bar_sickness = 30.0f;
        // Set directly, without opening the dialog: the reward depends on msgType alone, not on
        // what is shown.
        box.msgType = c.type;
        box.handleSuccessfulResult(); // no main inventory: the bars still fill
        EXPECT_EQ(player.getHealth(), c.healthAfter);
        EXPECT_EQ(player.bar_water, c.waterAfter);
        EXPECT_EQ(player.bar_food, c.foodAfter);
    }
    // Read after the loop, so it covers just the last case: RevokeDeath clears the sickness of 30
    // set before it.
    EXPECT_EQ(player.bar_sickness, 0.0f);
}

// The first loop has neither player nor inventory, and each kind must simply return. Then an
// inventory is added but still no controller: GetWater has no bar to fill, yet puts 2 mugs in the
// inventory. The two halves of a reward do not depend on each other.
TEST_F(MessageBoxTest, RewardsWithoutTheirOwnerGrantNothing)
{
    MessageBox& box = makeDialog();
    for (MessageBoxType type : {MessageBoxType::GetTorch, MessageBoxType::GetBonusBuildingItems,
                                MessageBoxType::InstantHealing, MessageBoxType::GetWater}) {
        box.msgType = type;
        box.handleSuccessfulResult();
    }
    makePlayer(4, 2);
    box.msgType = MessageBoxType::GetWater;
    box.handleSuccessfulResult();
    EXPECT_EQ(main->getItemCount(ItemType::Mug_DrinkableWater), 2);
}

TEST_F(MessageBoxTest, ARecipeOfferWithNoNotedRecipeOpensNoFollowUp)
{
    makePlayer(4, 2);
    MessageBox& box = makeDialog();
    MessageBox::showMessageBox(MessageBoxType::GetItemFromRecipeForAd, "Can't craft!", "free?");
    box.onClickedAction();
    steps(FRAMES_TO_SETTLE);
    EXPECT_FALSE(MessageBox::isVisible());
    // No delayed call may be left pending either; a closed dialog alone could mean the follow-up
    // is merely late.
    EXPECT_FALSE(box.isInvoking());

    // Called directly, the follow-up opens its box even with no recipe noted; the check for one
    // comes before it is scheduled.
    box.showItemFromRecipeAwarded();
    EXPECT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(box.msgType, MessageBoxType::InfoOnly);
    EXPECT_EQ(box.label->text, "Item awarded!");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

} // namespace
