/*
 * Runs the flow built-ins from real script text: a snippet is compiled as the file "flow", its
 * main is started as a thread, and the engine is stepped in frames of a quarter second. Snippets
 * report their progress through static variables, which are read between steps together with the
 * thread's wait fields and the captured log. Values that script text cannot spell, such as game
 * objects, are put into those variables after the start and before the first step, while main has
 * not run yet. The last test needs no engine and checks the table of names and handlers.
 */
#include "script/FunctionAccessors.h"

#include "creatures/KeepCamYaw.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Http.h"
#include "engine/io/HttpTestServer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"
#include "player/Arrow3DCanvas.h"
#include "player/FirstPersonController.h"
#include "script/CinematicManager.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptAST.h"
#include "script/ScriptFile.h"
#include "script/ScriptGameHooks.h"
#include "script/ScriptHooks.h"
#include "script/ScriptManager.h"
#include "script/ScriptParser.h"
#include "script/UICanvasCinematicBotBar.h"
#include "world/CommonPrefabs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

namespace SVM {
namespace {

using engine::GameObject;
using engine::LogLevel;

constexpr float DT = 0.25f; // exact in binary, so waits end on a known frame

// The engine and the script manager are global, so each test starts from a reset engine and leaves
// one behind. file and thread belong to the latest start() only.
class FlowFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override
    {
        // Downloads are aborted first, so that none is still under way when the engine is reset.
        engine::Http::abortAll();
        engine::Engine::reset();
    }

    ScriptManager& manager() { return ScriptManager::Singleton(); }

    /// Compiles `text` as the file "flow" and starts its `main` as a thread (not yet stepped).
    ScriptFile& start(const std::string& text)
    {
        // Takes the parser's trace, which no test reads.
        std::ostringstream trace;
        ScriptParser parser(trace);
        // The manager's cache owns the parsed file and file only borrows it. Several files named
        // "flow" may be in the cache, as in the test that loops over its cases, so the newest is
        // taken from the back and not looked up by name.
        manager().cachedFiles.push_back(parser.parseText(text, "flow"));
        file = manager().cachedFiles.back().get();
        thread = manager().createThread(nullptr, file->findFunction("main"));
        EXPECT_TRUE(thread);
        return *file;
    }
    ScriptValuePtr var(const std::string& name) const { return file->staticVars.getVariableInternal(name); }
    // -1 stands for a variable without a value. No snippet stores -1, so this cannot be mistaken
    // for a stage or for the starting 0.
    float num(const std::string& name) const
    {
        const ScriptValuePtr v = var(name);
        return v ? v->getFloatValue() : -1.0f;
    }
    // Called between start() and the first step, so main finds the value from its first statement
    // on.
    void set(const std::string& name, ScriptValuePtr v) { file->staticVars.setVariableInternal(name, std::move(v)); }
    // Wraps the object just as create3DHintFor wraps its sign, so the built-ins get it back
    // through getGameObject().
    static ScriptValuePtr objectValue(GameObject* go)
    {
        return ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(go)));
    }
    /// Frames until `done` holds or `frames` have passed; the frames stepped.
    template <class Done>
    int stepUntil(Done done, int frames)
    {
        // done is asked before each step, so a condition that already holds gives 0. A result
        // equal to frames may mean that it never held, so a test that expects an end needs a limit
        // above the expected count.
        int n = 0;
        while (!done() && n < frames) {
            engine::Engine::step(DT);
            ++n;
        }
        return n;
    }

    // Collects from the start of the test until clear(), so a check that a message is absent
    // covers all steps up to then.
    engine::LogCapture capture;
    ScriptFile* file = nullptr;
    // Shared ownership, so the wait fields and isFinished() can be read even after the thread has
    // ended.
    std::shared_ptr<ScriptThread> thread;
};

