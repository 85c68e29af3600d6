// Turns its object's local Euler angles smoothly to a target, each angle the short way round, at
// a fixed speed in game time; a script starts it with rotateTowardsLocalEulerAngles.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace SVM {

class ScriptRotater : public engine::Component {
public:
    /// The turn ends, landing on the target, once the squared distance of the three angles to it
    /// (as plain numbers) is below this. [Units: degrees squared]
    static constexpr float ARRIVED_SQR = 0.01f;

    /// Turns toward localEulerTarget at ns degrees per second, replacing any turn under way.
    void beginRotationTowards(const engine::Vector3& localEulerTarget, float ns);
    void Update() override;

    float speed = 180.0f;                 ///< [Units: degrees/s]
    engine::Vector3 tg{0.0f, 0.0f, 0.0f}; ///< target local Euler angles [Units: degrees]
    bool bMoving = false;
};

} // namespace SVM
