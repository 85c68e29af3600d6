/*
 * Compiles small scripts, runs them on script threads and compares the texts they record with the
 * expected ones. A test first calls compile, then start, which takes a function from the last
 * compiled file and points the new thread at the test table; engine steps then drive it, and the
 * rec built-in appends to `recorded`. Waits and the block budget are checked by how many texts
 * exist after each frame, faults by captured log lines. The recorded texts, the spawn target and
 * the manager's thread list are shared by all tests of the process, so the fixture resets the
 * engine around each test and clears the texts before it.
 */
#include "script/ScriptThread.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "script/ScriptDownload.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"
#include "script/ScriptParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace SVM {
namespace {

// Frame time in seconds that the tests step with. Delay expectations are counted in it: at time
// scale 1 a wait of 0.75 s needs eight frames, since seven reach only 0.7.
constexpr float DT = 0.1f;

// What the scripts under test recorded with rec(...), as texts.
std::vector<std::string> recorded;
// The function that spawn() starts a new thread of.
ScriptFunction* spawnTarget = nullptr;
// Declared ahead of the table because spawn, itself an entry of that table, hands the same table
// to the threads it starts.
const FunctionAccessors::FunctionAccessorManager& testBuiltIns();

// Lets a built-in dereference its i-th argument unchecked: an argument that was not passed, or was
// passed without a value, is replaced by a newly made empty value.
ScriptValuePtr argOrNull(std::span<const ScriptValuePtr> args, size_t i)
{
    return i < args.size() && args[i] ? args[i] : ScriptValue::make();
}

// Stand-ins for the wait built-ins: each sets the thread's wait fields as the real ones will.
const std::vector<FunctionAccessors::FunctionAccessor> TEST_BUILT_INS = {
    {"rec",
     [](ScriptThread*, std::span<const ScriptValuePtr> args) -> ScriptValuePtr {
         // Arguments are joined with single spaces, and one with empty text still gets its
         // separator. Values 2, 3 and two empty ones after "add" therefore give "add 2 3  " with
         // two trailing spaces, which the expected texts must repeat exactly.
         std::string text;
         for (size_t i = 0; i < args.size(); ++i)
             text += (i > 0 ? " " : "") + (args[i] ? args[i]->getStringValue() : std::string("<none>"));
         recorded.push_back(text);
         return nullptr;
     }},
    {"delay_frames",
     [](ScriptThread* t, std::span<const ScriptValuePtr> args) -> ScriptValuePtr {
         // Assigns instead of adding, so a later call replaces the frames left. The cast cuts
         // towards zero: 2.9 waits 2 frames, and -2 stays negative, which the thread treats as no
         // wait.
         t->curDelayFrames = static_cast<int>(argOrNull(args, 0)->getFloatValue());
         return nullptr;
     }},
    {"delay_s",
     [](ScriptThread* t, std::span<const ScriptValuePtr> args) -> ScriptValuePtr {
         // Adds to the time left, unlike delay_frames, so several delays within one statement sum
         // up.
         t->curDelaySeconds += argOrNull(args, 0)->getFloatValue();
         return nullptr;
     }},
    {"delay_ms",
     [](ScriptThread* t, std::span<const ScriptValuePtr> args) -> ScriptValuePtr {
         t->curDelaySeconds += argOrNull(args, 0)->getFloatValue() / 1000.0f;
         return nullptr;
     }},
    {"waitForKeyDownEvent",
     [](ScriptThread* t, std::span<const ScriptValuePtr> args) -> ScriptValuePtr {
         // A key name that is not recognised becomes None, which means no key wait, so the script
         // simply goes on.
         t->waitingForKeyDown =
             engine::keyCodeFromName(argOrNull(args, 0)->getStringValue()).value_or(engine::KeyCode::None);
         return nullptr;
     }},
    {"waitForGameReady",
     [](ScriptThread* t, std::span<const ScriptValuePtr>) -> ScriptValuePtr {
         // Sets only the event and leaves waitingForSource as it is. On a thread where no source
         // was ever set, the wait is then ended only by an event without a source, or for this
         // event by the thread's own next step.
         t->waitingFor = EventForThreadToWait::WaitForGameReady;
         return nullptr;
     }},
    {"waitForMessageBoxClose",
     [](ScriptThread* t, std::span<const ScriptValuePtr>) -> ScriptValuePtr {
         t->waitingFor = EventForThreadToWait::WaitForMessageBoxClose;
         return nullptr;
     }},
    {"spawn",
     [](ScriptThread*, std::span<const ScriptValuePtr>) -> ScriptValuePtr {
         // The table is swapped before the new thread has run a block; with the process-wide
         // default its call to rec would not reach `recorded`. Needs spawnTarget set by the test
         // beforehand.
         if (auto thread = ScriptManager::Singleton().createThread(ScriptValuePtr(), spawnTarget))
             thread->builtIns = &testBuiltIns();
         return nullptr;
     }},
    {"fail",
     [](ScriptThread*, std::span<const ScriptValuePtr>) -> ScriptValuePtr {
         // Leaves the built-in by exception in the middle of a block, to exercise how the thread
         // deals with a failing call.
         throw std::runtime_error("service fault");
     }},
    {"twice",
     [](ScriptThread*, std::span<const ScriptValuePtr> args) -> ScriptValuePtr {
         // The one test built-in that yields a value, so it serves wherever a call's result is
         // used in an expression.
         return ScriptValue::make(argOrNull(args, 0)->getFloatValue() * 2.0f);
     }},
};

const FunctionAccessors::FunctionAccessorManager& testBuiltIns()
{
    // Built on the first call and then shared, so the parser, the started threads and the spawned
    // ones all look names up in the same table.
    static const FunctionAccessors::FunctionAccessorManager table(TEST_BUILT_INS);
    return table;
}

class ScriptThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from an engine without threads or objects of an earlier test; `recorded` is a
        // global and has to be emptied separately.
        engine::Engine::reset();
        recorded.clear();
    }
    // Runs before the fixture's members are destroyed. Threads hold raw pointers to functions
    // owned by `files`, so they have to be gone before the files are.
    void TearDown() override { engine::Engine::reset(); }

    engine::LogCapture quiet; // the threads' info lines stay off the console

    // Parses `text` as file "test" and makes it the one that start and staticText refer to.
    // Earlier files stay alive, and the returned reference stays valid when `files` grows, because
    // the vector holds pointers.
    ScriptFile& compile(const std::string& text)
    {
        std::ostringstream trace;
        ScriptParser parser(trace);
        // The parser needs the table as well: initialisers of static variables call built-ins
        // while the text is being compiled, before a thread exists.
        parser.builtIns = &testBuiltIns();
        files.push_back(parser.parseText(text, "test"));
        return *files.back();
    }

    /// A thread of the manager running `function` of the last compiled file.
    std::shared_ptr<ScriptThread> start(const std::string& function, engine::GameObject* self = nullptr)
    {
        // A misspelt function name is reported here but does not stop the test, hence the check of
        // `thread` below before it is used.
        ScriptFunction* func = files.back()->findFunction(function);
        EXPECT_NE(func, nullptr) << function;
        std::shared_ptr<ScriptThread> thread = ScriptManager::Singleton().createThread(self, func);
        if (thread)
            thread->builtIns = &testBuiltIns();
        return thread;
    }

    /// Steps frames and returns how many texts were recorded after each.
    std::vector<size_t> recordsPerFrame(int frames)
    {
        // The counts are running totals, not the number added per frame: {1, 2, 2} means one text
        // in each of the first two frames and none in the third.
        std::vector<size_t> counts;
        for (int i = 0; i < frames; ++i) {
            engine::Engine::step(DT);
            counts.push_back(recorded.size());
        }
        return counts;
    }

    std::string staticText(const std::string& name) const
    {
        const ScriptValuePtr value = files.back()->staticVars.getVariableInternal(name);
        return value ? value->getStringValue() : std::string("<none>");
    }

    // Owns the compiled files until the test ends, since the frames of running threads point to
    // their functions.
    std::vector<std::unique_ptr<ScriptFile>> files;
};