TEST_F(FlowFunctionsTest, SecondsAddUpAndFramesReplace)
{
    // The + puts two calls into one statement, so both have run before the thread stops for
    // either. That is what shows whether a wait adds or replaces.
    start("static_var a = 0; static_var b = 0; static_var c = 0;"
          "void main() { delay_s(1) + delay_seconds(1); a = 1; delay_ms(1500); b = 1;"
          " delay_frames(5) + delay_frames(2.9); c = 1; }");
    // One frame to run the delay statement, then 2 s / 0.25 s = 8 frames: 9 in all.
    EXPECT_EQ(stepUntil([&] { return num("a") == 1.0f; }, 20), 9); // the first frame starts 2 s
    // a = 1 and delay_ms(1500) run in the same frame, so the wait has already begun when this
    // count starts: 1.5 / 0.25 = 6.
    EXPECT_EQ(stepUntil([&] { return num("b") == 1.0f; }, 20), 6); // 1.5 s
    // 2.9 is cut to 2 and takes the place of the 5. A sum would have given 7.
    EXPECT_EQ(stepUntil([&] { return num("c") == 1.0f; }, 20), 2); // the second count, cut to 2
}

TEST_F(FlowFunctionsTest, KeyNamesAreCaseBlindAndAnUnknownOneWaitsForNothing)
{
    // The first name is in mixed case and must match. The second ends in an exclamation mark and
    // matches no key.
    start("static_var a = 0; static_var b = 0; static_var r;"
          "void main() { r = waitForKeyDownEvent(\"SpAcE\"); a = 1; waitForKeyDownEvent(\"Spacebar!\"); b = 1; }");
    engine::Engine::step(DT);
    ASSERT_TRUE(var("r"));
    // A value of type Null shows that the wait was set; an unknown name would have given no value.
    EXPECT_EQ(var("r")->type, ValueType::Null);
    EXPECT_EQ(thread->waitingForKeyDown, engine::KeyCode::Space);
    // All 5 allowed frames were used up, so a was not set in any of them.
    EXPECT_EQ(stepUntil([&] { return num("a") == 1.0f; }, 5), 5); // nothing pressed
    engine::InputInjector::pressKey(engine::KeyCode::Space);
    engine::Engine::step(DT);
    // The unknown name is a warning and no wait: the thread ran on in the same step.
    EXPECT_EQ(num("a"), 1.0f);
    EXPECT_EQ(num("b"), 1.0f);
    EXPECT_TRUE(thread->isFinished());
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Function_waitForKeyDownEvent: unknown key name"));
}

TEST_F(FlowFunctionsTest, EventWaitsEndOnlyOnTheirEvent)
{
    GameObject* walker = GameObject::create("Walker");
    // step counts the waits that are over: 2 means that main is past the message box and stands at
    // the cinematic skip.
    start("static_var o; static_var step = 0;"
          "void main() { waitForGameReady(); step = 1; waitForMessageBoxClose(); step = 2;"
          " waitForCinematicSkip(); step = 3; waitForMoveDone(o); step = 4; }");
    set("o", objectValue(walker));
    engine::Engine::step(DT);
    EXPECT_EQ(num("step"), 0.0f);
    engine::Engine::step(DT); // the game-ready wait ends at the next step
    EXPECT_EQ(num("step"), 1.0f);
    // The thread is waiting for the message box here, so this event passes it by and is not kept.
    // Had it been stored, the skip wait would need no second broadcast further down.
    manager().broadcastScriptEvent(EventForThreadToWait::WaitForCinematicSkip, nullptr); // not awaited yet
    manager().broadcastScriptEvent(EventForThreadToWait::WaitForMessageBoxClose, nullptr);
    engine::Engine::step(DT);
    EXPECT_EQ(num("step"), 2.0f);
    manager().broadcastScriptEvent(EventForThreadToWait::WaitForCinematicSkip, nullptr);
    engine::Engine::step(DT);
    EXPECT_EQ(num("step"), 3.0f);
    EXPECT_EQ(thread->waitingFor, EventForThreadToWait::WaitForMoveDone);
    // The wait keeps the walker's SVMObject itself, so comparing the pointers is enough.
    EXPECT_EQ(thread->waitingForSource.get(), ScriptManager::getSVMObject(walker));
    // The event is the awaited one but carries no source, while the thread waits for the walker.
    // Both have to match, so step stays at 3.
    manager().broadcastScriptEvent(EventForThreadToWait::WaitForMoveDone, nullptr); // another source
    engine::Engine::step(DT);
    EXPECT_EQ(num("step"), 3.0f); // nothing sends it from the walker: waits for good
}

