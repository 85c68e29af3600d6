/*
 * Turns the camera's settings and pose into a CameraProjection snapshot, which does the actual
 * point and ray conversions. Pixel sizes come from the target texture, or from a process-wide
 * screen size when there is none. Enabling and disabling adds the camera to and removes it from
 * RenderRegistry, whose order decides which tagged camera is the main one.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

constexpr float MIN_FIELD_OF_VIEW = 1e-3f;
constexpr float MAX_FIELD_OF_VIEW = 179.0f;

// Returns a reference so that setScreenSize can assign through it.
int& screenW()
{
    static int width = Camera::DEFAULT_SCREEN_WIDTH;
    return width;
}

int& screenH()
{
    static int height = Camera::DEFAULT_SCREEN_HEIGHT;
    return height;
}

} // namespace

float Camera::aspect() const
{
    if (bAspectSet) {
        return fixedAspect;
    }
    const Rect r = pixelRect();
    // A rect without height gives 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::setAspect(float value)
{
    // The negated comparison also rejects NaN, which a plain value <= 0 would let through.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::error("Camera::setAspect: aspect must be positive");
        return;
    }
    fixedAspect = value;
    bAspectSet = true;
}

Rect Camera::pixelRect() const
{
    const float width = static_cast<float>(targetTexture ? targetTexture->width() : screenW());
    const float height = static_cast<float>(targetTexture ? targetTexture->height() : screenH());
    // On a 1920 x 1080 screen, the rect (0.5, 0, 0.5, 1) becomes (960, 0, 960, 1080).
    return Rect(rect.x * width, rect.y * height, rect.width * width, rect.height * height);
}

int Camera::pixelWidth() const
{
    return static_cast<int>(pixelRect().width);
}

int Camera::pixelHeight() const
{
    return static_cast<int>(pixelRect().height);
}

CameraProjection Camera::projection() const
{
    CameraProjection p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    // Keeps the tangent of the half angle above zero and finite.
    p.fieldOfView = std::clamp(fieldOfView, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
    p.aspect = aspect();
    p.nearClipPlane = nearClipPlane;
    p.farClipPlane = farClipPlane;
    p.bOrthographic = orthographic;
    p.orthographicSize = orthographicSize;
    p.pixelRect = pixelRect();
    return p;
}

void Camera::render()
{
    const bool clearsColor = clearFlags == CameraClearFlags::SolidColor || clearFlags == CameraClearFlags::Skybox;
    // Without a target texture there is nothing to clear.
    if (targetTexture && clearsColor) {
        targetTexture->clear(backgroundColor);
    }
}

Camera* Camera::main()
{
    for (Camera* camera : RenderRegistry::cameras()) {
        // The first match wins, so enabling order settles duplicate tags.
        if (camera->gameObject().compareTag(MAIN_CAMERA_TAG)) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras()
{
    return RenderRegistry::cameras();
}

int Camera::allCamerasCount()
{
    return static_cast<int>(RenderRegistry::cameras().size());
}

void Camera::setScreenSize(int width, int height)
{
    if (width < 1 || height < 1) {
        Log::error("Camera::setScreenSize: bad size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    screenW() = width;
    screenH() = height;
}

int Camera::screenWidth()
{
    return screenW();
}

int Camera::screenHeight()
{
    return screenH();
}

void Camera::OnEnable()
{
    RenderRegistry::addCamera(this);
}

void Camera::OnDisable()
{
    RenderRegistry::removeCamera(this);
}

} // namespace engine
