// 200 characters' animators stepped once per frame (states, a looping bool transition, a
// cross-fade and a two-bone pose written), beside a plain loop over the same state data doing
// the same arithmetic, so the result reads as the animator's overhead ratio.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Steps the same 200 characters through the same idle and run cycle in two ways, once by
// Animator::update and once by hand-written arithmetic. Each benchmark builds its own Crowd, whose
// constructor resets the engine before it creates objects. Both then use the same flag pattern,
// frame length and 0.2 s fade and write to the same bones, so the plain loop's constants must
// follow the values set in clip() and controller().
constexpr int CHARACTERS = 200;
constexpr float FRAME = 1.0f / 30.0f;

// The first and last keys are equal, so the one-second clip loops without a jump; only the middle
// key, at 0.5 s, differs. samplePosition and sampleRotation hard-code these same keys.
std::shared_ptr<engine::AnimationClip> clip(const char* name, float swing)
{
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    for (const char* path : {"Hips", "Hips/Spine"}) {
        auto c = std::make_shared<engine::TransformCurve>();
        c->path = path;
        c->times = {0.0f, 0.5f, 1.0f};
        c->positions = {engine::Vector3(0, 1, 0), engine::Vector3(0, 1.05f, 0), engine::Vector3(0, 1, 0)};
        c->rotations = {engine::Quaternion::identity(), engine::Quaternion::euler(0, swing, 0),
                        engine::Quaternion::identity()};
        clip->curves.push_back(c);
    }
    return clip;
}

std::shared_ptr<engine::AnimatorController> controller()
{
    using namespace engine;
    auto c = std::make_shared<AnimatorController>();
    auto p = std::make_shared<AnimatorControllerParameter>();
    p->name = "bRun";
    p->type = AnimatorControllerParameterType::Bool;
    c->parameters = {p};
    auto idle = std::make_shared<AnimatorState>();
    idle->name = "Idle";
    idle->loop = true;
    idle->clip = clip("Idle", 10.0f);
    auto run = std::make_shared<AnimatorState>();
    run->name = "Run";
    run->loop = true;
    run->clip = clip("Run", 40.0f);
    // Destinations are given by state name, so these strings must equal the names set above. Idle
    // leaves for Run while bRun is true, and Run goes back while it is false.
    for (auto [from, to, mode] :
         {std::tuple{idle, "Run", AnimatorConditionMode::If}, std::tuple{run, "Idle", AnimatorConditionMode::IfNot}}) {
        auto t = std::make_shared<AnimatorStateTransition>();
        t->destinationState = to;
        t->duration = 0.2f;
        auto cond = std::make_shared<AnimatorCondition>();
        cond->mode = mode;
        cond->parameter = "bRun";
        t->conditions = {cond};
        from->transitions = {t};
    }
    auto layer = std::make_shared<AnimatorControllerLayer>();
    layer->name = "Base Layer";
    layer->states = {idle, run};
    c->layers = {layer};
    return c;
}

struct Crowd {
    std::vector<engine::Animator*> animators;

    Crowd()
    {
        engine::Log::setConsoleEnabled(false);
        engine::Engine::reset();
        const auto shared = controller();
        for (int i = 0; i < CHARACTERS; ++i) {
            engine::GameObject* g = engine::GameObject::create("Character");
            // The child names spell the curve paths "Hips" and "Hips/Spine", which BM_PlainLoop
            // also looks up.
            engine::GameObject* hips = engine::GameObject::create("Hips", &g->transform());
            engine::GameObject::create("Spine", &hips->transform());
            auto* a = g->addComponent<engine::Animator>();
            a->setRuntimeAnimatorController(shared);
            animators.push_back(a);
        }
    }
};

