// The names every object handle answers before its own variables or its kind's table. Each entry
// works through the handle's own operations, which give the zero vector, 0, the empty text or no
// value for handles without a place in the scene.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "script/PropertyTables.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

#include <cmath>
#include <vector>

namespace SVM {

namespace {

using Handle = SVMObjectAccessor;
using Entry = ClassAccessor<Handle>;
using GetVector = engine::Vector3 (Handle::*)() const;
using SetVector = void (Handle::*)(const engine::Vector3&) const;
using SetNumber = void (Handle::*)(float) const;

// No value at all reads as the null value would.
const ScriptValue& orNull(const ScriptValuePtr& v)
{
    // One null value shared by all calls, so the returned reference outlives the call. When a
    // value is given, the reference lives only as long as the caller's pointer holds it.
    static const ScriptValue null;
    return v ? *v : null;
}

// Builds the entry for a whole vector from two member pointers of the handle. The lambdas keep
// copies of the pointers, so one pair can serve several names, as it does for position and origin.
Entry vectorEntry(std::string name, GetVector get, SetVector set)
{
    return Entry(
        std::move(name), [get](Handle& h) { return ScriptValue::make((h.*get)()); },
        [set](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            (h.*set)(orNull(v).getVec3());
            return nullptr;
        });
}

// Members of position, local position and local scale ask the transform: no value without one.
Entry transformMember(std::string name, GetVector get, int axis, SetNumber set)
{
    return Entry(
        std::move(name),
        [get, axis](Handle& h) -> ScriptValuePtr {
            // The getter alone would give 0 here, as if it were a real coordinate. With this check
            // position.x of a material handle gives no value, while position still gives the zero
            // vector.
            if (h.getTransform() == nullptr)
                return nullptr;
            const engine::Vector3 v = (h.*get)();
            // Axis 0 picks x, 1 picks y and any other number z. The list passes the axis next to
            // the setter of the same letter; nothing checks that the two agree.
            return ScriptValue::make(axis == 0 ? v.x : axis == 1 ? v.y : v.z);
        },
        [set](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            (h.*set)(orNull(v).getFloatValue());
            return nullptr;
        });
}

// Members of the Euler angles take the vector getter's component: 0 without transform.
Entry angleMember(std::string name, GetVector get, int axis, SetNumber set)
{
    // Scripts can tell this family from transformMember by what a handle without transform
    // answers, so folding the two helpers into one would change results.
    return Entry(
        std::move(name),
        [get, axis](Handle& h) {
            const engine::Vector3 v = (h.*get)();
            return ScriptValue::make(axis == 0 ? v.x : axis == 1 ? v.y : v.z);
        },
        [set](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            (h.*set)(orNull(v).getFloatValue());
            return nullptr;
        });
}

// Names the handle's kind for "classname". The first member that is set decides, so the order of
// the checks counts if a handle has more than one set. A kind without a check here, such as an
// Image or a BoxCollider, gives ErrorClass just as an empty handle does.
std::string kindName(const Handle& h)
{
    if (h.go)
        return "GameObject";
    if (h.mr)
        return "MeshRenderer";
    if (h.mat)
        return "Material";
    if (h.rb)
        return "Rigidbody";
    if (h.cam)
        return "Camera";
    if (h.canvas)
        return "Canvas";
    if (h.tex)
        return "Texture2D";
    if (h.txt)
        return "Text";
    if (h.spr)
        return "Sprite";
    if (h.array)
        return "Array";
    if (h.shader)
        return "Shader";
    return "ErrorClass";
}

// Wraps the script object of `t` in a new handle. A null transform still gives a value, a handle
// made from a null pointer, so the script gets an object value and not null.
ScriptValuePtr handleOnObjectOf(engine::Transform* t)
{
    return ScriptValue::make(std::make_shared<Handle>(t != nullptr ? ScriptManager::getSVMObject(t) : nullptr));
}

using SetHook = void (SVMObject::*)(const std::string&);

// Builds a write-only entry for an event hook: a read gives no value, a write works out the full
// function name and passes it to the given setter of SVMObject. Without a transform the write ends
// before the name is looked at.
Entry hookEntry(std::string name, SetHook set)
{
    return Entry(
        std::move(name), [](Handle&) -> ScriptValuePtr { return nullptr; },
        [set](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            engine::Transform* t = h.getTransform();
            if (t == nullptr)
                return nullptr;
            const ScriptManager* manager = ScriptManager::existing();
            // The running thread lets a bare name be completed with its file: "f" set by a script
            // in the file Map becomes "Map::f", while "Other::g" stays as it is. Without a manager
            // there is no thread to pass.
            const std::string function =
                orNull(v).getFullFunctionName(manager != nullptr ? manager->currentThread : nullptr);
            if (SVMObject* object = ScriptManager::getSVMObject(t))
                (object->*set)(function);
            return nullptr;
        });
}

// Cuts the fraction off toward zero: 3.7 gives 3 and -0.5 gives 0. NaN gives 0, because C++ leaves
// its conversion to int undefined.
int truncatedLayer(float f)
{
    // Out-of-range numbers saturate instead of overflowing the conversion.
    if (std::isnan(f))
        return 0;
    // 2147483520 is 2^31 - 128, the largest float below 2^31. The comparison includes it, so this
    // number already gives INT32_MAX, and what passes on to the cast fits an int. Infinities end
    // here too.
    if (std::fabs(f) >= 2147483520.0f)
        return f < 0 ? INT32_MIN : INT32_MAX;
    return static_cast<int>(f);
}

std::vector<Entry> buildList()
{
    std::vector<Entry> list = {
        vectorEntry("forward", &Handle::getForward, &Handle::setForward),
        vectorEntry("right", &Handle::getRight, &Handle::setRight),
        vectorEntry("up", &Handle::getUp, &Handle::setUp),
    };
    // "origin" is another name for the world position.
    for (const std::string base : {"position", "origin"}) {
        // Both names get the same member pointers, so no second value is stored and a write to
        // origin.x shows in position.x. In the table a dotted name is a key of its own, not a path
        // that is split at the dot.
        list.push_back(vectorEntry(base, &Handle::getPosition, &Handle::setPosition));
        list.push_back(transformMember(base + ".x", &Handle::getPosition, 0, &Handle::setPositionX));
        list.push_back(transformMember(base + ".y", &Handle::getPosition, 1, &Handle::setPositionY));
        list.push_back(transformMember(base + ".z", &Handle::getPosition, 2, &Handle::setPositionZ));
    }
    list.push_back(vectorEntry("localPosition", &Handle::getLocalPosition, &Handle::setLocalPosition));
    list.push_back(transformMember("localPosition.x", &Handle::getLocalPosition, 0, &Handle::setLocalPositionX));
    list.push_back(transformMember("localPosition.y", &Handle::getLocalPosition, 1, &Handle::setLocalPositionY));
    list.push_back(transformMember("localPosition.z", &Handle::getLocalPosition, 2, &Handle::setLocalPositionZ));
    list.push_back(vectorEntry("localEulerAngles", &Handle::getLocalEulerAngles, &Handle::setLocalEulerAngles));
    list.push_back(angleMember("localEulerAngles.x", &Handle::getLocalEulerAngles, 0, &Handle::setLocalEulerAnglesX));
    list.push_back(angleMember("localEulerAngles.y", &Handle::getLocalEulerAngles, 1, &Handle::setLocalEulerAnglesY));
    list.push_back(angleMember("localEulerAngles.z", &Handle::getLocalEulerAngles, 2, &Handle::setLocalEulerAnglesZ));
    list.push_back(vectorEntry("eulerAngles", &Handle::getEulerAngles, &Handle::setEulerAngles));
    list.push_back(angleMember("eulerAngles.x", &Handle::getEulerAngles, 0, &Handle::setEulerAnglesX));
    list.push_back(angleMember("eulerAngles.y", &Handle::getEulerAngles, 1, &Handle::setEulerAnglesY));
    list.push_back(angleMember("eulerAngles.z", &Handle::getEulerAngles, 2, &Handle::setEulerAnglesZ));
    list.push_back(vectorEntry("localScale", &Handle::getLocalScale, &Handle::setLocalScale));
    list.push_back(transformMember("localScale.x", &Handle::getLocalScale, 0, &Handle::setLocalScaleX));
    list.push_back(transformMember("localScale.y", &Handle::getLocalScale, 1, &Handle::setLocalScaleY));
    list.push_back(transformMember("localScale.z", &Handle::getLocalScale, 2, &Handle::setLocalScaleZ));

    // The setter exists only to warn; an entry without one would drop the write in silence.
    list.emplace_back(
        "classname", [](Handle& h) { return ScriptValue::make(kindName(h)); },
        [](Handle&, const ScriptValuePtr&) -> ScriptValuePtr {
            engine::Log::warning("You can't set classname");
            return nullptr;
        });
    list.emplace_back(
        "name", [](Handle& h) { return ScriptValue::make(h.getName()); },
        [](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            if (!v)
                engine::Log::warning("Set_name: given NULL argument");
            // A missing name warns but the write still goes on: orNull turns it into the null
            // value, whose text is empty, so the object ends up with an empty name.
            h.setName(orNull(v).getStringValue());
            return nullptr;
        });
    list.emplace_back(
        "parent", [](Handle& h) { return ScriptValue::make(std::make_shared<Handle>(h.getParentObject())); },
        [](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            // Keeps a value without a handle, such as 2.0, from reaching valueGo-> below, and
            // leaves the parent as it was. The warning reports a missing value as type Null.
            if (!v || !v->valueGo) {
                engine::Log::warning(std::string("parent can't be set to ") +
                                     valueTypeName(v ? v->type : ValueType::Null) +
                                     " because it is not an object (or is null)");
                return nullptr;
            }
            // A handle with no place in the scene moves the object to the top level.
            h.setParent(v->valueGo->getTransform());
            return nullptr;
        });
    list.emplace_back(
        "layer", [](Handle& h) { return ScriptValue::make(static_cast<float>(h.getLayer())); },
        [](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            h.setLayer(truncatedLayer(orNull(v).getFloatValue()));
            return nullptr;
        });
    list.emplace_back(
        "tag", [](Handle& h) { return ScriptValue::make(h.getTag()); },
        [](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            h.setTag(orNull(v).getStringValue());
            return nullptr;
        });
    // Writes are dropped without a warning, unlike those to classname; the tests count log lines
    // and rely on that.
    list.emplace_back(
        "childCount", [](Handle& h) { return ScriptValue::make(static_cast<float>(h.getChildCount())); },
        [](Handle&, const ScriptValuePtr&) -> ScriptValuePtr { return nullptr; });
    list.emplace_back(
        "firstChild", [](Handle& h) { return handleOnObjectOf(h.getFirstChild()); },
        [](Handle& h, const ScriptValuePtr& v) -> ScriptValuePtr {
            // A number or a missing value gives no transform, and the write then ends without a
            // warning, unlike one to parent.
            engine::Transform* child = v ? v->getTransform() : nullptr;
            engine::Transform* self = h.getTransform();
            if (child == nullptr || self == nullptr)
                return nullptr;
            // The parent has to be set first: sibling order belongs to the current parent, so
            // moving to the front earlier would only reorder the child among its old siblings.
            child->setParent(self, true);
            child->setAsFirstSibling();
            return nullptr;
        });
    list.push_back(hookEntry("onCollisionEnter", &SVMObject::setOnCollisionEnter));
    list.push_back(hookEntry("onCollisionExit", &SVMObject::setOnCollisionExit));
    list.push_back(hookEntry("onTriggerEnter", &SVMObject::setOnTriggerEnter));
    list.push_back(hookEntry("onTriggerExit", &SVMObject::setOnTriggerExit));
    return list;
}

} // namespace

// The table is built on the first call. list() runs inside the initializer, so the entries exist
// before the table copies them, and C++ runs a local static's initializer once even with several
// threads.
const ClassAccessorManager<SVMObjectAccessor>& CommonAccessors::api()
{
    static const ClassAccessorManager<SVMObjectAccessor> table(list());
    return table;
}

// Keeps the entries in the order they were added, which the table's unordered map does not.
const std::vector<ClassAccessor<SVMObjectAccessor>>& CommonAccessors::list()
{
    static const std::vector<Entry> entries = buildList();
    return entries;
}

} // namespace SVM
