// Resolves a type name written in a script to a reflected type. The engine/reflect registry is the
// only source: a type that is not registered there does not exist for scripts.
#pragma once

#include <string_view>

namespace engine {
struct TypeInfo;
}

namespace SVM {

class GetTypeHelper {
public:
    /// The first of: the name as a game type ("PickUpItem", "SVM.ScriptRotater") or a full
    /// engine name ("engine.Transform"); the engine's namespace + "." + the name, so an engine
    /// component is known by its short name ("Transform"). Null when neither is registered.
    static const engine::TypeInfo* GetType(std::string_view TypeName);
    /// The type registered under exactly `fullName`, or null.
    static const engine::TypeInfo* GetTypeInternal(std::string_view fullName);
};

} // namespace SVM
