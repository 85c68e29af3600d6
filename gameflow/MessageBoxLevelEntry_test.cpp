// The level entry's dialogs: the starter-kit offer of a new game and the report of a failed load.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/BinaryWriter.h"
#include "engine/ui/Text.h"
#include "gameflow/AdExtrasPopups.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/MessageBox.h"

#include <vector>

namespace {

class LevelEntryDialogTest : public gameflow_testing::GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(10);
        ASSERT_NE(GameStarter::singleton.get(), nullptr);
        // The module scene brings no dialog content yet; one that survives the level change.
        engine::GameObject* object = engine::GameObject::create("MessageBox");
        engine::Object::dontDestroyOnLoad(object);
        engine::GameObject* title = engine::GameObject::create("Title", &object->transform());
        engine::GameObject* body = engine::GameObject::create("Text", &object->transform());
        box = object->addComponent<MessageBox>();
        box->label = title->addComponent<engine::Text>();
        box->txt = body->addComponent<engine::Text>();
    }
    MessageBox* box = nullptr;
};

TEST_F(LevelEntryDialogTest, ANewGameOffersTheStarterKit)
{
    GameStarter::changeLevel(GameScenes::TEST_MAP);
    ASSERT_TRUE(runLevelEntry());
    ASSERT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(box->msgType, MessageBoxType::StartingItems);
    EXPECT_EQ(box->label->text, "FREE STARTER KIT");
}

TEST_F(LevelEntryDialogTest, AFailedLoadShowsTheErrorBox)
{
    GameStarter::curLevel = GameScenes::TEST_MAP;
    engine::BinaryWriter bw;
    SaveLoad::saveGame(bw);
    std::vector<std::uint8_t> bytes = bw.take();
    bytes.resize(bytes.size() - 3); // cut inside the last block
    ASSERT_TRUE(engine::Files::writeAtomically(scratch / "cut.map", bytes));
    ASSERT_TRUE(SaveLoad::loadGame("cut.map"));
    ASSERT_TRUE(runLevelEntry());
    ASSERT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(box->msgType, MessageBoxType::Error);
    EXPECT_EQ(box->label->text, "Loading game error");
    EXPECT_EQ(box->txt->text, "ERROR: TruncatedFile!!! Report it to developeres.");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

} // namespace
