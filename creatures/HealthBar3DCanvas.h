// The world-space bar above a hurt target: one filled image showing the health fraction.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
} // namespace engine

class HealthBar3DCanvas : public engine::Component {
public:
    engine::Ref<engine::Image> barImage;

    /// Colour from red (0) to green (1) and fill amount, both at f clamped to 0 .. 1.
    void setFrac(float f);
};
