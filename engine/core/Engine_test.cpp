/*
 * Steps the engine by hand and checks the order of calls, the time values and the global hooks. A
 * Recorder system and a Phases component append to the shared `events` list, which a test compares
 * with the full expected sequence. The fixture resets the engine before and after a test, because
 * the world, the clock and the registered systems are global state that would otherwise carry
 * over. Tests on time, pausing, quitting and static resets read the engine's state directly
 * instead.
 */
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Time;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> events;

class Recorder : public engine::EngineSystem {
public:
    void beforeFixedStep() override { events.push_back("sys:before"); }
    // to_string gives "0.020000" for 0.02; the first four characters, "0.02", are enough for the
    // expected lists.
    void fixedStep(float dt) override { events.push_back("sys:fixed " + std::to_string(dt).substr(0, 4)); }
    void afterFixedStep() override { events.push_back("sys:after"); }
    void update() override { events.push_back("sys:update"); }
    void lateUpdate() override { events.push_back("sys:late"); }
    void endOfFrame() override { events.push_back("sys:end"); }
    void onObjectDestroyed(GameObject& g) override { events.push_back("sys:destroyed " + g.name()); }
    void onActiveChanged(GameObject& g, bool active) override
    {
        events.push_back("sys:" + g.name() + (active ? " on" : " off"));
    }
    void onReset() override { events.push_back("sys:reset"); }
};

class Phases : public Component {
public:
    void FixedUpdate() override { events.push_back("FixedUpdate"); }
    void Update() override
    {
        events.push_back("Update");
        // The frame count is already 1 during the first step's Update, so both are set up once.
        // The zero-delay call runs in this same frame, while the routine yields once and logs in
        // frame 2.
        if (Time::frameCount() == 1) {
            invoke("call", 0.0f, [] { events.push_back("delayed"); });
            // Keep this lambda free of captures: its closure dies with the statement, but the
            // coroutine resumes a frame later and would read captures through the dead closure.
            startRoutine([]() -> engine::Routine {
                co_yield nullptr;
                events.push_back("routine");
            }());
        }
    }
    void LateUpdate() override { events.push_back("LateUpdate"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        events.clear();
    }
    void TearDown() override
    {
        // The engine holds a pointer to this fixture member, so it must be dropped before the
        // fixture is destroyed. Tests that never added the recorder pass here too.
        Engine::removeSystem(&recorder);
        Engine::reset();
    }
    Recorder recorder;
    engine::LogCapture capture;
};

TEST_F(EngineTest, PhasesRunInTheirFixedOrder)
{
    GameObject::create("g")->addComponent<Phases>();
    Engine::addSystem(&recorder);
    Engine::addSystem(&recorder); // twice: once
    Engine::step(0.02f);
    Engine::step(0.02f);
    EXPECT_THAT(events, ElementsAre("sys:before", "sys:fixed 0.02", "FixedUpdate", "sys:after", "Update", "sys:update",
                                    "delayed", "LateUpdate", "sys:late", "sys:end", "sys:before", "sys:fixed 0.02",
                                    "FixedUpdate", "sys:after", "Update", "sys:update", "routine", "LateUpdate",
                                    "sys:late", "sys:end"));
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeWithACap)
{
    struct Case {
        float timeScale;
        float dt;
        int frames;
        std::uint64_t fixedSteps;
    };
    // Expected steps are scaled time divided by the 0.02 fixed step: 4 frames of 0.05 give 0.2 /
    // 0.02 = 10, and 10 frames of 0.02 at scale 0.5 give 5. The last row would need 0.3 * 100 /
    // 0.02 = 1500 steps and stops at 64.
    const Case cases[] = {
        {1.0f, 0.02f, 10, 10}, {1.0f, 0.01f, 10, 5}, {1.0f, 0.05f, 4, 10}, {0.5f, 0.02f, 10, 5},
        {0.0f, 0.02f, 10, 0},  {1.0f, 1.0f, 1, 16}, // one frame's scaled time is clamped to maximumDeltaTime
        {100.0f, 0.3f, 1, 64},                      // and the step count to MAX_FIXED_STEPS_PER_FRAME
    };
    for (const Case& c : cases) {
        Engine::reset();
        // Must follow the reset, which puts the scale back to 1.
        Time::setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) {
            Engine::step(c.dt);
        }
        EXPECT_EQ(Time::fixedStepCount(), c.fixedSteps) << "scale " << c.timeScale << " dt " << c.dt;
        // Unscaled time counts the raw frame time: the 1 s frame adds a full second though it
        // yields only 16 steps.
        EXPECT_NEAR(Time::unscaledTime(), c.dt * c.frames, 1e-4f);
        EXPECT_EQ(Time::frameCount(), static_cast<std::uint64_t>(c.frames));
    }
}

TEST_F(EngineTest, TimeValuesAndBadInput)
{
    Time::setTimeScale(0.5f);
    Engine::step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    const float realBefore = Time::realtimeSinceStartup();
    // A refused step adds nothing to real time, hence the exact comparison.
    Engine::step(-1.0f);
    EXPECT_EQ(Time::realtimeSinceStartup(), realBefore);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "bad frame time"));
    Time::setTimeScale(-1.0f);
    Time::setFixedDeltaTime(0.0f);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Time::fixedDeltaTime(), Time::DEFAULT_FIXED_DELTA_TIME);
    Engine::reset();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::realtimeSinceStartup(), realBefore) << "real time is not rewound";
}

TEST_F(EngineTest, SystemsHearOfDestroysActivationAndReset)
{
    Engine::addSystem(&recorder);
    GameObject* parent = GameObject::create("parent");
    GameObject::create("child", &parent->transform());
    parent->setActive(false);
    parent->setActive(true);
    engine::Object::destroy(parent);
    // A zero-length frame has no fixed step, so the list holds no before, fixed or after entries,
    // yet update and the queued destroy still run.
    Engine::step(0.0f);
    Engine::reset();
    EXPECT_THAT(events, ElementsAre("sys:parent off", "sys:child off", "sys:parent on", "sys:child on", "sys:update",
                                    "sys:late", "sys:destroyed parent", "sys:destroyed child", "sys:end", "sys:reset"));
}

TEST_F(EngineTest, QuitAndPauseReachTheGame)
{
    struct Pausable : Component {
        std::vector<bool> pauses;
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    Pausable* p = GameObject::create("p")->addComponent<Pausable>();
    Pausable* off = GameObject::create("off")->addComponent<Pausable>();
    off->setEnabled(false);
    Engine::setApplicationPaused(true);
    Engine::setApplicationPaused(false);
    EXPECT_THAT(p->pauses, ElementsAre(true, false));
    EXPECT_TRUE(off->pauses.empty());
    EXPECT_FALSE(Engine::isQuitRequested());
    Engine::quit();
    EXPECT_TRUE(Engine::isQuitRequested());
}

} // namespace

namespace {

int resetCounter = 7;
const engine::StaticReset counterReset{[] { resetCounter = 0; }};

} // namespace

TEST_F(EngineTest, StaticResetsRunOnEveryReset)
{
    resetCounter = 3;
    Engine::reset();
    EXPECT_EQ(resetCounter, 0);
    // A second round shows that the hook stays registered after it has run.
    resetCounter = 5;
    Engine::addStaticReset(nullptr); // ignored
    Engine::reset();
    EXPECT_EQ(resetCounter, 0);
}
