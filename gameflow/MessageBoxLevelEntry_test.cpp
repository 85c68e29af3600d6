// The level entry's dialogs, shown by the message box of its module scene: the starter-kit offer of
// a new game and the report of a failed load; the module's buttons answer them.
#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/BinaryWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameflow/AdExtrasPopups.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/MessageBox.h"

#include <vector>

namespace {

// Works on the dialog authored in the base scene instead of one built by the test, so its real
// child names, references and button bindings take part.
class LevelEntryDialogTest : public gameflow_testing::GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        // Frames for the load to finish and the scene's objects to wake; the starter must be
        // registered after them, or every test here stops at its set-up.
        steps(10);
        ASSERT_NE(GameStarter::singleton.get(), nullptr);
    }
    static MessageBox& box()
    {
        MessageBox* b = MessageBox::Singleton.get();
        // ASSERT_NE needs a function returning void; this one returns a reference, so the check is
        // an EXPECT.
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // Finds the child at any depth by name and fires its Button. A failed ASSERT leaves only this
    // helper, so the calling test goes on with nothing pressed.
    static void press(const char* name)
    {
        engine::Transform* found = TransformDeepChildExtension::FindDeepChild(&box().transform(), name);
        ASSERT_NE(found, nullptr) << name;
        engine::Button* button = found->gameObject().getComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->press();
    }
    // An unset reference counts as hidden.
    static bool shown(const engine::Ref<MessageBoxButton>& b)
    {
        return b.get() != nullptr && b->gameObject().activeSelf();
    }
};

TEST_F(LevelEntryDialogTest, ANewGameOffersTheStarterKitAndCloseAnswersIt)
{
    GameStarter::changeLevel(GameScenes::TEST_MAP);
    ASSERT_TRUE(runLevelEntry());
    ASSERT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(box().msgType, MessageBoxType::StartingItems);
    EXPECT_EQ(box().label->text, "FREE STARTER KIT");
    EXPECT_TRUE(shown(box().btn_add));
    EXPECT_FALSE(shown(box().btn_yes));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Goes through the button, not onClickedClose, so the binding made when the dialog woke is
    // tested too.
    press(MessageBox::CLOSE_BUTTON_NAME);
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelEntryDialogTest, TheQuitQuestionShowsYesAndNoAndNoClosesIt)
{
    // The menu's exit button asks through the same box, before any level.
    MessageBox::showMessageBox(MessageBoxType::DoYouReallyWantToQuitGame, "Quit?", "Do you really want to exit game?");
    ASSERT_TRUE(MessageBox::isVisible());
    EXPECT_FALSE(shown(box().btn_add));
    EXPECT_TRUE(shown(box().btn_yes));
    EXPECT_TRUE(shown(box().btn_no));
    EXPECT_EQ(box().txt->text, "Do you really want to exit game?");
    press("No");
    EXPECT_FALSE(MessageBox::isVisible());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // No and Yes both close the box; only the quit request tells them apart.
    EXPECT_FALSE(engine::Engine::isQuitRequested());
}

TEST_F(LevelEntryDialogTest, AFailedLoadShowsTheErrorBox)
{
    GameStarter::curLevel = GameScenes::TEST_MAP;
    engine::BinaryWriter bw;
    SaveLoad::saveGame(bw);
    std::vector<std::uint8_t> bytes = bw.take();
    bytes.resize(bytes.size() - 3); // cut inside the last block
    ASSERT_TRUE(engine::Files::writeAtomically(scratch / "cut.map", bytes));
    // Loading still answers true for the cut file: the damage surfaces during the level entry, and
    // that is what opens the dialog.
    ASSERT_TRUE(SaveLoad::loadGame("cut.map"));
    ASSERT_TRUE(runLevelEntry());
    ASSERT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(box().msgType, MessageBoxType::Error);
    EXPECT_EQ(box().label->text, "Loading game error");
    EXPECT_EQ(box().txt->text, "ERROR: TruncatedFile!!! Report it to developeres.");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

} // namespace