TEST_F(FlowFunctionsTest, StartThreadBindsSelfAndParametersInTheSamePass)
{
    GameObject* crate = GameObject::create("Crate");
    // u starts at 5 so that the failed call can be seen to overwrite it. child copies self and its
    // parameters into static variables, because its own variables cannot be read from here.
    start("static_var o; static_var t; static_var u = 5; static_var s; static_var pa; static_var pb;"
          "void main() { t = startThread(\"child\", o, 7, 8, 9); u = startThread(\"nowhere\");"
          " startThread(o); breakpoint(); }"
          "void child(int a, int b) { s = self; pa = a; pb = b; }");
    set("o", objectValue(crate));
    // One step is enough for both threads: main starts child, and child has run by the end of the
    // same step.
    engine::Engine::step(DT);
    ASSERT_TRUE(var("t"));
    EXPECT_EQ(var("t")->type, ValueType::ScriptThread);
    ASSERT_TRUE(var("s"));
    EXPECT_EQ(var("s")->getGameObject(), crate);
    EXPECT_EQ(num("pa"), 7.0f);
    EXPECT_EQ(num("pb"), 8.0f);                   // the ninth value has no parameter
    // The 5 is gone: assigning a call that returned nothing stores NullVariable in the variable.
    EXPECT_EQ(var("u"), ScriptAST::NullVariable); // no value was returned
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Failed to find nowhere"));
    EXPECT_TRUE(capture.contains(
        LogLevel::Warning, "Function_startThread: first argument should be function name, you have passed SVMObject"));
    // The object passed as first argument was searched for by its text form, so the wrong argument
    // type shows up as a warning and an error.
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Failed to find [Object=Crate]"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Breakpoint in main"));
}

TEST_F(FlowFunctionsTest, HooksRegisterOnTheirOwnersOnly)
{
    // plain has none of the hook components and gate has the player trigger, which separates the
    // hooks that add their component from those that need it to be there.
    GameObject* plain = GameObject::create("Plain");
    GameObject* gate = GameObject::create("Gate");
    gate->addComponent<TriggerPlayerSimple>();
    std::vector<std::pair<std::string, std::string>> bound;
    // Records each binding as a pair of event and function. The lambda refers to the local vector,
    // so it must not stay installed after the test.
    ScriptGameHooks::setEventCallback = [&bound](const std::string& e, const std::string& f) {
        bound.emplace_back(e, f);
    };
    start("static_var p; static_var g;"
          "void main() { setOnPlayerEnter(p, \"onEnter\"); setOnPlayerEnter(g, \"onEnter\");"
          " setOnBulletHit(p, \"onHit\"); setOnDeath(p, \"other::onDeath\");"
          " setOnPlayerUIAction(\"NeverRaised\", \"onUI\"); }");
    set("p", objectValue(plain));
    set("g", objectValue(gate));
    engine::Engine::step(DT);
    // Cleared before the checks, since a failing ASSERT leaves the test at once and the global
    // callback would then refer to a vector that is gone.
    ScriptGameHooks::setEventCallback = nullptr;

    // setOnPlayerEnter found no trigger on plain and did not add one.
    EXPECT_EQ(plain->getComponent<TriggerPlayerSimple>(), nullptr);
    ASSERT_TRUE(gate->getComponent<TriggerPlayerSimple>()->svm_onTriggerEnter);
    // The bare name onEnter got the name of the file that called the built-in, which is flow.
    EXPECT_EQ(gate->getComponent<TriggerPlayerSimple>()->svm_onTriggerEnter->toCall,
              std::vector<std::string>{"flow::onEnter"});
    ASSERT_NE(plain->getComponent<OnBulletHitListener>(), nullptr);
    EXPECT_EQ(plain->getComponent<OnBulletHitListener>()->svm_onBulletHit->toCall,
              std::vector<std::string>{"flow::onHit"});
    ASSERT_NE(plain->getComponent<OnDeathListener>(), nullptr);
    // A name that already names its file is kept as written.
    EXPECT_EQ(plain->getComponent<OnDeathListener>()->svm_onDeath->toCall, std::vector<std::string>{"other::onDeath"});
    // The event name goes through unchanged, even though nothing raises it; only the function name
    // is completed.
    EXPECT_EQ(bound, (std::vector<std::pair<std::string, std::string>>{{"NeverRaised", "flow::onUI"}}));
    // This also covers setOnPlayerEnter on plain: an object without a trigger is passed over
    // without a warning.
    EXPECT_FALSE(capture.contains(LogLevel::Warning, "Function_"));
}

