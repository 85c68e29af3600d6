/*
 * Checks that animation and navigation types can be found by name, that content controllers load
 * and compile without warnings, that a JSON scene yields a working animator and agent, and that a
 * partly broken controller keeps its good parts. Every test runs in a scratch content folder with
 * copies of two controller files. The content path, resources and engine are shared state, so the
 * fixture redirects them before a test and resets them after it. Captured log lines count as
 * results alongside the loaded objects.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/ContentReader.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/io/ScratchFolder.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

constexpr float DT = 0.02f;

// A character with the content's humanoid controller, an agent and a scene-built navigation mesh.
constexpr const char* YARD_SCENE = R"({
  "kind": "scene",
  "objects": [
    {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}},
                    {"type": "NavMeshSurface", "fields": {"tileSize": 16, "agentRadius": 0.4}}]},
    {"name": "Wall", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "NavMeshObstacle", "fields": {"size": [1, 2, 6], "carving": true}}]},
    {"name": "Bogmaw", "transform": {"position": [-5, 0, 0]},
     "components": [{"type": "Animator", "fields": {"runtimeAnimatorController": "animators/Bogmaw", "speed": 1.5}},
                    {"type": "NavMeshAgent", "fields": {"speed": 2.5, "stoppingDistance": 0.75, "autoBraking": false}}]}
  ]
})";

class AnimNavContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        // The real path must be read before setContentPath below redirects it, or the copies would
        // have no source.
        const std::filesystem::path real = Paths::contentPath();
        // copy_file does not create missing folders, so both are made first; `scenes` stays empty
        // until a test writes into it.
        std::filesystem::create_directories(folder / "animators");
        std::filesystem::create_directories(folder / "scenes");
        for (const char* name : {"Bogmaw.json", "FirstPersonArms.json"}) {
            std::filesystem::copy_file(real / "animators" / name, folder / "animators" / name);
        }
        Paths::setContentPath(folder.path());
    }
    void TearDown() override
    {
        Resources::clear();
        // The next test's SetUp takes contentPath() as its copy source, so the redirect must not
        // outlive this test.
        Paths::setContentPath({});
        Engine::reset();
    }

    // GoogleTest builds a new fixture for each test, so files written by one test are not seen by
    // the next.
    ScratchFolder folder;
};

TEST_F(AnimNavContentTest, EveryTypeIsReachableByName)
{
    for (const char* name : {"Animator", "Animation", "NavMeshAgent", "NavMeshObstacle", "OffMeshLink",
                             "NavMeshSurface", "AnimatorController", "AnimatorState", "AnimatorStateTransition",
                             "AnimatorCondition", "AnimatorControllerLayer", "AnimatorControllerParameter",
                             "AnimationClip", "TransformCurve", "Avatar", "HumanBone"}) {
        EXPECT_NE(TypeRegistry::find(name), nullptr) << name;
        // Names must resolve with and without the `engine.` prefix; the JSON in these tests uses
        // the short form.
        EXPECT_NE(TypeRegistry::find(std::string("engine.") + name), nullptr) << name;
    }
}

TEST_F(AnimNavContentTest, ContentControllersLoadAndCompileCleanly)
{
    // Created before the loads, so the zero warnings expected below cover both loading and
    // compiling.
    LogCapture capture;
    // One controller is asked for with its folder and the other by bare name, so both ways of
    // naming a resource are covered.
    auto arms = Resources::load<AnimatorController>("animators/FirstPersonArms");
    auto bogmaw = Resources::load<AnimatorController>("Bogmaw");
    ASSERT_NE(arms, nullptr);
    ASSERT_NE(bogmaw, nullptr);
    const auto a = arms->compile();
    const auto b = bogmaw->compile();
    EXPECT_EQ(capture.count(LogLevel::Warning), 0) << testing::PrintToString(capture.lines().size());
    // The layer count is asserted, not just expected, because the lines below index into `layers`
    // and must not run on a wrong size. The exact counts follow the content file and change with
    // it.
    ASSERT_EQ(a->layers.size(), 1u);
    EXPECT_EQ(a->parameters.size(), 22u);
    EXPECT_GE(a->layers[0].findState("FishingRodTakeOut"), 0);
    EXPECT_GE(a->layers[0].findState("EatRight"), 0);
    EXPECT_EQ(a->layers[0].anyStateTransitions.size(), 21u);
    ASSERT_EQ(b->layers.size(), 2u);
    EXPECT_EQ(b->layers[1].name, "Torso");
    // This state is looked up by the hash of its full path, layer name included, while the next
    // line uses a path without the layer.
    EXPECT_GE(b->layers[0].findState(Animator::stringToHash("Base Layer.Grounded.Grounded")), 0);
    EXPECT_GE(b->layers[0].findState("GetUp.GetUpFromBack"), 0);
}

TEST_F(AnimNavContentTest, SceneWiresTheAnimatorAndTheAgent)
{
    // The scene file has to exist before registerContentScenes() is called, since loadScene then
    // asks for it by name.
    ASSERT_TRUE(Files::writeTextAtomically(folder / "scenes/Yard.json", YARD_SCENE));
    LogCapture capture;
    Resources::registerContentScenes();
    SceneManager::loadScene("Yard");
    Engine::step(DT); // the scene loads at the end of this frame
    Engine::step(DT); // and starts here: the surface builds the mesh
    EXPECT_EQ(capture.count(LogLevel::Warning), 0);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);

    GameObject* bogmaw = GameObject::find("Bogmaw");
    ASSERT_NE(bogmaw, nullptr);
    auto* animator = bogmaw->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->speed, 1.5f);
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("Base Layer.Grounded.Grounded"));
    const TypeInfo* type = TypeRegistry::of<Animator>();
    ASSERT_NE(type, nullptr);
    // Reads the same value as layerCount() above, but by field name through the registry, as text.
    EXPECT_EQ(type->findField("layerCount")->get(animator).toText(), "2");

    ASSERT_TRUE(NavMesh::isBuilt());
    auto* agent = bogmaw->getComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 2.5f);
    EXPECT_EQ(agent->stoppingDistance, 0.75f);
    // The destination is a field too: setting it asks for a path, round the carved wall.
    ASSERT_TRUE(TypeRegistry::of<NavMeshAgent>()->findField("destination")->set(agent, FieldValue(Vector3(5, 0, 0))));
    // 400 steps of 0.02 make 8 seconds. The straight line from x = -5 to x = 5 is 10 units, or 4
    // seconds at speed 2.5, which leaves as long again for the way round the wall.
    for (int frame = 0; frame < 400; ++frame) {
        Engine::step(DT);
    }
    // The agent may halt 0.75 short of its goal, its stoppingDistance, so the 0.8 limit leaves
    // 0.05 of slack.
    EXPECT_LT(Vector3::distance(bogmaw->transform().position(), Vector3(5, 0, 0)), 0.8f);
}

TEST_F(AnimNavContentTest, BrokenControllerFilesLoadWhatIsSound)
{
    // Two faults that surface at different stages: the `Mesh` entry among the parameters is
    // reported on loading, and the transition to `Missing` on compiling.
    constexpr const char* BROKEN = R"({
      "kind": "asset", "type": "AnimatorController",
      "fields": {"name": "Broken",
        "parameters": [{"type": "AnimatorControllerParameter", "fields": {"name": "Go", "type": "Bool"}},
                       {"type": "Mesh", "fields": {}}],
        "layers": [{"type": "AnimatorControllerLayer", "fields": {"name": "Base Layer", "states": [
          {"type": "AnimatorState", "fields": {"name": "A", "transitions": [
            {"type": "AnimatorStateTransition", "fields": {"destinationState": "Missing",
              "conditions": [{"type": "AnimatorCondition", "fields": {"mode": "If", "parameter": "Go"}}]}}]}},
          {"type": "AnimatorState", "fields": {"name": "B"}}]}}]}
    })";
    LogCapture capture;
    GameObject* holder = GameObject::create("Holder");
    holder->setActive(false);
    const auto loaded = ContentReader::buildResource(BROKEN, "animators/Broken.json", holder->transform());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "'Mesh' is not a engine.AnimatorControllerParameter"));
    // The cast is unchecked and relies on the `type` written in the JSON above being
    // AnimatorController.
    auto controller = std::static_pointer_cast<AnimatorController>(loaded->asset.asset);
    // Of the two entries, `Go` survives and the `Mesh` one is left out.
    ASSERT_EQ(controller->parameters.size(), 1u);
    const auto compiled = controller->compile();
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "'Missing': no such state"));
    ASSERT_EQ(compiled->layers.size(), 1u);
    // State `A` is kept but loses its one transition, as the destination does not exist.
    EXPECT_TRUE(compiled->layers[0].states[0].transitions.empty());

    GameObject* g = GameObject::create("Dummy");
    auto* animator = g->addComponent<Animator>();
    animator->setRuntimeAnimatorController(controller);
    // Meets the condition of the dropped transition, so staying in `A` shows that the transition
    // is gone and not merely waiting.
    animator->setBool("Go", true);
    Engine::step(DT);
    EXPECT_TRUE(animator->getCurrentAnimatorStateInfo(0).isName("A"));
}

} // namespace
} // namespace engine
