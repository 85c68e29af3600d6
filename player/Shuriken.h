// A thrown shuriken: flies straight and spinning along its direction. Only what the thrower sets
// exists so far; its flight and hits are not built yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class Shuriken : public engine::Component {
public:
    /// The flight direction, unit length; set by the thrower.
    engine::Vector3 direction = engine::Vector3::forward();
    float speed = 10.0f;       // [Units: m/s]
    float speedInWater = 1.0f; // [Units: m/s]
    float rotSpeed = 540.0f;   // about its own up axis [Units: degrees/s]
    float elapsedTime = 0.0f;  // since the throw [Units: s]
};
