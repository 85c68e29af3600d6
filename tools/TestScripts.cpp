/*
 * Reads input once a frame and turns it into thrown balls, vehicle motion or healing, and keeps a
 * static handle to the maze. Both shooters get a ray from the main camera and share launchBall;
 * one fires at once, the other charges over several frames and keeps that charge in its members.
 * The vehicle adds up the effect of each held key through drive and scrollTrack. The maze must
 * have run Awake before its static methods have anything to act on.
 */
#include "tools/TestScripts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitive.h"
#include "engine/render/Renderer.h"
#include "player/FirstPersonController.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

namespace {

const auto camShootType = engine::reflectComponent<CamBallShoot>("CamBallShoot").usedBy(engine::TypeUse::Editor);
const auto shootType = engine::reflectComponent<BallShoot>("BallShoot").usedBy(engine::TypeUse::Editor);
const auto controlType = engine::reflectComponent<SimpleControl>("SimpleControl")
                             .usedBy(engine::TypeUse::Editor)
                             .field("LeftWheels", &SimpleControl::LeftWheels)
                             .field("RightWheels", &SimpleControl::RightWheels)
                             .field("LeftTrack", &SimpleControl::LeftTrack)
                             .field("RightTrack", &SimpleControl::RightTrack)
                             .field("wheelsSpeed", &SimpleControl::wheelsSpeed)
                             .field("tracksSpeed", &SimpleControl::tracksSpeed)
                             .field("forwardSpeed", &SimpleControl::forwardSpeed)
                             .field("rotateSpeed", &SimpleControl::rotateSpeed);
const auto healType =
    engine::reflectComponent<HealPlayerEveryFrame>("HealPlayerEveryFrame").usedBy(engine::TypeUse::Editor);
const auto mazeType = engine::reflectComponent<MyMaze>("MyMaze").usedBy(engine::TypeUse::Editor);

// Empties the static reference, after which isVisible gives false and toggle does nothing until
// another maze awakes.
const engine::StaticReset mazeReset{[] { MyMaze::Singleton = {}; }};

/// A sphere with a continuously colliding rigid body pushed by force.
void launchBall(const Vector3& at, float scale, const Vector3& force)
{
    engine::GameObject* ball = engine::Primitive::create(engine::PrimitiveType::Sphere);
    // Place and size are set before the body is added, so the body begins at the ball's final
    // pose.
    ball->transform().setPosition(at);
    ball->transform().setLocalScale(Vector3(scale, scale, scale));
    auto* body = ball->addComponent<engine::RigidBody>();
    // A small fast ball can cross a thin obstacle between two physics steps; continuous detection
    // tests the path between them.
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    body->addForce(force);
}

// Accepts a null track, a track without a renderer and a renderer without a material; each ends at
// the one test of own.
void scrollTrack(engine::GameObject* track, float rate)
{
    auto* renderer = track != nullptr ? track->getComponent<engine::Renderer>() : nullptr;
    const std::shared_ptr<engine::Material> own = renderer != nullptr ? renderer->material() : nullptr;
    if (!own) {
        return;
    }
    engine::Vector2 offset = own->mainTextureOffset();
    // The rate is per second: 2 over a frame of 0.02 s moves the offset by 0.04.
    offset.y += rate * engine::Time::deltaTime();
    own->setMainTextureOffset(offset);
}

} // namespace

CamBallShoot::~CamBallShoot() = default;
BallShoot::~BallShoot() = default;
SimpleControl::~SimpleControl() = default;
HealPlayerEveryFrame::~HealPlayerEveryFrame() = default;
MyMaze::~MyMaze() = default;

void CamBallShoot::Update()
{
    const engine::Camera* camera = engine::Camera::main();
    if (!Input::getMouseButtonDown(0) || camera == nullptr) {
        return;
    }
    // Viewport coordinates run from 0 to 1, so 0.5 and 0.5 are the middle of the view at any
    // resolution.
    const engine::Ray ray = camera->viewportPointToRay(Vector3(0.5f, 0.5f, 0.5f));
    launchBall(ray.origin, BALL_SCALE, ray.direction * FORCE);
}

