/*
 * Tests for the general script built-ins: maths, random numbers, text, messages, input, camera,
 * time, preferences and file reading. Most checks send a one-line script through eval, which
 * registers it, runs it and reads back its static r; evalNumber and evalText convert that result,
 * while call goes straight to the table of built-ins. The log capture, the two message lists and
 * the scratch folder show what a call did besides giving a value. Hooks, paths and preferences are
 * reached through static calls and outlive a test, so SetUp brings them to a known state and
 * TearDown undoes it.
 */
#include "script/FunctionAccessors.h"

#include "common/Notifications.h"
#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"
#include "engine/io/TextAsset.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptFile.h"
#include "script/ScriptGameHooks.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

namespace SVM {
namespace {

// One center message as the hook received it. The hook fills both fields, so a -1 in a record
// would have come from the built-in, not from this default.
struct Shown {
    std::string text;
    float seconds = -1.0f;
};
// Both lists stand outside the fixture so that the hook lambdas can reach them without a capture.
// They outlive each test, which is why SetUp empties them.
std::vector<Shown> centerTexts;
std::vector<std::string> notifications;

class BasicFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        engine::Paths::setContentPath(scratch.path());
        // The data path moves to the scratch folder before the first call on the preferences, so
        // the clearing below and what the test stores come after the switch.
        engine::Paths::setPersistentDataPath(scratch / "data");
        engine::Preferences::deleteAll();
        centerTexts.clear();
        notifications.clear();
        // Keeps the seconds the built-in settled on, which is how a test sees the default
        // duration; the colour is dropped.
        ScriptGameHooks::centerPrint = [](const std::string& s, float seconds, const engine::Color&) {
            centerTexts.push_back({s, seconds});
        };
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notifications.push_back(s); });
    }
    void TearDown() override
    {
        // The hooks are static and would go on filling the lists in whatever test runs next, so
        // they are taken out here. The preferences are cleared while the data path still points at
        // the scratch folder.
        ScriptGameHooks::centerPrint = nullptr;
        Notifications::setSink(nullptr);
        engine::Preferences::deleteAll();
        engine::Engine::reset();
        engine::Paths::setContentPath({});
        engine::Paths::setPersistentDataPath({});
    }

    // Runs the script line `r = <expr>;` and gives what r then holds.
    ScriptValuePtr eval(const std::string& expr)
    {
        auto asset = std::make_shared<engine::TextAsset>();
        // A fresh name for each line (Line1, Line2 and so on) gives each script its own
        // registration and its own static r, so a result is not mistaken for that of an earlier
        // line. The fixture is built anew for each test, so the count starts again at 1.
        asset->name = "Line" + std::to_string(++lineCount);
        asset->text = "static_var r; void run() { r = " + expr + "; }";
        ScriptManager& manager = ScriptManager::Singleton();
        ScriptFile* file = manager.registerFile(asset);
        EXPECT_NE(file, nullptr) << expr;
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // above and the null file is left here by hand, before staticVars is read.
        if (file == nullptr)
            return nullptr;
        EXPECT_TRUE(manager.runScriptFileOn(nullptr, asset, "run")) << expr;
        // One tick of the script threads comes before r is read, for a line that did not finish
        // within the call above.
        manager.updateThreads(0.1f);
        return file->staticVars.getVariableInternal("r");
    }
    float evalNumber(const std::string& expr)
    {
        const ScriptValuePtr v = eval(expr);
        // NaN equals no number, so a missing value fails an equality check instead of passing for
        // 0.
        return v ? v->getFloatValue() : NAN;
    }
    std::string evalText(const std::string& expr)
    {
        const ScriptValuePtr v = eval(expr);
        // The marker differs from the empty text, so a missing value is not taken for "", which is
        // a real answer for a preference that was never set.
        return v ? v->getStringValue() : "<none>";
    }

    // Calls the built-in directly, so "no value" stays apart from a stored one.
    static ScriptValuePtr call(const std::string& name, std::vector<ScriptValuePtr> args)
    {
        bool bFound = false;
        ScriptValuePtr v = FunctionAccessors::api().callFunction(nullptr, name, args, bFound);
        // A null result is a legal answer of a handler. Without this check, a misspelt name would
        // look the same as a built-in that gives nothing.
        EXPECT_TRUE(bFound) << name;
        return v;
    }
    std::vector<std::string> lines(engine::LogLevel level, std::string_view prefix = {}) const
    {
        // Copies the texts of one level in the order they were logged. The default empty prefix
        // matches each text, so leaving it out selects by level alone.
        std::vector<std::string> out;
        for (const auto& line : capture.lines())
            if (line.level == level && line.text.starts_with(prefix))
                out.push_back(line.text);
        return out;
    }

    engine::ScratchFolder scratch;
    // Records from the moment the fixture is built, so a test that compares whole lists either
    // clears it first or filters by prefix.
    engine::LogCapture capture;
    int lineCount = 0;
};

