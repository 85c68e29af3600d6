// A ragdoll joint: twist about `axis` between the low and high twist limits, swing about
// `swingAxis` within swing1 and about the third axis within swing2 (degrees).
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    Vector3 swingAxis() const { return swing; }
    void setSwingAxis(const Vector3& axis);
    float lowTwistLimit() const { return lowTwist; }
    float highTwistLimit() const { return highTwist; }
    void setTwistLimits(float low, float high);
    float swing1Limit() const { return swing1; }
    float swing2Limit() const { return swing2; }
    void setSwingLimits(float swing1Degrees, float swing2Degrees);
    /// Pulling a joint that drifts too far back into its limits. Kept as a setting: the physics
    /// solver here holds its limits without it.
    bool enableProjection() const { return bProjection; }
    void setEnableProjection(bool enable) { bProjection = enable; }

protected:
    void describe(JointDesc& d) const override;

private:
    Vector3 swing = Vector3::up();
    float lowTwist = -20.0f;
    float highTwist = 70.0f;
    float swing1 = 40.0f;
    float swing2 = 40.0f;
    bool bProjection = false;
};

} // namespace engine