void BM_AnimatorUpdate(benchmark::State& state)
{
    Crowd crowd;
    const int bRun = engine::Animator::stringToHash("bRun");
    long frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < crowd.animators.size(); ++i) {
            // The flag flips every 45 frames (1.5 s), shifted by the index so the crowd doesn't
            // switch all at once: character 0 is true for frames 0 to 44, character 10 turns false
            // at frame 35.
            crowd.animators[i]->setBool(bRun, ((frame + static_cast<long>(i)) / 45) % 2 == 0);
            crowd.animators[i]->update(FRAME);
        }
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * CHARACTERS);
}
BENCHMARK(BM_AnimatorUpdate);

// The same per-character work on plain data: a state and its time, a blend, two bones sampled.
struct PlainCharacter {
    int current = 0;
    // -1 means no cross-fade is under way; otherwise 0 is idle and 1 is run, as in current.
    int next = -1;
    float time = 0.0f;
    float nextTime = 0.0f;
    float elapsed = 0.0f;
    bool bRun = false;
    engine::Transform* bones[2] = {};
};

engine::Vector3 samplePosition(float t)
{
    // Keeping the fraction wraps time at one second: t = 1.25 gives f = 0.25, a lerp factor of 0.5
    // and y = 1.025.
    const float f = t - std::floor(t);
    return f < 0.5f ? engine::Vector3::lerp(engine::Vector3(0, 1, 0), engine::Vector3(0, 1.05f, 0), f * 2.0f)
                    : engine::Vector3::lerp(engine::Vector3(0, 1.05f, 0), engine::Vector3(0, 1, 0), f * 2.0f - 1.0f);
}

engine::Quaternion sampleRotation(float t, float swing)
{
    const float f = t - std::floor(t);
    const engine::Quaternion peak = engine::Quaternion::euler(0, swing, 0);
    return f < 0.5f ? engine::Quaternion::slerp(engine::Quaternion::identity(), peak, f * 2.0f)
                    : engine::Quaternion::slerp(peak, engine::Quaternion::identity(), f * 2.0f - 1.0f);
}

void BM_PlainLoop(benchmark::State& state)
{
    Crowd crowd;
    std::vector<PlainCharacter> plain(CHARACTERS);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i].bones[0] = crowd.animators[i]->transform().find("Hips");
        plain[i].bones[1] = crowd.animators[i]->transform().find("Hips/Spine");
    }
    long frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < plain.size(); ++i) {
            PlainCharacter& c = plain[i];
            c.bRun = ((frame + static_cast<long>(i)) / 45) % 2 == 0;
            c.time += FRAME;
            // While a fade runs the flag isn't tested, so a flip during it is acted on only after
            // the fade ends.
            if (c.next >= 0) {
                c.nextTime += FRAME;
                c.elapsed += FRAME;
                if (c.elapsed >= 0.2f) {
                    // The new state carries on from the time it reached during the fade, so its
                    // pose doesn't jump. next is cleared last because current is read from it.
                    c.current = c.next;
                    c.time = c.nextTime;
                    c.next = -1;
                }
            } else if ((c.current == 0) == c.bRun) {
                // Reached for idle with the flag set or run with it clear. The fade starts at
                // weight 0, so this frame still shows the old state's pose.
                c.next = 1 - c.current;
                c.nextTime = 0.0f;
                c.elapsed = 0.0f;
            }
            const float w = c.next >= 0 ? c.elapsed / 0.2f : 0.0f;
            const float swingA = c.current == 0 ? 10.0f : 40.0f;
            for (engine::Transform* bone : c.bones) {
                engine::Vector3 p = samplePosition(c.time);
                engine::Quaternion q = sampleRotation(c.time, swingA);
                if (c.next >= 0) {
                    p = engine::Vector3::lerp(p, samplePosition(c.nextTime), w);
                    // The two swings add up to 50, so 50 - swingA is the other state's swing: 10
                    // gives 40 and 40 gives 10.
                    q = engine::Quaternion::slerp(q, sampleRotation(c.nextTime, 50.0f - swingA), w);
                }
                bone->setLocalPosition(p);
                bone->setLocalRotation(q);
            }
        }
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * CHARACTERS);
}
BENCHMARK(BM_PlainLoop);

} // namespace
