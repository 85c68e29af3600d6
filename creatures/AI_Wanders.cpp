/*
 * Supplies a creature's wandering direction, preferring a storm target, then a leader, then a
 * slowly turning random heading. Each mode writes direction and weight. Following also records how
 * near the leader is, and AnimalBase uses those flags to start and stop idling near it.
 */
#include "creatures/AI_Wanders.h"

#include "creatures/AIObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"

#include <cmath>

namespace {

const auto aiWandersType = engine::reflectComponent<AI_Wanders>("AI_Wanders")
                               .base<AIDirection>()
                               .field("minDist", &AI_Wanders::minDist)
                               .field("maxDist", &AI_Wanders::maxDist);

constexpr float DIR_CHANGE_MIN = 5.0f;  // [Units: s]
constexpr float DIR_CHANGE_MAX = 10.0f; // [Units: s]
constexpr int DIR_MULT_CHOICES = 9;     // 0..4 straight on, 5..8 turn

engine::Vector3 flat(engine::Vector3 v)
{
    v.y = 0.0f;
    return v;
}

} // namespace

void AI_Wanders::Start()
{
    AIDirection::Start();
    ofs = engine::Random::range(0.0f, engine::Mathf::PI);
    if (AIObject* ai = brain()) {
        ai->wander = this;
    }
}

void AI_Wanders::DoAIBehaviour()
{
    AIObject* ai = myAIObject.get();
    if (ai == nullptr) {
        return;
    }
    if (ai->aiObjectStormTarget != nullptr) {
        doWander_TowardsTarget();
    } else if (ai->leader != nullptr) {
        doWander_FollowLeader();
    } else {
        doWander_Random();
    }
}

void AI_Wanders::doWander_Random()
{
    weight = RANDOM_WEIGHT;
    // Yaw 0 points along +z and grows towards +x, which is why wander_resetYaw passes x before z
    // to atan2.
    direction = engine::Vector3(std::sin(curPreferredYawRad), 0.0f, std::cos(curPreferredYawRad));
    curPreferredYawRad += engine::Time::deltaTime() * YAW_RATE * dirMult;
    timeUntilDirChange -= engine::Time::deltaTime();
    if (timeUntilDirChange < 0.0f) {
        timeUntilDirChange = engine::Random::range(DIR_CHANGE_MIN, DIR_CHANGE_MAX);
        // Five of the nine draws go straight. At a dirMult of 1 the heading turns 0.3 rad/s, so a
        // leg of 5 to 10 s turns it by 1.5 to 3 rad.
        switch (engine::Random::range(0, DIR_MULT_CHOICES)) {
        case 5:
            dirMult = -1.0f;
            break;
        case 6:
            dirMult = -0.5f;
            break;
        case 7:
            dirMult = 1.0f;
            break;
        case 8:
            dirMult = 0.5f;
            break;
        default:
            dirMult = 0.0f;
            break;
        }
    }
}

void AI_Wanders::doWander_FollowLeader()
{
    AIObject* ai = myAIObject.get();
    if (ai == nullptr || ai->leader == nullptr) {
        return;
    }
    const engine::Vector3 v = flat(ai->leader->transform().position() - transform().position());
    leaderDistance = v.magnitude();
    // The sway moves both limits together: with the defaults, the near limit runs from 0.5 to 3.5
    // m and the far one from 3.5 to 6.5 m, always 3 m apart. ofs keeps creatures out of step.
    const float w = LEADER_SWAY * std::sin(engine::Time::time() + ofs);
    leaderWithinMaxDistance = leaderDistance < maxDist + w;
    leaderWithinMinDistance = leaderDistance < minDist + w;
    direction = v.normalized();
    weight = RANDOM_WEIGHT;
}

void AI_Wanders::doWander_TowardsTarget()
{
    AIObject* ai = myAIObject.get();
    if (ai == nullptr || ai->aiObjectStormTarget == nullptr) {
        return;
    }
    const engine::Vector3 v = flat(ai->aiObjectStormTarget->position() - transform().position());
    // leaderDistance holds the distance to the storm target in this mode, while the two leader
    // flags keep their last values.
    leaderDistance = v.magnitude();
    direction = v.normalized();
    weight = TARGET_WEIGHT;
}

void AI_Wanders::wander_resetYaw()
{
    const engine::Vector3 f = transform().forward();
    curPreferredYawRad = std::atan2(f.x, f.z);
}
