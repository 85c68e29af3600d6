/*
 * Holds the debug and viewing cameras: a free-flying one, two that orbit a point, two that only
 * turn, and one that raises or lowers the main camera with the stance. They work independently of
 * each other; each reads the input once per frame and writes its result to a transform. The flying
 * and the first orbit camera do so in LateUpdate, after the Update calls of the frame. The orbit
 * cameras keep their angles or rotation in fields and rebuild the position from them, so a
 * position set from outside is overwritten.
 */
#include "tools/DebugCameras.h"

#include "creatures/AIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

using engine::Input;
using engine::InputAxis;
using engine::InputButton;
using engine::KeyCode;
using engine::Vector3;

namespace {

const auto flyType = engine::reflectComponent<FlyCamera>("FlyCamera").usedBy(engine::TypeUse::Editor);
const auto orbitType = engine::reflectComponent<CameraOrbit>("CameraOrbit")
                           .usedBy(engine::TypeUse::Editor)
                           .field("target", &CameraOrbit::target)
                           .field("distance", &CameraOrbit::distance)
                           .field("xSpeed", &CameraOrbit::xSpeed)
                           .field("ySpeed", &CameraOrbit::ySpeed)
                           .field("yMinLimit", &CameraOrbit::yMinLimit)
                           .field("yMaxLimit", &CameraOrbit::yMaxLimit)
                           .field("distanceMin", &CameraOrbit::distanceMin)
                           .field("distanceMax", &CameraOrbit::distanceMax);
const auto ctrlType = engine::reflectComponent<CameraCtrl>("CameraCtrl")
                          .usedBy(engine::TypeUse::Editor)
                          .field("light", &CameraCtrl::light)
                          .field("earthRenderer", &CameraCtrl::earthRenderer)
                          .field("atmosphereRenderer", &CameraCtrl::atmosphereRenderer);
const auto swayType = engine::reflectComponent<scr_camera>("scr_camera")
                          .usedBy(engine::TypeUse::Editor)
                          .field("rotate_amount", &scr_camera::rotate_amount);
const auto mouseYawType =
    engine::reflectComponent<MouseRotationScript>("MouseRotationScript").usedBy(engine::TypeUse::Editor);
const auto heightType = engine::reflectComponent<CameraViewHeightController>("CameraViewHeightController")
                            .usedBy(engine::TypeUse::Editor)
                            .field("iconStand", &CameraViewHeightController::iconStand)
                            .field("iconCrouch", &CameraViewHeightController::iconCrouch);

/// Euler pitch readings at or past this are the negative side of the turn. [Units: degrees]
constexpr float HALF_TURN = 180.0f;
constexpr float FULL_TURN = 360.0f;
/// Mouse axes are read per 1/50 s of turn speed.
constexpr float ORBIT_AXIS_STEP = 0.02f;
/// Scroll zoom of the orbit camera. [Units: world units per scroll line]
constexpr float ORBIT_ZOOM_RATE = 5.0f;
/// CameraCtrl's orbit speed: (dist - ORBIT_SPEED_BASE) / ORBIT_SPEED_BASE x 1.2, at most 2.
constexpr float ORBIT_SPEED_BASE = 100.0f;
constexpr float ORBIT_SPEED_SCALE = 1.2f;
constexpr float ORBIT_SPEED_MAX = 2.0f;
/// The pan scale: screen width x 0.5625 (a 16:9 height) over height, tan(fov/2) and distance,
/// per pixel of height, softened by 2.5.
constexpr float PAN_ASPECT = 0.5625f;
constexpr float PAN_SOFTEN = 2.5f;
// Pi / 180.
constexpr float DEG_TO_RAD = 0.0174532925f;

} // namespace

FlyCamera::~FlyCamera() = default;
CameraOrbit::~CameraOrbit() = default;
CameraCtrl::~CameraCtrl() = default;
scr_camera::~scr_camera() = default;
MouseRotationScript::~MouseRotationScript() = default;
CameraViewHeightController::~CameraViewHeightController() = default;

