// Crack overlays on damaged objects: a copy of the object's mesh drawn with a crack material whose
// "_AlphaShift" follows the object's health, so the cracks show more as health falls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Material;
} // namespace engine

class UniversalCrack : public engine::Component {
public:
    static constexpr const char* ALPHA_SHIFT_PROPERTY = "_AlphaShift";

    /// This overlay's own copy of the crack material; null when the overlay could not be made.
    std::shared_ptr<engine::Material> mat;
    /// "_AlphaShift" of a destroyed object.
    float minLevel = -0.8f;
    /// "_AlphaShift" of an undamaged object.
    float maxLevel = 0.2f;

    /// f: the health fraction [Limit: 0 destroyed..1 undamaged, clamped].
    void updateAlphaVal_Frac(float f);
};

/// The scene's crack material; one per game.
class UniversalCracksMaker : public engine::Component {
public:
    static constexpr const char* CRACK_SUFFIX = "_crack";

    std::shared_ptr<engine::Material> mat;

    static inline engine::Ref<UniversalCracksMaker> Singleton;

    void Awake() override { Singleton = this; }

    /// The object's crack overlay; null without a maker in the scene or when none can be made.
    static UniversalCrack* setupObjectSafe(engine::GameObject* go);
    /// The overlay made once per object: a second call answers the first overlay.
    UniversalCrack* setupObject(engine::GameObject& go);
};
