/*
 * Runs the script command end to end on the demo script and checks it through the captured log,
 * the scene state and the stored preferences. Scene state is read in the atEnd callback, while the
 * level is still loaded, and is copied into locals that the test checks after the command returns.
 * The fixture gives each test a scratch data folder and a reset engine.
 */
#include "app/ScriptCommand.h"

#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"
#include "items/Inventory.h"
#include "player/PlayerInventory.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

#include <string>

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Keeps preferences and other persistent data of a test inside its own scratch folder.
class ScriptCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Paths::setPersistentDataPath(scratch.path());
        engine::Engine::reset();
    }
    void TearDown() override
    {
        // Preferences are cleared while the data path still points to the scratch folder; the path
        // is put back afterwards.
        engine::Preferences::deleteAll();
        engine::Paths::setPersistentDataPath({});
    }
    engine::ScratchFolder scratch;
};

// Lines of the log in order: each fragment must come after the one before.
void expectInOrder(const LogCapture& capture, const std::vector<std::string>& fragments)
{
    // One pass with a single cursor: a log line can satisfy at most one fragment, and a fragment
    // seen before its predecessor does not count. Unrelated lines in between are ignored.
    std::size_t next = 0;
    for (const LogCapture::Line& line : capture.lines()) {
        if (next < fragments.size() && line.text.find(fragments[next]) != std::string::npos)
            ++next;
    }
    // The cursor is also the index of the first fragment not found, which the message names.
    EXPECT_EQ(next, fragments.size()) << "missing, in order: " << (next < fragments.size() ? fragments[next] : "");
}

} // namespace

TEST_F(ScriptCommandTest, TheDemoRunsItsSceneHeadless)
{
    ScriptOptions options;
    options.file = "demo.svm";
    // The four actions fall at 1, 2, 3 and 4 s, which leaves the scene 4 s to finish.
    options.seconds = 8.0f;
    options.events = {"OnCraftedItem"};
    options.clicks = {"Close", "btnNext", "DemoButton"};
    // Each start value fails its check below, so the test cannot pass if atEnd is not called.
    float doorX = -1.0f;
    int stones = -1;
    bool bWolfDisabled = true;
    std::size_t compiled = 0;
    options.atEnd = [&] {
        const engine::GameObject* door = engine::GameObject::find("Door");
        // A failed ASSERT leaves just this lambda; the locals not yet filled keep their failing
        // start values.
        ASSERT_NE(door, nullptr);
        doorX = door->transform().localPosition().x;
        EXPECT_EQ(door->transform().parent()->gameObject().name(), "DemoPost");
        stones = PlayerInventory::mainInventory->getItemCount("Stone");
        for (AIObject* ai : engine::GameObject::findObjectsOfType<AIObject>()) {
            // Turns false as soon as one wolf has its AI enabled, and stays true, failing the
            // test, if no wolf is found.
            if (ai->gameObject().name().starts_with("Wolf"))
                bWolfDisabled = bWolfDisabled && ai->bDisabledAI;
        }
        // A second object on the same file reuses the compiled file.
        engine::GameObject* again = engine::GameObject::create("Again");
        again->setActive(false);
        auto* runner = again->addComponent<SVM::RunScriptOnAwake>();
        runner->fileName = "demo.svm";
        runner->fileFunction = "slideDoor";
        again->setActive(true);
        // Counts cache entries for the file after the second runner has started; a second
        // compilation stored beside the first would make it 2.
        for (const auto& file : SVM::ScriptManager::Singleton().cachedFiles)
            compiled += file->fileName == "demo.svm" ? 1 : 0;
    };
    // The capture has to exist before the command runs, since the checks read what it collected.
    LogCapture capture;
    ASSERT_EQ(runScriptCommand(options), 0);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    expectInOrder(capture, {"[SVM]: demo: started", "[SVM]: demo: stones held 2", "script: raising OnCraftedItem",
                            "[SVM]: demo: reacted to OnCraftedItem", "notification: The demo saw something crafted",
                            "script: clicking Close", "[SVM]: demo: the dialog was closed", "script: clicking btnNext",
                            "[SVM]: demo: the cinematic was skipped", "[SVM]: demo: array two 4",
                            "script: clicking DemoButton", "[SVM]: demo: the canvas button ran its function",
                            "[SVM]: demo: done", "script: centre text Welcome to the script demo"});
    EXPECT_TRUE(capture.contains("[SVM]: demo: the door is open"));
    EXPECT_TRUE(capture.contains("[SVM]: demo: note Snow falls on Vellamoor."));
    EXPECT_TRUE(capture.contains("[SVM]: demo: wolf frozen True"));
    EXPECT_TRUE(capture.contains("[SVM]: demo: wolf resumed False"));
    EXPECT_NEAR(doorX, 2.0f, 1e-4f);
    EXPECT_EQ(stones, 2);
    EXPECT_FALSE(bWolfDisabled);
    EXPECT_EQ(compiled, 1u);
    // Read here because TearDown deletes the preferences.
    EXPECT_EQ(engine::Preferences::getString("ScriptDemoKey", ""), "stored by the demo");
}

TEST_F(ScriptCommandTest, RefusedNamesAndMissingButtonsFail)
{
    LogCapture capture;
    ScriptOptions outside;
    outside.file = "../secrets.svm";
    // The name is refused before a map is entered, so this run ends with its error alone.
    EXPECT_EQ(runScriptCommand(outside), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "is not a name inside the script folders"));

    ScriptOptions noButton;
    noButton.file = "demo.svm";
    // One second has room for one action. NoSuchButton is tried at 1 s and fails; Close would need
    // 2 s and is reported as having no time left.
    noButton.seconds = 1.0f;
    noButton.clicks = {"NoSuchButton", "Close"};
    EXPECT_EQ(runScriptCommand(noButton), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "script: no visible button NoSuchButton"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "script: no time left for Close"));
}
