// Developer scene for sphere brushes: Q/W change the side count (at least 1) and rebuild, E/R
// change the radius for the next rebuild.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "geometry/kernel/Brush.h"
#include "geometry/scene/ScreenLabels.h"

#include <cstdint>

class Test_BrushSphere : public engine::Component {
public:
    static constexpr std::int32_t MIN_SIDES = 1;
    static constexpr float RADIUS_STEP = 0.5f;

    MaterialRef mat;
    std::int32_t curSides = 4;
    float radius = 1.0f;
    engine::Ref<engine::GameObject> go; ///< the shown sphere
    ScreenLabels labels;

    Test_BrushSphere() = default;
    Test_BrushSphere(const Test_BrushSphere& other) = default;
    ~Test_BrushSphere() override;
    /// A copy shows its labels on its own copied label objects.
    void remapReferences(const engine::CloneMap& map) override { labels.remap(map); }

    void Start() override;
    /// Keys, then the two labels.
    void Update() override;

    /// Destroys the shown sphere and shows createBrushSphere(radius, curSides).
    void recreate();
};