using Counts = std::vector<size_t>;

TEST_F(ScriptThreadTest, FrameDelaysCountFrameStarts)
{
    compile("void main() { rec(1); delay_frames(1); rec(2); delay_frames(3); rec(3); delay_frames(0); rec(4);"
            " delay_frames(-2); rec(5); delay_frames(2.9); rec(6); }");
    // Traced: frame 1 records 1 and waits 1; frame 2 records 2 and waits 3, which holds frames 3
    // and 4; frame 5 records 3, 4 and 5 in one go and waits 2; frame 6 is held and frame 7 records
    // 6. A delay of n thus resumes n frames later.
    start("main");
    // 1 the frame of the call; 2 the next; 3 in the third frame after; 4 and 5 do not wait; 2.9 waits 2.
    EXPECT_EQ(recordsPerFrame(8), (Counts{1, 2, 2, 2, 5, 5, 6, 6}));
}

TEST_F(ScriptThreadTest, SecondDelaysRunOnScaledGameTime)
{
    compile("void main() { delay_s(0.5) + delay_ms(250); rec(1); }"); // both in one block add up
    start("main");
    engine::Engine::step(DT); // the call's own frame: its time does not count
    EXPECT_EQ(recordsPerFrame(3), (Counts{0, 0, 0}));
    engine::Time::setTimeScale(0.0f); // a modal box stops game time: the delay stands still
    EXPECT_EQ(recordsPerFrame(20), Counts(20, 0));
    engine::Time::setTimeScale(1.0f);
    // 0.75 s: 0.3 passed before the pause; the fifth frame after it reaches 0.8.
    EXPECT_EQ(recordsPerFrame(5), (Counts{0, 0, 0, 0, 1}));
}