// Both spellings of a built-in, such as getScreenW and getScreenWidth, are listed, since scripts
// may call either one.
TEST_F(BasicFunctionsTest, EveryNameIsRegistered)
{
    const char* const names[] = {"abs",
                                 "sqrt",
                                 "sin",
                                 "cos",
                                 "asin",
                                 "acos",
                                 "atan",
                                 "atan2",
                                 "deg2rad",
                                 "rad2deg",
                                 "randomRange",
                                 "randomRangeInteger",
                                 "makeVec3",
                                 "printf",
                                 "strlen",
                                 "strContains",
                                 "contains",
                                 "strContainsIgnoreCase",
                                 "containsIgnoreCase",
                                 "addNotification",
                                 "centerPrint",
                                 "centerPrintf",
                                 "centerPrintRed",
                                 "debugCenterPrint",
                                 "showInfoBox",
                                 "showRestartOrExitDialogBox",
                                 "getKeyHold",
                                 "getMouseX",
                                 "getMouseY",
                                 "getMousePosition",
                                 "getScreenWidth",
                                 "getScreenW",
                                 "getScreenHeight",
                                 "getScreenH",
                                 "getMainCamera",
                                 "getDeltaTime",
                                 "setPlayerPrefsString",
                                 "getPlayerPrefsString",
                                 "fileReadAllText",
                                 "closeApplication"};
    for (const char* name : names)
        EXPECT_TRUE(FunctionAccessors::api().hasFunction(name)) << name;
    // Pins the length of the table: adding or dropping a name above means changing this number
    // too.
    EXPECT_EQ(std::size(names), 40u);
}

TEST_F(BasicFunctionsTest, NumbersAndText)
{
    // Each expected value is the number r holds. Numbers are turned into text where text is
    // wanted: strlen(12) measures "12" and gives 2. In the fourth strlen character set the count
    // is 1 for h, 1 for the accented letter and 2 for the emoji, so 4. Equal bounds make the
    // random calls predictable.
    const struct {
        const char* expr;
        float expected;
    } cases[] = {
        {"abs(-2.5)", 2.5f},
        {"sqrt(16)", 4.0f},
        {"deg2rad(180)", 3.1415927f},
        {"rad2deg(1)", 57.29578f},
        {"sin(0)", 0.0f},
        {"cos(0)", 1.0f},
        {"atan2(1, 0)", 1.5707964f},
        {"atan(1)", 0.7853982f},
        {"randomRange(1, 1)", 1.0f},
        {"randomRangeInteger(5, 5)", 5.0f},
        {"randomRangeInteger(7, 3)", 7.0f}, // max below min gives min
        {"strlen(12)", 2.0f},
        {"strlen(\"h\u00e9\U0001F600\")", 4.0f}, // UTF-16 code units: a surrogate pair counts 2
        {"strContains(\"Axe_Improved\", \"axe\")", 0.0f},
        {"contains(\"Axe_Improved\", \"Axe\")", 1.0f},
        {"containsIgnoreCase(\"Axe_Improved\", \"axe\")", 1.0f},
        {"strContainsIgnoreCase(\"\u00c9TOILE\", \"\u00e9toi\")", 1.0f},
        {"strContains(\"abc\", \"\")", 1.0f},
        {"containsIgnoreCase(\"abc\", \"abd\")", 0.0f},
    };
    // EXPECT_FLOAT_EQ allows a few units in the last place, which the rounded constants above
    // need. It fails on NaN, so the results outside a function's domain are checked apart.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(evalNumber(c.expr), c.expected) << c.expr;
    EXPECT_TRUE(std::isnan(evalNumber("sqrt(-1)")));
    EXPECT_TRUE(std::isnan(evalNumber("asin(2)")));
    EXPECT_EQ(evalText("makeVec3(1, 2, 3)"), "(1.0, 2.0, 3.0)");
    // None of the calls above may warn, and that includes sqrt(-1) and asin(2): they hand back NaN
    // quietly.
    EXPECT_TRUE(lines(engine::LogLevel::Warning).empty());
}