// --- FlyCamera ------------------------------------------------------------------------------------

void FlyCamera::LateUpdate()
{
    // The angles are read back from the transform each frame, so a rotation set elsewhere, as by
    // resetRotation, is simply continued from.
    Vector3 e = transform().eulerAngles(); // (pitch, yaw, roll)
    if (Input::getMouseButton(1)) {
        Input::setCursorLockState(engine::CursorLockMode::Locked);
        e.y += Input::getAxis(InputAxis::MouseX) * camSens;
        e.x -= Input::getAxis(InputAxis::MouseY) * camSens;
    } else {
        Input::setCursorLockState(engine::CursorLockMode::None);
    }
    // Must come before the clamp: a pitch of -10 may be read back as 350, which would clamp to the
    // upper limit instead of becoming 350 - 360 = -10.
    if (e.x >= HALF_TURN) {
        e.x -= FULL_TURN;
    }
    e.x = std::clamp(e.x, -PITCH_LIMIT, PITCH_LIMIT);
    transform().setEulerAngles(e);

    Vector3 d;
    const std::pair<KeyCode, Vector3> keys[] = {{KeyCode::W, {0, 0, 1}},     {KeyCode::S, {0, 0, -1}},
                                                {KeyCode::A, {-1, 0, 0}},    {KeyCode::D, {1, 0, 0}},
                                                {KeyCode::Space, {0, 1, 0}}, {KeyCode::C, {0, -1, 0}}};
    // Opposite keys cancel out. The sum is not normalized, so two directions at once move faster
    // than one: W and D together give a length of about 1.41.
    for (const auto& [key, dir] : keys) {
        if (Input::getKey(key)) {
            d += dir;
        }
    }
    const float dt = engine::Time::deltaTime();
    Vector3 velocity;
    if (Input::getKey(KeyCode::LeftShift)) {
        // Speed builds up with the seconds Shift is held, even when no direction key is down; each
        // axis is then limited to maxShift on its own.
        totalRun += dt;
        velocity = d * (totalRun * shiftAdd);
        for (int i = 0; i < 3; ++i) {
            velocity[i] = std::clamp(velocity[i], -maxShift, maxShift);
        }
    } else {
        // The built-up time shrinks by a factor per frame instead of dropping to zero, so pressing
        // Shift again soon resumes with part of the speed.
        totalRun = std::clamp(totalRun * RUN_DECAY, RUN_MIN, RUN_MAX);
        velocity = d * mainSpeed;
    }
    lastVelocity = velocity;
    const float heightBefore = transform().position().y;
    transform().translate(velocity * dt);
    // V keeps the horizontal part of the move and restores the height from before it, which also
    // cancels Space and C.
    if (Input::getKey(KeyCode::V)) {
        Vector3 p = transform().position();
        p.y = heightBefore;
        transform().setPosition(p);
    }
}

void FlyCamera::resetRotation(const Vector3& lookAt)
{
    transform().lookAt(lookAt);
}

// --- CameraOrbit ----------------------------------------------------------------------------------

void CameraOrbit::Start()
{
    // The names are crossed: x holds the yaw, which is the turn about the y axis, and y holds the
    // pitch. Taking both from the transform lets the first mouse move continue from the present
    // heading.
    const Vector3 e = transform().eulerAngles();
    x = e.y;
    y = e.x;
    rigidbody = engine::Ref<engine::RigidBody>(gameObject().getComponent<engine::RigidBody>());
    if (engine::RigidBody* body = rigidbody.get()) {
        // Adds to the constraints already set, so that physics does not turn the body against the
        // rotation written in LateUpdate.
        body->setConstraints(body->constraints() | engine::RigidBodyConstraints::FreezeRotation);
    }
}

// Corrects by at most one turn and then clamps: with limits of -20 and 80, 370 becomes 10 and 100
// becomes 80. min must not exceed max, as std::clamp requires.
float CameraOrbit::ClampAngle(float angle, float min, float max)
{
    if (angle < -FULL_TURN) {
        angle += FULL_TURN;
    }
    if (angle > FULL_TURN) {
        angle -= FULL_TURN;
    }
    return std::clamp(angle, min, max);
}