TEST_F(ScriptThreadTest, KeyWaitsEndInTheFrameTheKeyGoesDown)
{
    compile("void main() { waitForKeyDownEvent(\"space\"); rec(1); waitForGameReady(); rec(2); }");
    start("main");
    EXPECT_EQ(recordsPerFrame(3), (Counts{0, 0, 0}));
    // The key is injected between frames, so the following step is the first to see it go down.
    engine::InputInjector::pressKey(engine::KeyCode::Space);
    // The key frame resumes the thread; waitForGameReady lets it go on in the next frame.
    EXPECT_EQ(recordsPerFrame(2), (Counts{1, 2}));
}

TEST_F(ScriptThreadTest, WaitsAreSettledInOrder)
{
    compile("void main() { rec(1); }");
    std::shared_ptr<ScriptThread> thread = start("main");
    // This test sets the wait fields by hand and calls updateThread directly, so each call is
    // exactly one step of this thread and no other part of the engine moves in between.
    ScriptThread& t = *thread;

    // A pending download holds everything, frame and second delays included.
    t.currentDownload = std::make_shared<ScriptDownload>();
    t.curDelayFrames = 2;
    t.curDelaySeconds = 0.05f;
    t.updateThread(DT);
    EXPECT_EQ(t.curDelayFrames, 2);
    // Only a pending download blocks. A failed one releases the thread too, so the next step gets
    // as far as the key wait.
    t.currentDownload->state = ScriptDownloadState::Failed;

    // An unmet key wait holds them too.
    t.waitingForKeyDown = engine::KeyCode::K;
    t.updateThread(DT);
    EXPECT_EQ(t.curDelayFrames, 2);
    EXPECT_FLOAT_EQ(t.curDelaySeconds, 0.05f);
    t.waitingForKeyDown = engine::KeyCode::None;

    // An event wait does not: the frame delay, then the second delay, run down at each step.
    t.waitingFor = EventForThreadToWait::WaitForMessageBoxClose;
    // The frame delay goes from 2 to 1 and still holds, so the step ends before it touches the
    // seconds.
    t.updateThread(DT);
    EXPECT_EQ(t.curDelayFrames, 1);
    EXPECT_FLOAT_EQ(t.curDelaySeconds, 0.05f);
    // The frame delay reaches 0, and the same step goes on to the second delay: 0.05 - 0.1 would
    // be negative and is stored as 0. The event wait alone now keeps the blocks from running.
    t.updateThread(DT);
    EXPECT_EQ(t.curDelayFrames, 0);
    EXPECT_EQ(t.curDelaySeconds, 0.0f); // the overshoot is dropped
    EXPECT_TRUE(recorded.empty());

    // Only the awaited event with the awaited source ends the wait.
    t.processScriptEvent(EventForThreadToWait::WaitForCinematicSkip, nullptr);
    engine::GameObject* box = engine::GameObject::create("Box");
    t.processScriptEvent(EventForThreadToWait::WaitForMessageBoxClose, ScriptManager::getSVMObject(box));
    t.updateThread(DT);
    EXPECT_TRUE(recorded.empty());
    t.processScriptEvent(EventForThreadToWait::WaitForMessageBoxClose, nullptr);
    t.updateThread(DT);
    EXPECT_EQ(recorded, (std::vector<std::string>{"1"}));
}

