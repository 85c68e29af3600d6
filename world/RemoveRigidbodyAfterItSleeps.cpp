/*
 * Both components add up frame time in Update and destroy something once a limit is passed.
 * RemoveRigidbodyAfterItSleeps looks its body up in Start, then takes the body and itself off the
 * object, which stays; RemoveAfterTime destroys the whole object.
 */
#include "world/RemoveRigidbodyAfterItSleeps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"

void RemoveRigidbodyAfterItSleeps::Start()
{
    rb = gameObject().getComponent<engine::RigidBody>();
}

void RemoveRigidbodyAfterItSleeps::Update()
{
    engine::RigidBody* body = rb.get();
    // The body may go by other means; with nothing left to watch, the component retires.
    if (body == nullptr) {
        setEnabled(false);
        engine::Object::destroy(this);
        return;
    }
    if (!body->isSleeping()) {
        sleepTime = 0.0f;
        return;
    }
    sleepTime += engine::Time::deltaTime();
    // Strictly greater: twenty frames of 0.25 s asleep make exactly 5.0 and keep the body, the
    // next one removes it.
    if (sleepTime > SLEEP_TIME_TO_REMOVE) {
        engine::Object::destroy(body);
        engine::Object::destroy(this);
    }
}

void RemoveRigidbodyAfterItSleeps::ensureHasThisComponent(engine::GameObject& go)
{
    if (go.getComponent<engine::RigidBody>() != nullptr && go.getComponent<RemoveRigidbodyAfterItSleeps>() == nullptr) {
        engine::addComponentBy<"RemoveRigidbodyAfterItSleeps::ensureHasThisComponent", RemoveRigidbodyAfterItSleeps>(
            go);
    }
}

void RemoveAfterTime::Update()
{
    time -= engine::Time::deltaTime();
    if (time < 0.0f) {
        engine::Object::destroy(&gameObject());
    }
}

namespace {

const auto removeRigidbodyType = engine::reflectComponent<RemoveRigidbodyAfterItSleeps>("RemoveRigidbodyAfterItSleeps")
                                     .field("sleepTime", &RemoveRigidbodyAfterItSleeps::sleepTime);
const auto removeAfterTimeType =
    engine::reflectComponent<RemoveAfterTime>("RemoveAfterTime").field("time", &RemoveAfterTime::time);

} // namespace
