/*
 * Turns an object each frame to the camera's yaw alone, dropping pitch and roll. Both components
 * share faceCameraYaw, and the second then places itself above its parent, even in a frame where
 * no camera was found.
 */
#include "creatures/KeepCamYaw.h"

#include "creatures/CreatureHooks.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

namespace {

const auto keepCamYawType = engine::reflectComponent<KeepCamYaw>("KeepCamYaw");
const auto keepCamYawAndUpOfsType =
    engine::reflectComponent<KeepCamYawAndUpOfs>("KeepCamYawAndUpOfs").field("upOfs", &KeepCamYawAndUpOfs::upOfs);

} // namespace

bool KeepCamYaw::faceCameraYaw(engine::Transform& t)
{
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        cam = CreatureHooks::cinematicCameraSafe();
    }
    if (cam == nullptr) {
        return false;
    }
    const float yaw = cam->transform().eulerAngles().y;
    t.setRotation(engine::Quaternion::euler(0.0f, yaw, 0.0f));
    return true;
}

void KeepCamYaw::Update()
{
    faceCameraYaw(transform());
}

void KeepCamYawAndUpOfs::Update()
{
    KeepCamYaw::faceCameraYaw(transform());
    // The offset runs along the fixed up axis, so a tilted parent does not tip it sideways.
    if (engine::Transform* parent = transform().parent()) {
        transform().setPosition(parent->position() + engine::Vector3::up() * upOfs);
    }
}
