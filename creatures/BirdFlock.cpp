/*
 * Moves birds between targets and handles their scaring, death and removal. The controller's
 * Update gives each idle, active, living bird a random perch or ground target through flyTo; the
 * bird's own Update then flies it there and marks it onGround or perched. A landed bird is no
 * longer idle, so the controller leaves it alone until a "Flee" message lifts it off; once that
 * flight ends it is idle and can be picked again. The static functions reach the flock through
 * Singleton, which Awake sets.
 */
#include "creatures/BirdFlock.h"

#include "common/Notifications.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <limits>
#include <string>

// Turns a scripted flier into a falling physics body. The dead flag makes a second call do
// nothing, so feathers burst once, and it keeps Update from overwriting the position that physics
// now drives.
void FlockBird::KillBird()
{
    if (dead) {
        return;
    }
    BirdFlockController* flock = BirdFlockController::Singleton.get();
    if (flock != nullptr) {
        flock->FeatherEmit(transform().position());
    }
    if (auto* animator = gameObject().getComponent<engine::Animator>()) {
        animator->setTrigger("Die");
        animator->applyRootMotion = false;
    }
    onGround = false;
    dead = true;
    idle = flying = landing = perched = false;
    target = {};
    bFleeing = false;
    stopAllRoutines();
    if (auto* col = gameObject().getComponent<engine::Collider>()) {
        col->setIsTrigger(false);
    }
    // The box becomes a thin slab that follows the flock's scale: birdScale 2 gives 0.2 x 0.02 x
    // 0.2. Without a controller the scale is 1.
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) {
        const float s = flock != nullptr ? flock->birdScale : 1.0f;
        box->setCenter(engine::Vector3());
        box->setSize(engine::Vector3(0.1f, 0.01f, 0.1f) * s);
    }
    if (auto* rb = gameObject().getComponent<engine::RigidBody>()) {
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
    }
}

void FlockBird::KillBirdWithForce(const engine::Vector3& force)
{
    // Must be read before KillBird, which sets dead itself; read afterwards it would be true every
    // time and no force would be applied. KillBird also has to run before addForce, because a
    // kinematic body does not respond to forces.
    const bool wasDead = dead;
    KillBird();
    if (wasDead) {
        return;
    }
    if (auto* rb = gameObject().getComponent<engine::RigidBody>()) {
        rb->addForce(force);
    }
}

void FlockBird::onMessage(std::string_view msg)
{
    if (dead) {
        return;
    }
    // A paused bird takes the new state too, but Update moves it only once "UnPauseBird" has
    // cleared the flag.
    if (msg == "Flee") {
        bFleeing = true;
        target = {};
        onGround = perched = landing = idle = false;
        flying = true;
        // The goal lies FLEE_HEIGHT up and at most that far along x and z: random values 0.5 and
        // -1 give an offset of (15, 30, -30).
        fleeTo = transform().position() + engine::Vector3(engine::Random::range(-1.0f, 1.0f) * FLEE_HEIGHT, FLEE_HEIGHT,
                                                          engine::Random::range(-1.0f, 1.0f) * FLEE_HEIGHT);
    } else if (msg == "UnPauseBird") {
        paused = false;
    }
}

// Null parks the bird as idle, which lets the controller choose again. Dead and paused are not
// tested here; the controller checks both before it calls.
void FlockBird::flyTo(engine::GameObject* t)
{
    target = engine::Ref<engine::GameObject>(t);
    bFleeing = false;
    flying = t != nullptr;
    idle = t == nullptr;
    onGround = perched = landing = false;
}

