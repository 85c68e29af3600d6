#include "app/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitive.h"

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
        LifecycleLogger::Start();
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
        for (int i = 3; i > 0; --i) {
            say("routine: countdown " + std::to_string(i));
            co_await engine::waitForSeconds(COUNTDOWN_STEP);
        }
        if (engine::GameObject* spark = engine::GameObject::find("Spark")) {
            engine::Object::destroy(spark);
        }
        say("routine: done");
    }
};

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
}