TEST_F(BasicFunctionsTest, RandomDrawsStayInTheirRanges)
{
    // A fixed seed makes the 200 draws the same on each run, so the sets compared below do not
    // depend on luck.
    engine::Random::initState(3);
    std::set<float> whole;
    std::set<float> truncated;
    for (int i = 0; i < 200; ++i) {
        whole.insert(evalNumber("randomRangeInteger(0, 3)"));
        // Bounds are cut to whole numbers before the draw: 2.9 becomes 2 and 4.2 becomes 4, and as
        // the upper end is left out, the draws are 2 and 3.
        truncated.insert(evalNumber("randomRangeInteger(2.9, 4.2)"));
        const float f = evalNumber("randomRange(-1, 1)");
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f) << f;
    }
    // Comparing the whole set proves two things at once: 3 is not drawn, and 0, 1 and 2 each turn
    // up.
    EXPECT_EQ(whole, (std::set<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(truncated, (std::set<float>{2.0f, 3.0f}));

    const ScriptValuePtr one = ScriptValue::make(1.0f);
    // Too few arguments and a missing value have messages of their own. The rows go through call
    // because a null entry in the list cannot be written as a script literal.
    const struct {
        const char* name;
        std::vector<ScriptValuePtr> args;
        const char* warning;
    } refused[] = {
        {"randomRange", {one}, "Function_randomRange: requires two arguments"},
        {"randomRange", {}, "Function_randomRange: requires two arguments"},
        {"randomRangeInteger", {one}, "Function_randomRangeInteger: requires two arguments"},
        {"randomRange", {one, nullptr}, "Function_randomRange: requires two NON-null arguments"},
        {"randomRangeInteger", {nullptr, one}, "Function_randomRangeInteger: requires two NON-null arguments"},
    };
    for (const auto& c : refused) {
        // Cleared for each row, so that the comparison also shows the refusal logged exactly one
        // warning.
        capture.clear();
        EXPECT_EQ(call(c.name, c.args), nullptr) << c.warning;
        EXPECT_EQ(lines(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
    }
    // A null value is present, and reads as 0.
    EXPECT_EQ(call("randomRangeInteger", {ScriptValue::make(), ScriptValue::make()})->getFloatValue(), 0.0f);
}

TEST_F(BasicFunctionsTest, PrintfWritesOneLinePerArgument)
{
    eval("printf()");
    // The prefix leaves out other Info lines, which may come from registering or running the
    // script.
    EXPECT_TRUE(lines(engine::LogLevel::Info, "[SVM]").empty());
    eval("printf(1, \"a\")");
    // The number is written as 1, without a decimal part, while components of a vector show one,
    // as in (1.0, 2.0, 3.0).
    EXPECT_EQ(lines(engine::LogLevel::Info, "[SVM]"), (std::vector<std::string>{"[SVM]: 1", "[SVM]: a"}));
}

TEST_F(BasicFunctionsTest, MessageChannels)
{
    eval("centerPrint(\"Hi\")");
    eval("centerPrintf(\"Hi\", 3)");
    eval("centerPrint(\"Hi\", printf())"); // two positions, the second missing: 0 s
    // ASSERT stops the test here if a message is absent, because the lines below index the list.
    ASSERT_EQ(centerTexts.size(), 3u);
    // With no second argument the message stays for 10 seconds; a second argument replaces that,
    // as the 3 of the next record shows.
    EXPECT_EQ(centerTexts[0].seconds, 10.0f);
    EXPECT_EQ(centerTexts[1].seconds, 3.0f);
    EXPECT_EQ(centerTexts[2].seconds, 0.0f);
    EXPECT_EQ(centerTexts[0].text, "Hi");

    eval("centerPrint()");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Center print requires argument"));
    // The count is still 3: a call without arguments warns and does not reach the hook.
    EXPECT_EQ(centerTexts.size(), 3u);

    eval("addNotification(5)");
    EXPECT_EQ(notifications, (std::vector<std::string>{"5"}));

    // Without the game's services, the channels do nothing.
    ScriptGameHooks::centerPrint = nullptr;
    Notifications::setSink(nullptr);
    // Drops the warning provoked by centerPrint() above, so that the last check covers just the
    // calls in the loop.
    capture.clear();
    const ScriptValuePtr x = ScriptValue::make("x");
    for (const char* name : {"centerPrint", "addNotification", "showInfoBox", "centerPrintRed", "debugCenterPrint",
                             "showRestartOrExitDialogBox"})
        EXPECT_EQ(call(name, {x, x}), nullptr) << name;
    EXPECT_TRUE(lines(engine::LogLevel::Warning).empty());
}

TEST_F(BasicFunctionsTest, InputScreenAndTime)
{
    engine::InputInjector::setScreenSize(800, 600);
    engine::InputInjector::setMousePosition({12.0f, 34.0f});
    engine::InputInjector::pressKey(engine::KeyCode::Space);
    // The injected size, position and key press are set before the frame begins, and the script
    // lines then read the state of that frame.
    engine::Input::newFrame();
    EXPECT_EQ(evalNumber("getScreenW()"), 800.0f);
    EXPECT_EQ(evalNumber("getScreenHeight()"), 600.0f);
    EXPECT_EQ(evalNumber("getMouseX()"), 12.0f);
    EXPECT_EQ(evalNumber("getMouseY()"), 34.0f);
    // The position comes as a vector with z at 0, not as two numbers.
    EXPECT_EQ(evalText("getMousePosition()"), "(12.0, 34.0, 0.0)");
    // Key names match regardless of case. A key that is not down gives 0 and not a missing value,
    // which evalNumber would turn into NaN.
    EXPECT_EQ(evalNumber("getKeyHold(\"SPACE\")"), 1.0f);
    EXPECT_EQ(evalNumber("getKeyHold(\"a\")"), 0.0f);

    // Without a main camera the built-in still gives an object value, so valueGo can be followed;
    // it is the cam inside that is empty.
    EXPECT_FALSE(eval("getMainCamera()")->valueGo->cam);
    engine::GameObject* view = engine::GameObject::create("View");
    // The lookup goes by this tag, so the object needs both the tag and the Camera component.
    view->setTag("MainCamera");
    auto* camera = view->addComponent<engine::Camera>();
    EXPECT_EQ(eval("getMainCamera()")->valueGo->cam.get(), camera);

    // With the time scale at 0, a step of 0.1 seconds must read as 0: scripts see scaled time.
    engine::Time::setTimeScale(0.0f);
    engine::Engine::step(0.1f);
    EXPECT_EQ(evalNumber("getDeltaTime()"), 0.0f);
}

TEST_F(BasicFunctionsTest, PreferencesRoundTripWithCaps)
{
    EXPECT_EQ(evalText("getPlayerPrefsString(\"never_set\")"), "");
    EXPECT_EQ(evalText("getPlayerPrefsString(\"never_set\", \"x\")"), "x");
    // The number is stored as the text "3", which is why the default "x" is not used on the next
    // read.
    eval("setPlayerPrefsString(\"quest\", 3)");
    EXPECT_EQ(evalText("getPlayerPrefsString(\"quest\", \"x\")"), "3");

    // Game option keys are reachable on purpose: maps read and set options.
    Settings::Set_Weather(0);
    EXPECT_EQ(evalText("getPlayerPrefsString(\"weatherMode\", \"x\")"), "x"); // an int key holds no text

    // Each is one byte over its cap. The write further down uses exactly 256 and 4096 bytes and
    // must be accepted, which fixes both limits from either side.
    const std::string longKey(257, 'k');
    const std::string longValue(4097, 'v');
    eval("setPlayerPrefsString(\"" + longKey + "\", 1)");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "key longer than 256 bytes refused"));
    eval("setPlayerPrefsString(\"quest\", \"" + longValue + "\")");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "value longer than 4096 bytes refused for quest"));
    // Asks the store itself and not the script function, so the check does not lean on the code
    // under test.
    EXPECT_FALSE(engine::Preferences::hasKey(longKey));
    EXPECT_EQ(engine::Preferences::getString("quest"), "3"); // the refused write stored nothing
    eval("setPlayerPrefsString(\"" + std::string(256, 'k') + "\", \"" + std::string(4096, 'v') + "\")");
    EXPECT_EQ(engine::Preferences::getString(std::string(256, 'k')).size(), 4096u);

    // Where the game downloads from is the game's alone; a script may still read it.
    engine::Preferences::setString("MapsHost", "maps.example.org");
    // Earlier refusals are already in the capture, so the new one is shown by the difference of
    // exactly one.
    const int warnings = capture.count(engine::LogLevel::Warning);
    eval("setPlayerPrefsString(\"MapsHost\", \"http://attacker.example\")");
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), warnings + 1);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "the game's own setting MapsHost refused"));
    EXPECT_EQ(engine::Preferences::getString("MapsHost"), "maps.example.org");
    EXPECT_EQ(evalText("getPlayerPrefsString(\"MapsHost\")"), "maps.example.org");
    // The reserved name is recognised whatever its case and with blanks at its ends. hasKey is
    // asked for the very spelling used, so the value was not filed under the variant either.
    for (const char* same : {"mapshost", "MapsHost ", " MAPSHOST"}) {
        eval(std::string("setPlayerPrefsString(\"") + same + "\", \"http://attacker.example\")");
        EXPECT_FALSE(engine::Preferences::hasKey(same)) << same;
    }
}

