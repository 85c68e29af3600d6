// The type tags of script values.
#pragma once

#include <cstdint>

namespace SVM {

enum class ValueType : std::int32_t {
    Null = 0,
    Float = 1,
    String = 2,
    Variable = 3,  ///< a name not yet looked up
    SVMObject = 4, ///< an object handle
    Vector3 = 5,
    ScriptThread = 6,
};

/// The tag's name as written in the enumeration ("Float"); "Null" for values outside it.
const char* valueTypeName(ValueType type);

} // namespace SVM
