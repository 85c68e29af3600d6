// Keeps up to 30 perch targets for the birds near the camera on static ground, moves the farthest
// closer once all exist, lifts perches onto a roof the player has just built, and scares the birds
// away and removes every perch while the player stands under a roof or after a bird was killed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class AutoPerchTargetGen : public engine::Component {
public:
    static constexpr int MAX_PERCHES = 30;
    static constexpr float UPDATE_INTERVAL = 0.25f; // [Units: s]
    static constexpr float MOVE_BEYOND = 50.0f;     // only a perch this far from the camera moves [Units: m]
    static constexpr float BALL_RADIUS = 25.0f;     // [Units: m]
    static constexpr float RAY_TOP = 2000.0f;       // [Units: m]
    static constexpr float RAY_LENGTH = 10000.0f;   // [Units: m]
    static constexpr float ROOF_RAY = 2000.0f;      // [Units: m]
    static constexpr float ABOVE_WATER = 0.1f;      // [Units: m]
    static constexpr float LIFT_MIN = 0.1f;         // [Units: m]
    static constexpr int POS_TRIES = 3;
    static constexpr float ROOF_PAUSE = 1.0f; // [Units: s]

    static inline engine::Ref<AutoPerchTargetGen> Singleton;

    std::vector<engine::Ref<engine::GameObject>> targets;
    engine::Ref<engine::GameObject> pfb_perch;
    float birdsPausedUntil = 0.0f;    // [Units: s]
    float timeUntilNextUpdate = 0.5f; // [Units: s]

    void Awake() override { Singleton = engine::Ref<AutoPerchTargetGen>(this); }
    void OnDestroy() override
    {
        if (Singleton.get() == this) {
            Singleton = {};
        }
    }
    void Update() override;

    void pauseAllBirdsFor(float time);
    /// After each piece the player places.
    void onUserCreatedNextBuildable() { moveUpPerchesIfNeeded(); }
    static void callBirdsSafe();
    void callBirds();
    static void printPerchStateToNotifs();
    /// One step of perch upkeep.
    void reallyDoUpdate();
    bool findGoodPerchPos(const engine::Camera& camToUse, engine::Vector3& res) const;
    void spawnNextPerchTarget(const engine::Camera& camToUse);
    void moveUpPerchesIfNeeded();
    static bool isPlayerUnderRoof();
    engine::GameObject* findNearestTarget(const engine::Vector3& to, float& bestDist) const;
    engine::GameObject* findFarthestTarget(const engine::Vector3& to, float& bestDist) const;
    static bool hasCombinedStaticMesh(const engine::GameObject& go);
    /// The default layer and layer 18.
    static int getRaycastFlagsForPerchGen() { return 0x40001; }
};
