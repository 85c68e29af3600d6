// A demonstration sun: turns about its own x axis a full circle every 24 s and switches its light
// off, with black ambient light, while it is below the horizon.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

class SunController : public engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 15.0f;

    engine::Ref<engine::Light> l; ///< the light on the same object, bound on wake [opt]

    void Awake() override;
    void Update() override;
    /// The x Euler angle taken into -180..180. [Units: degrees]
    float elevationDegrees() const;
};

/// Steps its local position a quarter turn about the vertical axis each frame: (x, y, z) -> (z, y, -x).
class BlizzardLocalPosAnim : public engine::Component {
public:
    void Update() override;
};
