// A hinge: the body turns about `axis` through `anchor`, optionally within limits and pulled
// towards a target angle by a spring.
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

struct JointSpring {
    float spring = 0.0f; ///< [Units: N m / rad]
    float damper = 0.0f;
    float targetPosition = 0.0f; ///< [Units: degrees]
};

class HingeJoint : public Joint {
public:
    bool useLimits() const { return bUseLimits; }
    void setUseLimits(bool use);
    JointLimits limits() const { return hingeLimits; }
    void setLimits(const JointLimits& limits); ///< [Units: degrees]
    bool useSpring() const { return bUseSpring; }
    void setUseSpring(bool use);
    JointSpring spring() const { return hingeSpring; }
    void setSpring(const JointSpring& spring);
    /// The body's angle about the axis from where it was joined [Units: degrees].
    float angle() const;

protected:
    void describe(JointDesc& d) const override;

private:
    bool bUseLimits = false;
    JointLimits hingeLimits;
    bool bUseSpring = false;
    JointSpring hingeSpring;
};

} // namespace engine