void CameraOrbit::LateUpdate()
{
    const engine::Transform* orbited = target.get();
    if (orbited == nullptr) {
        return;
    }
    // The yaw also grows with the distance, the pitch does not. With xSpeed 10, distance 5 and a
    // mouse move of 1, the yaw turns by 1 x 10 x 5 x 0.02 = 1 degree.
    x += Input::getAxis(InputAxis::MouseX) * xSpeed * distance * ORBIT_AXIS_STEP;
    y -= Input::getAxis(InputAxis::MouseY) * ySpeed * ORBIT_AXIS_STEP;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const engine::Quaternion rotation = engine::Quaternion::euler(y, x, 0.0f);
    // One scroll line forward brings the camera 5 units closer, within the two limits.
    distance =
        std::clamp(distance - ORBIT_ZOOM_RATE * Input::getAxis(InputAxis::MouseScrollWheel), distanceMin, distanceMax);
    engine::RaycastHit hit;
    if (engine::Physics::linecast(orbited->position(), transform().position(), hit)) {
        distance -= hit.distance;
    }
    transform().setRotation(rotation);
    // Steps back from the target along the camera's own view axis, so the target stays in the
    // centre of the view at whatever angle.
    transform().setPosition(rotation * Vector3(0.0f, 0.0f, -distance) + orbited->position());
}

// --- CameraCtrl -----------------------------------------------------------------------------------

void CameraCtrl::Start()
{
    // This camera orbits the world origin: the starting rotation looks from the present position
    // towards it, and Update then places the camera from rotation and dist alone.
    cameraRotation = engine::Quaternion::lookRotation(-transform().position().normalized(), Vector3::up());
}

// At dist 200 the speed is (200 - 100) / 100 x 1.2 = 1.2, and the cap of 2 is reached from about
// 267. There is no lower bound: at 100 dragging stops turning and below it the direction reverses,
// so MIN_DIST has to stay above 100.
float CameraCtrl::orbitSpeed() const
{
    return std::min(ORBIT_SPEED_MAX, (dist - ORBIT_SPEED_BASE) / ORBIT_SPEED_BASE * ORBIT_SPEED_SCALE);
}

void CameraCtrl::Update()
{
    const float scroll = Input::getAxis(InputAxis::MouseScrollWheel);
    // Only the sign of the scroll counts. Zooming multiplies, so a step is large far away and
    // small close by.
    if (scroll > 0.0f) {
        dist *= ZOOM_IN;
    } else if (scroll < 0.0f) {
        dist *= ZOOM_OUT;
    }
    dist = std::clamp(dist, MIN_DIST, MAX_DIST);

    const float mx = Input::getAxis(InputAxis::MouseX);
    const float my = Input::getAxis(InputAxis::MouseY);
    // The buttons exclude one another in this order, but Fire1 with a still mouse falls through to
    // the other two.
    if (Input::getButton(InputButton::Fire1) && (mx != 0.0f || my != 0.0f)) {
        const float s = orbitSpeed();
        // Multiplying on the right turns about the camera's own axes, not the world's, so a drag
        // feels the same in any orientation and the pitch has no stop.
        cameraRotation = cameraRotation * (engine::Quaternion::angleAxis(mx * s, Vector3::up()) *
                                           engine::Quaternion::angleAxis(my * s, Vector3(-1.0f, 0.0f, 0.0f)));
    } else if (Input::getButton(InputButton::Fire2)) {
        if (engine::Transform* lit = light.get()) {
            lit->setRotation(lit->rotation() * engine::Quaternion::angleAxis(mx * LIGHT_TURN, Vector3::up()));
        }
    } else if (Input::getButton(InputButton::Fire3)) {
        // Sums up the raw mouse movement; the scale that turns it into world units is applied to
        // the whole sum below.
        targetOffCenter -= engine::Vector2(mx * PAN_RATE, my * PAN_RATE);
        const auto* camera = gameObject().getComponent<engine::Camera>();
        // Uses the camera on this object, else the main one, and without either a field of view of
        // 60 degrees.
        camera = camera != nullptr ? camera : engine::Camera::main();
        const float fov = camera != nullptr ? camera->fieldOfView : 60.0f;
        // The sizes become floats so that the divisions below keep their fractions. For 1920 x
        // 1080, 60 degrees and dist 300 the scale is 1 x 0.577 x 300 / 1080 / 2.5, about 0.064
        // units per step.
        const auto w = static_cast<float>(engine::Camera::screenWidth());
        const auto h = static_cast<float>(engine::Camera::screenHeight());
        // The field of view is in degrees; the tangent takes radians.
        const float k = w * PAN_ASPECT / h * std::tan(0.5f * fov * DEG_TO_RAD) * dist / h / PAN_SOFTEN;
        // Computed only while panning, so a later zoom leaves the offset as it is until the next
        // pan rescales it.
        offCenter = targetOffCenter * k;
    }
    // The rotation has to be set first, because right() and up() below are read from the transform
    // to shift the view sideways.
    transform().setRotation(cameraRotation);
    transform().setPosition(cameraRotation * Vector3(0.0f, 0.0f, -dist));
    transform().setPosition(transform().position() + transform().right() * offCenter.x +
                            transform().up() * offCenter.y);
}

