// An object handle: what a script value of type SVMObject carries. It holds the script object of
// a game object, or the elements of a script array. Engine objects are referenced, never owned:
// one the game has destroyed counts as not held. Reads and writes of members by name go through
// getPropertyValue / setPropertyValue.
#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace SVM {

class ScriptValue;
class SVMObject;
using ScriptValuePtr = std::shared_ptr<ScriptValue>;

class SVMObjectAccessor {
public:
    /// A handle that holds nothing.
    SVMObjectAccessor() = default;
    /// A handle that owns the list of an array's elements.
    explicit SVMObjectAccessor(std::vector<ScriptValuePtr> elements) : array(std::move(elements)) {}
    /// A handle on a game object's script object. [object opt: null holds nothing]
    explicit SVMObjectAccessor(SVMObject* object);

    bool isArray() const { return array.has_value(); }
    /// The held script object, or null (also once its game object is destroyed).
    SVMObject* getSVMObject() const { return go.get(); }
    /// The game object of the held script object, or null.
    engine::GameObject* getGameObject() const;
    /// The transform of the held script object's game object, or null (an array or empty handle).
    engine::Transform* getTransform() const;
    /// Shuffles the held array in place (IListExtensions::Shuffle); nothing without an array.
    void shuffleArray();
    /// The held game object's name, or "GenericSVMObject" when the handle holds none.
    std::string getStringShortName() const;

    /// Reads the member `n`: a held script object answers from its own variables (a Null value
    /// for a name it lacks); an array handle gives no value; any other handle logs
    /// "getPropertyValue: not supported case <n>!" and gives a Float 0.
    ScriptValuePtr getPropertyValue(const std::string& n) const;
    /// Writes the member `n` (possibly dotted): a held script object stores `sv` as its own
    /// variable and a Null value is returned; an array handle changes nothing and gives no value;
    /// any other handle logs "Not supported case for <n>!" and gives no value.
    ScriptValuePtr setPropertyValue(const std::string& n, ScriptValuePtr sv) const;

    engine::Ref<SVMObject> go;                        ///< re-pointed by `$Name` accesses
    std::optional<std::vector<ScriptValuePtr>> array; ///< the elements, in order, when an array
};

} // namespace SVM
