#include "engine/core/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Systems may (un)register from inside a phase; every phase walks a copy. The copies go into
// buffers kept from frame to frame, so that a frame allocates nothing for them: one for the fixed
// steps, one for the frame's other phases, which never overlap (a step inside a step is refused).
enum class SnapshotBuffer { FixedSteps, Frame };

const std::vector<EngineSystem*>& systemsSnapshot(SnapshotBuffer which)
{
    static std::vector<EngineSystem*> buffers[2];
    std::vector<EngineSystem*>& buffer = buffers[which == SnapshotBuffer::FixedSteps ? 0 : 1];
    const std::vector<EngineSystem*>& live = World::get().systems();
    buffer.assign(live.begin(), live.end());
    return buffer;
}

// Outside a frame (reset): a copy of its own, as a reset may come from inside a phase.
std::vector<EngineSystem*> systemsCopy()
{
    return World::get().systems();
}

} // namespace

void Engine::runFixedSteps()
{
    World& world = World::get();
    int steps = 0;
    while (steps < MAX_FIXED_STEPS_PER_FRAME && Time::beginFixedStep()) {
        const std::vector<EngineSystem*>& systems = systemsSnapshot(SnapshotBuffer::FixedSteps);
        for (EngineSystem* s : systems) {
            s->beforeFixedStep();
        }
        for (EngineSystem* s : systems) {
            s->fixedStep(Time::fixedDeltaTime());
        }
        world.runList(World::FIXED_LIST);
        for (EngineSystem* s : systems) {
            s->afterFixedStep();
        }
        Time::endFixedStep();
        world.routines().runFixedStepPass();
        ++steps;
    }
    if (steps == MAX_FIXED_STEPS_PER_FRAME) {
        Time::dropFixedBacklog();
    }
}

void Engine::step(float dt)
{
    if (bInStep) {
        Log::error("Engine::step: called from inside a frame; ignored");
        return;
    }
    bInStep = true;
    World& world = World::get();
    Time::beginFrame(dt);
    Input::newFrame(Time::unscaledDeltaTime());
    Audio::setFrame(static_cast<int>(Time::frameCount()));
    world.runStartPass();
    runFixedSteps();
    world.runStartPass();
    world.runList(World::UPDATE_LIST);
    for (EngineSystem* s : systemsSnapshot(SnapshotBuffer::Frame)) {
        s->update();
    }
    world.routines().runFramePass();
    world.delayedCalls().runPass(Time::timeAsDouble());
    world.runList(World::LATE_LIST);
    for (EngineSystem* s : systemsSnapshot(SnapshotBuffer::Frame)) {
        s->lateUpdate();
    }
    SceneManager::processQueue();
    world.processDestroys(Time::timeAsDouble());
    for (EngineSystem* s : systemsSnapshot(SnapshotBuffer::Frame)) {
        s->endOfFrame();
    }
    world.endFrame();
    bInStep = false;
}

namespace {

/// Built on first use: resets register from static initializers in any order.
std::vector<void (*)()>& staticResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

void Engine::addStaticReset(void (*reset)())
{
    if (reset != nullptr) {
        staticResets().push_back(reset);
    }
}

void Engine::reset()
{
    World::get().clear();
    SceneManager::reset();
    Time::reset();
    Input::reset();
    bQuitRequested = false;
    for (EngineSystem* s : systemsCopy()) {
        s->onReset();
    }
    for (void (*r)() : staticResets()) {
        r();
    }
}

void Engine::addSystem(EngineSystem* system)
{
    auto& systems = World::get().systems();
    if (system != nullptr && std::find(systems.begin(), systems.end(), system) == systems.end()) {
        systems.push_back(system);
    }
}

void Engine::removeSystem(EngineSystem* system)
{
    std::erase(World::get().systems(), system);
}

void Engine::setApplicationPaused(bool paused)
{
    World::get().sendApplicationPause(paused);
}

std::size_t Engine::updateCount()
{
    return World::get().liveCount(World::UPDATE_LIST);
}

} // namespace engine