TEST_F(ScriptThreadTest, EventsSentBeforeTheWaitAreLost)
{
    compile("void main() { delay_frames(2); waitForMessageBoxClose(); rec(1); }");
    start("main");
    engine::Engine::step(DT);
    // At this point the thread is still in its frame delay and awaits no event, so the broadcast
    // leaves no trace. The wait begins two frames later and needs a broadcast of its own.
    ScriptManager::Singleton().broadcastScriptEvent(EventForThreadToWait::WaitForMessageBoxClose, nullptr);
    EXPECT_EQ(recordsPerFrame(3), (Counts{0, 0, 0}));
    ScriptManager::Singleton().broadcastScriptEvent(EventForThreadToWait::WaitForMessageBoxClose, nullptr);
    EXPECT_EQ(recordsPerFrame(1), (Counts{1}));
}

TEST_F(ScriptThreadTest, BlockBudgetStopsLoopsAndResumesWhereTheyStopped)
{
    // Blocks: header, {, i = 0, while, {, i = i + 1, }, }. Frame 1 runs 3 + 24 * 4 + 2 blocks,
    // frame 2 starts at the assignment it stopped before.
    compile("static_var i = 0; void main() { i = 0; while (i < 1000) { i = i + 1; } }");
    start("main");
    engine::Engine::step(DT);
    EXPECT_EQ(staticText("i"), "24");
    engine::Engine::step(DT);
    // Frame 2 runs the pending assignment and its closing brace (i = 25), 24 whole rounds of 4
    // blocks (i = 49), then while, { and the assignment: 2 + 96 + 3 = 101 blocks and i = 50.
    EXPECT_EQ(staticText("i"), "50");
    // The whole script takes 3 + 1000 * 4 + 2 = 4005 blocks, that is 40 steps of 101, so the two
    // steps above and these 40 are enough.
    for (int frame = 0; frame < 40; ++frame)
        engine::Engine::step(DT);
    EXPECT_EQ(staticText("i"), "1000");
    EXPECT_TRUE(ScriptManager::Singleton().threads.empty());
}