TEST_F(BasicFunctionsTest, AFloodOfPreferencesStopsAtTheBudgetAndTheFileStaysReadable)
{
    // A loop of big values stops at the byte budget; a loop of tiny keys at the key count.
    const std::string value(4000, 'v');
    // The loop offers 400 times 4000, or 1600000 bytes, against a budget of 524288, so at most 131
    // of the values can fit.
    for (int i = 0; i < 400; ++i) {
        eval("setPlayerPrefsString(\"big" + std::to_string(i) + "\", \"" + value + "\")");
    }
    // Running out of budget is logged as an Error, while a single key or value that is too long
    // gets a Warning.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "the preferences would pass 524288 bytes"));
    EXPECT_LE(engine::Preferences::storedBytes(), FunctionAccessors::MAX_PREFS_TOTAL_BYTES);
    // big1 went in early, before the budget ran out. Going from 4000 bytes to 5 frees 3995, room
    // that the tiny keys below draw on.
    eval("setPlayerPrefsString(\"big1\", \"short\")"); // a replacement that shrinks still goes in
    EXPECT_EQ(engine::Preferences::getString("big1"), "short");
    for (int i = 0; i < 1200; ++i) {
        eval("setPlayerPrefsString(\"k" + std::to_string(i) + "\", \"1\")");
    }
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "keys already"));
    EXPECT_LE(engine::Preferences::keyCount(), FunctionAccessors::MAX_PREFS_KEYS);
    // Saving and loading with the store near its limits shows that the caps on writing stay within
    // what loading accepts. If the save fails, the load would prove nothing, hence ASSERT.
    ASSERT_TRUE(engine::Preferences::save());
    EXPECT_TRUE(engine::Preferences::load());
    EXPECT_EQ(engine::Preferences::getString("big1"), "short");
}

