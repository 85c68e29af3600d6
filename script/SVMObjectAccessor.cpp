/*
 * Lets scripts read and change the engine object behind a handle, giving a fallback instead of
 * failing when that object is gone. Calls on the object start at getTransform, which picks the
 * first holder still alive; getGameObject and the component lookups build on it. Vector reads and
 * writes pass through file-local helpers that take pointers to Transform members. Access by name
 * asks the common table first and then the first holder that is set, while the array calls work on
 * the list stored in the handle itself.
 */
#include "script/SVMObjectAccessor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/IListExtensions.h"
#include "script/PropertyTables.h"
#include "script/SVMObject.h"
#include "script/ScriptManager.h"
#include "script/ScriptValue.h"

namespace SVM {

namespace {

template <class T>
engine::Transform* transformOf(const engine::Ref<T>& held)
{
    T* object = held.get();
    return object != nullptr ? &object->gameObject().transform() : nullptr;
}

// The held component wins even when `object` is another game object with its own T; the lookup
// runs when nothing is held or the held one was destroyed. `object` may be null.
template <class T>
T* heldOrOnObject(const engine::Ref<T>& held, engine::GameObject* object)
{
    if (T* h = held.get())
        return h;
    return object != nullptr ? object->getComponent<T>() : nullptr;
}

// For index 3 in an array of three, getArrayElement logs "getArrayElement: SVM array index out of
// range (3) while size is 3". The tests match on this wording.
std::string rangeError(const char* operation, int index, size_t size)
{
    return std::string(operation) + ": SVM array index out of range (" + std::to_string(index) + ") while size is " +
           std::to_string(size);
}

} // namespace

// This and the constructors below fill one holder and leave the others empty. The fields are
// public, though, so `go` may later be set beside a component, and the order in which holders are
// tested then matters.
SVMObjectAccessor::SVMObjectAccessor(SVMObject* object) : go(object) {}
SVMObjectAccessor::SVMObjectAccessor(engine::MeshRenderer* renderer) : mr(renderer) {}
SVMObjectAccessor::SVMObjectAccessor(engine::RigidBody* body) : rb(body) {}
SVMObjectAccessor::SVMObjectAccessor(engine::Camera* camera) : cam(camera) {}
SVMObjectAccessor::SVMObjectAccessor(engine::Canvas* c) : canvas(c) {}
SVMObjectAccessor::SVMObjectAccessor(engine::Image* image) : img(image) {}
SVMObjectAccessor::SVMObjectAccessor(engine::Text* text) : txt(text) {}
SVMObjectAccessor::SVMObjectAccessor(engine::Button* button) : bt(button) {}
SVMObjectAccessor::SVMObjectAccessor(engine::Collider* other) : collider(other) {}

engine::Transform* SVMObjectAccessor::getTransform() const
{
    // The nine candidates are all worked out before the loop starts, and their order is the
    // priority: with both `go` and `mr` set, the script object's transform is returned and the
    // renderer's is ignored.
    for (engine::Transform* t : {transformOf(go), transformOf(mr), transformOf(rb), transformOf(img), transformOf(cam),
                                 transformOf(canvas), transformOf(txt), transformOf(bt), transformOf(collider)}) {
        if (t != nullptr)
            return t;
    }
    return nullptr;
}

// Goes by way of the transform, so the priority among holders is the same and the result is null
// exactly when getTransform gives null.
engine::GameObject* SVMObjectAccessor::getGameObject() const
{
    engine::Transform* t = getTransform();
    return t != nullptr ? &t->gameObject() : nullptr;
}

engine::RectTransform* SVMObjectAccessor::getRectTransform() const
{
    engine::GameObject* object = getGameObject();
    return object != nullptr ? object->getComponent<engine::RectTransform>() : nullptr;
}

// The component found on the object is not stored in `mr`, so a later call sees components added
// or removed since. The four lookups below work the same way with their own holders.
engine::MeshRenderer* SVMObjectAccessor::getMeshRenderer() const
{
    return heldOrOnObject(mr, getGameObject());
}

engine::Text* SVMObjectAccessor::getText() const
{
    return heldOrOnObject(txt, getGameObject());
}

engine::Image* SVMObjectAccessor::getImage() const
{
    return heldOrOnObject(img, getGameObject());
}

engine::Button* SVMObjectAccessor::getButton() const
{
    return heldOrOnObject(bt, getGameObject());
}

engine::Canvas* SVMObjectAccessor::getCanvas() const
{
    return heldOrOnObject(canvas, getGameObject());
}

// Works for a bare material too. The fallback is an ordinary string, so apart from the warning a
// caller can't tell it from an object really called NoNameFound.
std::string SVMObjectAccessor::getName() const
{
    if (const engine::GameObject* object = getGameObject())
        return object->name();
    if (mat)
        return mat->name;
    engine::Log::warning("Has no name, can't get!");
    return "NoNameFound";
}

// Tests the holders in the order getName reads them, so a name written here is the one read back.
// A material is shared, so whoever else holds the pointer sees the new name.
void SVMObjectAccessor::setName(const std::string& s) const
{
    if (engine::GameObject* object = getGameObject())
        object->setName(s);
    else if (mat)
        mat->name = s;
    else
        engine::Log::warning("Has no name, can't set " + s + "!");
}

// Logs nothing and skips the material: a handle on a material named "Wood" gives
// "GenericSVMObject" here but "Wood" from getName.
std::string SVMObjectAccessor::getStringShortName() const
{
    const engine::GameObject* object = getGameObject();
    return object != nullptr ? object->name() : std::string("GenericSVMObject");
}

int SVMObjectAccessor::getLayer() const
{
    const engine::GameObject* object = getGameObject();
    return object != nullptr ? object->layer() : 0;
}

void SVMObjectAccessor::setLayer(int la) const
{
    if (engine::GameObject* object = getGameObject())
        object->setLayer(la);
}

std::string SVMObjectAccessor::getTag() const
{
    const engine::GameObject* object = getGameObject();
    return object != nullptr ? object->tag() : std::string();
}

void SVMObjectAccessor::setTag(const std::string& ta) const
{
    if (engine::GameObject* object = getGameObject())
        object->setTag(ta);
}

namespace {

using ReadVector = engine::Vector3 (engine::Transform::*)() const;
using WriteVector = void (engine::Transform::*)(const engine::Vector3&);

// Placement: every getter falls back to the zero vector and every setter to nothing.
engine::Vector3 readVector(const engine::Transform* t, ReadVector read)
{
    return t != nullptr ? (t->*read)() : engine::Vector3{0.0f, 0.0f, 0.0f};
}

void writeVector(engine::Transform* t, WriteVector write, const engine::Vector3& v)
{
    if (t != nullptr)
        (t->*write)(v);
}

// Reads the whole vector, replaces one component and writes it back.
void writeComponent(engine::Transform* t, ReadVector read, WriteVector write, int axis, float v)
{
    // With the position at (1, 2, 3), axis 1 and v = 7, the vector written back is (1, 7, 3). An
    // axis other than 0 or 1 means z. `read` and `write` must be a matching pair: reading local
    // and writing world values would disturb the two components meant to stay.
    engine::Vector3 p = readVector(t, read);
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    writeVector(t, write, p);
}

} // namespace

engine::Vector3 SVMObjectAccessor::getPosition() const
{
    return readVector(getTransform(), &engine::Transform::position);
}

void SVMObjectAccessor::setPosition(const engine::Vector3& np) const
{
    writeVector(getTransform(), &engine::Transform::setPosition, np);
}

void SVMObjectAccessor::setPositionX(float v) const
{
    writeComponent(getTransform(), &engine::Transform::position, &engine::Transform::setPosition, 0, v);
}

void SVMObjectAccessor::setPositionY(float v) const
{
    writeComponent(getTransform(), &engine::Transform::position, &engine::Transform::setPosition, 1, v);
}

void SVMObjectAccessor::setPositionZ(float v) const
{
    writeComponent(getTransform(), &engine::Transform::position, &engine::Transform::setPosition, 2, v);
}

engine::Vector3 SVMObjectAccessor::getLocalPosition() const
{
    return readVector(getTransform(), &engine::Transform::localPosition);
}

void SVMObjectAccessor::setLocalPosition(const engine::Vector3& np) const
{
    writeVector(getTransform(), &engine::Transform::setLocalPosition, np);
}

void SVMObjectAccessor::setLocalPositionX(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localPosition, &engine::Transform::setLocalPosition, 0, v);
}

