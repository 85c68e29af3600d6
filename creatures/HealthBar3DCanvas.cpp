/*
 * Shows a health fraction on one image through its fill and colour; without an image nothing
 * happens.
 */
#include "creatures/HealthBar3DCanvas.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"

namespace {

const auto healthBarType =
    engine::reflectComponent<HealthBar3DCanvas>("HealthBar3DCanvas").field("barImage", &HealthBar3DCanvas::barImage);

constexpr engine::Color EMPTY_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color FULL_COLOR{0.0f, 1.0f, 0.0f, 1.0f};

} // namespace

void HealthBar3DCanvas::setFrac(float f)
{
    engine::Image* image = barImage.get();
    if (image == nullptr) {
        return;
    }
    // One clamped value drives both: 1.2 gives a full green bar, -0.1 an empty red one.
    const float t = engine::Mathf::clamp01(f);
    image->color = engine::Color::lerp(EMPTY_COLOR, FULL_COLOR, t);
    image->setFillAmount(t);
}
