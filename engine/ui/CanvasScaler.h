// Sets a root canvas's scale factor from the screen size, so a layout authored at one
// resolution fills other screens.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaling.h"

namespace engine {

class CanvasScaler : public Component {
public:
    ScalerSettings settings;

    ScaleMode uiScaleMode() const { return settings.scaleMode; }
    void setUiScaleMode(ScaleMode mode) { settings.scaleMode = mode; }
    /// [Units: canvas units] [Limit: > 0 per axis]
    Vector2 referenceResolution() const { return settings.referenceResolution; }
    void setReferenceResolution(const Vector2& resolution) { settings.referenceResolution = resolution; }
    /// [Limit: 0 (width) .. 1 (height)]
    float matchWidthOrHeight() const { return settings.matchWidthOrHeight; }
    void setMatchWidthOrHeight(float match) { settings.matchWidthOrHeight = match; }
    float scaleFactor() const { return settings.scaleFactor; }
    void setScaleFactor(float factor) { settings.scaleFactor = factor; }

    /// The factor for the current screen size (1 with an error logged for bad settings).
    float computeScaleFactor() const;
};

} // namespace engine