// Each call with too few values, or without an object: its warning, no value, and the thread
// runs on to the next line.
TEST_F(FlowFunctionsTest, MissingValuesWarnAndNothingIsReadPastTheArguments)
{
    // Three kinds of bad input: too few values, a value that holds no object such as 3 or 5, and a
    // null value. The null comes from setUITarget(o), which returns nothing but accepts o and so
    // adds no warning of its own.
    const struct {
        const char* call;
        const char* warning;
    } cases[] = {
        {"setOnPlayerEnter()", "Function_setOnPlayerEnter: NULL object given"},
        {"setOnPlayerEnter(3, \"f\")", "Function_setOnPlayerEnter: NULL object given"},
        {"setOnBulletHit(o)", "Function_setOnBulletHit: requires two arguments - object and function name"},
        {"setOnBulletHit(3, \"f\")", "Function_setOnBulletHit: NULL object given"},
        {"setOnDeath()", "Function_setOnDeath: requires two arguments - object and function name"},
        {"setOnDeath(setUITarget(o), \"f\")", "Function_setOnDeath: NULL object given"},
        {"setPickUpHandler()", "Function_setPickUpHandler: NULL object given"},
        {"setOnPlayerBuild()", "Function_setOnPlayerBuild: NULL object given"},
        {"setOnPlayerActiveItemChange()", "Function_setOnPlayerActiveItemChange: NULL object given"},
        {"setOnPlayerUIAction()", "Function_setOnPlayerUIAction: requires NON-null arg"},
        {"setOnPlayerUIAction(setUITarget(o), \"f\")", "Function_setOnPlayerUIAction: requires NON-null object"},
        {"setOnPathDone()", "Function_setOnPathDone: NULL object given"},
        {"setOnDamageTaken()", "Function_setOnDamageTaken: requires NON-null object"},
        {"setOnPlayerUse()", "Function_setOnPlayerUse: requires NON-null object"},
        {"activateCinematicCamera()", "Function_activateCinematicCamera: NULL object given"},
        {"setUIHintArrowVisible()", "Function_setUIHintArrowVisible: requires NON-null arg"},
        {"setUIHintArrowPosition()", "Function_setUIHintArrowPosition: requires NON-null arg"},
        {"setUIHintArrowText()", "Function_setUIHintArrowText: requires NON-null arg"},
        {"setUITargetVisible(setUITarget(o))", "Function_setUITargetVisible: requires argument"},
        {"setUITarget()", "Function_setUITarget: requires NON-null object"},
        {"create3DHintFor(5, \"x\")", "Function_create3DHintFor: requires NON-null object"},
    };
    GameObject* box = GameObject::create("Box");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Some cases expect the same text, such as the two for setOnPlayerEnter. Without clearing,
        // the message of the first would satisfy the second.
        capture.clear();
        // setUITarget(o) gives no value, so its position holds none.
        start(std::string("static_var o; static_var r = 7; static_var after = 0;") + "void main() { r = " + c.call +
              "; after = 1; }");
        set("o", objectValue(box));
        engine::Engine::step(DT);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, c.warning));
        // r started at 7, so this shows that the assignment ran and the call gave nothing.
        EXPECT_EQ(var("r"), ScriptAST::NullVariable); // no value
        // The bad call did not stop the thread, which reached the statement after it in the same
        // step.
        EXPECT_EQ(num("after"), 1.0f);
    }
    // setOnBulletHit(o) did get the box but no function name, so it must have returned before
    // adding the listener.
    EXPECT_EQ(box->getComponent<OnBulletHitListener>(), nullptr);
}