void SVMObjectAccessor::setLocalPositionY(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localPosition, &engine::Transform::setLocalPosition, 1, v);
}

void SVMObjectAccessor::setLocalPositionZ(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localPosition, &engine::Transform::setLocalPosition, 2, v);
}

engine::Vector3 SVMObjectAccessor::getEulerAngles() const
{
    return readVector(getTransform(), &engine::Transform::eulerAngles);
}

void SVMObjectAccessor::setEulerAngles(const engine::Vector3& np) const
{
    writeVector(getTransform(), &engine::Transform::setEulerAngles, np);
}

// The other two angles are written back as eulerAngles() reports them at this moment, not as a
// script last set them.
void SVMObjectAccessor::setEulerAnglesX(float v) const
{
    writeComponent(getTransform(), &engine::Transform::eulerAngles, &engine::Transform::setEulerAngles, 0, v);
}

void SVMObjectAccessor::setEulerAnglesY(float v) const
{
    writeComponent(getTransform(), &engine::Transform::eulerAngles, &engine::Transform::setEulerAngles, 1, v);
}

void SVMObjectAccessor::setEulerAnglesZ(float v) const
{
    writeComponent(getTransform(), &engine::Transform::eulerAngles, &engine::Transform::setEulerAngles, 2, v);
}

