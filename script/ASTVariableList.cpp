/*
 * Stores script variables by name and resolves dotted paths through them and through scene
 * objects, whose names start with $. A read splits the path at its last dot and resolves the left
 * part first; a write splits at the first dot and hands the rest to the object or vector found
 * there. Scene objects are looked up again on each access and reached through one shared accessor.
 * Failed member reads on variables log an error and give an empty value, while writes that find no
 * target are dropped silently.
 */
#include "script/ASTVariableList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

namespace SVM {

namespace {

// The emptiness test comes first because front() on an empty string is undefined.
bool isSceneName(const std::string& s)
{
    return !s.empty() && s.front() == '$';
}

// Works on a copy of the vector, so the results are new values and changing them does not alter
// the owner. For (3, 4, 0), magnitude gives 5 and sqrMagnitude 25.
ScriptValuePtr vectorMember(const ScriptValue& owner, const std::string& member)
{
    const engine::Vector3 v = owner.getVec3();
    if (member == "x")
        return ScriptValue::make(v.x);
    if (member == "y")
        return ScriptValue::make(v.y);
    if (member == "z")
        return ScriptValue::make(v.z);
    if (member == "magnitude")
        return ScriptValue::make(v.magnitude());
    if (member == "normalized")
        return ScriptValue::make(v.normalized());
    if (member == "sqrMagnitude")
        return ScriptValue::make(v.sqrMagnitude());
    engine::Log::error("ASTVariableList::getVariableInternal: Unknown member of Vector3 " + member);
    return ScriptValue::make();
}

} // namespace

std::string ASTVariableValue::getStringValue() const
{
    return value ? value->getStringValue() : std::string("NULL");
}

// Releases the values but keeps the slots for reuse. A reference to a slot taken before a clear
// may stand for another variable afterwards.
void ASTVariableList::clear()
{
    for (size_t i = 0; i < used; ++i)
        vars[i]->value.reset();
    used = 0;
    ++clears;
}

ASTVariableValue& ASTVariableList::registerVariable(const std::string& s)
{
    if (ASTVariableValue* found = findVariable(s))
        return *found;
    // A new slot is allocated only when all are in use: after a clear of three variables, the next
    // three names take the old slots. Slots are held by pointer, so growing the vector does not
    // move them and earlier references stay valid.
    if (used == vars.size())
        vars.push_back(std::make_unique<ASTVariableValue>());
    ASTVariableValue& variable = *vars[used++];
    variable.name = s;
    return variable;
}

ASTVariableValue* ASTVariableList::findVariable(std::string_view s) const
{
    // Sizes and first letters settle most misses without a call to compare the texts.
    for (size_t i = 0; i < used; ++i) {
        const std::string& name = vars[i]->name;
        // s.empty() has to come before s[0], since an empty string_view has no character to read.
        if (name.size() == s.size() && (s.empty() || name[0] == s[0]) && name == s)
            return vars[i].get();
    }
    return nullptr;
}

// Null and an empty value differ here: null means an empty name or a variable registered without a
// value, while an unknown name gives a made value with no content.
ScriptValuePtr ASTVariableList::getVariableInternal(const std::string& valueString) const
{
    if (valueString.empty())
        return nullptr;
    const size_t dot = valueString.rfind('.');
    if (dot == std::string::npos) {
        // The accessor is a new one because the value keeps it; the shared accessor would be
        // pointed at another object by a later access.
        if (isSceneName(valueString))
            return ScriptValue::make(
                std::make_shared<SVMObjectAccessor>(getSVMObjectForGetterName(valueString.substr(1))));
        // Returns the stored pointer, not a copy, so the caller shares the value with the
        // variable.
        if (const ASTVariableValue* found = findVariable(valueString))
            return found->value;
        return ScriptValue::make();
    }
    return readMember(valueString.substr(0, dot), valueString.substr(dot + 1));
}

// Paths resolve from the right: a.b.c reads a.b, then asks that value for c.
ScriptValuePtr ASTVariableList::readMember(const std::string& prefix, const std::string& member) const
{
    if (isSceneName(prefix)) {
        SVMObject* object = getSVMObjectForGetterName(prefix.substr(1));
        if (object == nullptr)
            return ScriptValue::make();
        SVMObjectAccessor& accessor = temp_hack_accessor();
        accessor.go = object;
        return accessor.getPropertyValue(member);
    }
    const ScriptValuePtr owner = getVariableInternal(prefix);
    if (!owner) {
        engine::Log::error("ASTVariableList::getVariableInternal: " + prefix + " is null (of " + member + ")");
        return ScriptValue::make();
    }
    if (owner->isVec3())
        return vectorMember(*owner, member);
    if (owner->type == ValueType::SVMObject) {
        // A value of object type that holds no accessor is answered by a default one, so the
        // missing object is handled by the same property code.
        if (!owner->valueGo)
            return SVMObjectAccessor().getPropertyValue(member);
        return owner->valueGo->getPropertyValue(member);
    }
    engine::Log::error(std::string("ASTVariableList::getVariableInternal: Owner is not an object, it's ") +
                       valueTypeName(owner->type) + ", can't get " + member + "!");
    return ScriptValue::make();
}

// Without a dot the pointer itself is stored, and null leaves the variable registered without a
// value. With a dot no variable is created: for a.b.c the owner is a, and b.c is passed on whole.
void ASTVariableList::setVariableInternal(const std::string& valueString, ScriptValuePtr v)
{
    const size_t dot = valueString.find('.');
    if (dot == std::string::npos) {
        registerVariable(valueString).value = std::move(v);
        return;
    }
    const std::string prefix = valueString.substr(0, dot);
    const std::string rest = valueString.substr(dot + 1);
    if (isSceneName(prefix)) {
        if (SVMObject* object = getSVMObjectForGetterName(prefix.substr(1))) {
            SVMObjectAccessor& accessor = temp_hack_accessor();
            accessor.go = object;
            accessor.setPropertyValue(rest, std::move(v));
        }
        return;
    }
    const ASTVariableValue* owner = findVariable(prefix);
    if (owner == nullptr || !owner->value)
        return;
    // The vector is changed in place, so whoever shares this value sees the new component too.
    ScriptValue& held = *owner->value;
    if (held.type == ValueType::SVMObject) {
        if (held.valueGo)
            held.valueGo->setPropertyValue(rest, std::move(v));
        return;
    }
    // v is dereferenced below, so null stops here; the object branches above pass it on instead.
    if (!held.isVec3() || !v)
        return;
    if (rest == "x")
        held.setX(v->getFloatValue());
    else if (rest == "y")
        held.setY(v->getFloatValue());
    else if (rest == "z")
        held.setZ(v->getFloatValue());
}

// Objects registered with the script manager win over scene objects of the same name. The walk
// through the whole hierarchy runs only after the engine's own lookup finds nothing.
SVMObject* ASTVariableList::getSVMObjectForGetterName(const std::string& name)
{
    if (const ScriptManager* manager = ScriptManager::existing()) {
        if (SVMObject* registered = manager->findFirstObject(name))
            return registered;
    }
    engine::GameObject* found = engine::GameObject::find(name);
    if (found == nullptr)
        found = FindIncludingInactive(name);
    return ScriptManager::getSVMObject(found);
}

// Depth first: a root's descendants are searched before the next root, so with roots A and Door, a
// child of A named Door is the one returned.
engine::GameObject* ASTVariableList::FindIncludingInactive(const std::string& name)
{
    const engine::Scene scene = engine::SceneManager::getActiveScene();
    if (!scene.isLoaded())
        return nullptr;
    for (engine::GameObject* root : scene.getRootGameObjects()) {
        if (root->name() == name)
            return root;
        if (engine::GameObject* child = FindInChildrenIncludingInactive(root, name))
            return child;
    }
    return nullptr;
}

// Does not compare go itself; callers test an object's name before descending into it.
engine::GameObject* ASTVariableList::FindInChildrenIncludingInactive(const engine::GameObject* go,
                                                                     const std::string& name)
{
    if (go == nullptr)
        return nullptr;
    const engine::Transform& transform = go->transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        engine::GameObject& child = transform.getChild(i)->gameObject();
        if (child.name() == name)
            return &child;
        if (engine::GameObject* deeper = FindInChildrenIncludingInactive(&child, name))
            return deeper;
    }
    return nullptr;
}

// One accessor serves all lists and keeps its last target, so go must be set right before each
// use.
SVMObjectAccessor& ASTVariableList::temp_hack_accessor()
{
    static SVMObjectAccessor accessor;
    return accessor;
}

} // namespace SVM
