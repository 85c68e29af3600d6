/*
 * Feeds the stored scaler settings and current screen size to CanvasScaling.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::computeScaleFactor() const
{
    return CanvasScaling::scaleFactor(settings, Canvas::screenSize());
}

} // namespace engine
