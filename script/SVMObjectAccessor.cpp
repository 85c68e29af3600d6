#include "script/SVMObjectAccessor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "script/IListExtensions.h"
#include "script/SVMObject.h"
#include "script/ScriptValue.h"

namespace SVM {

SVMObjectAccessor::SVMObjectAccessor(SVMObject* object) : go(object) {}

engine::GameObject* SVMObjectAccessor::getGameObject() const
{
    SVMObject* object = go.get();
    return object != nullptr ? &object->gameObject() : nullptr;
}

engine::Transform* SVMObjectAccessor::getTransform() const
{
    engine::GameObject* object = getGameObject();
    return object != nullptr ? &object->transform() : nullptr;
}

void SVMObjectAccessor::shuffleArray()
{
    if (array)
        IListExtensions::Shuffle(*array);
}

std::string SVMObjectAccessor::getStringShortName() const
{
    const engine::GameObject* object = getGameObject();
    return object != nullptr ? object->name() : std::string("GenericSVMObject");
}

ScriptValuePtr SVMObjectAccessor::getPropertyValue(const std::string& n) const
{
    if (const SVMObject* object = go.get())
        return object->getPropertyValue(n);
    if (isArray())
        return nullptr;
    engine::Log::error("SVMObjectAccessor::getPropertyValue: not supported case " + n + "!");
    return ScriptValue::make(0.0f);
}

ScriptValuePtr SVMObjectAccessor::setPropertyValue(const std::string& n, ScriptValuePtr sv) const
{
    if (SVMObject* object = go.get()) {
        object->setPropertyValue(n, std::move(sv));
        return ScriptValue::make();
    }
    if (isArray())
        return nullptr;
    engine::Log::error("SVMObjectAccessor::setPropertyValue: Not supported case for " + n + "!");
    return nullptr;
}

} // namespace SVM
