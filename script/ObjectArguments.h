// How the object built-ins read their arguments and build their results. Every read is bounded
// by the array the call wrote; `present` counts the values a handler needs before it reads them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"
#include "script/ScriptValue.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SVM::objectargs {

using Args = std::span<const ScriptValuePtr>;

/// True when positions [first, first + count) hold values; else one warning naming the handler
/// and the first position lacking one.
inline bool present(Args args, std::size_t first, std::size_t count, std::string_view handler)
{
    for (std::size_t i = first; i < first + count; ++i) {
        if (i >= args.size() || !args[i]) {
            engine::Log::warning(std::string(handler) + ": missing argument " + std::to_string(i));
            return false;
        }
    }
    return true;
}

/// True when the call wrote position i, whatever it holds (a missing value reads as Null).
inline bool written(Args args, std::size_t i, std::string_view handler)
{
    if (i < args.size())
        return true;
    engine::Log::warning(std::string(handler) + ": missing argument " + std::to_string(i));
    return false;
}

inline ScriptValuePtr orNull(const ScriptValuePtr& value)
{
    return value ? value : ScriptValue::make();
}

/// The text at i; the empty text when absent or missing.
inline std::string text(Args args, std::size_t i)
{
    return i < args.size() && args[i] ? args[i]->getStringValue() : std::string();
}

inline float number(Args args, std::size_t i)
{
    return i < args.size() && args[i] ? args[i]->getFloatValue() : 0.0f;
}

/// The game object of the handle at i, or null.
inline engine::GameObject* gameObject(Args args, std::size_t i)
{
    return i < args.size() && args[i] ? args[i]->getGameObject() : nullptr;
}

inline engine::Transform* transform(Args args, std::size_t i)
{
    return i < args.size() && args[i] ? args[i]->getTransform() : nullptr;
}

/// The object handle at i (an SVMObject value's), or null.
inline SVMObjectAccessor* handle(Args args, std::size_t i)
{
    if (i >= args.size() || !args[i] || args[i]->type != ValueType::SVMObject)
        return nullptr;
    return args[i]->valueGo.get();
}

/// A number truncated toward zero; NaN and numbers past the int range give the nearest bound
/// (NaN the lowest), so an index from them is out of range instead of undefined.
inline int wholeNumber(float f)
{
    if (std::isnan(f))
        return INT32_MIN;
    if (!(std::fabs(f) < 2147483520.0f))
        return f < 0 ? INT32_MIN : INT32_MAX;
    return static_cast<int>(f);
}

inline ScriptValuePtr handleValue(std::shared_ptr<SVMObjectAccessor> h)
{
    return ScriptValue::make(std::move(h));
}

/// A handle on the object's script object (added when missing); the Null value for no object.
inline ScriptValuePtr objectValue(engine::GameObject* object)
{
    if (object == nullptr)
        return ScriptValue::make();
    return handleValue(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(object)));
}

inline ScriptValuePtr arrayValue(std::vector<ScriptValuePtr> elements)
{
    return handleValue(std::make_shared<SVMObjectAccessor>(std::move(elements)));
}

} // namespace SVM::objectargs
