// Cameras of test and demonstration scenes: free flight, orbiting a target, orbiting the world
// origin with a turnable light, swaying and mouse-driven yaw, and a stand/crouch height switch.
// Each acts only while a scene holding it is played.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class MeshRenderer;
class RigidBody;
class Transform;
} // namespace engine

#include "creatures/AIObject.h"

/// Right mouse button: mouse look; W S A D Space C: move in the camera's axes; left Shift: an
/// accelerating run; V: keep the height. After all per-frame updates.
class FlyCamera : public engine::Component {
public:
    static constexpr float PITCH_LIMIT = 70.0f; ///< [Units: degrees]
    static constexpr float RUN_DECAY = 0.5f;    ///< totalRun per frame without Shift
    static constexpr float RUN_MIN = 1.0f;
    static constexpr float RUN_MAX = 1000.0f;

    ~FlyCamera() override;
    void LateUpdate() override;
    /// Turns the camera to look at lookAt.
    void resetRotation(const engine::Vector3& lookAt);
    float getTotalRun() const { return totalRun; }
    /// The velocity of the last frame. [Units: world units / s]
    engine::Vector3 getLastVelocity() const { return lastVelocity; }

private:
    float mainSpeed = 5.0f;
    float shiftAdd = 25.0f;
    float maxShift = 100.0f;
    float camSens = 2.15f;
    float totalRun = 1.0f;
    engine::Vector3 lastVelocity;
};

/// Orbits `target` with the mouse and zooms with the scroll wheel, pulled in when something stands
/// between the target and the camera.
class CameraOrbit : public engine::Component {
public:
    engine::Ref<engine::Transform> target; ///< [opt] nothing happens without one
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;

    ~CameraOrbit() override;
    void Start() override;
    void LateUpdate() override;
    /// Wraps an angle below -360 or above 360 by one turn, then limits it to min .. max.
    static float ClampAngle(float angle, float min, float max);

private:
    engine::Ref<engine::RigidBody> rigidbody;
    float x = 0.0f;
    float y = 0.0f;
};

/// Orbits the world origin: scroll zooms, "Fire1" with the mouse orbits, "Fire2" turns the
/// light, "Fire3" pans the view off centre.
class CameraCtrl : public engine::Component {
public:
    static constexpr float ZOOM_IN = 0.87f;
    static constexpr float ZOOM_OUT = 1.15f;
    static constexpr float LIGHT_TURN = -2.0f; ///< degrees per unit of "Mouse X"
    static constexpr float PAN_RATE = 10.0f;   ///< off-centre pixels per unit of mouse axis

    engine::Ref<engine::Transform> light;               ///< [opt]
    engine::MeshRenderer* earthRenderer = nullptr;      ///< not read
    engine::MeshRenderer* atmosphereRenderer = nullptr; ///< not read

    ~CameraCtrl() override;
    void Start() override;
    void Update() override;
    float getDist() const { return dist; }
    void setDist(float d) { dist = d; }
    /// min(2, (dist - 100) / 100 x 1.2): degrees of orbit per unit of mouse axis.
    float orbitSpeed() const;
    engine::Vector2 getOffCenter() const { return offCenter; }

private:
    float MIN_DIST = 200.0f;
    float MAX_DIST = 5000.0f;
    float dist = 400.0f;
    engine::Quaternion cameraRotation = engine::Quaternion::identity();
    engine::Vector2 targetOffCenter;
    engine::Vector2 offCenter;
};

/// Sways its yaw by sin(real time) x rotate_amount degrees every frame.
class scr_camera : public engine::Component {
public:
    float rotate_amount = 0.0f; ///< [Units: degrees per frame at the sway's peak]
    ~scr_camera() override;
    void Update() override;
};

/// Sets its local yaw from the mouse pointer's x across the screen: x / width x 360 + 180.
class MouseRotationScript : public engine::Component {
public:
    ~MouseRotationScript() override;
    void Update() override;
};

/// C toggles standing and crouching; the main camera's parent moves towards the stance height,
/// or down to DEAD_HEIGHT when the target on this object is dead.
class CameraViewHeightController : public engine::Component {
public:
    static constexpr float DEAD_HEIGHT = -1.3f; ///< [Units: world units]
    static constexpr float HEIGHT_SPEED = 2.0f; ///< [Units: world units / s]

    engine::Ref<engine::GameObject> iconStand;  ///< [opt]
    engine::Ref<engine::GameObject> iconCrouch; ///< [opt]

    ~CameraViewHeightController() override;
    void Start() override;
    void Update() override;
    /// Shows iconStand while standing and iconCrouch otherwise.
    void refreshIcons();
    bool isStanding() const { return bStand; }

private:
    engine::Ref<AIObject> aiObject;
    float standHeight = 1.0f;
    float crouchHeight = 0.25f;
    bool bStand = true;
};