TEST_F(FlowFunctionsTest, ThreeDHintSitsOneUnitAboveByDefault)
{
    // create3DHintFor needs a CommonPrefabs holder and a sign to copy, and both are built by hand
    // here.
    GameObject* holder = GameObject::create("CommonPrefabs");
    auto* common = holder->addComponent<CommonPrefabs>();
    GameObject* sign = GameObject::create("HintSign");
    // The template is switched off, so the later activeSelf() check shows that the copy was
    // switched on.
    sign->setActive(false);
    sign->addComponent<Arrow3DCanvas>()->txtText =
        GameObject::create("Label", &sign->transform())->addComponent<engine::Text>();
    common->pfbArrow3DCanvas = sign;
    GameObject* chest = GameObject::create("Chest");
    chest->transform().setPosition({3.0f, 2.0f, -1.0f});
    // Has to come before the snippet runs: the built-in reaches the holder through
    // CommonPrefabs::Singleton and returns no value when there is none.
    engine::Engine::step(DT); // the holder starts

    // h leaves the height out and k gives 2.5, which covers both ways create3DHintFor picks it.
    start("static_var o; static_var h; static_var k; void main() { h = create3DHintFor(o, \"Loot\");"
          " k = create3DHintFor(o, \"High\", 2.5); }");
    set("o", objectValue(chest));
    engine::Engine::step(DT);
    ASSERT_TRUE(var("h"));
    GameObject* label = var("h")->getGameObject();
    ASSERT_NE(label, nullptr);
    // The hint hangs on the chest as a child, so it moves with it.
    EXPECT_EQ(label->transform().parent(), &chest->transform());
    EXPECT_TRUE(label->activeSelf());
    // The chest stands at y = 2 and the default height is 1, which gives 3.
    EXPECT_FLOAT_EQ(label->transform().position().y, 3.0f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, CommonPrefabs::HINT_SCALE);
    EXPECT_EQ(label->getComponent<Arrow3DCanvas>()->txtText->text, "Loot");
    EXPECT_FLOAT_EQ(label->getComponent<KeepCamYawAndUpOfs>()->upOfs, 1.0f);
    ASSERT_TRUE(var("k"));
    // 2 + 2.5 = 4.5: the written height replaces the default and is not added to it.
    EXPECT_FLOAT_EQ(var("k")->getGameObject()->transform().position().y, 4.5f);
}

