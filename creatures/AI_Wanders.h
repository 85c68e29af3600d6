// Wandering at random, following a leader, or heading for a storm target.
#pragma once

#include "creatures/AIDirection.h"

class AI_Wanders : public AIDirection {
public:
    static constexpr float RANDOM_WEIGHT = 0.1f;
    static constexpr float YAW_RATE = 0.3f; // [Units: rad/s] times dirMult
    static constexpr float TARGET_WEIGHT = 0.5f;
    static constexpr float LEADER_SWAY = 1.5f; // [Units: m]

    float timeUntilDirChange = 0.0f; // [Units: s]
    float ofs = 0.0f;
    float curPreferredYawRad = 0.0f;
    float dirMult = 1.0f;
    bool leaderWithinMaxDistance = false;
    bool leaderWithinMinDistance = false;
    float minDist = 2.0f; // [Units: m]
    float maxDist = 5.0f; // [Units: m]
    float leaderDistance = 0.0f;

    void Start() override;
    void DoAIBehaviour() override;

    void doWander_Random();
    void doWander_FollowLeader();
    void doWander_TowardsTarget();
    /// The heading restarts from the object's forward axis.
    void wander_resetYaw();
};
