#include "creatures/FishManager.h"

#include "engine/render/Camera.h"

bool FishManager::canCameraSeePoint(const engine::Vector3& p)
{
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        return false;
    }
    const engine::Vector3 v = cam->worldToViewportPoint(p);
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && v.z >= 0.0f;
}
