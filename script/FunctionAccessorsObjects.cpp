// Built-ins for game objects: creating, finding, copying and destroying them, walking and
// reordering their hierarchy, adding and fetching components, and reading and writing members by
// name. Members by name reach only what engine/reflect registers (fields, no-argument methods) or
// what the handle's property tables know. None uses the calling thread.
//
// Positions that a handler reads are counted before they are read: a value the call did not
// write (or that came back missing) is one warning and no effect, never a read past the array.
#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Primitive.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "script/FunctionAccessors.h"
#include "script/GetTypeHelper.h"
#include "script/ObjectArguments.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

namespace SVM {

namespace {

using namespace objectargs;

// ---- creating and finding objects

ScriptValuePtr created(engine::GameObject* object)
{
    // The returned accessor is dropped; the call is made for its effect inside ScriptManager.
    // Objects made from a name or as a primitive pass through here, while copies made by
    // instantiate go straight to objectValue().
    ScriptManager::getSVMObject(object);
    return objectValue(object);
}

ScriptValuePtr Function_createGameObject(ScriptThread*, Args args)
{
    // When present() says no, the handler leaves without a message of its own, so one bad call
    // does not produce two. The other handlers here use it the same way.
    if (!present(args, 0, 1, "Function_createGameObject"))
        return nullptr;
    return created(engine::GameObject::create(text(args, 0)));
}

// Shared body of the five shape handlers, which differ only in the shape and in the name shown in
// the warning. The argument is tested before the shape is made, so a bad call leaves no stray
// object in the scene.
ScriptValuePtr primitive(Args args, engine::PrimitiveType type, const char* handler)
{
    if (!present(args, 0, 1, handler))
        return nullptr;
    engine::GameObject* object = engine::Primitive::create(type);
    object->setName(text(args, 0));
    return created(object);
}

ScriptValuePtr Function_createCube(ScriptThread*, Args args)
{
    return primitive(args, engine::PrimitiveType::Cube, "Function_createCube");
}

ScriptValuePtr Function_createSphere(ScriptThread*, Args args)
{
    return primitive(args, engine::PrimitiveType::Sphere, "Function_createSphere");
}

ScriptValuePtr Function_createPlane(ScriptThread*, Args args)
{
    return primitive(args, engine::PrimitiveType::Plane, "Function_createPlane");
}

ScriptValuePtr Function_createCapsule(ScriptThread*, Args args)
{
    return primitive(args, engine::PrimitiveType::Capsule, "Function_createCapsule");
}

ScriptValuePtr Function_createCylinder(ScriptThread*, Args args)
{
    return primitive(args, engine::PrimitiveType::Cylinder, "Function_createCylinder");
}

// Reports its failures as errors, not warnings, and tells three cases apart: no argument, an
// argument without a value, and a value that is no object. The order matters, since args[0] may be
// read only once the list is known not to be empty, and followed only once it is not null.
ScriptValuePtr Function_instantiate(ScriptThread*, Args args)
{
    if (args.empty()) {
        engine::Log::error("Function_instantiate: requires one argument, 0 given");
        return nullptr;
    }
    if (!args[0]) {
        engine::Log::error("Function_instantiate: given argument 0 is NULL");
        return nullptr;
    }
    engine::GameObject* source = args[0]->getGameObject();
    if (source == nullptr) {
        engine::Log::error("Function_instantiate: No gameobject.");
        return nullptr;
    }
    return objectValue(engine::Object::instantiate(source, nullptr));
}

// Every live object, active or not, scene objects and loaded templates alike; the first of that
// exact name.
engine::GameObject* findPrefab(const std::string& name)
{
    // Scene objects come first, so a live object named "Crate" hides a loaded template of the same
    // name. The comparison is exact, case included.
    for (engine::GameObject* object : engine::GameObject::allGameObjects()) {
        if (object->name() == name)
            return object;
    }
    // Reached only when no scene object bears the name.
    for (engine::GameObject* object : engine::Resources::loadedTemplates()) {
        if (object->name() == name)
            return object;
    }
    return nullptr;
}

// Hands out the found object itself, not a copy. What a script then changes through the handle is
// changed on the scene object or template, and later copies of it start from the changed state.
ScriptValuePtr Function_findPrefabByName(ScriptThread*, Args args)
{
    if (!present(args, 0, 1, "Function_findPrefabByName"))
        return nullptr;
    const std::string name = text(args, 0);
    engine::GameObject* found = findPrefab(name);
    if (found == nullptr) {
        engine::Log::warning("Function_findPrefabByName: Failed to find " + name);
        return nullptr;
    }
    return objectValue(found);
}

// Same search as Function_findPrefabByName, but the script gets a fresh copy and the found object
// stays as it is.
ScriptValuePtr Function_findPrefabByNameAndInstantiate(ScriptThread*, Args args)
{
    if (!present(args, 0, 1, "Function_findPrefabByNameAndInstantiate"))
        return nullptr;
    const std::string name = text(args, 0);
    engine::GameObject* found = findPrefab(name);
    if (found == nullptr) {
        engine::Log::warning("Function_findPrefabByNameAndInstantiate: Failed to find " + name);
        return nullptr;
    }
    return objectValue(engine::Object::instantiate(found, nullptr));
}

// Any object a script can reach may be destroyed, the player's included.
ScriptValuePtr Function_destroyGameObject(ScriptThread*, Args args)
{
    // Missing arguments and values that are no object both arrive as null, so a single test covers
    // them and the count needs no check of its own.
    engine::GameObject* object = gameObject(args, 0);
    if (object == nullptr) {
        engine::Log::error("Function_destroyGameObject: No gameobject.");
        return nullptr;
    }
    engine::Object::destroy(object);
    return nullptr;
}

ScriptValuePtr Function_findGameObjectByName(ScriptThread*, Args args)
{
    if (!present(args, 0, 1, "Function_findGameObjectByName"))
        return nullptr;
    engine::GameObject* found = engine::GameObject::find(text(args, 0));
    // A miss is not logged and gives a made, empty value, whereas the prefab and tag searches
    // return no value at all. Scripts can tell the two apart, so the forms should not be swapped.
    return found != nullptr ? objectValue(found) : ScriptValue::make();
}

// Collects every active object of that exact name. When none matches, the script still gets a
// list, an empty one, so it can loop over the result; no value comes back only when the name is
// missing.
ScriptValuePtr Function_findGameObjects(ScriptThread*, Args args)
{
    if (!present(args, 0, 1, "Function_findGameObjects"))
        return nullptr;
    const std::string name = text(args, 0);
    std::vector<ScriptValuePtr> found;
    for (engine::GameObject* object : engine::GameObject::allGameObjects()) {
        // Inactive objects are passed over, unlike in findPrefab(), which takes them too.
        if (object->activeInHierarchy() && object->name() == name)
            found.push_back(objectValue(object));
    }
    return arrayValue(std::move(found));
}

// One object, not a list, as the name does not say.
ScriptValuePtr Function_findGameObjectsWithTag(ScriptThread*, Args args)
{
    if (!present(args, 0, 1, "Function_findGameObjectsWithTag"))
        return nullptr;
    engine::GameObject* found = engine::GameObject::findWithTag(text(args, 0));
    // A tag that no object has gives no value and no warning.
    return found != nullptr ? objectValue(found) : nullptr;
}

ScriptValuePtr Function_findGameObjectsWithComponent(ScriptThread*, Args args)
{
    if (!present(args, 0, 1, "Function_findGameObjectsWithComponent"))
        return nullptr;
    const std::string typeName = text(args, 0);
    const engine::TypeInfo* type = GetTypeHelper::GetType(typeName);
    // Only a name that stands for no type is reported. A known type that no active object carries
    // ends in an empty list.
    if (type == nullptr) {
        engine::Log::warning("There is no type called " + typeName);
        return nullptr;
    }
    std::vector<ScriptValuePtr> found;
    // A known type that is not a component, or one without a cast, cannot match any component, so
    // the scan is skipped and the list stays empty.
    if (type->category == engine::TypeCategory::Component && type->cast) {
        for (engine::GameObject* object : engine::GameObject::allGameObjects()) {
            if (!object->activeInHierarchy())
                continue;
            for (std::size_t i = 0; i < object->componentCount(); ++i) {
                // The cast decides, not a comparison of names. There is one entry for each
                // matching component, so an object with two matching ones is listed twice.
                if (type->cast(*object->componentAt(i)) != nullptr)
                    found.push_back(objectValue(object));
            }
        }
    }
    return arrayValue(std::move(found));
}

// Looks at active objects in turn and settles on the first that carries the type. An unknown type
// is an error here, while Function_findGameObjectsWithComponent only warns about it.
ScriptValuePtr Function_findFirstWithComponent(ScriptThread*, Args args)
{
    if (!present(args, 0, 1, "Function_findFirstWithComponent"))
        return nullptr;
    const std::string typeName = text(args, 0);
    const engine::TypeInfo* type = GetTypeHelper::GetType(typeName);
    if (type == nullptr) {
        engine::Log::error("Type " + typeName + " is not known.");
        return nullptr;
    }
    // A known type that is no component ends without a message.
    if (type->category != engine::TypeCategory::Component)
        return nullptr;
    for (engine::GameObject* object : engine::GameObject::allGameObjects()) {
        if (!object->activeInHierarchy())
            continue;
        engine::Component* component = nullptr;
        // The search may succeed without yielding a component, so both results are tested before
        // the component is dereferenced below.
        if (engine::TypeRegistry::findInstance(*object, *type, &component) == nullptr || component == nullptr)
            continue;
        // Built-in engine components (renderers, colliders...) are found but not given.
        const engine::TypeInfo* actual = engine::TypeRegistry::typeOf(*component);
        // The component's own registered type is preferred to the one asked for, because the name
        // may be that of a base type; the latter serves when the component has no registered type.
        // The loop ends at the first match either way: if that one is not a behaviour, the answer
        // is nothing and no further object is tried.
        return (actual != nullptr ? actual : type)->bBehaviour ? objectValue(object) : nullptr;
    }
    return nullptr;
}

// ---- hierarchy and activity

ScriptValuePtr Function_getChildCount(ScriptThread*, Args args)
{
    engine::Transform* t = transform(args, 0);
    if (t == nullptr) {
        engine::Log::warning("Function_getChildCount: requires NON-null object");
        return nullptr;
    }
    // Script numbers are floats, so the count is converted; 3 children come back as 3.0.
    return ScriptValue::make(static_cast<float>(t->childCount()));
}

// Each check clears the way for the next: the number of arguments, then the two pointers, then the
// transform, then the range. Moving one forward would read something not yet known to exist.
ScriptValuePtr Function_getChild(ScriptThread*, Args args)
{
    if (args.size() < 2) {
        engine::Log::warning("Function_getChild: requires NON-null object and indx");
        return nullptr;
    }
    if (!args[0]) {
        engine::Log::warning("Function_getChild: requires NON-null object");
        return nullptr;
    }
    if (!args[1]) {
        engine::Log::warning("Function_getChild: requires valid index");
        return nullptr;
    }
    engine::Transform* t = args[0]->getTransform();
    if (t == nullptr) {
        engine::Log::warning("Function_getChild: requires NON-null object");
        return nullptr;
    }
    // Fractions are cut off before the range test, so 1.9 asks for child 1.
    const int index = wholeNumber(args[1]->getFloatValue());
    // With 3 children the valid indexes are 0 to 2; 3 and all negative ones are refused before
    // getChild() is called.
    if (index < 0 || index >= t->childCount()) {
        engine::Log::warning("Function_getChild: child index out of range");
        return nullptr;
    }
    return objectValue(&t->getChild(index)->gameObject());
}

// Gives the direct children only, in sibling order. The list is filled once, so reordering the
// children afterwards does not change what the script holds. An object without children gives an
// empty list.
ScriptValuePtr Function_getChildrenOf(ScriptThread*, Args args)
{
    engine::Transform* t = transform(args, 0);
    if (t == nullptr) {
        engine::Log::warning("Function_getChildrenOf: requires NON-null object");
        return nullptr;
    }
    std::vector<ScriptValuePtr> children;
    for (int i = 0; i < t->childCount(); ++i)
        children.push_back(objectValue(&t->getChild(i)->gameObject()));
    return arrayValue(std::move(children));
}

ScriptValuePtr Function_findChild(ScriptThread*, Args args)
{
    engine::Transform* t = transform(args, 0);
    // A missing object ends the call silently, while a missing name is reported by present().
    // Because of the order, the name is not looked at when there is no object.
    if (t == nullptr || !present(args, 1, 1, "Function_findChild"))
        return nullptr;
    engine::Transform* found = t->find(text(args, 1));
    return found != nullptr ? objectValue(&found->gameObject()) : nullptr;
}

ScriptValuePtr Function_findDeepChild(ScriptThread*, Args args)
{
    engine::Transform* t = transform(args, 0);
    if (t == nullptr || !present(args, 1, 1, "Function_findDeepChild"))
        return nullptr;
    // The only difference from Function_findChild is the search used, which is FindDeepChild in
    // place of the transform's own find().
    engine::Transform* found = TransformDeepChildExtension::FindDeepChild(t, text(args, 1));
    return found != nullptr ? objectValue(&found->gameObject()) : nullptr;
}

// The spelling is also that of the registered name, so scripts have to write it this way;
// correcting it in the table would break their calls. An argument that is no object gives no value
// and no warning.
ScriptValuePtr Function_getSibilingIndex(ScriptThread*, Args args)
{
    engine::Transform* t = transform(args, 0);
    return t != nullptr ? ScriptValue::make(static_cast<float>(t->getSiblingIndex())) : nullptr;
}

ScriptValuePtr Function_setAsFirstSibling(ScriptThread*, Args args)
{
    // A bad handle is ignored without a message here and in Function_setAsLastSibling.
    if (engine::Transform* t = transform(args, 0))
        t->setAsFirstSibling();
    return nullptr;
}

ScriptValuePtr Function_setAsLastSibling(ScriptThread*, Args args)
{
    if (engine::Transform* t = transform(args, 0))
        t->setAsLastSibling();
    return nullptr;
}

ScriptValuePtr Function_setGameObjectActive(ScriptThread*, Args args)
{
    if (args.empty()) {
        engine::Log::error("Function_setGameObjectActive: requires GO");
        return nullptr;
    }
    // Tested before the object, so a call with one argument is told about the count even when that
    // argument is no object.
    if (args.size() < 2) {
        engine::Log::error("Function_setGameObjectActive: requires two arguments");
        return nullptr;
    }
    engine::GameObject* object = gameObject(args, 0);
    if (object == nullptr) {
        engine::Log::error("Function_setGameObjectActive: requires GO");
        return nullptr;
    }
    if (!present(args, 1, 1, "Function_setGameObjectActive"))
        return nullptr;
    // Anything that does not count as false activates the object. Function_setColliderEnabled asks
    // the opposite question, isTrue(), so a value that is neither would switch an object on and a
    // collider off.
    object->setActive(!args[1]->isFalse());
    return nullptr;
}

// Gives true or false in every case: a missing argument or a value that is no object counts as not
// active, so scripts can use the call directly in a condition. The object's ancestors matter too,
// since an active child of an inactive parent is not active in the hierarchy.
ScriptValuePtr Function_isActiveInHierarchy(ScriptThread*, Args args)
{
    const engine::GameObject* object = gameObject(args, 0);
    return ScriptValue::make(object != nullptr && object->activeInHierarchy());
}

// Lets a script test a value before using it. It never warns, as a negative answer is a normal
// result here.
ScriptValuePtr Function_isGameObject(ScriptThread*, Args args)
{
    return ScriptValue::make(gameObject(args, 0) != nullptr);
}

// ---- components and properties

ScriptValuePtr Function_addComponent(ScriptThread*, Args args)
{
    const SVMObjectAccessor* h = handle(args, 0);
    if (h == nullptr) {
        engine::Log::error("addComponent - first argument should be an object");
        // A bad first argument gives an empty value, while a missing component name below gives no
        // value at all.
        return ScriptValue::make();
    }
    if (!present(args, 1, 1, "Function_addComponent"))
        return nullptr;
    const std::string kind = text(args, 1);
    if (kind == "MeshRenderer") {
        std::shared_ptr<SVMObjectAccessor> renderer = h->addMeshRenderer();
        // addMeshRenderer() returns a pointer that can be null, so an empty accessor takes its
        // place and the script still gets a handle. The other two kinds return accessors by value
        // and need no such step.
        return handleValue(renderer ? renderer : std::make_shared<SVMObjectAccessor>());
    }
    if (kind == "Rigidbody")
        return handleValue(std::make_shared<SVMObjectAccessor>(h->addRigidbody()));
    if (kind == "Button")
        return handleValue(std::make_shared<SVMObjectAccessor>(h->addButton()));
    // Other kinds are turned down without a message, whereas Function_getComponent logs an error
    // for a name it does not know.
    return ScriptValue::make();
}

ScriptValuePtr Function_getComponent(ScriptThread*, Args args)
{
    // Kept apart from the handle test below, although both log the same text: an argument without
    // a value returns nothing, a value that is no object returns an empty value.
    if (args.empty() || !args[0]) {
        engine::Log::error("getComponent - first argument should be an object");
        return nullptr;
    }
    const SVMObjectAccessor* h = handle(args, 0);
    if (h == nullptr) {
        engine::Log::error("getComponent - first argument should be an object");
        return ScriptValue::make();
    }
    if (!present(args, 1, 1, "Function_getComponent"))
        return nullptr;
    const std::string kind = text(args, 1);
    // The getter's result is wrapped without looking at it, here and for the other three kinds.
    // Whether the object really has the component is not decided in this handler.
    if (kind == "MeshRenderer")
        return handleValue(std::make_shared<SVMObjectAccessor>(h->getMeshRenderer()));
    if (kind == "Text")
        return handleValue(std::make_shared<SVMObjectAccessor>(h->getText()));
    if (kind == "Image")
        return handleValue(std::make_shared<SVMObjectAccessor>(h->getImage()));
    if (kind == "Button")
        return handleValue(std::make_shared<SVMObjectAccessor>(h->getButton()));
    // Reached for every name outside the four above, Rigidbody included, even though
    // Function_addComponent can add one.
    engine::Log::error("Unknown component class " + kind);
    return ScriptValue::make();
}

ScriptValuePtr Function_getObjectProperty(ScriptThread*, Args args)
{
    SVMObjectAccessor* h = handle(args, 0);
    // Reading from something that is no object is silent, while the setter below warns about it.
    if (h == nullptr || !present(args, 1, 1, "Function_getObjectProperty"))
        return nullptr;
    return h->getPropertyValue(text(args, 1));
}

ScriptValuePtr Function_setObjectProperty(ScriptThread*, Args args)
{
    SVMObjectAccessor* h = handle(args, 0);
    if (h == nullptr) {
        engine::Log::warning("Function_setObjectProperty: NULL object given!");
        return nullptr;
    }
    // The name has to be present, but the new value only has to be written in the call: it may
    // have come back missing. The or stops at the first failure, so a call lacking both logs about
    // the name alone.
    if (!present(args, 1, 1, "Function_setObjectProperty") || !written(args, 2, "Function_setObjectProperty"))
        return nullptr;
    // orNull() covers a value that was written but came back missing, so the accessor is not
    // handed the bare null pointer from the argument list.
    return h->setPropertyValue(text(args, 1), orNull(args[2]));
}

// True when some registered type of a component on `object` (or, upwards, on an ancestor) has
// the no-argument method.
bool hasReceiver(const engine::GameObject& object, std::string_view method, bool bUpwards)
{
    // Without bUpwards the step yields null and the loop runs once, for the object itself. With
    // it, an object two levels below the root is checked first, then its parent, then the root.
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = bUpwards ? t->parent() : nullptr) {
        const engine::GameObject& g = t->gameObject();
        for (std::size_t i = 0; i < g.componentCount(); ++i) {
            const engine::TypeInfo* type = engine::TypeRegistry::typeOf(*g.componentAt(i));
            // A component whose type is not registered has no type information and is skipped, so
            // its methods do not count. One match is enough.
            if (type != nullptr && type->findMethod(method) != nullptr)
                return true;
        }
    }
    return false;
}

// Used for the text of the warning in message(). Names are joined as "A, B", components without a
// registered type are left out, and an object with none gives an empty text.
std::string typeNamesOf(const engine::GameObject& object)
{
    std::string names;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        // The separator goes before every name but the first, which is recognised by the text
        // still being empty.
        if (const engine::TypeInfo* type = engine::TypeRegistry::typeOf(*object.componentAt(i)))
            names += (names.empty() ? "" : ", ") + type->name;
    }
    return names;
}