TEST_F(ScriptThreadTest, CallsOfSameFileFunctionsRunAfterTheCallingBlock)
{
    engine::LogCapture capture;
    // A call to a function of the same file only pushes a frame and yields no value; the calling
    // block finishes first and the callee runs before the caller's next block. That is why "add 2
    // 3" comes before "after 1 3", and y is 1, from nothing plus 1.
    compile(R"(static_var shared = 1;
void main() {
  a = 5;
  y = add(2, 3) + 1;
  rec("after", y, shared);
  x = add(7);
  add(1, 2, 3);
  twice(4);
  rec(twice(4));
  rec(self, x);
}
void add(int x, int shared) {
  rec("add", x, shared, a, self);
})");
    // With an owner, `self` is set in the first frame only. Within add both `a` and `self` are
    // therefore empty, which gives its texts the two trailing spaces.
    engine::GameObject* owner = engine::GameObject::create("Owner");
    start("main", owner);
    engine::Engine::step(DT);
    const std::vector<std::string> expected = {
        "add 2 3  ", // the caller's a and self are not visible
        "after 1 3", // y took no value from the call; the parameter wrote the static
        "add 7 3  ", // the caller's x = ... does not reach the callee's x; an unbound
                     // parameter is left unset: the static keeps 3
        "add 1 2  ", // surplus values are ignored
        "8",
        "[Object=Owner] 0", // x took no value from the call
    };
    EXPECT_EQ(recorded, expected);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Calling function add from file test"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Function add exited and returned to main!"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Function main exited and file finished."));
}

TEST_F(ScriptThreadTest, ArgumentsSetOnTheFirstFrameBindDeclaredParametersOnly)
{
    compile("static_var b = 0; void cb(object a, int b) { rec(a, b, c); }");
    // Starting a thread runs none of its blocks, so arguments can still be bound to the first
    // frame before the step.
    std::shared_ptr<ScriptThread> thread = start("cb");
    thread->setArgument(0, ScriptValue::make("x"));
    thread->setArgument(1, ScriptValue::make(2.0f));
    thread->setArgument(2, ScriptValue::make(3.0f)); // beyond the parameters: nothing
    thread->setArgument(-1, ScriptValue::make(4.0f));
    engine::Engine::step(DT);
    EXPECT_EQ(recorded, (std::vector<std::string>{"x 2 "}));
    EXPECT_EQ(staticText("b"), "2"); // routed like any write: the parameter is the static
}

TEST_F(ScriptThreadTest, SameFileFunctionsHideBuiltInsAndUnknownNamesAreLogged)
{
    engine::LogCapture capture;
    // The script's own delay_frames replaces the built-in: 100 is recorded, not waited for, so all
    // texts appear in one step. An unknown function is logged and the next statement still runs.
    compile("void main() { delay_frames(100); rec(1); nope(2); rec(2); Rec(3); }"
            "void delay_frames(int n) { rec(\"mine\", n); }");
    start("main");
    engine::Engine::step(DT);
    EXPECT_EQ(recorded, (std::vector<std::string>{"mine 100", "1", "2"}));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Function nope not found!"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Function Rec not found!")); // names keep their case
}

TEST_F(ScriptThreadTest, ControlFlow)
{
    // Each body becomes the whole of main, and its records are joined by spaces. In `x + (x = 5)`
    // the left x is read only after the right side has assigned, so the sum is 5 + 5 = 10 and not
    // 6.
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        {"a = 1; if (a == 1) { rec(1); } else if (a == 2) { rec(2); } else { rec(3); } rec(9);", "1 9"},
        {"a = 2; if (a == 1) { rec(1); } else if (a == 2) { rec(2); } else { rec(3); } rec(9);", "2 9"},
        {"a = 3; if (a == 1) { rec(1); } else if (a == 2) { rec(2); } else { rec(3); } rec(9);", "3 9"},
        {"a = 4; if (a == 1) { rec(1); } else if (a == 2) { rec(2); } rec(9);", "9"},
        {"for (i = 0; i < 3; i += 1) { rec(i); } rec(9);", "0 1 2 9"},
        {"for (i = 5; i < 3; i += 1) { rec(i); } rec(9);", "9"},
        {"i = 3; while (i) { rec(i); i -= 1; }", "3 2 1"},
        {"while (f) { rec(1); } rec(9);", "9"}, // a name that is never assigned is false
        {"goto skip; rec(1); skip: rec(2);", "2"},
        {"goto nowhere; rec(1);", "1"},
        {"rec(1); return; rec(2);", "1"},
        {"x = 1; x; rec(x);", "1"},
        {"x = 1; rec(x + (x = 5), x);", "10 5"},
        {"if (1) { rec(1);", "1"}, // an unclosed body runs to the function's end
        {"if (0) { rec(1);", ""},  // a false condition with nowhere to jump ends the function
    };
    for (const auto& c : cases) {
        engine::LogCapture capture;
        // SetUp runs once for the whole table of cases, so each case has to clear the texts of the
        // one before.
        recorded.clear();
        // The brace added here is the only closing one in the last two cases, which open two, so
        // their text ends with a block still open.
        compile(std::string("void main() { ") + c.body + " }");
        start("main");
        for (int frame = 0; frame < 3; ++frame)
            engine::Engine::step(DT);
        std::string joined;
        for (const std::string& r : recorded)
            joined += (joined.empty() ? "" : " ") + r;
        EXPECT_EQ(joined, c.expected) << c.body;
        // Matching texts are not enough: the thread must also have run to its end and left the
        // manager's list.
        EXPECT_TRUE(ScriptManager::Singleton().threads.empty()) << c.body;
    }
}

