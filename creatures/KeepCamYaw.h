// Billboards that stay upright and turn with the camera's yaw: the floating health bars, and the
// 3D hint labels that also hold a fixed height above their parent.
#pragma once

#include "engine/core/Component.h"

class KeepCamYaw : public engine::Component {
public:
    void Update() override;

    /// Turns t to (0, camera yaw, 0); false (t unchanged) when there is no camera.
    static bool faceCameraYaw(engine::Transform& t);
};

class KeepCamYawAndUpOfs : public engine::Component {
public:
    /// Height above the parent's position. [Units: m]
    float upOfs = 1.0f;

    void Update() override;
};
