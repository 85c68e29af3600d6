// Built-ins that place, turn and scale objects and convert points and directions between an
// object's local space and the world. Metres and degrees; world space unless a name says local.
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "script/FunctionAccessors.h"
#include "script/ObjectArguments.h"
#include "script/ScriptRotater.h"

namespace SVM {

namespace {

using namespace objectargs;

// Selects which transform value place reads from a source object and writes to the target, so one
// body serves three setters. A new enumerator needs a case in both switches, the one in
// placementOf and the one at the end of place.
enum class Placement { Position, LocalPosition, EulerAngles };

engine::Vector3 placementOf(const engine::Transform& t, Placement which)
{
    switch (which) {
    case Placement::Position:
        return t.position();
    case Placement::LocalPosition:
        return t.localPosition();
    case Placement::EulerAngles:
        return t.eulerAngles();
    }
    // Reached only if which holds none of the enumerators; the switch has no default, and this
    // keeps that path returning a value.
    return {};
}

// The three numbers at first, first + 1 and first + 2.
engine::Vector3 numbers(Args args, std::size_t first)
{
    // Callers run present(args, first, 3, ...) before this, so the three positions have been
    // checked. With first at 1, arguments 1, 2 and 3 become the vector's components in that order.
    return {number(args, first), number(args, first + 1), number(args, first + 2)};
}

// setPosition, setLocalPosition and setEulerAngles: from an object, a vector or three numbers.
ScriptValuePtr place(Args args, Placement which, const std::string& P)
{
    // The count is tested before args[0] and args[1] are indexed, because reading a span past its
    // end is undefined. Two arguments are enough for the object and vector forms; the three-number
    // form needs four, which present checks further down.
    if (args.size() < 2) {
        engine::Log::error(P + " - requires two arguments - object and position (vec3, 3 floats or source gameobject)");
        return nullptr;
    }
    if (!args[0]) {
        engine::Log::error(P + " - first argument is NULL");
        return nullptr;
    }
    if (!args[1]) {
        engine::Log::error(P + " - second argument is NULL");
        return nullptr;
    }
    const SVMObjectAccessor* h = handle(args, 0);
    if (h == nullptr) {
        engine::Log::error(P + " - first argument should be an object");
        return nullptr;
    }
    engine::Vector3 value;
    // The order of the tests picks the form. An object supplies the same kind of value that is
    // being set, so setLocalPosition(a, b) copies b's local position and not its world position. A
    // vector is used as it stands, and setPosition(a, 1, 2, 3) falls through to the numbers.
    if (const engine::Transform* source = args[1]->getTransform())
        value = placementOf(*source, which);
    else if (args[1]->isVec3())
        value = args[1]->getVec3();
    else if (present(args, 1, 3, P))
        value = numbers(args, 1);
    else
        return nullptr;
    // Every rejected form has returned by now, so bad input leaves the object where it was.
    switch (which) {
    case Placement::Position:
        h->setPosition(value);
        break;
    case Placement::LocalPosition:
        h->setLocalPosition(value);
        break;
    case Placement::EulerAngles:
        h->setEulerAngles(value);
        break;
    }
    return nullptr;
}

ScriptValuePtr Function_setPosition(ScriptThread*, Args args)
{
    return place(args, Placement::Position, "setPosition");
}

ScriptValuePtr Function_setLocalPosition(ScriptThread*, Args args)
{
    return place(args, Placement::LocalPosition, "Function_setLocalPosition");
}

ScriptValuePtr Function_setEulerAngles(ScriptThread*, Args args)
{
    return place(args, Placement::EulerAngles, "Function_setEulerAngles");
}

// The object's transform and the three numbers after it; null (logged) when either is lacking.
engine::Transform* turned(Args args, const std::string& handler, engine::Vector3& angles)
{
    engine::Transform* t = transform(args, 0);
    if (t == nullptr) {
        engine::Log::error(handler + ": No gameobject.");
        return nullptr;
    }
    if (!present(args, 1, 3, handler))
        return nullptr;
    // Written only after both checks have passed, so callers must test the returned pointer before
    // they use angles.
    angles = numbers(args, 1);
    return t;
}

ScriptValuePtr Function_addToEulerAngles(ScriptThread*, Args args)
{
    engine::Vector3 angles;
    // Adds component by component to the current angles instead of composing a rotation: at (0,
    // 350, 0), an argument of (0, 20, 0) passes (0, 370, 0) to setEulerAngles.
    if (engine::Transform* t = turned(args, "Function_addToEulerAngles", angles))
        t->setEulerAngles(t->eulerAngles() + angles);
    return nullptr;
}

ScriptValuePtr Function_rotateWorld(ScriptThread*, Args args)
{
    engine::Vector3 angles;
    if (engine::Transform* t = turned(args, "Function_rotateWorld", angles))
        t->rotate(angles, engine::Space::World);
    return nullptr;
}

ScriptValuePtr Function_rotateSelf(ScriptThread*, Args args)
{
    engine::Vector3 angles;
    if (engine::Transform* t = turned(args, "Function_rotateSelf", angles))
        t->rotate(angles, engine::Space::Self);
    return nullptr;
}

ScriptValuePtr Function_setScale(ScriptThread*, Args args)
{
    const SVMObjectAccessor* h = handle(args, 0);
    if (h == nullptr) {
        engine::Log::error("setScale - first argument should be an object");
        return nullptr;
    }
    if (!present(args, 1, 1, "Function_setScale"))
        return nullptr;
    // One number serves all three axes, so setScale(obj, 2) sets a local scale of (2, 2, 2). The
    // check above has to come first, as args[1] is dereferenced here.
    const float s = args[1]->getFloatValue();
    h->setLocalScale({s, s, s});
    return nullptr;
}

ScriptValuePtr Function_setTransformIdentity(ScriptThread*, Args args)
{
    const SVMObjectAccessor* h = handle(args, 0);
    engine::Transform* t = h != nullptr ? h->getTransform() : nullptr;
    // An argument without a handle or a transform ends the call with no message from this
    // function, unlike setScale, which logs an error.
    if (t == nullptr)
        return nullptr;
    // All three values are local, so a child object ends up at its parent's origin and aligned
    // with it, not at the world origin.
    t->setLocalPosition(engine::Vector3::zero());
    t->setLocalRotation(engine::Quaternion::identity());
    t->setLocalScale(engine::Vector3::one());
    return nullptr;
}

// translate and its variants: a vector second argument, else three numbers.
ScriptValuePtr moved(Args args, engine::Space space, const char* handler)
{
    engine::Transform* t = transform(args, 0);
    if (t == nullptr)
        return nullptr;
    // The size and null tests must precede isVec3, which is called through args[1]. Trying the
    // vector first keeps translate(obj, v) from being measured against the three-number form,
    // which needs arguments 1 to 3.
    if (args.size() > 1 && args[1] && args[1]->isVec3())
        t->translate(args[1]->getVec3(), space);
    else if (present(args, 1, 3, handler))
        t->translate(numbers(args, 1), space);
    return nullptr;
}

// Moves in the object's own space, exactly as translateSelf does. The two still have separate
// handlers, because the table test lets only the names in its alias list share one.
ScriptValuePtr Function_translate(ScriptThread*, Args args)
{
    return moved(args, engine::Space::Self, "Function_translate");
}

ScriptValuePtr Function_translateSelf(ScriptThread*, Args args)
{
    return moved(args, engine::Space::Self, "Function_translateSelf");
}

ScriptValuePtr Function_translateWorld(ScriptThread*, Args args)
{
    return moved(args, engine::Space::World, "Function_translateWorld");
}

// Exactly two or three arguments; any other count does nothing.
ScriptValuePtr Function_lookAt(ScriptThread*, Args args)
{
    engine::Transform* t = transform(args, 0);
    // The short-circuit matters: args[1] is read only once the count is known to be 2 or 3.
    if (t == nullptr || (args.size() != 2 && args.size() != 3) || !args[1])
        return nullptr;
    engine::Vector3 target;
    if (args[1]->isVec3())
        target = args[1]->getVec3();
    else if (const engine::Transform* other = args[1]->getTransform())
        target = other->position();
    else
        return nullptr;
    if (args.size() == 2) {
        t->lookAt(target);
    } else if (present(args, 2, 1, "Function_lookAt")) {
        // present has ruled out a null third argument before it is dereferenced. If that check
        // fails, the object is not turned at all; there is no fallback to the two-argument form.
        t->lookAt(target, args[2]->getVec3());
    }
    return nullptr;
}

using Conversion = engine::Vector3 (engine::Transform::*)(const engine::Vector3&) const;

// The member pointer selects the conversion, so six handlers share this body. Conversion accepts
// const members only, so the object is read and not moved; the result goes back to the script as a
// value, or null when an argument is lacking.
ScriptValuePtr converted(Args args, Conversion conversion, const char* handler)
{
    const engine::Transform* t = transform(args, 0);
    if (t == nullptr || !present(args, 1, 1, handler))
        return nullptr;
    return ScriptValue::make((t->*conversion)(args[1]->getVec3()));
}

ScriptValuePtr Function_transformPoint(ScriptThread*, Args args)
{
    return converted(args, &engine::Transform::transformPoint, "Function_transformPoint");
}

ScriptValuePtr Function_inverseTransformPoint(ScriptThread*, Args args)
{
    return converted(args, &engine::Transform::inverseTransformPoint, "Function_inverseTransformPoint");
}

ScriptValuePtr Function_transformDirection(ScriptThread*, Args args)
{
    return converted(args, &engine::Transform::transformDirection, "Function_transformDirection");
}

ScriptValuePtr Function_inverseTransformDirection(ScriptThread*, Args args)
{
    return converted(args, &engine::Transform::inverseTransformDirection, "Function_inverseTransformDirection");
}

ScriptValuePtr Function_transformVector(ScriptThread*, Args args)
{
    return converted(args, &engine::Transform::transformVector, "Function_transformVector");
}

ScriptValuePtr Function_inverseTransformVector(ScriptThread*, Args args)
{
    return converted(args, &engine::Transform::inverseTransformVector, "Function_inverseTransformVector");
}

ScriptValuePtr Function_distanceBetween(ScriptThread*, Args args)
{
    // The count is strict, so a surplus argument is refused as well as a missing one.
    if (args.size() != 2) {
        engine::Log::warning("Function_distanceBetween: requires two arguments");
        return nullptr;
    }
    if (!args[0] || !args[1]) {
        engine::Log::warning("Function_distanceBetween: argument is NULL");
        return nullptr;
    }
    // Either side may be a vector or an object, which counts as its position. For (0, 0, 0) and
    // (3, 4, 0) the script gets 5; a refused call gives null, which differs from a distance of 0.
    return ScriptValue::make(engine::Vector3::distance(args[0]->getVec3OrPosition(), args[1]->getVec3OrPosition()));
}

ScriptValuePtr Function_rotateTowardsLocalEulerAngles(ScriptThread*, Args args)
{
    engine::Transform* t = transform(args, 0);
    if (t == nullptr || !present(args, 1, 2, "Function_rotateTowardsLocalEulerAngles")) {
        return nullptr;
    }
    auto* rotater = t->gameObject().getComponent<ScriptRotater>();
    // A rotater already on the object is reused, so repeated calls drive one component instead of
    // adding another each time.
    if (rotater == nullptr) {
        rotater =
            engine::addComponentBy<"the script built-in rotateTowardsLocalEulerAngles", ScriptRotater>(t->gameObject());
    }
    rotater->beginRotationTowards(args[1]->getVec3(), args[2]->getFloatValue());
    return nullptr;
}

} // namespace

void FunctionAccessors::appendTransformFunctions(std::vector<FunctionAccessor>& out)
{
    // These strings are what scripts call, matched exactly, case included. Adding, removing or
    // renaming one also means changing BUILT_IN_NAMES in the test, and its expected counts when
    // the number of names changes.
    const FunctionAccessor records[] = {
        {"setPosition", Function_setPosition},
        {"setLocalPosition", Function_setLocalPosition},
        {"setEulerAngles", Function_setEulerAngles},
        {"addToEulerAngles", Function_addToEulerAngles},
        {"setScale", Function_setScale},
        {"setTransformIdentity", Function_setTransformIdentity},
        {"translate", Function_translate},
        {"translateSelf", Function_translateSelf},
        {"translateWorld", Function_translateWorld},
        {"rotateWorld", Function_rotateWorld},
        {"rotateSelf", Function_rotateSelf},
        {"lookAt", Function_lookAt},
        {"transformPoint", Function_transformPoint},
        {"inverseTransformPoint", Function_inverseTransformPoint},
        {"transformDirection", Function_transformDirection},
        {"inverseTransformDirection", Function_inverseTransformDirection},
        {"transformVector", Function_transformVector},
        {"inverseTransformVector", Function_inverseTransformVector},
        {"distanceBetween", Function_distanceBetween},
        {"rotateTowardsLocalEulerAngles", Function_rotateTowardsLocalEulerAngles},
    };
    // Appends at the end, so records already in out stay in place.
    out.insert(out.end(), std::begin(records), std::end(records));
}

} // namespace SVM