TEST_F(BasicFunctionsTest, FileReadAllTextStaysInTheScriptFolders)
{
    // SetUp made the scratch folder the content path, so scripts/ below it is the folder that
    // names given to fileReadAllText start from.
    std::filesystem::create_directories(scratch / "scripts" / "notes");
    std::ofstream(scratch / "scripts" / "notes" / "intro.txt") << "\xEF\xBB\xBFhello";
    // UTF-16 text, little-endian, behind its byte order mark. The length 6 is given because the
    // zero bytes would otherwise end the string early, and binary mode keeps the bytes as they
    // are.
    std::ofstream(scratch / "scripts" / "notes" / "wide.txt", std::ios::binary) << std::string("\xFF\xFEh\0i\0", 6);
    std::ofstream(scratch / "secret.txt") << "secret";
    // One byte over the limit. The file is refused as a whole, not cut to size.
    std::ofstream(scratch / "scripts" / "big.txt") << std::string(ScriptManager::MAX_SCRIPT_BYTES + 1, 'x');

    // Links: to a file and to a folder outside the script folder, and one that stays inside it.
    std::filesystem::create_symlink(scratch / "secret.txt", scratch / "scripts" / "notes" / "leak.txt");
    // Through this link up/secret.txt names the secret.txt that lies next to scripts/, although
    // the path itself has no ".." in it.
    std::filesystem::create_directory_symlink(scratch.path(), scratch / "scripts" / "up");
    std::filesystem::create_symlink(scratch / "scripts" / "notes" / "intro.txt", scratch / "scripts" / "again.txt");

    EXPECT_EQ(evalText("fileReadAllText(\"notes/intro.txt\")"), "hello");
    EXPECT_EQ(evalText("fileReadAllText(\"notes/wide.txt\")"), "hi");
    EXPECT_EQ(evalText("fileReadAllText(\"again.txt\")"), "hello");
    const std::string absolute = (scratch / "secret.txt").generic_string();
    // Each path fails for a reason of its own: a step upward, an absolute path, a backslash, no
    // such file, too many bytes, a linked file and a linked folder. The four backslashes are two
    // once C++ has read them, and those two go into the script's own literal.
    for (const std::string& path :
         {std::string("../secret.txt"), absolute, std::string("notes\\\\intro.txt"), std::string("notes/missing.txt"),
          std::string("big.txt"), std::string("notes/leak.txt"), std::string("up/secret.txt")}) {
        capture.clear();
        const ScriptValuePtr v = eval("fileReadAllText(\"" + path + "\")");
        // A refusal gives a present but empty String, so a script can go on using the result; the
        // warning is what tells it from an empty file.
        ASSERT_TRUE(v) << path;
        EXPECT_EQ(v->type, ValueType::String) << path;
        EXPECT_EQ(v->getStringValue(), "") << path;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_fileReadAllText: cannot read")) << path;
    }
    // The capture is cleared at the start of each turn, so this sees the log of the last path
    // alone. up/secret.txt must stay last in the list.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "up/secret.txt: it leads outside the scripts folder"));
}

TEST_F(BasicFunctionsTest, CloseApplicationRequestsAQuit)
{
    // Shows that no request is left over from before, so the one seen below comes from the call.
    // The call merely records the request, and the test runs on.
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_EQ(call("closeApplication", {}), nullptr);
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "closeApplication: requested by script"));
}

} // namespace
} // namespace SVM
