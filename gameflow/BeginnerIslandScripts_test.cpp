// Beginner Island's map scripts on the shipped HUD, where a test presses what a player would: the
// skip button ends the opening before its last shot, the player's view comes back, the welcome box
// waits for its answer, and the hint arrow then points at the tree the script picked.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/GameStarter.h"
#include "gameflow/MessageBox.h"
#include "player/FirstPersonController.h"
#include "script/UICanvasCinematicBotBar.h"
#include "script/UICanvasHintArrow.h"

#include <gtest/gtest.h>

namespace {

using gameflow_testing::GameFlowTest;

class BeginnerIslandScriptsTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(10);
        ASSERT_NE(GameStarter::singleton.get(), nullptr);
    }
    /// Steps until `done` holds; false when it still does not after `maxFrames`.
    template <class F>
    static bool stepUntil(F done, int maxFrames)
    {
        for (int i = 0; i < maxFrames && !done(); ++i)
            steps(1);
        return done();
    }
};

TEST_F(BeginnerIslandScriptsTest, TheSkipButtonEndsTheOpeningAndTheArrowPointsAtTheFirstTree)
{
    engine::LogCapture capture;
    GameStarter::changeLevel("Map_FirstAdventureIsland");
    ASSERT_TRUE(runLevelEntry(400));
    closeMessageBox(); // the starter kit offer
    const FirstPersonController* player = FirstPersonController::instance.get();
    ASSERT_NE(player, nullptr);
    engine::Camera* eyes = engine::Camera::main();
    ASSERT_NE(eyes, nullptr);

    UICanvasCinematicBotBar* bar = UICanvasCinematicBotBar::Singleton.get();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(stepUntil([bar] { return bar->gameObject().activeSelf(); }, 400));
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_FALSE(bar->btnNext->gameObject().activeSelf()); // shown after its delay
    ASSERT_TRUE(stepUntil([bar] { return bar->btnNext->gameObject().activeSelf(); }, 200));
    EXPECT_FALSE(bar->txt->text.empty());
    bar->btnNext->press();
    ASSERT_TRUE(stepUntil([] { return MessageBox::isVisible(); }, 50));
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(engine::Camera::main(), eyes); // the look rays start at the player's eyes again
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "[SVM]: opening: the cinematic is over"));
    EXPECT_FALSE(capture.contains("the last shot ends the opening"));

    steps(20);
    EXPECT_TRUE(MessageBox::isVisible()); // the script waits for the answer
    EXPECT_FALSE(capture.contains("opening: the welcome box was closed"));
    closeMessageBox();
    UICanvasHintArrow* hint = UICanvasHintArrow::Singleton.get();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(stepUntil([hint] { return hint->canvas->gameObject().activeSelf(); }, 50));
    EXPECT_EQ(hint->hintText->text, "Cut this tree");
    steps(20); // the arrow follows the marker the script keeps on the tree
    const engine::GameObject* marker = engine::GameObject::find("FirstTreeMarkerCanvas/FirstTreeMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(capture.contains("opening: the hint arrow points at Tree1"));
    EXPECT_TRUE(capture.contains("Mouse pos "));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
}

} // namespace