// Common body of both message handlers. A missing object is ignored silently, a missing method
// name is reported under the name of the handler that was called.
ScriptValuePtr message(Args args, bool bUpwards, const char* handler)
{
    engine::Transform* t = transform(args, 0);
    if (t == nullptr || !present(args, 1, 1, handler))
        return nullptr;
    engine::GameObject& object = t->gameObject();
    const std::string method = text(args, 1);
    // Only registered methods are reachable; one warning instead of the engine's own error.
    if (!hasReceiver(object, method, bUpwards)) {
        // Lists the types of the starting object only. After an upward search the ancestors were
        // checked too, but their types do not appear in the text.
        engine::Log::warning(std::string(handler) + ": no registered method " + method + " on " + object.name() + " (" +
                             typeNamesOf(object) + ")");
        return nullptr;
    }
    // The direction must be the same as in the check by hasReceiver() above. Otherwise a method
    // found only on an ancestor would pass the check and then be sent to the object alone.
    if (bUpwards)
        engine::TypeRegistry::sendMessageUpwards(object, method);
    else
        engine::TypeRegistry::sendMessage(object, method);
    return nullptr;
}

ScriptValuePtr Function_sendMessage(ScriptThread*, Args args)
{
    return message(args, false, "Function_sendMessage");
}