// The story of one cut-scene, frame by frame, through the built-ins and a real click on the skip
// button.
TEST_F(FlowFunctionsTest, CinematicSequenceSkipsAndResumesTheWaitingThread)
{
    engine::Canvas* ui = engine::uitest::makeCanvas("UI", {800.0f, 600.0f});
    engine::EventSystem* events = engine::uitest::makeEventSystem();
    GameObject* hud = engine::uitest::makeRect("HUD", ui->transform(), {0, 0}, {800, 600});
    GameObject* barObject = engine::uitest::makeRect("CinematicBar", ui->transform(), {0, 0}, {800, 100});
    // Kept inactive until its text, button and HUD fields are set, so that the bar does not become
    // active half filled.
    barObject->setActive(false);
    auto* bar = barObject->addComponent<UICanvasCinematicBotBar>();
    bar->txt =
        engine::uitest::makeRect("Text", barObject->transform(), {0, 0}, {600, 40})->addComponent<engine::Text>();
    bar->btnNext = engine::uitest::makeImage("btnNext", barObject->transform(), {650, 10}, {100, 40})
                       ->gameObject()
                       .addComponent<engine::Button>();
    // The HUD object that must disappear while the bar is shown and come back afterwards.
    bar->hider_hud = hud;
    barObject->setActive(true);
    GameObject* player = GameObject::create("Player");
    player->addComponent<FirstPersonController>();
    auto* camera = GameObject::create("ShipCam")->addComponent<engine::Camera>();
    // Off at the start, so finding it on after the first step proves that
    // activateCinematicCamera() did it.
    camera->setEnabled(false);

    // stage 1 means that the scene is set up and the thread waits for the skip. Stage 3 means that
    // the wait is over and disableCinematic() has returned.
    start("static_var cam; static_var stage = 0;"
          "void main() { activateCinematicCamera(cam); setCinematicText(\"Dawn\"); setCinematicSkipButtonDelay(0.5);"
          " stage = 1; waitForCinematicSkip(); stage = 2; disableCinematic(); stage = 3; }");
    set("cam", objectValue(&camera->gameObject()));
    // activeInHierarchy() and not activeSelf(): the button counts as shown only if the bar above
    // it is active too.
    const auto skipShown = [&] { return bar->btnNext->gameObject().activeInHierarchy(); };
    const auto click = [&] {
        // (700, 30) is the middle of the button, which starts at (650, 10) and measures 100 by 40:
        // 650 + 50 and 10 + 20. Press and release at the same point make a click.
        events->processPointer(engine::uitest::press({700.0f, 30.0f}));
        events->processPointer(engine::uitest::release({700.0f, 30.0f}));
    };

    engine::Engine::step(DT);
    EXPECT_EQ(num("stage"), 1.0f);
    EXPECT_TRUE(camera->isEnabled());
    EXPECT_TRUE(barObject->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(bar->txt->text, "Dawn");
    EXPECT_FALSE(skipShown());
    // This click must neither end the wait nor be remembered: stage is still 1 two frames later,
    // when the button appears.
    click(); // nothing to click yet
    engine::Engine::step(DT);
    EXPECT_FALSE(skipShown());
    EXPECT_EQ(num("stage"), 1.0f);
    engine::Engine::step(DT); // 0.5 s of game time since the delay was set
    EXPECT_TRUE(skipShown());
    EXPECT_EQ(num("stage"), 1.0f);

    click();
    engine::Engine::step(DT);
    // From 1 to 3 in a single step: the click ended the wait, and disableCinematic() does not make
    // the thread wait again.
    EXPECT_EQ(num("stage"), 3.0f);
    // What activation switched must be back as it was: camera and bar off, HUD and player on.
    EXPECT_FALSE(camera->isEnabled());
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(CinematicManager::Singleton->getActiveCamera(), nullptr);
}

TEST_F(FlowFunctionsTest, DownloadsWaitAndResumeOnSuccessAndFailure)
{
    // A local server makes one success and one failure repeatable. The number given to head() is
    // the length of the body: 5 for hello, 9 for not found.
    engine::HttpTestServer server([](int client, const std::string& path) {
        using S = engine::HttpTestServer;
        if (path == "/note")
            S::send(client, S::head("200 OK", 5) + "hello");
        else
            S::send(client, S::head("404 Not Found", 9) + "not found");
    });
    // The two server addresses are known only at run time, so they go in through variables. The
    // third is written in the snippet and is not an HTTP address at all.
    start("static_var good; static_var bad; static_var step = 0;"
          "void main() { downloadString(good); step = 1; downloadSprite(bad); step = 2; "
          "downloadTexture(\"file:///etc/passwd\"); step = 3; }");
    set("good", ScriptValue::make(server.url("/note")));
    set("bad", ScriptValue::make(server.url("/gone")));
    engine::Engine::step(DT);
    EXPECT_EQ(num("step"), 0.0f); // waits for the text
    // Downloads finish in real time and not after a known number of frames, so the clock limits
    // the loop. 15 s is only the point at which the test gives up; the short sleep leaves the
    // transfers time to progress.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (num("step") < 3.0f && std::chrono::steady_clock::now() < until) {
        engine::Engine::step(DT);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Shows only that all three waits ended. How each download came out is checked next.
    EXPECT_EQ(num("step"), 3.0f);
    EXPECT_EQ(manager().findDownloadedString(server.url("/note")), "hello");
    // A 404 answer and an address that cannot be fetched over HTTP end alike: the state is Failed
    // and the thread goes on.
    EXPECT_EQ(manager().downloads.at(server.url("/gone"))->state, ScriptDownloadState::Failed);
    EXPECT_EQ(manager().downloads.at("file:///etc/passwd")->state, ScriptDownloadState::Failed);
}

TEST(FlowFunctionsTable, EveryNameIsRegisteredOnce)
{
    std::vector<FunctionAccessors::FunctionAccessor> flow;
    FunctionAccessors::appendFlowFunctions(flow);
    // The number of records in appendFlowFunctions; it has to be changed when a built-in is added
    // or removed.
    EXPECT_EQ(flow.size(), 36u);
    // A set drops repeats, so its size is the number of different handlers: 36 records with one
    // handler used twice leave 35.
    std::set<FunctionAccessors::FunctionAccessor::DelegateFunction> handlers;
    for (const auto& record : flow) {
        handlers.insert(record.Func);
        // Asks the complete table, not the local list, so it also shows that the flow functions
        // are part of what api() offers.
        EXPECT_TRUE(FunctionAccessors::api().hasFunction(record.name)) << record.name;
    }
    EXPECT_EQ(handlers.size(), 35u); // delay_seconds shares delay_s
    // The count above says only that one handler is shared. This shows that these are the two
    // names that share it.
    EXPECT_EQ(FunctionAccessors::api().find("delay_seconds")->Func, FunctionAccessors::api().find("delay_s")->Func);
}

} // namespace
} // namespace SVM
