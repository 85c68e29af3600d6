// A camera: lens settings, where on its target it draws, and the projections the game uses
// (rays from screen points, points to screen). Headless, rendering clears the target texture.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/CameraProjection.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// The main camera is the first enabled camera, active in the hierarchy, tagged "MainCamera",
/// in the order cameras were enabled.
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    static constexpr int DEFAULT_SCREEN_WIDTH = 1920;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1080;

    float fieldOfView = 60.0f;    ///< vertical [Units: degrees] [Limit: 1e-3..179; clamped on use]
    float nearClipPlane = 0.3f;   ///< [Units: m]
    float farClipPlane = 1000.0f; ///< [Units: m]
    bool orthographic = false;
    float orthographicSize = 5.0f;     ///< half the view height [Units: m]
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f}; ///< viewport on the target, normalised
    float depth = 0.0f;                ///< draw order among cameras
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    int cullingMask = -1;
    std::shared_ptr<RenderTexture> targetTexture; ///< null: the screen

    /// Width / height of the pixel rect unless set; resetAspect goes back to that.
    float aspect() const;
    void setAspect(float value);
    void resetAspect() { bAspectSet = false; }
    /// The camera's rect in pixels of its target (the texture, else the screen).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    /// Current pose and lens, for code that does several conversions at once.
    CameraProjection projection() const;
    Vector3 worldToViewportPoint(const Vector3& p) const { return projection().worldToViewportPoint(p); }
    Vector3 viewportToWorldPoint(const Vector3& p) const { return projection().viewportToWorldPoint(p); }
    Vector3 worldToScreenPoint(const Vector3& p) const { return projection().worldToScreenPoint(p); }
    Vector3 screenToWorldPoint(const Vector3& p) const { return projection().screenToWorldPoint(p); }
    Vector3 viewportToScreenPoint(const Vector3& p) const { return projection().viewportToScreenPoint(p); }
    Vector3 screenToViewportPoint(const Vector3& p) const { return projection().screenToViewportPoint(p); }
    Ray viewportPointToRay(const Vector3& p) const { return projection().viewportPointToRay(p); }
    Ray screenPointToRay(const Vector3& p) const { return projection().screenPointToRay(p); }
    std::array<Plane, 6> frustumPlanes() const { return projection().frustumPlanes(); }
    std::array<Vector3, 4> farPlaneCorners() const { return projection().farPlaneCorners(); }

    /// Draws into the target: clears it to the background colour (solid colour or skybox).
    void render();

    /// The main camera, or null.
    static Camera* main();
    /// Enabled cameras active in the hierarchy, in enabling order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    /// The size of the headless screen. [Units: pixels] [Limit: >= 1, else logged and unchanged]
    static void setScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fixedAspect = 1.0f;
    bool bAspectSet = false;
};

} // namespace engine