// --- swaying and mouse yaw ------------------------------------------------------------------------

void scr_camera::Update()
{
    Vector3 e = transform().eulerAngles();
    // The sine is added to the current yaw, so it sets the turning rate and not the angle: the
    // view turns one way for about 3.14 s and back for the next 3.14 s.
    e.y += std::sin(engine::Time::realtimeSinceStartup()) * rotate_amount;
    transform().setEulerAngles(e);
}

void MouseRotationScript::Update()
{
    Vector3 e = transform().localEulerAngles();
    // The cursor's place across the screen sets the yaw directly: 180 at the left edge, 360 in the
    // middle and 540, which is 180 again, at the right edge.
    e.y = Input::mousePosition().x / static_cast<float>(Input::screenWidth()) * FULL_TURN + HALF_TURN;
    transform().setLocalEulerAngles(e);
}

// --- CameraViewHeightController -------------------------------------------------------------------

void CameraViewHeightController::Start()
{
    aiObject = engine::Ref<AIObject>(gameObject().getComponent<AIObject>());
    refreshIcons();
}

// Shows the icon of the present stance and hides the other; either icon may be absent.
void CameraViewHeightController::refreshIcons()
{
    if (engine::GameObject* icon = iconStand.get()) {
        icon->setActive(bStand);
    }
    if (engine::GameObject* icon = iconCrouch.get()) {
        icon->setActive(!bStand);
    }
}

void CameraViewHeightController::Update()
{
    const AIObject* target = aiObject.get();
    // Without an AIObject on this object neither the key nor the height is handled.
    if (target == nullptr) {
        return;
    }
    // Reacts to the press and not to holding the key, so one press changes the stance once.
    if (Input::getKeyDown(KeyCode::C)) {
        bStand = !bStand;
        refreshIcons();
    }
    // Death overrides the stance for the height only; bStand and the icons keep their state.
    const float height = !target->isAlive() ? DEAD_HEIGHT : bStand ? standHeight : crouchHeight;
    const engine::Camera* camera = engine::Camera::main();
    // The parent is moved and not the camera itself, so the camera's own local position is left
    // untouched.
    engine::Transform* holder = camera != nullptr ? camera->transform().parent() : nullptr;
    if (holder == nullptr) {
        return; // nothing to lift without a main camera under a parent
    }
    Vector3 p = holder->localPosition();
    // Limits the change per frame and stops exactly at the goal: at a speed of 2 and a frame of
    // 0.02 s the height moves by at most 0.04.
    p.y = engine::Mathf::moveTowards(p.y, height, HEIGHT_SPEED * engine::Time::deltaTime());
    holder->setLocalPosition(p);
}
