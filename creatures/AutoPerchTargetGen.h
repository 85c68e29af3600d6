// The perch-target generator of the birds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AutoPerchTargetGen : public engine::Component {
public:
    static inline engine::Ref<AutoPerchTargetGen> Singleton;

    void Awake() override { Singleton = engine::Ref<AutoPerchTargetGen>(this); }
    void OnDestroy() override
    {
        if (Singleton.get() == this) {
            Singleton = {};
        }
    }
    /// Spawns or moves one perch target (no birds exist yet).
    void reallyDoUpdate() {}
};
