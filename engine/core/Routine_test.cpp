/*
 * Drives real routines and delayed calls through Engine::step and compares the trace they leave
 * with exact frame numbers. Coroutines append lines to a Trace, and a Local inside a frame shows
 * when that frame is destroyed. The fixture resets the engine before each test, so frame counts
 * start from 0, and again afterwards. Traces are passed by reference, so a routine must end or be
 * destroyed before its Trace goes.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Object;
using engine::Routine;
using engine::Time;
using ::testing::ElementsAre;

namespace {

// Seconds per step. At time scale 1 the clock reads 0.1, 0.2 and 0.3 in frames 1, 2 and 3, so a
// 0.25 s wait ends in frame 3.
constexpr float DT = 0.1f;

class Host : public Component {};

// Counts how many frames reach each line, and notices a frame being destroyed.
struct Trace {
    std::vector<std::string> lines;
    // Back to 0 means that every guarded frame has run its destructors, by ending or by being
    // destroyed while suspended.
    int aliveLocals = 0;
};

struct Local {
    explicit Local(Trace& t) : trace(t) { ++trace.aliveLocals; }
    ~Local() { --trace.aliveLocals; }
    Trace& trace;
};

Routine waitsScaled(Trace& t, float seconds)
{
    Local guard(t);
    t.lines.push_back("scaled:begin");
    co_await engine::waitForSeconds(seconds);
    t.lines.push_back("scaled:end@" + std::to_string(Time::frameCount()));
}

Routine waitsReal(Trace& t, float seconds)
{
    t.lines.push_back("real:begin");
    co_await engine::waitForSecondsRealtime(seconds);
    t.lines.push_back("real:end@" + std::to_string(Time::frameCount()));
}

// Logs before it yields, so the last line is followed by one more resume, which finds the loop
// finished and ends the routine.
Routine countsFrames(Trace& t, int frames)
{
    Local guard(t);
    for (int i = 0; i < frames; ++i) {
        t.lines.push_back("frame@" + std::to_string(Time::frameCount()));
        co_yield nullptr;
    }
}

Routine child(Trace& t)
{
    t.lines.push_back("child:begin@" + std::to_string(Time::frameCount()));
    co_await engine::nextFrame();
    t.lines.push_back("child:end@" + std::to_string(Time::frameCount()));
}

// The child's end resumes this one in the same pass, so both log the same frame number.
Routine parent(Trace& t)
{
    t.lines.push_back("parent:begin");
    co_await child(t);
    t.lines.push_back("parent:after@" + std::to_string(Time::frameCount()));
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        go = GameObject::create("host");
        host = go->addComponent<Host>();
    }
    // Runs before the members are destroyed, so a Local torn down by the reset still finds `trace`
    // alive.
    void TearDown() override { Engine::reset(); }
    GameObject* go = nullptr;
    Host* host = nullptr;
    Trace trace;
    engine::LogCapture capture;
};

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsOnly)
{
    Time::setTimeScale(0.0f);
    host->startRoutine(waitsScaled(trace, 0.25f));
    host->startRoutine(waitsReal(trace, 0.25f));
    for (int i = 0; i < 5; ++i) {
        Engine::step(DT);
    }
    // 0.25 s of real time is over in frame 3 (0.3 s); scaled time has not moved.
    EXPECT_THAT(trace.lines, ElementsAre("scaled:begin", "real:begin", "real:end@3"));
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5f);
    // The deadline was set to 0.25 at scaled time 0. Frames 6, 7 and 8 bring the clock to 0.1, 0.2
    // and 0.3, so the wait ends in frame 8.
    Time::setTimeScale(1.0f);
    Engine::step(DT);
    Engine::step(DT);
    Engine::step(DT);
    EXPECT_EQ(trace.lines.back(), "scaled:end@8");
}

TEST_F(RoutineTest, ARoutineRunsAtOnceAndThenOncePerFrame)
{
    Engine::step(DT); // frame 1
    const engine::RoutineHandle h = host->startRoutine(countsFrames(trace, 3));
    EXPECT_TRUE(h.isRunning());
    EXPECT_THAT(trace.lines, ElementsAre("frame@1"));
    Engine::step(DT);
    Engine::step(DT);
    Engine::step(DT);
    // Frame 1 was logged inside startRoutine; the step into frame 4 adds no line and only ends the
    // routine.
    EXPECT_THAT(trace.lines, ElementsAre("frame@1", "frame@2", "frame@3"));
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(trace.aliveLocals, 0);
}

TEST_F(RoutineTest, NestedRoutineAndAwaitedHandle)
{
    host->startRoutine(parent(trace));
    EXPECT_THAT(trace.lines, ElementsAre("parent:begin", "child:begin@0"));
    Engine::step(DT);
    EXPECT_THAT(trace.lines, ElementsAre("parent:begin", "child:begin@0", "child:end@1", "parent:after@1"));

    Trace other;
    const engine::RoutineHandle counting = host->startRoutine(countsFrames(other, 2));
    // The lambda captures nothing and takes its data as parameters: those are kept in the
    // coroutine frame, while captures live in the lambda object, which may go first.
    auto waiter = [](Trace& t, engine::RoutineHandle h) -> Routine {
        co_await h;
        t.lines.push_back("awaited@" + std::to_string(Time::frameCount()));
    };
    // Started second, so the pass reaches it after the routine it waits for; the other order would
    // log frame 4.
    host->startRoutine(waiter(other, counting));
    Engine::step(DT);
    Engine::step(DT);
    Engine::step(DT);
    // The awaited routine ends in frame 3's pass, ahead of its waiter, which resumes in that pass.
    EXPECT_THAT(other.lines, ElementsAre("frame@1", "frame@2", "awaited@3"));
}

TEST_F(RoutineTest, StoppingByNameAllAndByLifecycle)
{
    host->startRoutine("a", countsFrames(trace, 100));
    host->startRoutine("b", countsFrames(trace, 100));
    EXPECT_EQ(trace.aliveLocals, 2);
    host->stopRoutine("a");
    EXPECT_EQ(trace.aliveLocals, 1) << "a stopped frame is destroyed without resuming";
    host->stopAllRoutines();
    EXPECT_EQ(trace.aliveLocals, 0);

    host->startRoutine(countsFrames(trace, 100));
    host->setEnabled(false);
    Engine::step(DT);
    EXPECT_EQ(trace.aliveLocals, 1) << "disabling the component keeps its routines";
    go->setActive(false);
    EXPECT_EQ(trace.aliveLocals, 0) << "deactivating the object stops them";
    EXPECT_FALSE(host->startRoutine(countsFrames(trace, 1)).isValid());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "inactive"));

    go->setActive(true);
    host->startRoutine(waitsScaled(trace, 10.0f));
    Object::destroy(go);
    // The count is read after a step, so the check holds even if destroy() takes effect only later
    // in the frame.
    Engine::step(DT);
    EXPECT_EQ(trace.aliveLocals, 0) << "destroying the owner stops them";
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerIsTornDownSafely)
{
    auto selfKiller = [](Trace& t, Host* h) -> Routine {
        Local guard(t);
        // Moves the destroy into a scheduler pass, out of startRoutine.
        co_yield nullptr;
        // The frame is running, so stopping only marks it: the code goes on to the next yield, and
        // the frame is destroyed once it has suspended there. `h` must not be used from here on.
        Object::destroyImmediate(&h->gameObject());
        t.lines.push_back("after-destroy");
        co_yield nullptr;
        t.lines.push_back("never");
    };
    host->startRoutine(selfKiller(trace, host));
    Engine::step(DT);
    Engine::step(DT);
    EXPECT_THAT(trace.lines, ElementsAre("after-destroy"));
    EXPECT_EQ(trace.aliveLocals, 0);
}

TEST_F(RoutineTest, ConditionsAndFixedSteps)
{
    bool open = false;
    auto gate = [](Trace& t, bool& flag) -> Routine {
        co_await engine::waitUntil([&flag] { return flag; });
        t.lines.push_back("opened@" + std::to_string(Time::frameCount()));
        // Begun in frame 2 with the flag true. Frame 3 still sees true and frame 4 sees false,
        // hence closed@4.
        co_await engine::waitWhile([&flag] { return flag; });
        t.lines.push_back("closed@" + std::to_string(Time::frameCount()));
    };
    host->startRoutine(gate(trace, open));
    Engine::step(DT);
    open = true;
    Engine::step(DT);
    Engine::step(DT);
    open = false;
    Engine::step(DT);
    EXPECT_THAT(trace.lines, ElementsAre("opened@2", "closed@4"));

    Trace fixed;
    auto physics = [](Trace& t) -> Routine {
        co_await engine::waitForFixedUpdate();
        t.lines.push_back(std::string("fixed:") + (Time::inFixedStep() ? "inside" : "outside") + "@" +
                          std::to_string(Time::fixedStepCount()));
    };
    Time::setTimeScale(0.0f);
    host->startRoutine(physics(fixed));
    Engine::step(DT);
    EXPECT_TRUE(fixed.lines.empty()) << "no fixed step while time stands still";
    Time::setTimeScale(1.0f);
    // Read at run time, so the expected number does not rely on how many fixed steps ran earlier.
    const auto stepsBefore = Time::fixedStepCount();
    Engine::step(DT);
    EXPECT_THAT(fixed.lines, ElementsAre("fixed:outside@" + std::to_string(stepsBefore + 1)));
}

TEST_F(RoutineTest, DelayedCallsRunOnScaledTimeAndCancel)
{
    std::vector<std::string> calls;
    host->invoke("once", 0.25f, [&] { calls.push_back("once@" + std::to_string(Time::frameCount())); });
    // First due at 0.1, then every 0.2, at 0.3 and 0.5, which are frames 1, 3 and 5.
    host->invokeRepeating("tick", 0.1f, 0.2f, [&] { calls.push_back("tick@" + std::to_string(Time::frameCount())); });
    host->invoke("cancelled", 0.1f, [&] { calls.push_back("cancelled"); });
    EXPECT_TRUE(host->isInvoking("cancelled"));
    host->cancelInvoke("cancelled");
    EXPECT_FALSE(host->isInvoking("cancelled"));
    for (int i = 0; i < 5; ++i) {
        Engine::step(DT);
    }
    EXPECT_THAT(calls, ElementsAre("tick@1", "once@3", "tick@3", "tick@5"));
    EXPECT_FALSE(host->isInvoking("once"));

    Time::setTimeScale(0.0f);
    calls.clear();
    // The clock stands at 0.5 and the next tick is due at 0.7, which two steps at scale 1 would
    // reach.
    Engine::step(DT);
    Engine::step(DT);
    EXPECT_TRUE(calls.empty()) << "delayed calls follow scaled time";
    Time::setTimeScale(1.0f);

    host->cancelInvoke();
    EXPECT_FALSE(host->isInvoking());
    host->invokeRepeating("bad", 0.0f, 0.0f, [] {});
    EXPECT_FALSE(host->isInvoking("bad"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Component::invokeRepeating"));

    // Two steps add 0.2 s, past the 0.15 s delay, so only the destroyed component explains the
    // silence.
    host->invoke("late", 0.15f, [&] { calls.push_back("late"); });
    Object::destroy(host);
    Engine::step(DT);
    Engine::step(DT);
    EXPECT_TRUE(calls.empty()) << "destroying the component cancels its calls";
}

TEST_F(RoutineTest, ADelayedCallMayScheduleAndCancelDuringThePass)
{
    std::vector<std::string> calls;
    host->invokeRepeating("self", 0.0f, 0.1f, [&] {
        calls.push_back("self");
        // Cancels the repetition from inside its own callback; without this, "self" would come up
        // again in the second step, 0.1 s later.
        host->cancelInvoke("self");
        host->invoke("next", 0.0f, [&] { calls.push_back("next"); });
    });
    Engine::step(DT);
    Engine::step(DT);
    EXPECT_THAT(calls, ElementsAre("self", "next"));
}

} // namespace
