/*
 * Records a target and speed when a turn is requested, then moves the angles a step closer at each
 * Update until they arrive and bMoving drops.
 */
#include "script/ScriptRotater.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"

namespace SVM {

namespace {

const auto rotaterType = engine::reflectComponent<ScriptRotater>("SVM.ScriptRotater")
                             .field("speed", &ScriptRotater::speed)
                             .field("tg", &ScriptRotater::tg)
                             .field("bMoving", &ScriptRotater::bMoving);

} // namespace

void ScriptRotater::beginRotationTowards(const engine::Vector3& localEulerTarget, float ns)
{
    tg = localEulerTarget;
    speed = ns;
    bMoving = true;
}

void ScriptRotater::Update()
{
    if (!bMoving)
        return;
    // At 180 degrees per second and a 0.02 s frame, each angle moves 3.6 degrees at most.
    const float step = speed * engine::Time::deltaTime();
    const engine::Vector3 now = transform().localEulerAngles();
    engine::Vector3 next(engine::Mathf::moveTowardsAngle(now.x, tg.x, step),
                         engine::Mathf::moveTowardsAngle(now.y, tg.y, step),
                         engine::Mathf::moveTowardsAngle(now.z, tg.z, step));
    // Being 0.05 off on all three angles gives 0.0075, which ends the turn; 0.2 off on one gives
    // 0.04, which does not.
    if ((next - tg).sqrMagnitude() < ARRIVED_SQR) {
        next = tg;
        bMoving = false;
    }
    transform().setLocalEulerAngles(next);
}

} // namespace SVM
