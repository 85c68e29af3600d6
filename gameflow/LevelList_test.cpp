/*
 * Drives the main menu's level list from start to finish against a local HTTP server that stands
 * in for the maps host. The fixture serves one map with its lighting package, loads the base scene
 * and waits until the maps list has arrived; the tests then press the menu's buttons and read back
 * its texts. Downloads run in real time while the engine advances only when stepped, so waiting
 * for one means stepping frames until a condition holds. Save files are written straight into the
 * persistent data folder before the menu lists them.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/io/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameflow/BundlesManager.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/LevelsManager.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/LocalHttpServer.h"
#include "gameflow/MapPackagesTesting.h"
#include "gameflow/MessageBox.h"
#include "gameflow/UICanvasAssetDownload.h"
#include "gameflow/UIMainMenu.h"
#include "gameflow/UINewGameSimple.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Wall-clock limit for one stepUntil call, not for a whole test.
constexpr auto GIVE_UP = std::chrono::seconds(20);

// Offers exactly one downloadable map, SnowIsland, so in the new-game list it is entry 0 and the
// built-in levels start at entry 1. GoogleTest makes a new fixture object for each test, so what
// one test serves or captures in these members does not carry over to the next.
class LevelListTest : public gameflow_testing::GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        const std::string map = gameflow_testing::packageFromContent("SnowIsland");
        const std::string lighting = gameflow_testing::packageFromContent("SnowIsland_Lighting");
        // The packages are served under names starting with "andr_", while the links in the list
        // below lack it. The download finds them only if the code under test adds that prefix to
        // the file name.
        server.serve("/andr_SnowIsland.zip", map);
        server.serve("/andr_SnowIsland_Lighting.zip", lighting);
        // The checksums are computed from the very bytes served above, so changing the package
        // content needs no edit here.
        server.serve("/Brisolde.xml",
                     "<maps><map><sceneName>SnowIsland</sceneName><displayName>Snow Island</displayName>"
                     "<description>Cold.</description><package_map>" +
                         server.base() + "/SnowIsland.zip</package_map><package_lighting>" + server.base() +
                         "/SnowIsland_Lighting.zip</package_lighting>" + "<package_map_checksum>" +
                         engine::Md5::hex(map) + "</package_map_checksum><package_lighting_checksum>" +
                         engine::Md5::hex(lighting) + "</package_lighting_checksum></map></maps>");
        // Must come before the base scene is loaded, so that a list request made while it starts
        // goes to the local server.
        Constants::setMapsHost(server.base());
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(12);
        ASSERT_NE(UIMainMenu::singleton.get(), nullptr);
        // LevelsManager builds its list from the maps known at that moment. Opening the menu
        // before the maps list is in could leave SnowIsland out.
        ASSERT_TRUE(stepUntil([] { return !BundlesManager::Singleton().bGettingMapsListNow; }));
    }

    // Checks the condition before the first frame, so one that already holds costs no step, and
    // once more at the end, so a result reached just at the time limit still counts.
    static bool stepUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + GIVE_UP;
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine::Engine::step(gameflow_testing::FRAME);
            // Gives the server and the transfer real time to make progress; without it the loop
            // would spin through frames far faster than data arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Dereferences without a check: SetUp has already asserted that the menu exists.
    static UIMainMenu& menu() { return *UIMainMenu::singleton.get(); }
    static std::string actionText() { return menu().levelSelect_buttonText->text; }

    /// The list entries, the template left out.
    static std::vector<LevelSelectButton*> entries()
    {
        std::vector<LevelSelectButton*> out;
        engine::Transform& content = menu().levels_content->transform();
        for (int i = 0; i < content.childCount(); ++i) {
            // The template sits among the children too, so children without a LevelSelectButton
            // are passed over. Indexes into the result are therefore list rows, not child indexes.
            if (auto* b = content.getChild(i)->gameObject().getComponent<LevelSelectButton>()) {
                out.push_back(b);
            }
        }
        return out;
    }
    static std::vector<std::string> labels()
    {
        std::vector<std::string> out;
        for (const LevelSelectButton* b : entries()) {
            out.push_back(b->label);
        }
        return out;
    }
    // at() throws on a missing row, which fails the test instead of reading past the end.
    static void pressEntry(std::size_t i) { entries().at(i)->gameObject().getComponent<engine::Button>()->press(); }

    static void writeFile(const std::string& name, const std::string& text)
    {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(engine::Files::writeTextAtomically(engine::Paths::persistentDataPath() / name, text));
    }

    gameflow_testing::LocalHttpServer server;
    engine::LogCapture log;
};

// Follows one button through its states: "Unlock" starts the download, the finished download turns
// it to "Play", and only the next press opens the naming dialog.
TEST_F(LevelListTest, UnlockDownloadsThenPlayOpensTheNamingDialog)
{
    menu().onClickedStartGame();
    EXPECT_EQ(menu().levelSelect_menuTitle->text, "Start new game");
    EXPECT_EQ(actionText(), "Unlock");
    ASSERT_FALSE(labels().empty());
    EXPECT_EQ(labels().front(), "Snow Island"); // the maps list's entries come first
    menu().onLevelSelectPlayButtonClicked();    // nothing selected yet
    EXPECT_FALSE(UICanvasAssetDownload::Singleton->isShown());

    pressEntry(0);
    EXPECT_EQ(actionText(), "Unlock");
    EXPECT_EQ(menu().levelSelect_desc->text, "Cold.");
    menu().onLevelSelectPlayButtonClicked();
    ASSERT_TRUE(stepUntil([] { return actionText() == "Play"; }));
    // The end of the download alone must not open the dialog.
    EXPECT_FALSE(UINewGameSimple::isVisible());

    menu().onLevelSelectPlayButtonClicked();
    ASSERT_TRUE(UINewGameSimple::isVisible());
    // No save exists yet, so the suggested number is 1; NewGameNamesAreCheckedInOrder has one save
    // and expects GAME2.
    EXPECT_EQ(UINewGameSimple::Singleton->txtGameName->text(), "GAME1");
    EXPECT_EQ(UINewGameSimple::Singleton->levelCode, "SnowIsland");
}

TEST_F(LevelListTest, BuiltInRowsWhoseScenesShipFollowTheMapsListInTableOrder)
{
    std::vector<std::string> expected{"Snow Island"};
    std::vector<LevelDef> shipped;
    for (const LevelDef& row : LevelsManager::builtInLevels()) {
        // The expected rows come from the same table and the same scene check as the real list, so
        // the test holds whichever scenes are registered.
        if (engine::SceneManager::isSceneRegistered(row.file)) {
            expected.push_back(row.name);
            shipped.push_back(row);
        }
    }
    // Makes sure at least one built-in row is expected; otherwise the loop over the shipped levels
    // could pass without checking anything.
    ASSERT_TRUE(engine::SceneManager::isSceneRegistered("Map_FirstAdventureIsland"));
    menu().onClickedStartGame();
    EXPECT_EQ(labels(), expected);
    // Only the entries show: the list's own template stays hidden.
    engine::Transform& content = menu().levels_content->transform();
    // labels() looks only at children with a LevelSelectButton, so visible children are counted
    // separately to catch a template left showing.
    int shown = 0;
    for (int i = 0; i < content.childCount(); ++i) {
        shown += content.getChild(i)->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, static_cast<int>(expected.size()));
    EXPECT_FALSE(menu().levels_content_itemPrefab->activeSelf());
    EXPECT_EQ(actionText(), "Unlock"); // before any selection

    for (std::size_t i = 0; i < shipped.size(); ++i) {
        // Entry 0 is the downloadable map, so shipped[0], "Beginner Island", is entry 1.
        pressEntry(i + 1);
        EXPECT_EQ(actionText(), "Play") << shipped[i].file;
        EXPECT_EQ(menu().levelSelect_desc->text, shipped[i].desc) << shipped[i].file;
        EXPECT_EQ(menu().levelSelect_label->text, shipped[i].name) << shipped[i].file;
    }
    // The last entry pressed in the loop is still selected, hence shipped.back() below.
    menu().onLevelSelectPlayButtonClicked();
    ASSERT_TRUE(UINewGameSimple::isVisible());
    EXPECT_EQ(UINewGameSimple::Singleton->levelCode, shipped.back().file);

    // The saved-games list holds the saves and nothing else.
    writeFile("Mine.map", "x");
    // Fills the same content object that held the levels, so rows left over from the new-game list
    // would show up in the labels or the count.
    menu().onClickedLoadGame();
    EXPECT_EQ(labels(), std::vector<std::string>{"Mine"});
    shown = 0;
    for (int i = 0; i < content.childCount(); ++i) {
        shown += content.getChild(i)->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(LevelListTest, NewGameNamesAreCheckedInOrder)
{
    writeFile("Taken.map", "x");
    UINewGameSimple::showNewGameSimple(GameScenes::TEST_MAP);
    UINewGameSimple& dialog = *UINewGameSimple::Singleton.get();
    EXPECT_EQ(dialog.txtGameName->text(), "GAME2"); // one save exists
    struct Case {
        const char* name;
        const char* message;
    };
    // Each name passes the checks listed before its own: "a/b" is long enough and fails on the
    // slash, while "Taken" is well formed and fails only because of the save written above.
    const Case cases[] = {
        {"", "Name can't be empty."},
        {"ab", "Name is too short."},
        {"my game", "Name must be alphanumerical."},
        {"a/b", "Name must be alphanumerical."},
        {"Taken", "Name already used."},
    };
    for (const Case& c : cases) {
        dialog.txtGameName->setText(c.name);
        dialog.onButtonClick();
        EXPECT_EQ(dialog.errorText->text, c.message) << c.name;
        EXPECT_EQ(dialog.errorText->color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << c.name;
    }
    // A letter outside ASCII counts as alphanumeric, and the name must reach currentSaveName
    // unchanged.
    dialog.txtGameName->setText("Ödland3");
    dialog.onButtonClick();
    EXPECT_EQ(dialog.errorText->text, "Creating...");
    EXPECT_EQ(dialog.errorText->color, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(GameStarter::currentSaveName, "Ödland3");
}

// Names compare as text, so GAME10 comes before GAME2 because '1' sorts before '2'. The extension
// must match in case, and files in subfolders are not listed.
TEST_F(LevelListTest, SavedGamesListSortsAsTextAndKeepsToDotMap)
{
    for (const char* name : {"GAME2.map", "GAME10.map", "game3.map", "Big.MAP", "Quicksave.sav"}) {
        writeFile(name, "x");
    }
    std::filesystem::create_directories(engine::Paths::persistentDataPath() / "sub");
    writeFile("sub/Deep.map", "x");
    menu().onClickedLoadGame();
    EXPECT_EQ(menu().levelSelect_menuTitle->text, "Load saved game");
    EXPECT_EQ(labels(), (std::vector<std::string>{"GAME10", "GAME2", "game3"}));
    EXPECT_EQ(UIMainMenu::getSavesCount(), 3);

    menu().onClickedDeleteAllSaves();
    EXPECT_EQ(UIMainMenu::getSavesCount(), 0);
    // Deleting covers the same files as the listing: what the list leaves out here must survive.
    EXPECT_TRUE(engine::Files::exists(engine::Paths::persistentDataPath() / "Big.MAP"));
    EXPECT_TRUE(engine::Files::exists(engine::Paths::persistentDataPath() / "Quicksave.sav"));
}

TEST_F(LevelListTest, AnUnreadableSaveHidesTheLoadingScreenAndShowsTheError)
{
    writeFile("Broken.map", "xx");
    // The message box module brings no box of its own here: one made for the test.
    engine::GameObject* boxObject = engine::GameObject::create("MessageBox");
    auto* labelText = engine::GameObject::create("Label", &boxObject->transform())->addComponent<engine::Text>();
    auto* box = boxObject->addComponent<MessageBox>();
    // The label is wired by hand because no scene or prefab fills the reference in.
    box->label = engine::Ref<engine::Text>(labelText);
    menu().onClickedLoadGame();
    pressEntry(0);
    // The save can't be read, so the text falls back to a default date and an empty map name; the
    // row can still be selected and loaded.
    EXPECT_EQ(menu().levelSelect_desc->text, "Game saved on " + engine::DateTime().toDisplayString() + ", map ");
    EXPECT_EQ(actionText(), "Load");
    menu().onLevelSelectPlayButtonClicked();
    // The screen has to exist, which shows that loading got as far as raising it, and then be
    // hidden again so that the error box is not left behind it.
    ASSERT_NE(LoadingScreen::Singleton.get(), nullptr);
    EXPECT_FALSE(LoadingScreen::Singleton->isShown());
    EXPECT_TRUE(boxObject->activeSelf());
    EXPECT_EQ(labelText->text, "Error");
}

TEST_F(LevelListTest, DeleteAllDownloadedRemovesThePackages)
{
    menu().onClickedStartGame();
    pressEntry(0);
    menu().onLevelSelectPlayButtonClicked();
    // The package must have arrived first, or the check after the deletion would hold without
    // anything being deleted.
    ASSERT_TRUE(stepUntil([] { return actionText() == "Play"; }));
    menu().onClickedDeleteAllDownloaded();
    EXPECT_FALSE(BundlesManager::Singleton().hasMapBought("SnowIsland"));
}

} // namespace
