// Canvas scale factors: how many screen pixels one canvas unit covers, for each scale mode.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

struct ScalerSettings {
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                    ///< ConstantPixelSize only. [Limit: > 0]
    Vector2 referenceResolution{800.0f, 600.0f}; ///< [Units: canvas units] [Limit: > 0 per axis]
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f; ///< 0 = match width, 1 = match height. [Limit: 0..1]
};

class CanvasScaling {
public:
    /// Smallest scale factor we accept; below it a canvas would be infinitely large.
    static constexpr float MIN_SCALE_FACTOR = 1e-4f;

    /// Screen pixels per canvas unit for `screen` pixels. Bad settings (non-positive reference
    /// resolution or scale factor, empty screen) log an error and give 1.
    static float scaleFactor(const ScalerSettings& settings, const Vector2& screen);

    /// The canvas size in canvas units: the screen divided by the scale factor.
    static Vector2 canvasSize(const Vector2& screen, float scaleFactor);
};

} // namespace engine