TEST_F(ScriptThreadTest, FinishedThreadsLeaveTheList)
{
    compile("void quick() { rec(1); } void slow() { delay_frames(3); rec(2); }");
    start("quick");
    std::shared_ptr<ScriptThread> slow = start("slow");
    start("quick");
    ScriptManager& manager = ScriptManager::Singleton();
    ASSERT_EQ(manager.threads.size(), 3u);
    engine::Engine::step(DT);
    // Stops the test on a mismatch, because the next line reads the first element.
    ASSERT_EQ(manager.threads.size(), 1u);
    EXPECT_EQ(manager.threads[0], slow);
    for (int frame = 0; frame < 3; ++frame)
        engine::Engine::step(DT);
    EXPECT_TRUE(manager.threads.empty());
    EXPECT_EQ(recorded, (std::vector<std::string>{"1", "1", "2"}));
}

TEST_F(ScriptThreadTest, ThreadsStartedDuringThePassRunInItAndFinishedOnesDoNotPileUp)
{
    compile("void main() { while (1) { spawn(); rec(\"main\"); delay_frames(1); } } void child() { rec(\"child\"); }");
    // The target points into the file just compiled, so it must be set after compile and before
    // the first step that calls spawn.
    spawnTarget = files.back()->findFunction("child");
    start("main");
    engine::Engine::step(DT);
    // The child was started while the manager was stepping its threads, yet it has already run:
    // the pass also reaches threads added to the list during it.
    EXPECT_EQ(recorded, (std::vector<std::string>{"main", "child"}));
    for (int frame = 0; frame < 50; ++frame)
        engine::Engine::step(DT);
    // One child per frame: the first step and the 50 after it make 51. Each finished child leaves
    // the list, so only the endless main thread remains.
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "child"), 51);
    EXPECT_EQ(ScriptManager::Singleton().threads.size(), 1u);
}

TEST_F(ScriptThreadTest, RunawayRecursionEndsOnlyItsThread)
{
    engine::LogCapture capture;
    compile("void down(int n) { rec(n); down(n + 1); } void other() { delay_frames(1); rec(\"other\"); }");
    start("down");
    start("other");
    // Each level runs 4 blocks (header, {, rec, down), so 200 levels take 800 blocks. At 101
    // blocks a step the limit is reached in the eighth step, within these ten.
    for (int frame = 0; frame < 10; ++frame)
        engine::Engine::step(DT);
    // The first frame has no n; frames 1 to 199 follow it, and the 201st call is refused.
    ASSERT_EQ(recorded.size(), static_cast<size_t>(ScriptThread::MAX_CALL_DEPTH) + 1);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "199"), 1);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "200"), 0);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "other"), 1);
    // One line for the refused call and one for the script place; a further error would mean the
    // thread kept running after the limit.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Error, "call depth limit of 200 reached calling down from file test"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "script error at test line 1 in down"));
    EXPECT_TRUE(ScriptManager::Singleton().threads.empty());
}

