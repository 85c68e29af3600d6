// Ends a spawned effect (particles, debris) after its time, so copies do not pile up in the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EffectLifetime : public engine::Component {
public:
    /// [Units: s] from the copy's start.
    float lifetime = 2.0f;

    void Start() override { engine::Object::destroy(&gameObject(), lifetime); }
};
