/*
 * Tests scene loading through the public calls, with Engine::step driving the frames in which
 * queued operations run. The fixture registers three small scenes built in code, and each test
 * requests loads or unloads, steps, and then checks objects, handles and the active scene. Engine
 * state is process-wide, so it is reset on both sides of a test. Checks made between a request and
 * the next step are deliberate: they separate what happens at once from what waits for the
 * scene-load phase.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Routine;
using engine::Scene;
using engine::SceneLoadOperation;
using engine::SceneManager;
using ::testing::ElementsAre;

namespace {

// Equals Time::DEFAULT_FIXED_DELTA_TIME, so a step advances scaled time by one fixed step.
constexpr float DT = 0.02f;

// Component has to be derived from to be added; this one exists only to carry a routine.
class Host : public Component {};

// Lists roots only, so "floor", a child of "level", would not appear.
std::vector<std::string> names(const Scene& scene)
{
    std::vector<std::string> out;
    for (GameObject* g : scene.getRootGameObjects()) {
        out.push_back(g->name());
    }
    return out;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        SceneManager::registerScene("Menu", [](Scene) { GameObject::create("menu"); });
        SceneManager::registerScene("Level", [](Scene) {
            GameObject* level = GameObject::create("level");
            GameObject::create("floor", &level->transform());
        });
        SceneManager::registerScene("Hud", [](Scene) { GameObject::create("hud"); });
    }
    void TearDown() override { Engine::reset(); }
    engine::LogCapture capture;
};

TEST_F(SceneManagerTest, SingleLoadReplacesEverythingButKeptObjects)
{
    GameObject* loose = GameObject::create("loose"); // goes to the default scene
    GameObject* kept = GameObject::create("kept");
    engine::Object::dontDestroyOnLoad(kept);
    // Ref compares equal to nullptr once its object is destroyed, where the raw pointers would
    // dangle.
    Ref<GameObject> rLoose = loose, rKept = kept;

    SceneLoadOperation op = SceneManager::loadScene("Menu");
    EXPECT_FALSE(op.isDone()) << "loads wait for the scene-load phase";
    Engine::step(DT);
    ASSERT_TRUE(op.succeeded());
    EXPECT_TRUE(rLoose == nullptr);
    EXPECT_TRUE(rKept != nullptr);
    EXPECT_EQ(SceneManager::getActiveScene().name(), "Menu");
    EXPECT_EQ(op.scene(), SceneManager::getActiveScene());
    EXPECT_THAT(names(op.scene()), ElementsAre("menu"));
    EXPECT_EQ(kept->scene().name(), SceneManager::KEPT_SCENE_NAME);

    SceneManager::loadScene("Level");
    Engine::step(DT);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::find("menu"), nullptr);
    EXPECT_NE(GameObject::find("level/floor"), nullptr);
    EXPECT_TRUE(rKept != nullptr);
    // op still holds Menu's handle. Loading Level removed that record and took a new number, so
    // the old handle finds nothing.
    EXPECT_FALSE(op.scene().isValid()) << "an unloaded scene's handle reads invalid";
}

TEST_F(SceneManagerTest, AdditiveLoadsAndUnloads)
{
    // Both requests run in the one step below, in the order asked: Level becomes index 0 and
    // active, Hud index 1.
    SceneManager::loadScene("Level");
    SceneManager::loadScene("Hud", LoadSceneMode::Additive);
    Engine::step(DT);
    ASSERT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::getActiveScene().name(), "Level") << "an additive load leaves the active scene";
    EXPECT_EQ(SceneManager::getSceneAt(1).name(), "Hud");
    const Scene hud = SceneManager::getSceneByName("Hud");
    EXPECT_THAT(names(hud), ElementsAre("hud"));
    EXPECT_TRUE(SceneManager::setActiveScene(hud));
    // Created outside any builder, so it goes to the active scene, which is now Hud; the unload
    // below must therefore destroy it too.
    EXPECT_EQ(GameObject::create("spawned")->scene(), hud);

    SceneLoadOperation unload = SceneManager::unloadScene("Hud");
    Engine::step(DT);
    EXPECT_TRUE(unload.succeeded());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::find("hud"), nullptr);
    EXPECT_EQ(GameObject::find("spawned"), nullptr);
    // Hud was active when it was unloaded, so the role falls back to the first scene still loaded.
    EXPECT_EQ(SceneManager::getActiveScene().name(), "Level");
}

TEST_F(SceneManagerTest, UnknownScenesFailAtOnce)
{
    bool called = false;
    SceneLoadOperation op = SceneManager::loadScene("Nowhere");
    // called turns true only if the callback both ran and saw a failed operation.
    op.onCompleted([&](const SceneLoadOperation& o) { called = !o.succeeded(); });
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.succeeded());
    EXPECT_TRUE(called) << "a callback added after completion runs at once";
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "unknown scene 'Nowhere'"));
    // Menu is registered but was never loaded, which is enough for an unload to fail without a
    // step.
    EXPECT_FALSE(SceneManager::unloadScene("Menu").succeeded());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "is not loaded"));
}

TEST_F(SceneManagerTest, ARoutineAwaitingALoadResumesAfterIt)
{
    GameObject* loader = GameObject::create("loader");
    // The load of Level is a Single one and would destroy the loader, which carries the routine
    // awaiting it.
    engine::Object::dontDestroyOnLoad(loader);
    Host* host = loader->addComponent<Host>();
    std::vector<std::string> trace;
    // The lambda captures nothing and takes the trace as a parameter: parameters are kept in the
    // coroutine's frame, while captures live in the closure object and could be gone on resume.
    auto enter = [](std::vector<std::string>& t) -> Routine {
        SceneLoadOperation op = SceneManager::loadScene("Level");
        op.onCompleted([&t](const SceneLoadOperation&) { t.push_back("callback"); });
        co_await op;
        t.push_back(std::string("resumed, level ") + (GameObject::find("level") != nullptr ? "there" : "missing"));
        co_await SceneManager::loadScene("Hud", LoadSceneMode::Additive);
        t.push_back("hud " + std::to_string(SceneManager::sceneCount()));
    };
    host->startRoutine(enter(trace));
    Engine::step(DT);
    // The callback runs inside the load phase of the first step; the awaiting routine goes on only
    // in the following frame.
    EXPECT_THAT(trace, ElementsAre("callback"));
    Engine::step(DT);
    EXPECT_THAT(trace, ElementsAre("callback", "resumed, level there"));
    Engine::step(DT);
    Engine::step(DT);
    // The count of 2 is Level and Hud, as the kept loader's scene is not counted. The trace must
    // hold just these three entries after two further steps.
    EXPECT_THAT(trace, ElementsAre("callback", "resumed, level there", "hud 2"));
}

TEST_F(SceneManagerTest, BuilderObjectsWakeDuringTheLoadAndStartNextFrame)
{
    struct Waker : Component {
        std::vector<std::string>* log = nullptr;
        void Awake() override { log->push_back("Awake in " + gameObject().scene().name()); }
        void Start() override { log->push_back("Start"); }
    };
    std::vector<std::string> log;
    // Awake runs inside addComponent, so the log is wired while the object is inactive.
    SceneManager::registerScene("Woken", [&log](Scene) {
        GameObject* g = GameObject::create("w");
        g->setActive(false);
        g->addComponent<Waker>()->log = &log;
        // Activation is what triggers Awake here, while the builder is still running, so the
        // logged scene name is already "Woken".
        g->setActive(true);
    });
    SceneManager::loadScene("Woken");
    Engine::step(DT);
    EXPECT_THAT(log, ElementsAre("Awake in Woken"));
    Engine::step(DT);
    EXPECT_THAT(log, ElementsAre("Awake in Woken", "Start"));
}

} // namespace