engine::Vector3 SVMObjectAccessor::getLocalEulerAngles() const
{
    return readVector(getTransform(), &engine::Transform::localEulerAngles);
}

void SVMObjectAccessor::setLocalEulerAngles(const engine::Vector3& np) const
{
    writeVector(getTransform(), &engine::Transform::setLocalEulerAngles, np);
}

void SVMObjectAccessor::setLocalEulerAnglesX(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localEulerAngles, &engine::Transform::setLocalEulerAngles, 0, v);
}

void SVMObjectAccessor::setLocalEulerAnglesY(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localEulerAngles, &engine::Transform::setLocalEulerAngles, 1, v);
}

void SVMObjectAccessor::setLocalEulerAnglesZ(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localEulerAngles, &engine::Transform::setLocalEulerAngles, 2, v);
}

// Without a transform this gives (0, 0, 0), not the neutral scale (1, 1, 1).
engine::Vector3 SVMObjectAccessor::getLocalScale() const
{
    return readVector(getTransform(), &engine::Transform::localScale);
}

void SVMObjectAccessor::setLocalScale(const engine::Vector3& np) const
{
    writeVector(getTransform(), &engine::Transform::setLocalScale, np);
}

void SVMObjectAccessor::setLocalScaleX(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localScale, &engine::Transform::setLocalScale, 0, v);
}

void SVMObjectAccessor::setLocalScaleY(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localScale, &engine::Transform::setLocalScale, 1, v);
}

void SVMObjectAccessor::setLocalScaleZ(float v) const
{
    writeComponent(getTransform(), &engine::Transform::localScale, &engine::Transform::setLocalScale, 2, v);
}

namespace {

engine::Vector3 axisOf(const engine::Transform* t, engine::Vector3 (engine::Transform::*axis)() const)
{
    return t != nullptr ? (t->*axis)() : engine::Vector3{0.0f, 0.0f, 0.0f};
}

// Turns `t` by the least rotation that takes its current `from` axis onto `to`.
void turnAxis(engine::Transform* t, const engine::Vector3& from, const engine::Vector3& to)
{
    // The extra turn stands on the left, so it is applied after the present rotation. Swapping the
    // factors would apply it in the object's own frame, where the world axis `from` no longer
    // fits.
    if (t != nullptr)
        t->setRotation(engine::Quaternion::fromToRotation(from, to) * t->rotation());
}

} // namespace

engine::Vector3 SVMObjectAccessor::getRight() const
{
    return axisOf(getTransform(), &engine::Transform::right);
}

// getRight is evaluated before turnAxis changes anything, so `from` is the axis as it stood. One
// call aims one axis; a later setUp may turn the right axis away again.
void SVMObjectAccessor::setRight(const engine::Vector3& np) const
{
    turnAxis(getTransform(), getRight(), np);
}

engine::Vector3 SVMObjectAccessor::getUp() const
{
    return axisOf(getTransform(), &engine::Transform::up);
}

void SVMObjectAccessor::setUp(const engine::Vector3& np) const
{
    turnAxis(getTransform(), getUp(), np);
}

engine::Vector3 SVMObjectAccessor::getForward() const
{
    return axisOf(getTransform(), &engine::Transform::forward);
}

// Leaves the rotation to Transform::setForward instead of turnAxis, so the roll about the new
// direction is whatever that call chooses.
void SVMObjectAccessor::setForward(const engine::Vector3& np) const
{
    if (engine::Transform* t = getTransform())
        t->setForward(np);
}

int SVMObjectAccessor::getChildCount() const
{
    const engine::Transform* t = getTransform();
    return t != nullptr ? t->childCount() : 0;
}

