/*
 * Drives animators built from small in-code controllers and checks which state is current, which
 * events and warnings come out, and where the animated bone lands. Time passes through
 * Engine::step, except in the damping test, where setFloat is handed its own time step. The
 * fixture's make builds a character and binds a controller, and current turns the playing state
 * back into a name. Changes to a controller are made before make, because that call already
 * reports the entries it rejects. Parameters, play and crossFade only take effect in the next
 * step, so state checks follow one.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace anim_test;
using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

// A power of two, so normalised times add up exactly.
constexpr float FRAME = 0.125f;

// The world is reset on both sides of a test, so objects and animators from one test are not
// stepped by the next.
struct AnimatorTest : ::testing::Test {
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }

    Animator* make(std::shared_ptr<AnimatorController> controller)
    {
        GameObject* g = GameObject::create("Character");
        // Gives the clips built with slide, which name the path "Bone", a transform to move.
        GameObject::create("Bone", &g->transform());
        auto* a = g->addComponent<Animator>();
        a->setRuntimeAnimatorController(std::move(controller));
        return a;
    }

    // Tries a fixed list of names and returns the first that fits. A state outside the list gives
    // "?", so a test that adds a state has to add its name here before comparing against it.
    static std::string current(const Animator& a, int layer = 0)
    {
        const AnimatorStateInfo info = a.getCurrentAnimatorStateInfo(layer);
        for (const char* name : {"Idle", "Run", "Attack", "Grounded"}) {
            if (info.isName(name)) {
                return name;
            }
        }
        return "?";
    }
};

/// Idle (looping, 1 s) -> Run on bRun, Run -> Idle when bRun is cleared.
std::shared_ptr<AnimatorController> idleRun(bool bExitTime)
{
    auto c = std::make_shared<AnimatorController>();
    c->name = "IdleRun";
    c->parameters = {param("bRun", Type::Bool)};
    auto idle = state("Idle", 1.0f, true);
    auto run = state("Run", 1.0f, true);
    idle->transitions = {to("Run", {when(Mode::If, "bRun")})};
    // The exit time below is set in both cases but only counts when this flag is on. With false,
    // Run follows in the first step after bRun is set.
    idle->transitions[0]->hasExitTime = bExitTime;
    idle->transitions[0]->exitTime = 0.5f;
    run->transitions = {to("Idle", {when(Mode::IfNot, "bRun")})};
    c->layers = {layer("Base Layer", {idle, run})};
    return c;
}

TEST_F(AnimatorTest, BoolTransitionWaitsForItsExitTimeFrameByFrame)
{
    Animator* a = make(idleRun(true));
    a->setBool("bRun", true);
    // Idle's time goes 0.125, 0.25, 0.375, then reaches the exit time 0.5 in the fourth frame.
    const std::vector<std::string> expected = {"Idle", "Idle", "Idle", "Run", "Run"};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        Engine::step(FRAME);
        EXPECT_EQ(current(*a), expected[frame]) << "frame " << frame + 1;
    }
    // The destination starts at its offset (0) when the transition fires, then runs on.
    EXPECT_FLOAT_EQ(a->getCurrentAnimatorStateInfo(0).normalizedTime, FRAME);

    // The way back has only its condition to meet, so one step is enough, and Idle starts again
    // from 0.
    a->setBool("bRun", false);
    Engine::step(FRAME);
    EXPECT_EQ(current(*a), "Idle");

    // Once past the exit time on a looping state, the next chance is the same point of the next loop.
    Engine::step(FRAME); // Idle at 0.125
    // Set with Idle at 0.125: the two steps in the loop bring it to 0.25 and 0.375, still short of
    // 0.5, and the step after the loop reaches 0.5 and fires.
    a->setBool("bRun", true);
    for (int frame = 0; frame < 2; ++frame) {
        Engine::step(FRAME);
        EXPECT_EQ(current(*a), "Idle");
    }
    Engine::step(FRAME);
    EXPECT_EQ(current(*a), "Run");
}

TEST_F(AnimatorTest, WithoutExitTimeTheBoolSwitchesInTheNextPass)
{
    Animator* a = make(idleRun(false));
    // A step with bRun still false shows that Idle does not leave without its condition.
    Engine::step(FRAME);
    EXPECT_EQ(current(*a), "Idle");
    a->setBool("bRun", true);
    Engine::step(FRAME);
    EXPECT_EQ(current(*a), "Run");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFiresOnIt)
{
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {param("Attack", Type::Trigger)};
    auto idle = state("Idle", 1.0f, true);
    auto attack = state("Attack", 0.25f, false);
    idle->transitions = {to("Attack", {when(Mode::If, "Attack")})};
    auto back = to("Idle", {});
    // The way back has no condition, so the exit time alone ends Attack: 1.0 is the clip's full
    // 0.25 s, two frames after entry.
    back->hasExitTime = true;
    back->exitTime = 1.0f;
    attack->transitions = {back};
    c->layers = {layer("Base Layer", {idle, attack})};
    Animator* a = make(c);

    a->setTrigger("Attack");
    // getBool also reads triggers: true while the trigger is pending, false once a transition has
    // used it.
    EXPECT_TRUE(a->getBool("Attack"));
    Engine::step(FRAME);
    EXPECT_EQ(current(*a), "Attack");
    EXPECT_FALSE(a->getBool("Attack"));
    Engine::step(FRAME);
    EXPECT_EQ(current(*a), "Attack");
    Engine::step(FRAME); // Attack reaches its end (0.25 s)
    EXPECT_EQ(current(*a), "Idle");
    // Eight frames are one full second, a whole loop of Idle. A trigger that had not been consumed
    // would start Attack again in this time.
    for (int frame = 0; frame < 8; ++frame) {
        Engine::step(FRAME);
        EXPECT_EQ(current(*a), "Idle");
    }
    // A trigger set while nothing uses it waits, and can be withdrawn.
    a->play("Attack");
    Engine::step(FRAME);
    a->setTrigger("Attack");
    a->resetTrigger("Attack");
    // These steps let Attack run out and return to Idle, where a trigger still set would start
    // Attack once more.
    Engine::step(FRAME);
    Engine::step(FRAME);
    EXPECT_EQ(current(*a), "Idle");
}

TEST_F(AnimatorTest, DampedFloatConvergesWithoutOvershoot)
{
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {param("Forward", Type::Float)};
    c->layers = {layer("Base Layer", {state("Idle", 1.0f, true)})};
    Animator* a = make(c);
    const int id = Animator::stringToHash("Forward");
    float previous = 0.0f;
    // No engine step is needed, since each call moves the value by the 0.02 s it is given. Fifty
    // calls make 1 s, ten times the damping time of 0.1 s, which is why the result must be within
    // 0.001 of the goal.
    for (int frame = 0; frame < 50; ++frame) {
        a->setFloat(id, 1.0f, 0.1f, 0.02f);
        const float now = a->getFloat(id);
        EXPECT_GE(now, previous);
        EXPECT_LE(now, 1.0f);
        previous = now;
    }
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
    // After ten frames (two damping times) most of the way is done.
    a->setFloat("Forward", 0.0f);
    // The undamped call above puts the value back to 0 at once, so this run starts afresh. The
    // bounds below are loose on purpose of the curve's exact shape: a plain exponential would
    // stand at 1 - e^-2, about 0.86.
    for (int frame = 0; frame < 10; ++frame) {
        a->setFloat("Forward", 1.0f, 0.1f, 0.02f);
    }
    EXPECT_GT(a->getFloat("Forward"), 0.5f);
    EXPECT_LT(a->getFloat("Forward"), 0.95f);
}

TEST_F(AnimatorTest, CrossFadeWeightsSumToOne)
{
    auto c = std::make_shared<AnimatorController>();
    c->layers = {
        layer("Base Layer",
              {state("Idle", 1.0f, true, slide("IdleClip", "Bone", Vector3::zero(), Vector3::zero(), 1.0f)),
               state("Run", 1.0f, true, slide("RunClip", "Bone", Vector3(10, 0, 0), Vector3(10, 0, 0), 1.0f))})};
    // Both clips hold a constant position, 0 for Idle and 10 for Run, so the bone's x depends on
    // the blend weights alone and not on the clip times.
    Animator* a = make(c);
    Transform* bone = a->transform().find("Bone");
    Engine::step(FRAME);
    EXPECT_FLOAT_EQ(bone->localPosition().x, 0.0f);

    a->crossFade("Run", 0.5f);          // half of Idle's second
    EXPECT_FALSE(a->isInTransition(0)); // requests apply at the next pass
    for (int frame = 1; frame <= 3; ++frame) {
        Engine::step(FRAME);
        // The three frames give weights 0.25, 0.5 and 0.75, so x is 2.5, 5 and 7.5. The assertion
        // stops the test here if the fade has ended, as the transition info read next belongs to a
        // running fade.
        ASSERT_TRUE(a->isInTransition(0));
        const float w = a->getAnimatorTransitionInfo(0).normalizedTime;
        EXPECT_FLOAT_EQ(w, frame * FRAME / 0.5f);
        // Idle contributes (1 - w) * 0 and Run w * 10: only weights that sum to one give 10 w.
        EXPECT_NEAR(bone->localPosition().x, 10.0f * w, 1e-4f);
        EXPECT_TRUE(a->getNextAnimatorStateInfo(0).isName("Run"));
    }
    // The fourth frame completes the 0.5 s: the fade is over, Run becomes the current state and
    // has the full weight.
    Engine::step(FRAME);
    EXPECT_FALSE(a->isInTransition(0));
    EXPECT_EQ(current(*a), "Run");
    EXPECT_FLOAT_EQ(bone->localPosition().x, 10.0f);
}

// The animator creates the instances itself, so the counts are static for the test to read them.
struct CountingBehaviour : StateMachineBehaviour {
    static inline int enters = 0;
    static inline int exits = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++enters; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
};
// Runs during static initialisation, before any test body, so the name is known when a controller
// asks for it.
const bool bCountingRegistered = StateMachineBehaviour::registerType<CountingBehaviour>("CountingBehaviour");

TEST_F(AnimatorTest, StateHooksFireOncePerEntryAndExit)
{
    ASSERT_TRUE(bCountingRegistered);
    // Static counts outlive Engine::reset and would carry over when the test is repeated in one
    // process.
    CountingBehaviour::enters = 0;
    CountingBehaviour::exits = 0;
    auto c = idleRun(false);
    // states[1] is Run, as idleRun lists Idle first. The unknown name must cost a warning only,
    // with the valid behaviour beside it still working.
    c->layers[0]->states[1]->behaviours = {"CountingBehaviour", "NoSuchBehaviour"};
    // Has to exist before make, which logs the missing behaviour while binding.
    LogCapture log;
    Animator* a = make(c);
    EXPECT_TRUE(log.contains("no behaviour 'NoSuchBehaviour'"));
    std::vector<std::string> seen;
    a->addStateHook([&](const AnimatorStateEvent& e) {
        seen.push_back(std::string(e.kind == AnimatorStateEvent::Kind::Enter ? "+" : "-") +
                       (e.state.isName("Run") ? "Run" : "Idle"));
    });
    for (int round = 0; round < 2; ++round) {
        a->setBool("bRun", true);
        // The first of the three frames switches the state; the other two would expose hooks that
        // fire again while a state merely plays.
        for (int frame = 0; frame < 3; ++frame) {
            Engine::step(FRAME);
        }
        a->setBool("bRun", false);
        for (int frame = 0; frame < 3; ++frame) {
            Engine::step(FRAME);
        }
    }
    EXPECT_EQ(CountingBehaviour::enters, 2);
    EXPECT_EQ(CountingBehaviour::exits, 2);
    // The new state's entry is reported before the old state's exit. The leading "+Idle" shows
    // that the default state is entered in the first step and not in make, since the hook is added
    // after make.
    const std::vector<std::string> expected = {"+Idle", "+Run",  "-Idle", "+Idle", "-Run",
                                               "+Run",  "-Idle", "+Idle", "-Run"};
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimatorTest, StatesAreFoundByFullPathNameAndShortName)
{
    auto c = std::make_shared<AnimatorController>();
    c->layers = {layer("Base Layer", {state("Idle", 1.0f, true), state("Grounded.Grounded", 2.0f, true)}),
                 layer("Torso", {state("TorsoNone", 1.0f, true), state("GetUp.GetUpFromBelly", 1.0f, false)})};
    c->layers[1]->defaultWeight = 0.5f;
    Animator* a = make(c);
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->getLayerIndex("Torso"), 1);
    EXPECT_FLOAT_EQ(a->getLayerWeight(1), 0.5f);

    // layer is what play is given, with -1 leaving the layer open; expectLayer is where the state
    // must then be playing.
    const struct {
        const char* name;
        int layer;
        int expectLayer;
    } cases[] = {{"Base Layer.Grounded.Grounded", -1, 0},
                 {"Grounded.Grounded", 0, 0},
                 {"Grounded", -1, 0},
                 {"GetUp.GetUpFromBelly", -1, 1},
                 {"GetUpFromBelly", 1, 1}};
    for (const auto& c2 : cases) {
        // Puts both layers back on other states first, so a case cannot pass on what the case
        // before it left playing.
        a->play("Idle", 0, 0.0f);
        a->play("TorsoNone", 1, 0.0f);
        Engine::step(FRAME);
        a->play(c2.name, c2.layer, 0.0f);
        Engine::step(FRAME);
        const AnimatorStateInfo info = a->getCurrentAnimatorStateInfo(c2.expectLayer);
        EXPECT_TRUE(info.isName(c2.name)) << c2.name;
    }
    a->play("Grounded", -1, 0.0f);
    Engine::step(FRAME);
    const AnimatorStateInfo info = a->getCurrentAnimatorStateInfo(0);
    // The full path starts with the layer's name, while the short name is only the part after the
    // last dot.
    EXPECT_EQ(info.fullPathHash, Animator::stringToHash("Base Layer.Grounded.Grounded"));
    EXPECT_EQ(info.shortNameHash, Animator::stringToHash("Grounded"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    // Normalised time counts in state lengths: 0.125 s of 2 s is 0.0625. The step that applies
    // play also advances the state.
    EXPECT_FLOAT_EQ(info.normalizedTime, FRAME / 2.0f);
    EXPECT_TRUE(a->hasState(1, Animator::stringToHash("GetUpFromBelly")));
    EXPECT_FALSE(a->hasState(0, Animator::stringToHash("GetUpFromBelly")));
}

TEST_F(AnimatorTest, BadNamesAreWarningsAndChangeNothing)
{
    auto c = idleRun(false);
    // Each added transition is broken in one way: unknown target, unknown parameter, a comparison
    // that does not suit a Bool, and nothing to trigger it. Idle's own valid transition to Run
    // stays in place.
    c->layers[0]->states[0]->transitions.push_back(to("Nowhere", {when(Mode::If, "bRun")}));
    c->layers[0]->states[0]->transitions.push_back(to("Run", {when(Mode::If, "bMissing")}));
    c->layers[0]->states[0]->transitions.push_back(to("Run", {when(Mode::Greater, "bRun", 1.0f)}));
    c->layers[0]->states[0]->transitions.push_back(to("Run", {}));
    LogCapture log;
    Animator* a = make(c);
    EXPECT_TRUE(log.contains("-> 'Nowhere': no such state"));
    EXPECT_TRUE(log.contains("no parameter 'bMissing'"));
    EXPECT_TRUE(log.contains("does not fit its type"));
    EXPECT_TRUE(log.contains("neither conditions nor an exit time"));

    // Drops the binding warnings, so the count below covers just the five calls that follow, one
    // warning each.
    log.clear();
    a->setBool("bNope", true);
    a->setFloat("bRun", 2.0f);
    a->play("Nowhere");
    a->crossFade("Run", 0.1f, 7);
    a->setLayerWeight(3, 1.0f);
    EXPECT_EQ(static_cast<std::size_t>(log.count(LogLevel::Warning)), 5u);
    EXPECT_FALSE(a->getBool("bNope"));
    // Staying in Idle shows that the rejected entries are inert: the transition without conditions
    // could otherwise fire at once, and a bRun changed by setFloat would open the valid one.
    for (int frame = 0; frame < 4; ++frame) {
        Engine::step(FRAME);
        EXPECT_EQ(current(*a), "Idle");
    }
    // Layers out of range, above or below, give an empty answer instead of a failure.
    EXPECT_EQ(a->getCurrentAnimatorStateInfo(9).fullPathHash, 0);
    EXPECT_FALSE(a->isInTransition(-1));

    // Without a controller nothing runs and nothing breaks.
    a->setRuntimeAnimatorController(nullptr);
    Engine::step(FRAME);
    EXPECT_EQ(a->layerCount(), 0);
}

TEST_F(AnimatorTest, SameInputsGiveTheSamePoses)
{
    const auto run = [&] {
        // Starts each run from an empty world, so nothing of the first run can influence the
        // second.
        Engine::reset();
        auto c = idleRun(true);
        c->layers[0]->states[0]->clip = slide("A", "Bone", Vector3::zero(), Vector3(1, 2, 3), 1.0f);
        c->layers[0]->states[1]->clip = slide("B", "Bone", Vector3(4, 0, 0), Vector3(0, 4, 0), 1.0f);
        c->layers[0]->states[0]->transitions[0]->duration = 0.3f;
        Animator* a = make(c);
        std::vector<float> trace;
        for (int frame = 0; frame < 40; ++frame) {
            // The input depends on the frame number alone: seven frames on, six off, the same in
            // both runs.
            a->setBool("bRun", frame % 13 < 7);
            Engine::step(0.02f);
            const Vector3 p = a->transform().find("Bone")->localPosition();
            trace.insert(trace.end(), {p.x, p.y, p.z, a->getCurrentAnimatorStateInfo(0).normalizedTime});
        }
        return trace;
    };
    // Compares the floats exactly, without tolerance, because equal inputs must give equal results
    // and not just close ones.
    EXPECT_EQ(run(), run());
}

TEST_F(AnimatorTest, CopiesBindOnTheirOwn)
{
    Animator* a = make(idleRun(false));
    a->speed = 2.0f;
    GameObject* copy = Object::instantiate(&a->gameObject());
    auto* b = copy->getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->speed, 2.0f);
    // Only the copy's parameter is set. If the two animators shared parameters or playback state,
    // the original would leave Idle as well.
    b->setBool("bRun", true);
    Engine::step(FRAME);
    EXPECT_EQ(current(*b), "Run");
    EXPECT_EQ(current(*a), "Idle");
}

} // namespace
} // namespace engine