void FlockBird::Update()
{
    if (dead || paused || !flying) {
        return;
    }
    const engine::GameObject* t = target.get();
    // The target can vanish in mid-flight. Going idle makes the bird eligible for a new one, while
    // a fleeing bird needs no target because it heads for fleeTo.
    if (!bFleeing && t == nullptr) {
        flying = false;
        idle = true;
        return;
    }
    const engine::Vector3 goal = bFleeing ? fleeTo : t->transform().position();
    const engine::Vector3 p = transform().position();
    const engine::Vector3 d = goal - p;
    const float step = FLIGHT_SPEED * engine::Time::deltaTime();
    landing = !bFleeing && d.magnitude() < FLIGHT_SPEED;
    // Taking the larger of step and LAND_DIST prevents overshooting: at 0.02 s a frame the step is
    // 0.12 m, so a bird 0.11 m away snaps to the goal instead of flying past it. At 0.01 s the
    // step is 0.06 m and the limit stays 0.1 m.
    if (d.magnitude() <= std::max(step, LAND_DIST)) {
        transform().setPosition(goal);
        flying = landing = false;
        if (bFleeing) {
            bFleeing = false;
            idle = true;
            return;
        }
        const BirdFlockController* flock = BirdFlockController::Singleton.get();
        // Membership in groundTargets alone decides the landing state; any other target, or a
        // flock without a controller, counts as a perch. Only onGround birds can be found by
        // findNearestAliveSafe.
        const bool bGround =
            flock != nullptr && std::any_of(flock->groundTargets.begin(), flock->groundTargets.end(),
                                            [t](const engine::Ref<engine::GameObject>& g) { return g.get() == t; });
        onGround = bGround;
        perched = !bGround;
        return;
    }
    transform().setPosition(p + d.normalized() * step);
}

void BirdFlockController::Awake()
{
    Singleton = engine::Ref<BirdFlockController>(this);
}

void BirdFlockController::OnDestroy()
{
    // A later controller may have replaced this one in Awake, and its registration must survive
    // the older one's destruction.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void BirdFlockController::Update()
{
    // Gathering runs even while the flock is paused. The timer starts at zero, so the first Update
    // already collects perches.
    timeUntilCollect -= engine::Time::deltaTime();
    if (timeUntilCollect <= 0.0f) {
        timeUntilCollect = COLLECT_INTERVAL;
        collectPerchTargets();
    }
    if (bPaused) {
        return;
    }
    // Idle birds take off toward a random target.
    std::vector<engine::GameObject*> all;
    // Entries whose object is gone are skipped here, which matters most for groundTargets, since
    // collectPerchTargets prunes only the perches.
    for (const auto& g : perchTargets) {
        if (g != nullptr) {
            all.push_back(g.get());
        }
    }
    for (const auto& g : groundTargets) {
        if (g != nullptr) {
            all.push_back(g.get());
        }
    }
    if (all.empty()) {
        return;
    }
    for (const engine::Ref<FlockBird>& b : birds) {
        FlockBird* bird = b.get();
        if (bird != nullptr && bird->isAlive() && bird->idle && !bird->paused &&
            bird->gameObject().activeInHierarchy()) {
            // The index relies on an exclusive upper bound. The early return on an empty list
            // keeps the range from being empty.
            bird->flyTo(all[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(all.size())))]);
        }
    }
}

void BirdFlockController::collectPerchTargets()
{
    std::erase_if(perchTargets, [](const engine::Ref<engine::GameObject>& g) { return g == nullptr; });
    for (engine::GameObject* go : engine::GameObject::findGameObjectsWithTag(PERCH_TAG)) {
        const bool bKnown = std::any_of(perchTargets.begin(), perchTargets.end(),
                                        [go](const engine::Ref<engine::GameObject>& g) { return g.get() == go; });
        if (!bKnown) {
            perchTargets.emplace_back(go);
        }
    }
}

void BirdFlockController::FeatherEmit(const engine::Vector3& p)
{
    ++featherEmits;
    lastFeatherPos = p;
}

// A paused flock ignores the scare. Dead birds need no test here because onMessage drops
// everything sent to them.
void BirdFlockController::AllFlee()
{
    if (bPaused) {
        return;
    }
    for (const engine::Ref<FlockBird>& b : birds) {
        if (FlockBird* bird = b.get(); bird != nullptr && bird->gameObject().activeInHierarchy()) {
            bird->onMessage("Flee");
        }
    }
}

// Lifts both levels of pause: the controller's own flag and that of each active bird. Inactive
// birds get no message and keep their flag.
void BirdFlockController::callBirdsSafe()
{
    BirdFlockController* flock = Singleton.get();
    if (flock == nullptr) {
        return;
    }
    flock->bPaused = false;
    for (const engine::Ref<FlockBird>& b : flock->birds) {
        if (FlockBird* bird = b.get(); bird != nullptr && bird->gameObject().activeInHierarchy()) {
            bird->onMessage("UnPauseBird");
        }
    }
}