engine::Transform* SVMObjectAccessor::getFirstChild() const
{
    const engine::Transform* t = getTransform();
    return t != nullptr && t->childCount() > 0 ? t->getChild(0) : nullptr;
}

engine::Transform* SVMObjectAccessor::getParentTransform() const
{
    const engine::Transform* t = getTransform();
    return t != nullptr ? t->parent() : nullptr;
}

SVMObject* SVMObjectAccessor::getParentObject() const
{
    // A null parent is handed on unchecked; the null result at the top level comes from
    // ScriptManager. As the lookup can add a script object to the parent, this getter may change
    // the scene.
    return ScriptManager::getSVMObject(getParentTransform());
}

void SVMObjectAccessor::setParent(engine::Transform* newParent) const
{
    engine::Transform* t = getTransform();
    if (t == nullptr)
        return;
    engine::GameObject& object = t->gameObject();
    // Adds the rect transform before the move, so the object already has one when it lands under
    // the UI parent. The last test keeps a second call from adding another; an object moved out of
    // the UI keeps the one it got.
    if (newParent != nullptr && newParent->gameObject().getComponent<engine::RectTransform>() != nullptr &&
        object.getComponent<engine::RectTransform>() == nullptr)
        object.addComponent<engine::RectTransform>();
    t->setParent(newParent, true);
}

// Returns a fresh handle per call, so compare the `mr` fields and not the handles. The new handle
// has no `go`, and this one's `mr` stays as it was.
std::shared_ptr<SVMObjectAccessor> SVMObjectAccessor::addMeshRenderer() const
{
    engine::GameObject* object = getGameObject();
    if (object == nullptr)
        return nullptr;
    auto* renderer = object->getComponent<engine::MeshRenderer>();
    if (renderer == nullptr)
        renderer = object->addComponent<engine::MeshRenderer>();
    return std::make_shared<SVMObjectAccessor>(renderer);
}

engine::RigidBody* SVMObjectAccessor::addRigidbody() const
{
    engine::GameObject* object = getGameObject();
    if (object == nullptr)
        return nullptr;
    auto* body = object->getComponent<engine::RigidBody>();
    return body != nullptr ? body : object->addComponent<engine::RigidBody>();
}

engine::Button* SVMObjectAccessor::addButton() const
{
    engine::GameObject* object = getGameObject();
    if (object == nullptr)
        return nullptr;
    if (auto* button = object->getComponent<engine::Button>())
        return button;
    auto* button = object->addComponent<engine::Button>();
    // With no image on the object this stores null. An image added later is not picked up, because
    // the next call returns the existing button above.
    button->targetGraphic = object->getComponent<engine::Image>();
    return button;
}

void SVMObjectAccessor::shuffleArray()
{
    // Reorders the element pointers; the values they point to stay the same. Without an array
    // nothing happens and nothing is logged.
    if (array)
        IListExtensions::Shuffle(*array);
}

ScriptValuePtr SVMObjectAccessor::getArrayElement(int index) const
{
    if (!array)
        return nullptr;
    // Valid indices run from 0 to size - 1, so an empty array has none. The sign is tested first,
    // so a negative index never reaches the cast to the unsigned type.
    if (index < 0 || static_cast<size_t>(index) >= array->size()) {
        engine::Log::error(rangeError("getArrayElement", index, array->size()));
        return nullptr;
    }
    return (*array)[static_cast<size_t>(index)];
}

void SVMObjectAccessor::setArrayElement(int index, ScriptValuePtr sv)
{
    if (!array)
        return;
    // An index equal to the size is refused, as this call never grows the array; addToArrayEnd and
    // insertToArray do that.
    if (index < 0 || static_cast<size_t>(index) >= array->size()) {
        engine::Log::error(rangeError("setArrayElement", index, array->size()));
        return;
    }
    (*array)[static_cast<size_t>(index)] = std::move(sv);
}

void SVMObjectAccessor::addToArrayEnd(ScriptValuePtr scriptValue)
{
    if (!array) {
        engine::Log::error("addToArrayEnd: this is not an array");
        return;
    }
    array->push_back(std::move(scriptValue));
}

void SVMObjectAccessor::addToArrayFront(ScriptValuePtr scriptValue)
{
    if (!array) {
        engine::Log::error("addToArrayFront: this is not an array");
        return;
    }
    array->insert(array->begin(), std::move(scriptValue));
}

