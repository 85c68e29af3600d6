// The root of a UI tree: sizes its rectangle to the screen (or keeps an authored one in world
// space), runs the scaler and the layout groups, and orders its graphics for raycasts.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    /// Gives the world ray under a screen point for a world-space canvas (the event camera's
    /// ray); empty when the point misses the camera. Overlay canvases do not use it.
    using EventRay = std::function<std::optional<Ray>(const Vector2& screenPoint)>;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher draws later, so it is on top for raycasts. Nested canvases use it only with overrideSorting.
    int sortingOrder = 0;
    bool overrideSorting = false;
    EventRay eventRay; ///< [opt] world space only; unset: the main camera's screen ray

    void Awake() override;

    /// Screen pixels per canvas unit: the scaler's result for a root canvas with a CanvasScaler,
    /// else the value set here; nested canvases use their root's. [Limit: > 0]
    float scaleFactor() const;
    void setScaleFactor(float factor);

    bool isRootCanvas() const;
    /// The outermost canvas above (or this one).
    Canvas* rootCanvas();
    /// The canvas whose sorting order applies here: the nearest overriding one, or the root.
    const Canvas* sortingCanvas() const;
    RectTransform* rectTransform() const;

    /// Sizes the root to the screen and scaler, then runs every layout group below, parents first.
    void updateLayout();
    /// updateLayout on every active root canvas.
    static void forceUpdateCanvases();
    /// Active, enabled root canvases, in creation order.
    static std::vector<Canvas*> activeRootCanvases();

    /// Graphics under this canvas (nested canvases included) in drawing order, with depth indexes.
    std::vector<Graphic*> graphicsInDrawOrder() const;

    /// The screen the overlay canvases cover: the input's screen size (InputInjector sets it).
    /// [Units: pixels]
    static Vector2 screenSize();

private:
    void sizeToScreen();

    float ownScaleFactor = 1.0f;
};

} // namespace engine
