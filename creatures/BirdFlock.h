// The ambient bird flock: a controller that keeps its birds flying between perch and ground
// targets and landing on them, and the bird itself. The game kills, finds, scares and unspawns
// birds through the operations here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class BirdFlockController;

class FlockBird : public engine::Component {
public:
    static constexpr float FLIGHT_SPEED = 6.0f; // [Units: m/s]
    static constexpr float LAND_DIST = 0.1f;    // [Units: m]
    static constexpr float FLEE_HEIGHT = 30.0f; // a fleeing bird heads this far up [Units: m]

    bool dead = false;
    bool onGround = false;
    bool paused = false;
    bool idle = true;
    bool flying = false;
    bool landing = false;
    bool perched = false;
    std::int32_t harvestHitsTaken = 0;
    engine::Ref<engine::GameObject> target;
    /// Where the bird flies while fleeing.
    engine::Vector3 fleeTo;
    bool bFleeing = false;

    void Update() override;

    void KillBird();
    void KillBirdWithForce(const engine::Vector3& force);
    bool isAlive() const { return !dead; }
    bool isOnGround() const { return onGround; }
    /// The flock's messages: "Flee", "UnPauseBird".
    void onMessage(std::string_view msg);
    /// Takes off toward a target, a perch or a spot on the ground.
    void flyTo(engine::GameObject* t);
    /// The controller forgot a target; nothing to do.
    void onTargetRemoved(engine::GameObject* t) { (void)t; }
};

class BirdFlockController : public engine::Component {
public:
    /// Objects with this tag are perch targets; the flock gathers them itself.
    static constexpr const char* PERCH_TAG = "BirdPerch";
    static constexpr float COLLECT_INTERVAL = 1.0f; // between two gatherings of the perches [Units: s]

    static inline engine::Ref<BirdFlockController> Singleton;

    bool bPaused = false;
    std::vector<engine::Ref<FlockBird>> birds;
    std::vector<engine::Ref<engine::GameObject>> groundTargets;
    std::vector<engine::Ref<engine::GameObject>> perchTargets;
    float birdScale = 1.0f;
    std::int32_t activeBirds = 0;
    /// Feather bursts asked for, for the effects and the tests.
    std::int32_t featherEmits = 0;
    engine::Vector3 lastFeatherPos;
    float timeUntilCollect = 0.0f; // [Units: s]

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Forgets destroyed perch targets and adds every active object tagged PERCH_TAG not yet listed.
    void collectPerchTargets();
    /// The message "FeatherEmit" at a point.
    void FeatherEmit(const engine::Vector3& p);
    void AllFlee();
    static void callBirdsSafe();
    /// The nearest living bird on the ground, not paused and not in ignore.
    static engine::GameObject* findNearestAliveSafe(const engine::Vector3& position,
                                                    const std::vector<engine::GameObject*>* ignore);
    void onTargetRemoved(engine::GameObject* go);
    static void safeUnspawnBird(FlockBird* bird);
    static void printBirdsControllerStateSafe();
};
