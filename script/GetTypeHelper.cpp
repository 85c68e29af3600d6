#include "script/GetTypeHelper.h"

#include "engine/reflect/TypeRegistry.h"

#include <string>

namespace SVM {

const engine::TypeInfo* GetTypeHelper::GetType(std::string_view TypeName)
{
    if (TypeName.empty())
        return nullptr;
    if (const engine::TypeInfo* type = GetTypeInternal(TypeName))
        return type;
    return GetTypeInternal(std::string(engine::TypeRegistry::ENGINE_PREFIX) + std::string(TypeName));
}

const engine::TypeInfo* GetTypeHelper::GetTypeInternal(std::string_view fullName)
{
    // The registry's own lookup also tries the engine prefix and reads "::" as "."; only an exact
    // match of the registered name counts here, so each step of GetType stays what it says.
    const engine::TypeInfo* type = engine::TypeRegistry::find(fullName);
    return type != nullptr && type->name == fullName ? type : nullptr;
}

} // namespace SVM