TEST_F(ScriptThreadTest, AFaultInsideABlockEndsOnlyItsThread)
{
    engine::LogCapture capture;
    // Blocks are counted from 0: header, {, rec(1), fail(). The failing call is therefore block 3
    // in the logged text.
    compile("void bad() { rec(1); fail(); rec(2); } void good() { rec(3); delay_frames(1); rec(4); }");
    start("bad");
    start("good");
    for (int frame = 0; frame < 3; ++frame)
        engine::Engine::step(DT);
    EXPECT_EQ(recorded, (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error,
                                 "bad failed at block 3: service fault; thread ended (test line 1 in bad)"));
    EXPECT_TRUE(ScriptManager::Singleton().threads.empty());
}

// An error that a statement causes anywhere below it is followed by the statement's place; the
// thread goes on with the next one, and statements that log nothing add nothing.
TEST_F(ScriptThreadTest, AnErrorLineIsFollowedByTheScriptPlaceThatCausedIt)
{
    engine::LogCapture capture;
    compile("void main() {\n"
            "  rec(1);\n"
            "  missing(2);\n"
            "  rec(3);\n"
            "  delay_frames(1);\n"
            "  other(4); rec(5);\n"
            "}\n");
    start("main");
    for (int frame = 0; frame < 3; ++frame)
        engine::Engine::step(DT);
    EXPECT_EQ(recorded, (std::vector<std::string>{"1", "3", "5"}));
    std::vector<std::string> errors;
    for (const engine::LogCapture::Line& line : capture.lines()) {
        if (line.level == engine::LogLevel::Error)
            errors.push_back(line.text);
    }
    // Compares the complete list in order, so an extra place line after a statement that logged
    // nothing would fail here.
    EXPECT_EQ(errors, (std::vector<std::string>{"ScriptThread::runFunctionCall: Function missing not found!",
                                                "script error at test line 3 in main",
                                                "ScriptThread::runFunctionCall: Function other not found!",
                                                "script error at test line 6 in main"}));
}

TEST_F(ScriptThreadTest, AssertVariableValueOnlyLogs)
{
    // The closing delay keeps main's frame on the stack after the step. Without it the thread
    // would have finished, and there would be no frame left whose variables could be checked.
    compile("void main() { n = 2.0005; t = \"abc\"; delay_frames(1); }");
    std::shared_ptr<ScriptThread> thread = start("main");
    engine::Engine::step(DT);
    engine::LogCapture capture;
    // 2.0005 lies within ASSERT_EPSILON of 2, so this counts as a match; the success line prints
    // the expected value and not the stored one.
    thread->assertVariableValue("n", 2.0f);
    thread->assertVariableValue("n", 3.0f);
    thread->assertVariableValue("t", std::string("abc"));
    thread->assertVariableValue("missing", 1.0f);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "AssertVariableValue: - n is OK (its 2)"));
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Error, "AssertVariableValue: - ERROR - var n should be 3, it is 2.0005"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "AssertVariableValue: - t is OK (its abc)"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "AssertVariableValue: - ERROR - not found missing"));
}

TEST_F(ScriptThreadTest, StaticInitialisersCallBuiltInsWithoutAThread)
{
    engine::LogCapture capture;
    // Compiling alone evaluates the initialisers, so no thread is started. twice works here
    // because it ignores its thread argument.
    compile("static_var d = twice(21); static_var m = nothing(1);");
    EXPECT_EQ(staticText("d"), "42");
    EXPECT_EQ(staticText("m"), "0"); // no value: the assignment stores the shared 0
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Compile time function call to twice"));
}