ScriptValuePtr Function_sendMessageUpwards(ScriptThread*, Args args)
{
    return message(args, true, "Function_sendMessageUpwards");
}

ScriptValuePtr Function_setColliderEnabled(ScriptThread*, Args args)
{
    engine::GameObject* object = gameObject(args, 0);
    if (object == nullptr) {
        engine::Log::warning("Function_setColliderEnabled: NULL object given");
        return nullptr;
    }
    if (!present(args, 1, 1, "Function_setColliderEnabled"))
        return nullptr;
    // Acts on the one collider that getComponent returns, so others on the same object or on its
    // children keep their state. An object without a collider is left alone without a warning.
    if (auto* collider = object->getComponent<engine::Collider>())
        collider->setEnabled(args[1]->isTrue());
    return nullptr;
}

// Has no effect on purpose: kept so that the scripts calling it still run.
ScriptValuePtr Function_makeSureHasConvexMeshCollider(ScriptThread*, Args args)
{
    // The argument is still examined, so a script passing something that is no object hears about
    // it.
    if (gameObject(args, 0) == nullptr)
        engine::Log::warning("Function_makeSureHasConvexMeshCollider: NULL object given");
    return nullptr;
}

} // namespace

// Appends three groups in one call: the records below, then the field functions, then the
// transform functions. A caller that also called the last two directly would get their entries
// twice.
void FunctionAccessors::appendObjectFunctions(std::vector<FunctionAccessor>& out)
{
    // Pairs the name used in scripts with its handler; unlike the item functions, these records
    // carry no argument text. The array is local because its records are copied into the list
    // before the method returns.
    const FunctionAccessor records[] = {
        {"createGameObject", Function_createGameObject},
        {"createCube", Function_createCube},
        {"createSphere", Function_createSphere},
        {"createPlane", Function_createPlane},
        {"createCapsule", Function_createCapsule},
        {"createCylinder", Function_createCylinder},
        {"instantiate", Function_instantiate},
        {"findPrefabByName", Function_findPrefabByName},
        {"findPrefabByNameAndInstantiate", Function_findPrefabByNameAndInstantiate},
        {"destroyGameObject", Function_destroyGameObject},
        {"findGameObjectByName", Function_findGameObjectByName},
        {"findGameObjects", Function_findGameObjects},
        {"findGameObjectsWithTag", Function_findGameObjectsWithTag},
        {"findGameObjectsWithComponent", Function_findGameObjectsWithComponent},
        {"findFirstWithComponent", Function_findFirstWithComponent},
        {"getChildCount", Function_getChildCount},
        {"getChild", Function_getChild},
        {"getChildrenOf", Function_getChildrenOf},
        {"findChild", Function_findChild},
        {"findDeepChild", Function_findDeepChild},
        {"getSibilingIndex", Function_getSibilingIndex},
        {"setAsFirstSibling", Function_setAsFirstSibling},
        {"setAsLastSibling", Function_setAsLastSibling},
        {"setGameObjectActive", Function_setGameObjectActive},
        {"isActiveInHierarchy", Function_isActiveInHierarchy},
        {"isGameObject", Function_isGameObject},
        {"addComponent", Function_addComponent},
        {"getComponent", Function_getComponent},
        {"getObjectProperty", Function_getObjectProperty},
        {"setObjectProperty", Function_setObjectProperty},
        {"sendMessage", Function_sendMessage},
        {"sendMessageUpwards", Function_sendMessageUpwards},
        {"setColliderEnabled", Function_setColliderEnabled},
        {"makeSureHasConvexMeshCollider", Function_makeSureHasConvexMeshCollider},
    };
    // Inserting at the end keeps the entries that other groups have already added, and their
    // order.
    out.insert(out.end(), std::begin(records), std::end(records));
    appendFieldFunctions(out);
    appendTransformFunctions(out);
}

} // namespace SVM