void SVMObjectAccessor::insertToArray(int index, ScriptValuePtr scriptValue)
{
    if (!array) {
        engine::Log::error("insertToArray: this is not an array");
        return;
    }
    // Uses > where the element calls use >=, as the position just past the end is valid for an
    // insert: with size 3, index 3 appends and 4 is refused.
    if (index < 0 || static_cast<size_t>(index) > array->size()) {
        engine::Log::error(rangeError("insertToArray", index, array->size()));
        return;
    }
    array->insert(array->begin() + index, std::move(scriptValue));
}

ScriptValuePtr SVMObjectAccessor::getPropertyValue(const std::string& n)
{
    bool bFound = false;
    // bFound, not the pointer, tells whether the common table knew the name; a null result with
    // bFound set is still returned as the answer.
    ScriptValuePtr common = CommonAccessors::api().getPropertyValue(*this, n, bFound);
    if (bFound)
        return common;
    // From here the first holder that is set answers alone: a name it lacks is not tried on the
    // next one. With `go` set beside a component, the component's table is never asked.
    if (const SVMObject* object = go.get())
        return object->getPropertyValue(n);
    if (mat)
        return MaterialAccessors::api().getPropertyValue(*mat, n);
    if (engine::Image* i = img.get())
        return ImageAccessors::api().getPropertyValue(*i, n);
    if (engine::Text* t = txt.get())
        return TextAccessors::api().getPropertyValue(*t, n);
    if (engine::MeshRenderer* r = mr.get())
        return MeshRendererAccessors::api().getPropertyValue(*r, n);
    if (engine::RigidBody* b = rb.get())
        return RigidbodyAccessors::api().getPropertyValue(*b, n);
    if (engine::Camera* c = cam.get())
        return CameraAccessors::api().getPropertyValue(*c, n);
    if (tex)
        return TextureAccessors::api().getPropertyValue(*tex, n);
    if (spr)
        return SpriteAccessors::api().getPropertyValue(*spr, n);
    if (engine::Button* b = bt.get())
        return ButtonAccessors::api().getPropertyValue(*b, n);
    if (col)
        return CollisionAccessors::api().getPropertyValue(*col, n);
    // The array table gets the handle itself, since the elements live in it and not in a separate
    // object.
    if (array)
        return ArrayAccessors::api().getPropertyValue(*this, n);
    // Canvas, collider and shader handles have no branch above, so a name outside the common table
    // ends here, as it does for an empty handle. The caller gets a real Float value it can
    // dereference, not a null pointer.
    engine::Log::error("getPropertyValue: not supported case " + n + "!");
    return ScriptValue::make(0.0f);
}

ScriptValuePtr SVMObjectAccessor::setPropertyValue(const std::string& n, ScriptValuePtr sv)
{
    bool bFound = false;
    // `sv` is passed on without a move, because a branch below still needs it when the name is not
    // a common one.
    ScriptValuePtr common = CommonAccessors::api().setPropertyValue(*this, n, sv, bFound);
    if (bFound)
        return common;
    if (SVMObject* object = go.get())
        return object->setPropertyValue(n, std::move(sv));
    if (engine::MeshRenderer* r = mr.get())
        return MeshRendererAccessors::api().setPropertyValue(*r, n, sv);
    if (mat)
        return MaterialAccessors::api().setPropertyValue(*mat, n, sv);
    if (engine::Text* t = txt.get())
        return TextAccessors::api().setPropertyValue(*t, n, sv);
    if (engine::Image* i = img.get())
        return ImageAccessors::api().setPropertyValue(*i, n, sv);
    if (engine::RigidBody* b = rb.get())
        return RigidbodyAccessors::api().setPropertyValue(*b, n, sv);
    if (engine::Camera* c = cam.get())
        return CameraAccessors::api().setPropertyValue(*c, n, sv);
    if (tex)
        return TextureAccessors::api().setPropertyValue(*tex, n, sv);
    if (spr)
        return SpriteAccessors::api().setPropertyValue(*spr, n, sv);
    if (engine::Button* b = bt.get())
        return ButtonAccessors::api().setPropertyValue(*b, n, sv);
    if (col)
        return CollisionAccessors::api().setPropertyValue(*col, n, sv);
    if (array)
        return ArrayAccessors::api().setPropertyValue(*this, n, sv);
    // A table can also give null after a successful write, as the camera's does for "fov", so the
    // logged error is the sign of failure here and not the result.
    engine::Log::error("setPropertyValue Not supported case for " + n + "!");
    return nullptr;
}

} // namespace SVM
