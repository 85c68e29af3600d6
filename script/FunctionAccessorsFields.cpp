// getFieldValue and setFieldValue: public fields of a component type by name. The type comes from
// GetTypeHelper and the field from the type's registered fields, so a field that engine/reflect
// does not list cannot be read or written from a script.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "script/FunctionAccessors.h"
#include "script/GetTypeHelper.h"
#include "script/ObjectArguments.h"

namespace SVM {

namespace {

using namespace objectargs;

struct FieldTarget {
    const engine::TypeInfo* type = nullptr;
    const engine::FieldInfo* field = nullptr;
    void* instance = nullptr; ///< null for a class-wide field
};

// Steps 1 to 4 shared by both: the type, the object's component of it, the field. Nothing when a
// step fails (logged where the step has a message) or there is no component for an instance field.
std::optional<FieldTarget> findField(Args args)
{
    const std::string typeName = text(args, 1);
    const std::string fieldName = text(args, 2);
    FieldTarget target;
    target.type = GetTypeHelper::GetType(typeName);
    if (target.type == nullptr) {
        engine::Log::error("Type " + typeName + " is not known.");
        return std::nullopt;
    }
    engine::GameObject* object = gameObject(args, 0);
    if (object != nullptr && target.type->category == engine::TypeCategory::Component)
        target.instance = engine::TypeRegistry::findInstance(*object, *target.type);
    target.field = target.type->findField(fieldName);
    if (target.field == nullptr) {
        engine::Log::error("Type " + typeName + " dont have field " + fieldName + ".");
        return std::nullopt;
    }
    if (target.instance == nullptr && !target.field->bStatic)
        return std::nullopt;
    return target;
}

bool isTransform(const engine::Object* object)
{
    return dynamic_cast<const engine::Transform*>(object) != nullptr ||
           dynamic_cast<const engine::RectTransform*>(object) != nullptr;
}

engine::GameObject* objectOf(engine::Object* object)
{
    if (auto* g = dynamic_cast<engine::GameObject*>(object))
        return g;
    auto* c = dynamic_cast<engine::Component*>(object);
    return c != nullptr ? &c->gameObject() : nullptr;
}

// A number, a handle on the object of a transform or game object, a vector, else the text form.
ScriptValuePtr scriptValueOf(const engine::FieldInfo& field, const engine::FieldValue& value)
{
    if (value.isEmpty())
        return nullptr;
    if (const float* f = value.get<float>())
        return ScriptValue::make(*f);
    if (const engine::Vector3* v = value.get<engine::Vector3>())
        return ScriptValue::make(*v);
    if (engine::Object* const* reference = value.get<engine::Object*>()) {
        if (*reference == nullptr)
            return nullptr;
        if (isTransform(*reference) || dynamic_cast<engine::GameObject*>(*reference) != nullptr)
            return objectValue(objectOf(*reference));
    }
    if (const engine::AssetRef* asset = value.get<engine::AssetRef>(); asset != nullptr && asset->isNull())
        return nullptr;
    return ScriptValue::make(field.textOf(value));
}

ScriptValuePtr Function_getFieldValue(ScriptThread*, Args args)
{
    if (!present(args, 1, 2, "Function_getFieldValue"))
        return nullptr;
    const std::optional<FieldTarget> target = findField(args);
    if (!target)
        return nullptr;
    return scriptValueOf(*target->field, target->field->get(target->instance));
}

// The value to store, converted by the class of what the field holds now; nothing when that
// class is not one a script may write.
std::optional<engine::FieldValue> converted(const engine::FieldValue& current, const ScriptValue& value)
{
    if (current.is<float>())
        return engine::FieldValue(value.getFloatValue());
    if (current.is<engine::Vector3>())
        return engine::FieldValue(value.getVec3());
    engine::Object* const* reference = current.get<engine::Object*>();
    if (reference == nullptr || *reference == nullptr)
        return std::nullopt;
    engine::Object* now = *reference;
    engine::GameObject* source = value.getGameObject();
    if (dynamic_cast<engine::Transform*>(now) != nullptr)
        return engine::FieldValue(static_cast<engine::Object*>(value.getTransform()));
    if (dynamic_cast<engine::RectTransform*>(now) != nullptr)
        return engine::FieldValue(
            static_cast<engine::Object*>(source != nullptr ? source->getComponent<engine::RectTransform>() : nullptr));
    if (dynamic_cast<engine::GameObject*>(now) != nullptr)
        return engine::FieldValue(static_cast<engine::Object*>(source));
    if (dynamic_cast<engine::Image*>(now) != nullptr)
        return engine::FieldValue(static_cast<engine::Object*>(value.getImage()));
    auto* component = dynamic_cast<engine::Component*>(now);
    const engine::TypeInfo* type = component != nullptr ? engine::TypeRegistry::typeOf(*component) : nullptr;
    if (type == nullptr || source == nullptr)
        return std::nullopt;
    engine::Component* same = nullptr;
    if (engine::TypeRegistry::findInstance(*source, *type, &same) == nullptr || same == nullptr)
        return std::nullopt;
    return engine::FieldValue(static_cast<engine::Object*>(same));
}

ScriptValuePtr Function_setFieldValue(ScriptThread*, Args args)
{
    if (!present(args, 1, 2, "Function_setFieldValue") || !written(args, 3, "Function_setFieldValue"))
        return nullptr;
    const std::optional<FieldTarget> target = findField(args);
    if (!target)
        return nullptr;
    const std::optional<engine::FieldValue> value = converted(target->field->get(target->instance), *orNull(args[3]));
    if (value)
        target->field->set(target->instance, *value);
    return nullptr;
}

} // namespace

void FunctionAccessors::appendFieldFunctions(std::vector<FunctionAccessor>& out)
{
    out.emplace_back("getFieldValue", Function_getFieldValue);
    out.emplace_back("setFieldValue", Function_setFieldValue);
}

} // namespace SVM
