/*
 * Builds four small scenes in code and registers them as callbacks, so their objects are created
 * when a scene loads, not when it is registered. Loading Demo creates a Director with a Spark
 * below it; the Director's Start begins a routine that loads DemoExtras, counts down and destroys
 * the Spark. The routine reaches both by name, so its strings must match those used at
 * registration and creation. The brush room works apart from this: cutter brushes become children
 * of a shell, whose mesh is built last.
 */
#include "app/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitive.h"
#include "geometry/scene/CutMeFromParent.h"
#include "geometry/scene/UBrush.h"

#include <string>

namespace {

// Logs each callback it receives, with the frame it arrived in.
class LifecycleLogger : public engine::Component {
public:
    void Awake() override { say("Awake"); }
    void OnEnable() override { say("OnEnable"); }
    void Start() override { say("Start"); }
    void OnDisable() override { say("OnDisable"); }
    void OnDestroy() override { say("OnDestroy"); }

protected:
    void say(const std::string& what) const
    {
        engine::Log::info("LifecycleLogger::" + what + ": '" + gameObject().name() + "' in frame " +
                          std::to_string(engine::Time::frameCount()));
    }
};

// Loads the extras additively, waits for them, then counts down and retires the spark.
class Director : public LifecycleLogger {
public:
    void Start() override
    {
        // This override replaces the base version, so the call keeps the Start line in the log.
        LifecycleLogger::Start();
        // The routine and the delayed call run independently: the 0.05 s counts from here, while
        // the countdown waits for the extras to load.
        startRoutine("intro", intro());
        invoke("announce", ANNOUNCE_DELAY, [this] { say("delayed call ran"); });
    }

private:
    static constexpr float ANNOUNCE_DELAY = 0.05f; // [Units: s]
    static constexpr float COUNTDOWN_STEP = 0.04f; // [Units: s]

    engine::Routine intro()
    {
        say("routine: loading DemoExtras");
        co_await engine::SceneManager::loadScene("DemoExtras", engine::LoadSceneMode::Additive);
        say("routine: DemoExtras loaded, scenes: " + std::to_string(engine::SceneManager::sceneCount()));
        // Waits of 0.04 s for i = 3, 2 and 1 put at least 0.12 s between the load and the spark's
        // removal.
        for (int i = 3; i > 0; --i) {
            say("routine: countdown " + std::to_string(i));
            co_await engine::waitForSeconds(COUNTDOWN_STEP);
        }
        // Looking the spark up after the waits means no pointer is held across them; if it is
        // already gone, nothing is destroyed.
        if (engine::GameObject* spark = engine::GameObject::find("Spark")) {
            engine::Object::destroy(spark);
        }
        say("routine: done");
    }
};

/// A scene brush 4 x 4 x 4 hollowed into a room, with a window through its +x wall, its mesh
/// built as the brush-mesh command builds it (T-junctions split).
void buildBrushRoom()
{
    auto* shell = engine::GameObject::create("BrushRoom")->addComponent<UBrush>();
    shell->CreateBox444();
    // The room is 4 x 0.9 = 3.6 wide, which leaves walls 0.2 thick, from 1.8 to 2.0 on the +x
    // side; the window's centre at x = 1.9 is the middle of that wall.
    const struct {
        const char* name;
        engine::Vector3 position;
        float scale;
        void (UBrush::*box)();
    } cutters[] = {{"Room", {0, 0, 0}, 0.9f, &UBrush::CreateBox444},
                   {"Window", {1.9f, 0.3f, 0.2f}, 1.0f, &UBrush::CreateBox111}};
    for (const auto& c : cutters) {
        auto* cutter = engine::GameObject::create(c.name, &shell->transform())->addComponent<UBrush>();
        cutter->gameObject().addComponent<CutMeFromParent>();
        cutter->transform().setLocalPosition(c.position);
        cutter->transform().setLocalScale({c.scale, c.scale, c.scale});
        (cutter->*c.box)();
    }
    // Comes after the loop, when both cutters are children with their place, scale and box set.
    shell->CreateMesh();
}

} // namespace

void registerDemoScenes()
{
    engine::SceneManager::registerScene("Demo", [](engine::Scene) {
        engine::GameObject* director = engine::GameObject::create("Director");
        director->addComponent<Director>();
        engine::GameObject* spark = engine::GameObject::create("Spark", &director->transform());
        spark->transform().setLocalPosition({0, 1, 0});
        spark->addComponent<LifecycleLogger>();
    });
    engine::SceneManager::registerScene(
        "DemoExtras", [](engine::Scene) { engine::GameObject::create("Lantern")->addComponent<LifecycleLogger>(); });
    // Something to look at: the export command writes it for a 3-D viewer.
    engine::SceneManager::registerScene("DemoShapes", [](engine::Scene) {
        const struct {
            engine::PrimitiveType type;
            engine::Vector3 position;
        } shapes[] = {
            {engine::PrimitiveType::Plane, {0, 0, 0}},     {engine::PrimitiveType::Cube, {-2, 0.5f, 0}},
            {engine::PrimitiveType::Sphere, {0, 0.5f, 0}}, {engine::PrimitiveType::Capsule, {2, 1, 0}},
            {engine::PrimitiveType::Cylinder, {0, 1, 2}},
        };
        for (const auto& shape : shapes) {
            if (engine::GameObject* object = engine::Primitive::create(shape.type)) {
                object->transform().setPosition(shape.position);
            }
        }
    });
    engine::SceneManager::registerScene("BrushRoom", [](engine::Scene) { buildBrushRoom(); });
}
