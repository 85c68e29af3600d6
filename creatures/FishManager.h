// The ambient fish near the player: the manager keeps a wanted number of fish within about 10 of
// the player, adding them out of sight, removing far unseen ones and moving one far fish close
// every 5 s. Each fish swims with three short probe rays; a dead fish rolls over, floats up and
// becomes a pick-up. The manager's camera test is also how the spawning zones choose hidden spots.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

class FishAI;

enum class RandomFishBehaviour : std::int32_t { Straight = 0, Circle = 1, Sine = 2 };

class FishManager : public engine::Component {
public:
    static constexpr float UPDATE_INTERVAL = 5.0f; // [Units: s]
    static constexpr int STEPS_PER_UPDATE = 4;     // fish added or removed per update, at most
    static constexpr int SPOT_TRIES = 5;
    static constexpr int SPOT_SPREAD = 10;      // x and z offsets in [-10, 10) [Units: m]
    static constexpr float BELOW_WATER = 0.25f; // [Units: m]
    static constexpr float ROOF_CHECK = 10.0f;  // [Units: m]
    static constexpr float FAR_DIST = 15.0f;    // only fish beyond this are removed or moved [Units: m]

    std::vector<engine::Ref<FishAI>> pfb_fishes;
    /// Every fish in the world, alive or dead.
    static inline std::vector<FishAI*> ais;
    std::int32_t desiredFishCount = 5;
    std::int32_t desiredFishCount_whileOnGround = 5;
    std::int32_t desiredFishCount_whileUnderWater = 10;
    float timeUntilNextUpdate = UPDATE_INTERVAL; // [Units: s]

    void Update() override;

    /// The point lies inside the main camera's view sides (viewport x and y in [0, 1], depth at
    /// least 0); no far limit, no occlusion. False without a main camera.
    static bool canCameraSeePoint(const engine::Vector3& p);
    /// Unseen, and nothing of the default layer in the 10 above it.
    static bool isValidSpawnPos(const engine::Vector3& p);
    bool tryToFindValidFishPos(engine::Vector3& pos) const;
    void spawnNewFish();
    void destroyUnseenFarFish();
    void teleportFarFish();
    FishAI* findFartherFish_NotSeenByPlayerNow(float minDist) const;
    static bool isFishWaterManagerEnabled();

    /// The fish list empties (Engine::reset does this).
    static void resetStatics() { ais.clear(); }
};

class FishAI : public engine::Component {
public:
    static constexpr float PROBE_INTERVAL = 0.25f; // [Units: s]
    static constexpr float SIDE_PROBE = 0.45f;
    static constexpr float REVERSE_BELOW = 0.2f; // [Units: m]
    static constexpr float SIDE_CLEAR = 1.5f;    // [Units: m]
    static constexpr float AVOID_TURN = 45.0f;   // [Units: deg/s]
    static constexpr float TURN_ACCEL = 90.0f;   // [Units: deg/s^2]
    static constexpr float NO_HIT = 999999.0f;
    static constexpr float FAST = 3.0f;            // near the camera [Units: m/s]
    static constexpr float SLOW = 0.25f;           // [Units: m/s]
    static constexpr float NEAR_CAMERA_SQR = 2.0f; // [Units: m^2]
    static constexpr float ROLL_SPEED = 30.0f;     // [Units: deg/s]
    static constexpr float RISE_SPEED = 0.25f;     // [Units: m/s]

    RandomFishBehaviour rbeh = RandomFishBehaviour::Straight;
    float leftBehTime = 0.0f;        // [Units: s]
    float chosenRotForCircle = 0.0f; // [Units: deg/s]
    float speed = 1.0f;              // [Units: m/s]
    std::int32_t health = 100;
    engine::Ref<engine::Component> pui;
    float lookAhead = 3.0f;   // [Units: m]
    float curRotDelta = 0.0f; // [Units: deg/s]
    float timeUntilNextRefresh = PROBE_INTERVAL;
    float df = 0.0f;
    float dr = 0.0f;
    float dl = 0.0f;

    void Awake() override { FishManager::ais.push_back(this); }
    void OnDestroy() override;
    void Update() override;

    bool isAlive() const { return health > 0; }
    void KillFishWithForce(const engine::Vector3& force);
    float sampleDist(const engine::Vector3& dir) const;

private:
    void updateAlive(float dt);
    void updateDead(float dt);
};