engine::GameObject* BirdFlockController::findNearestAliveSafe(const engine::Vector3& position,
                                                              const std::vector<engine::GameObject*>* ignore)
{
    const BirdFlockController* flock = Singleton.get();
    if (flock == nullptr) {
        return nullptr;
    }
    engine::GameObject* best = nullptr;
    float bestSq = std::numeric_limits<float>::max();
    for (const engine::Ref<FlockBird>& b : flock->birds) {
        FlockBird* bird = b.get();
        if (bird == nullptr || !bird->gameObject().activeInHierarchy() || bird->dead || !bird->onGround ||
            bird->paused) {
            continue;
        }
        engine::GameObject* go = &bird->gameObject();
        if (ignore != nullptr && std::find(ignore->begin(), ignore->end(), go) != ignore->end()) {
            continue;
        }
        // Squared distances order the birds just as real ones would, without a square root. With
        // the strict comparison, the bird listed first wins a tie.
        const float sq = (go->transform().position() - position).sqrMagnitude();
        if (sq < bestSq) {
            bestSq = sq;
            best = go;
        }
    }
    return best;
}

void BirdFlockController::onTargetRemoved(engine::GameObject* go)
{
    for (auto* list : {&groundTargets, &perchTargets}) {
        // Walking backwards keeps the indices still to be visited valid after an erase, so
        // duplicates go as well. With three entries it visits 2, 1 and 0.
        for (std::size_t i = list->size(); i-- > 0;) {
            if ((*list)[i].get() == go) {
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    for (const engine::Ref<FlockBird>& b : birds) {
        if (FlockBird* bird = b.get()) {
            bird->onTargetRemoved(go);
        }
    }
}

// Retires a bird by deactivating its object, not destroying it. Without a controller nothing
// changes and the bird stays active. Each completed call lowers activeBirds by one, so call it
// once per active bird.
void BirdFlockController::safeUnspawnBird(FlockBird* bird)
{
    BirdFlockController* flock = Singleton.get();
    if (flock == nullptr || bird == nullptr) {
        return;
    }
    bird->harvestHitsTaken = 0;
    bird->transform().setPosition(engine::Vector3());
    // Arrows stuck in the bird are its children.
    for (int i = bird->transform().childCount(); i-- > 0;) {
        engine::Transform* child = bird->transform().getChild(i);
        // Matches "Arrow" anywhere in the child's name; other children stay attached.
        if (child != nullptr && child->gameObject().name().find("Arrow") != std::string::npos) {
            engine::Object::destroy(&child->gameObject());
        }
    }
    bird->gameObject().setActive(false);
    --flock->activeBirds;
}

void BirdFlockController::printBirdsControllerStateSafe()
{
    const BirdFlockController* flock = Singleton.get();
    if (flock == nullptr) {
        Notifications::AddNotification("BirdFlockController singleton is NULL", engine::Color::red(),
                                       engine::FontStyle::Bold);
        return;
    }
    Notifications::AddNotification("BirdFlockController singleton id = " +
                                       std::to_string(flock->gameObject().getInstanceID()),
                                   engine::Color::green(), engine::FontStyle::Bold);
    Notifications::AddNotification("BirdFlockController.paused = " + std::string(flock->bPaused ? "True" : "False"),
                                   engine::Color::green(), engine::FontStyle::Bold);
    // The number is fixed text, not a count taken from the flock.
    Notifications::AddNotification("BirdFlockController bird kinds = 1", engine::Color::green(),
                                   engine::FontStyle::Bold);
}

namespace {

const auto flockBirdType = engine::reflectComponent<FlockBird>("FlockBird");
// Only these four fields are registered; the pause flag, counters and timer keep their in-class
// defaults.
const auto flockType = engine::reflectComponent<BirdFlockController>("BirdFlockController")
                           .field("birds", &BirdFlockController::birds)
                           .field("groundTargets", &BirdFlockController::groundTargets)
                           .field("perchTargets", &BirdFlockController::perchTargets)
                           .field("birdScale", &BirdFlockController::birdScale);

} // namespace