TEST_F(ScriptThreadTest, VectorArgumentsAreSharedWithTheCaller)
{
    // Setting a component of a parameter changes the caller's vector; assigning it does not.
    compile("void main() { b = v; bump(v); rec(v.x, b.x, v); } void bump(vector p) { p.x = 5; p = 7; }");
    std::shared_ptr<ScriptThread> thread = start("main");
    // Put into the frame directly, before the first step, so the script finds `v` already set. In
    // the script `b = v` shares this one value, which is why b.x is 5 too after bump has written
    // p.x.
    thread->getTopCall()->vars.setVariableInternal("v", ScriptValue::make(engine::Vector3(1, 2, 3)));
    engine::Engine::step(DT);
    EXPECT_EQ(recorded, (std::vector<std::string>{"5 5 (5.0, 2.0, 3.0)"}));
}

TEST_F(ScriptThreadTest, CallLoopsAcrossTheBlockBudgetResumeWhereTheyStopped)
{
    // Blocks of main: header, {, i = 0, while, {, f(i), i = i + 1, }, }; of f: header, {, rec, }.
    compile("void main() { i = 0; while (i < 1000) { f(i); i = i + 1; } } void f(int n) { rec(n); }");
    std::shared_ptr<ScriptThread> thread = start("main");
    struct Stop {
        const char* function;
        int block;
        size_t recorded;
    };
    const Stop expected[] = {{"main", 7, 11}, {"main", 4, 22}, {"f", 0, 33}, {"f", 2, 44}, {"main", 6, 56}};
    // A round of the loop takes 9 blocks, 5 of main and 4 of f. Step 1 runs 3 + 10 * 9 = 93 blocks
    // and 8 of round 11, stopping before main's block 7 with 11 texts. Step 3 ends right after a
    // call was pushed, so the new frame of f waits at block 0.
    for (const Stop& stop : expected) {
        engine::Engine::step(DT);
        const ScriptThreadCall* top = thread->getTopCall();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->getFuncName(), stop.function);
        EXPECT_EQ(top->curBlock, stop.block);
        EXPECT_EQ(recorded.size(), stop.recorded);
    }
    ASSERT_FALSE(recorded.empty());
    // f records i counting from 0, so the last text is one less than the number of texts: 56 texts
    // end with "55". A call lost or repeated when a step resumes would break this.
    EXPECT_EQ(recorded.back(), std::to_string(recorded.size() - 1));
}

TEST_F(ScriptThreadTest, ArithmeticKeepsValuesApartAndFallsBackOnTexts)
{
    // Results must be new values, or an assignment would change other names holding the old one: e
    // = 10 + 1.25 - 1 = 10.25, f takes it, and `e += e` makes e 20.5 while f keeps 10.25. Operand
    // order matters with texts: for n = "5", `n * 2` gives 0 but `2 * n` gives 10.
    compile(R"(static_var total = 0; static_var none;
void main() {
  a = 1; b = a; a = a + 1; rec(a, b);
  c = 0; d = c; c += 1; rec(c, d);
  e = 5; e = e * 2 + e / 4 - 1; f = e; e += e; rec(e, f);
  s = "x"; t = s + 1; u = 1 + s; rec(t, u);
  n = "5"; m = n * 2; k = 2 * n; rec(m, k, n < 6, n == 5);
  q += 1; r += "t"; none += 1; rec(q, r, none);
  for (i = 0; i < 5; i += 1) { total = total + i * i; }
  rec(total, i, i == 5 && total > 29, i != 5 || 0);
  w = twice(i) + 1; z = twice(i + 1) * 2; rec(w, z);
  g = 0; while (g < 3) { g = g + 1; h = g; } rec(g, h);
  j = 3; while (j) { j -= 1; } rec(j);
  x = 7; x = x; y = x = x + 1; rec(x, y);
})");
    start("main");
    // A single step has to finish the script, so additions to it must stay within the 101 blocks
    // of a step or the last records will be absent.
    engine::Engine::step(DT);
    const std::vector<std::string> expected = {
        "2 1", "1 0", "20.5 10.25", "x1 1x", "0 10 1 1", "1 t 1", "30 5 1 0", "11 24", "3 3", "0", "8 8",
    };
    EXPECT_EQ(recorded, expected);
}

} // namespace
} // namespace SVM
