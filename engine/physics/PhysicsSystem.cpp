/*
 * Keeps the physics world in step with the scene and turns its contacts into component callbacks.
 * A live collider either has a world object of its own (standalone) or is attached to the body
 * above it. Around each fixed step, beforeFixedStep pushes moved transforms in and connects
 * joints, fixedStep simulates and writes poses back, and afterFixedStep delivers the contacts
 * queued meanwhile. Version stamps on colliders and bodies tell which transforms changed since the
 * last exchange. The lists hold plain pointers without ownership, and callbacks may change them in
 * the middle of a pass, so loops go by index or check again before use.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainCollider.h"

#include <algorithm>

namespace engine {
namespace {

/// Scale changes smaller than this keep the built shape.
constexpr float SCALE_EPSILON = 1e-5f;

// Keeps the order of what remains, which matters because the full sync walks the lists in the
// order of entry. A value that is not in the list changes nothing.
template <class T>
void eraseValue(std::vector<T*>& list, T* value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

/// The objects a collider's callbacks go to: its own, and its body's when that is another.
std::vector<GameObject*> receiversOf(Collider& c)
{
    std::vector<GameObject*> out{&c.gameObject()};
    if (RigidBody* body = c.attachedRigidbody(); body && &body->gameObject() != &c.gameObject())
        out.push_back(&body->gameObject());
    return out;
}

// Calls every component on the receiving objects. The active check is made when an object's turn
// comes, so a callback on the collider's object can still silence the body's object by
// deactivating it.
template <class Call>
void sendTo(Collider& receiver, Call call)
{
    for (GameObject* object : receiversOf(receiver)) {
        if (!object->activeInHierarchy())
            continue;
        // Callbacks may add or remove components, so the loop runs over a snapshot of Refs: one
        // whose component is gone by its turn gives null and is skipped, and one added meanwhile
        // is not called.
        std::vector<Ref<Component>> snapshot;
        for (std::size_t i = 0; i < object->componentCount(); ++i)
            snapshot.emplace_back(object->componentAt(i));
        for (const Ref<Component>& c : snapshot)
            if (Component* listener = c.get())
                call(*listener);
    }
}

// Builds the contact as one side sees it. Normals and impulse are kept for A and flipped for B,
// while the relative velocity is flipped for A and kept for B. With an event normal of (0, 1, 0)
// and velocity (0, -3, 0), A gets (0, 1, 0) and (0, 3, 0), B gets (0, -1, 0) and (0, -3, 0).
Collision collisionFor(const ContactEvent& e, bool forA)
{
    Collider* self = static_cast<Collider*>(forA ? e.userA : e.userB);
    Collider* other = static_cast<Collider*>(forA ? e.userB : e.userA);
    const float sign = forA ? 1.0f : -1.0f;
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.relativeVelocity = e.relativeVelocity * -sign;
    c.impulse = e.impulse * sign;
    for (const WorldContactPoint& p : e.points)
        c.contacts.push_back(ContactPoint{p.point, p.normal * sign, p.separation, self, other});
    return c;
}

bool sameScale(const Vector3& a, const Vector3& b)
{
    return Vector3::approximatelyEqual(a, b, SCALE_EPSILON);
}

// Every program that uses physics has this file linked (colliders reach the system through it),
// so primitives get their colliders without a call. The render side keeps the maker in a
// function-local static, so running before main in any order is safe.
[[maybe_unused]] const bool bRenderHooksInstalled = (Physics::installRenderHooks(), true);

} // namespace

// The inner static is the system itself; the outer one makes the lambda, and with it addSystem,
// run once, on the first call.
PhysicsSystem& PhysicsSystem::get()
{
    static PhysicsSystem* system = [] {
        static PhysicsSystem instance;
        Engine::addSystem(&instance);
        return &instance;
    }();
    return *system;
}

// Building a world costs a good share of start-up (the collision configuration's pools), so it is
// built when something first needs it, not at every reset.
void PhysicsSystem::buildWorld()
{
    // The sink belongs to the world, so it is set again for each one built after a reset.
    physicsWorld = std::make_unique<PhysicsWorld>();
    world().setContactSink([this](const ContactEvent& e) { onContact(e); });
}

// Describes one collider as a part of a world object. A null frame, or the collider's own
// transform, leaves the local pose at its default; otherwise the pose is taken relative to the
// frame. For a frame at (10, 0, 0) turned 180 degrees about y, a collider at (12, 0, 0) gets the
// local position (-2, 0, 0). The offset is in world units, since scale travels separately in
// part.scale.
PhysicsPart PhysicsSystem::partFor(const Collider& c, const Transform* frame) const
{
    const Transform& t = c.transform();
    PhysicsPart part;
    part.shape = c.shape();
    part.scale = t.lossyScale();
    // This pointer comes back as userA or userB in contact events, where it is cast to a Collider
    // again; the const_cast is there for that.
    part.user = const_cast<Collider*>(&c);
    part.layer = c.gameObject().layer();
    part.friction = c.material().dynamicFriction;
    part.bounciness = c.material().bounciness;
    if (frame && frame != &t) {
        const Quaternion inverse = Quaternion::inverse(frame->rotation());
        part.localPosition = inverse * (t.position() - frame->position());
        part.localRotation = inverse * t.rotation();
    }
    return part;
}

// Gives the collider its own world object. A controller stays a controller even under a body and
// is never a trigger; any other collider with a body here is a trigger, and is kinematic so that
// it can follow along; the rest are static.
void PhysicsSystem::createStandalone(Collider& c)
{
    const bool controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    const ObjectKind kind = controller ? ObjectKind::Controller : c.body ? ObjectKind::Kinematic : ObjectKind::Static;
    const Transform& t = c.transform();
    c.standalone = world().createObject(kind, c.isTrigger() && !controller, c.gameObject().layer(), t.position(),
                                        t.rotation(), {partFor(c, nullptr)});
    c.standalone->owner = &c;
    // The object was just created with this pose and scale, so stamping them spares the next sync
    // from pushing the same values again.
    c.syncedVersion = t.changeVersion();
    c.syncedScale = t.lossyScale();
    c.syncOrder = ++lastSyncOrder;
    // Paired with removeMoveTracker in colliderLeft; the two must stay balanced.
    c.transform().addMoveTracker();
    standalone.push_back(&c);
    bFullSync = true;
}

// Puts a collider into the world, either as part of the body found at or above it or on its own.
// Triggers and controllers under a body still get a separate object, though c.body is set for them
// too.
void PhysicsSystem::colliderEntered(Collider& c)
{
    liveColliders.insert(&c);
    RigidBody* body = c.gameObject().getComponentInParent<RigidBody>();
    // A body that has no world object yet counts as none. When it enters later, bodyEntered takes
    // the collider out and enters it again, this time finding the body.
    c.body = body && body->object ? body : nullptr;
    const bool controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    if (c.body && !c.isTrigger() && !controller)
        c.body->attach(c);
    else
        createStandalone(c);
    if (auto* terrain = dynamic_cast<TerrainCollider*>(&c))
        terrains.push_back(terrain);
}

// Takes a collider out of the world; a second call returns at once. It is struck from
// liveColliders before its object is destroyed, because destruction can send contact exits at
// once, and their callbacks must already find it not live.
void PhysicsSystem::colliderLeft(Collider& c)
{
    if (!liveColliders.erase(&c))
        return;
    if (auto* terrain = dynamic_cast<TerrainCollider*>(&c))
        eraseValue(terrains, terrain);
    if (c.standalone) {
        eraseValue(standalone, &c);
        c.transform().removeMoveTracker();
        PhysicsObject* object = c.standalone;
        c.standalone = nullptr;
        world().destroyObject(object);
    } else if (c.body) {
        c.body->detach(c);
    }
    c.body = nullptr;
    // Events still waiting for afterFixedStep hold plain pointers to this collider, which may soon
    // be gone.
    std::erase_if(queued, [&](const ContactEvent& e) { return e.userA == &c || e.userB == &c; });
}

// Leaves and enters again, so object kind, trigger flag, layer and owning body are all decided
// afresh. This costs the world object and its contacts; reshape keeps a standalone object when
// only the shape differs.
void PhysicsSystem::colliderChanged(Collider& c)
{
    if (!isLive(&c))
        return;
    colliderLeft(c);
    colliderEntered(c);
}

void PhysicsSystem::bodyEntered(RigidBody& body)
{
    const Transform& t = body.transform();
    // Starts without parts, as the colliders join one by one below. body.object must be set before
    // that, or colliderEntered would pass this body over.
    body.object = world().createObject(body.bKinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic, false,
                                       body.gameObject().layer(), t.position(), t.rotation(), {}, body.settings);
    body.object->owner = &body;
    body.syncedVersion = t.changeVersion();
    body.syncOrder = ++lastSyncOrder;
    body.transform().addMoveTracker();
    bodies.push_back(&body);
    bFullSync = true;
    // Colliders already in the world under this body now join it.
    for (Collider* c : body.gameObject().getComponentsInChildren<Collider>()) {
        // Colliders under a nested body have that one as their nearest and stay with it; those not
        // live yet will find this body when they enter.
        if (!isLive(c) || c->gameObject().getComponentInParent<RigidBody>() != &body)
            continue;
        colliderLeft(*c);
        colliderEntered(*c);
    }
}

// Takes the body out and enters its colliders again without it. The members are its parts plus the
// standalone triggers that point to it, copied first because body.parts is cleared before they are
// used.
void PhysicsSystem::bodyLeft(RigidBody& body)
{
    if (!body.object)
        return;
    eraseValue(bodies, &body);
    body.transform().removeMoveTracker();
    std::vector<Collider*> members = body.parts;
    for (Collider* c : standalone)
        if (c->body == &body)
            members.push_back(c);
    PhysicsObject* object = body.object;
    // Cleared before the colliders enter again, so that none of them picks this body once more.
    body.object = nullptr;
    body.parts.clear();
    std::erase_if(queued, [&](const ContactEvent& e) {
        return std::find(members.begin(), members.end(), e.userA) != members.end() ||
               std::find(members.begin(), members.end(), e.userB) != members.end();
    });
    world().destroyObject(object);
    // The colliders stay in the world on their own.
    for (Collider* c : members) {
        // A standalone member still has its own object and leaves the usual way, while the parts
        // lost theirs along with the body's.
        if (c->standalone) {
            colliderLeft(*c);
        } else {
            liveColliders.erase(c);
            c->body = nullptr;
        }
        // Disabled colliders stay out. The others join a body further up if there is one in the
        // world, and otherwise stand alone.
        if (c->isActiveAndEnabled())
            colliderEntered(*c);
    }
}

// Swaps the shape while a standalone collider keeps its world object; a collider attached to a
// body makes the whole body rebuild its parts.
void PhysicsSystem::reshape(Collider& c)
{
    if (c.standalone)
        world().setParts(*c.standalone, {partFor(c, nullptr)});
    else if (c.body)
        c.body->rebuild();
}

void PhysicsSystem::pollTerrains()
{
    // By index: a callback run by the rebuild may add or remove colliders.
    for (std::size_t i = 0; i < terrains.size(); ++i)
        if (terrains[i]->updateFromSource())
            reshape(*terrains[i]);
}

void PhysicsSystem::syncCollider(Collider& c)
{
    const Transform& t = c.transform();
    if (t.changeVersion() == c.syncedVersion)
        return;
    c.syncedVersion = t.changeVersion();
    if (!sameScale(t.lossyScale(), c.syncedScale)) {
        c.syncedScale = t.lossyScale();
        world().setParts(*c.standalone, {partFor(c, nullptr)});
    }
    world().setPose(*c.standalone, t.position(), t.rotation());
}

// Needs body.object to be set. After a step this returns early for bodies moved by the simulation,
// because writeBack has stamped their version.
void PhysicsSystem::syncBody(RigidBody& body)
{
    const Transform& t = body.transform();
    if (t.changeVersion() == body.syncedVersion)
        return;
    body.syncedVersion = t.changeVersion();
    world().setPose(*body.object, t.position(), t.rotation());
}

void PhysicsSystem::syncTransforms()
{
    pollTerrains();
    // Taken even when the full pass follows, so that the moves it covers are not handled again at
    // the next sync.
    const std::vector<Transform*> moved = Transform::takeMoved();
    // A layer change is not a move and would not show up in the moved list, so a changed layer
    // generation asks for the full pass.
    if (bFullSync || GameObject::layerGeneration() != syncedLayers) {
        syncEverything();
        return;
    }
    // Only what moved can differ from its synced version; taken in the order the whole pass would
    // take it (colliders, then bodies, each in the order they entered), so the world sees the same
    // calls in the same order.
    std::vector<Collider*> movedColliders;
    std::vector<RigidBody*> movedBodies;
    for (Transform* t : moved) {
        const GameObject& object = t->gameObject();
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component* component = object.componentAt(i);
            // Colliders attached to a body have no standalone object and are passed over here.
            if (auto* c = dynamic_cast<Collider*>(component); c && c->standalone)
                movedColliders.push_back(c);
            else if (auto* body = dynamic_cast<RigidBody*>(component); body && body->object)
                movedBodies.push_back(body);
        }
    }
    std::sort(movedColliders.begin(), movedColliders.end(),
              [](const Collider* a, const Collider* b) { return a->syncOrder < b->syncOrder; });
    std::sort(movedBodies.begin(), movedBodies.end(),
              [](const RigidBody* a, const RigidBody* b) { return a->syncOrder < b->syncOrder; });
    // A sync can send contact exits, whose callbacks may take colliders out of the world.
    for (Collider* c : movedColliders)
        if (isLive(c) && c->standalone)
            syncCollider(*c);
    // The pointer is only compared until it is found in the list, so a body that a callback took
    // out is skipped without being read.
    for (RigidBody* body : movedBodies)
        if (std::find(bodies.begin(), bodies.end(), body) != bodies.end())
            syncBody(*body);
}

// Visits every standalone collider and body, comparing layers as well as poses.
void PhysicsSystem::syncEverything()
{
    bFullSync = false; // an entry during the pass asks for the next one
    syncedLayers = GameObject::layerGeneration();
    // colliderChanged takes the collider out of this list and appends it again, so the loop goes
    // by index with the size read anew each round. The entry also sets bFullSync, so another full
    // pass follows.
    for (std::size_t i = 0; i < standalone.size(); ++i) {
        Collider& c = *standalone[i];
        if (c.standalone->layer() != c.gameObject().layer()) {
            colliderChanged(c);
            continue;
        }
        syncCollider(c);
    }
    for (RigidBody* body : bodies) {
        if (body->object->layer() != body->gameObject().layer())
            world().setLayer(*body->object, body->gameObject().layer());
        const auto& parts = body->object->parts();
        // The world object's parts and the body's colliders are matched by index. One differing
        // layer is enough to rebuild them all, and the loop must stop there because the rebuild
        // may replace the list being read.
        for (std::size_t i = 0; i < parts.size() && i < body->parts.size(); ++i) {
            if (parts[i].layer == body->parts[i]->gameObject().layer())
                continue;
            body->rebuild();
            break;
        }
        syncBody(*body);
    }
}

// Copies simulated poses to the transforms. Kinematic bodies are skipped because their transform
// drives them, sleeping ones because they have not moved.
void PhysicsSystem::writeBack()
{
    for (RigidBody* body : bodies) {
        if (body->bKinematic || body->object->isSleeping())
            continue;
        Transform& t = body->transform();
        t.setPosition(body->object->position());
        t.setRotation(body->object->rotation());
        // Stamped after both setters; otherwise the next sync would take the simulation's own
        // result for a move from outside and push it back.
        body->syncedVersion = t.changeVersion();
    }
}

// Only records the joint. It connects in beforeFixedStep, since its bodies may enter the world
// after it.
void PhysicsSystem::jointEntered(Joint& joint)
{
    joints.push_back(&joint);
}

void PhysicsSystem::jointLeft(Joint& joint)
{
    eraseValue(joints, &joint);
}

void PhysicsSystem::beforeFixedStep()
{
    // Comes first, so joints connect with the bodies at their current poses.
    syncTransforms();
    // Joints whose bodies arrived (or came back) since the last step connect now.
    for (std::size_t i = 0; i < joints.size(); ++i)
        joints[i]->tryConnect();
}

void PhysicsSystem::fixedStep(float dt)
{
    // While this is set, onContact queues events instead of running callbacks, which could
    // otherwise add or destroy objects in the middle of the simulation.
    bStepping = true;
    if (physicsWorld)
        physicsWorld->step(dt); // no world: nothing was ever put in one
    bStepping = false;
    writeBack();
}

void PhysicsSystem::afterFixedStep()
{
    std::vector<ContactEvent> events;
    // Swapped out because a callback that removes a collider erases from queued, which would upset
    // a loop over it. Events already taken are covered by the live check instead, which only
    // compares their pointers.
    events.swap(queued);
    for (const ContactEvent& e : events) {
        if (!isLive(static_cast<Collider*>(e.userA)) || !isLive(static_cast<Collider*>(e.userB)))
            continue;
        deliver(e);
    }
}

void PhysicsSystem::onContact(const ContactEvent& e)
{
    if (bStepping)
        queued.push_back(e);
    else
        deliver(e); // a collider left the world: its exits go now, while both sides still exist
}

// Tells both sides of a contact, A first. Trigger callbacks get just the other collider, collision
// callbacks a Collision seen from their own side.
void PhysicsSystem::deliver(const ContactEvent& e)
{
    auto* a = static_cast<Collider*>(e.userA);
    auto* b = static_cast<Collider*>(e.userB);
    if (e.trigger) {
        auto send = [&](Collider& receiver, Collider* other) {
            sendTo(receiver, [&](Component& l) {
                if (e.phase == ContactPhase::Enter)
                    l.OnTriggerEnter(other);
                else if (e.phase == ContactPhase::Stay)
                    l.OnTriggerStay(other);
                else
                    l.OnTriggerExit(other);
            });
        };
        send(*a, b);
        // A's callback may have taken B out of the world, and then B hears nothing more of an
        // enter or stay. An exit goes out regardless, since B may be the very collider that is
        // leaving and is then no longer live.
        if (isLive(b) || e.phase == ContactPhase::Exit)
            send(*b, a);
        return;
    }
    for (const bool forA : {true, false}) {
        Collider& receiver = forA ? *a : *b;
        const Collision c = collisionFor(e, forA);
        sendTo(receiver, [&](Component& l) {
            if (e.phase == ContactPhase::Enter)
                l.OnCollisionEnter(c);
            else if (e.phase == ContactPhase::Stay)
                l.OnCollisionStay(c);
            else
                l.OnCollisionExit(c);
        });
    }
}

// Forgets everything without taking the colliders, bodies and joints out one by one, because the
// whole world is dropped at the end.
void PhysicsSystem::onReset()
{
    queued.clear();
    // Components may still hold pointers into that world, so they are cleared while the lists that
    // lead to them are still filled.
    for (Collider* c : standalone)
        c->standalone = nullptr;
    for (RigidBody* b : bodies) {
        b->object = nullptr;
        b->parts.clear();
    }
    for (Collider* c : liveColliders)
        c->body = nullptr;
    for (Joint* j : joints)
        j->jointId = 0;
    standalone.clear();
    bodies.clear();
    joints.clear();
    terrains.clear();
    liveColliders.clear();
    bFullSync = true;
    // The next world, built on first use, starts from the default settings too.
    physicsWorld.reset();
}

} // namespace engine
