// The grass generator's placement veto: the base plugin allows every point; the survival plugin
// forbids grass below the water level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class GrassGenPlugin : public engine::Component {
public:
    static inline engine::Ref<GrassGenPlugin> Singleton;

    void Awake() override { Singleton = this; }
    void OnDestroy() override;
    virtual bool canPlaceGrass(const engine::Vector3& p) const;
    /// True without a plugin.
    static bool canPlaceGrassSafe(const engine::Vector3& p);
};

class GrassGenPlugin_Survival : public GrassGenPlugin {
public:
    /// At or above the water level.
    bool canPlaceGrass(const engine::Vector3& p) const override;
};
