/*
 * Turns scaler settings and a screen size into pixels per canvas unit, and such a factor into a
 * canvas size. The settings a mode uses are checked before any division or logarithm, so the
 * helper that combines the width and height ratios works on positive sizes.
 */
#include "engine/ui/CanvasScaling.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

float screenSizeFactor(const ScalerSettings& settings, const Vector2& screen)
{
    const float ratioX = screen.x / settings.referenceResolution.x;
    const float ratioY = screen.y / settings.referenceResolution.y;
    switch (settings.screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(ratioX, ratioY);
    case ScreenMatchMode::Shrink:
        return std::max(ratioX, ratioY);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space keeps a half match symmetric: doubling width and halving height cancel.
    const float match = std::clamp(settings.matchWidthOrHeight, 0.0f, 1.0f);
    // At match 0.5 with ratios 2 and 0.5 the logs are 1 and -1, so the blend is 0 and the factor
    // 1; a plain average would give 1.25.
    const float logWidth = std::log2(ratioX);
    const float logHeight = std::log2(ratioY);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace

float CanvasScaling::scaleFactor(const ScalerSettings& settings, const Vector2& screen)
{
    // The negated comparisons also reject NaN, which is never greater than 0.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) {
        Log::error("CanvasScaling::scaleFactor: screen size must be positive, using 1");
        return 1.0f;
    }
    if (settings.scaleMode == ScaleMode::ConstantPixelSize) {
        if (!(settings.scaleFactor >= MIN_SCALE_FACTOR) || !std::isfinite(settings.scaleFactor)) {
            Log::error("CanvasScaling::scaleFactor: scale factor " + std::to_string(settings.scaleFactor) +
                       " is not positive, using 1");
            return 1.0f;
        }
        return settings.scaleFactor;
    }
    const Vector2& reference = settings.referenceResolution;
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || !std::isfinite(reference.x) || !std::isfinite(reference.y)) {
        Log::error("CanvasScaling::scaleFactor: reference resolution must be positive, using 1");
        return 1.0f;
    }
    // A tiny ratio is raised to the minimum here, whereas a constant factor below it is logged and
    // replaced by 1.
    return std::max(screenSizeFactor(settings, screen), MIN_SCALE_FACTOR);
}

Vector2 CanvasScaling::canvasSize(const Vector2& screen, float scaleFactor)
{
    // A zero or negative factor becomes the minimum, which keeps the division defined.
    const float factor = std::max(scaleFactor, MIN_SCALE_FACTOR);
    return {screen.x / factor, screen.y / factor};
}

} // namespace engine