// Runs through three states: the press starts the charge, held frames add to it, and the release
// fires. The charge stays in timeDown after the shot, so getTimeDown reports the last hold until
// the next press.
void BallShoot::Update()
{
    const float dt = engine::Time::deltaTime();
    if (Input::getKeyDown(KeyCode::B)) {
        bDown = true;
        // Starts from this frame's time instead of zero, which also discards the previous charge.
        timeDown = dt;
        return;
    }
    if (!bDown) {
        return;
    }
    if (!Input::getKeyUp(KeyCode::B)) {
        timeDown += dt;
        return;
    }
    // Cleared before the camera test, so a release without a camera drops the shot and the next
    // one needs a new press.
    bDown = false;
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::warning("BallShoot::Update: no main camera to shoot from");
        return;
    }
    const engine::Ray ray = camera->screenPointToRay(Input::mousePosition());
    const float scale = engine::Random::range(MIN_BALL_SCALE, MAX_BALL_SCALE);
    // Normalising leaves the hold time alone to set the strength. A press frame and nine held
    // frames of 0.02 s give 0.2 s, so the force is 1000 x 0.2 = 200; the release frame adds
    // nothing.
    launchBall(camera->transform().position(), scale, ray.direction.normalized() * (forceAmount * timeDown));
}

// The wheel arguments are degrees applied as they are in this call, while the track arguments are
// rates that scrollTrack multiplies by the frame time. Empty wheel slots are skipped.
void SimpleControl::drive(float leftWheels, float rightWheels, float leftTrack, float rightTrack)
{
    for (engine::GameObject* wheel : LeftWheels) {
        if (wheel != nullptr) {
            wheel->transform().rotate(Vector3(leftWheels, 0.0f, 0.0f));
        }
    }
    for (engine::GameObject* wheel : RightWheels) {
        if (wheel != nullptr) {
            wheel->transform().rotate(Vector3(rightWheels, 0.0f, 0.0f));
        }
    }
    scrollTrack(LeftTrack, leftTrack);
    scrollTrack(RightTrack, rightTrack);
}

// The keys are tested independently, so their effects add up within a frame: W with S turns each
// wheel by 2 and then by -2 degrees and cancels the movement too.
void SimpleControl::Update()
{
    if (Input::getKey(KeyCode::W)) {
        // Driving straight gives the two wheel sides opposite signs and the tracks equal ones; the
        // turning keys do the reverse.
        drive(wheelsSpeed, -wheelsSpeed, tracksSpeed, tracksSpeed);
        transform().translate(Vector3(0.0f, 0.0f, forwardSpeed));
    }
    if (Input::getKey(KeyCode::S)) {
        drive(-wheelsSpeed, wheelsSpeed, -tracksSpeed, -tracksSpeed);
        transform().translate(Vector3(0.0f, 0.0f, -forwardSpeed));
    }
    if (Input::getKey(KeyCode::A)) {
        drive(wheelsSpeed, wheelsSpeed, tracksSpeed, -tracksSpeed);
        transform().rotate(Vector3(0.0f, -rotateSpeed, 0.0f));
    }
    if (Input::getKey(KeyCode::D)) {
        drive(-wheelsSpeed, -wheelsSpeed, -tracksSpeed, tracksSpeed);
        transform().rotate(Vector3(0.0f, rotateSpeed, 0.0f));
    }
}

void HealPlayerEveryFrame::Update()
{
    // Fetched anew each frame, so a player who appears later is healed from then on, and having
    // none is no error.
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->fullHeal();
    }
}

// If several mazes awake, the last one is the one the static methods act on.
void MyMaze::Awake()
{
    Singleton = engine::Ref<MyMaze>(this);
}

bool MyMaze::isVisible()
{
    const MyMaze* maze = Singleton.get();
    return maze != nullptr && maze->gameObject().activeSelf();
}

void MyMaze::toggle()
{
    if (MyMaze* maze = Singleton.get()) {
        // Flips the same flag that isVisible reads, so the two agree after each call.
        maze->gameObject().setActive(!maze->gameObject().activeSelf());
    }
}
