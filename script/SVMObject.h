// The script object of a game object: marks the object as handled by scripts and carries the
// variables that scripts attach to it, its button-click callback and its physics relays. It joins
// the script manager's list of objects found by name at its first frame and leaves it when
// destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "script/ASTVariableList.h"
#include "script/SVMCallbackList.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Collider;
struct Collision;
} // namespace engine

namespace SVM {

/// Relays: each runs its list on its own object, with a handle on the contact (collisions) or on
/// the other collider (triggers) as the first argument.
class SVMObject_OnCollisionEnter : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void setOnCollisionEnter(const std::string& v) { onCollisionEnter.setSingle(v); }
    SVMCallbackList onCollisionEnter;
};

class SVMObject_OnCollisionExit : public engine::Component {
public:
    void OnCollisionExit(const engine::Collision& collision) override;
    void setOnCollisionExit(const std::string& v) { onCollisionExit.setSingle(v); }
    SVMCallbackList onCollisionExit;
};

class SVMObject_OnTriggerEnter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void setOnTriggerEnter(const std::string& v) { onTriggerEnter.setSingle(v); }
    SVMCallbackList onTriggerEnter;
};

class SVMObject_OnTriggerExit : public engine::Component {
public:
    void OnTriggerExit(engine::Collider* other) override;
    void setOnTriggerExit(const std::string& v) { onTriggerExit.setSingle(v); }
    SVMCallbackList onTriggerExit;
};

class SVMObject : public engine::Component {
public:
    SVMObject() = default;
    // The variables are owned by this object alone; a copied object starts without one.
    SVMObject(const SVMObject&) = delete;
    SVMObject& operator=(const SVMObject&) = delete;
    ~SVMObject() override;

    /// The variable `n`, resolved by the variable list's path rules; a Null value for a name
    /// never stored, no value for one stored without a value.
    ScriptValuePtr getPropertyValue(const std::string& n) const { return vars.getVariableInternal(n); }
    /// Stores `sv` itself under `n` (dotted names follow the variable list's write rules) and
    /// gives a Null value.
    ScriptValuePtr setPropertyValue(const std::string& n, ScriptValuePtr sv);

    /// Makes `v` the function run when the object's button is clicked.
    void setOnClick(const std::string& v);
    /// Attaches buttonClickHandler to the button's click, once: an earlier attachment is removed.
    void attachClickHandler(engine::Button& button);
    /// Logs "buttonClickHandler called!" and runs the click callback on the object, no arguments.
    void buttonClickHandler();

    /// Each adds its relay to the object the first time, then sets the relay's one function.
    void setOnCollisionEnter(const std::string& v);
    void setOnCollisionExit(const std::string& v);
    void setOnTriggerEnter(const std::string& v);
    void setOnTriggerExit(const std::string& v);

    void Start() override;
    void OnDestroy() override;

    ASTVariableList vars;
    std::unique_ptr<SVMCallbackList> onClickCalls; ///< [opt] until first set
    engine::Ref<SVMObject_OnCollisionEnter> onCollisionEnterCallbackObject;
    engine::Ref<SVMObject_OnCollisionExit> onCollisionExitCallbackObject;
    engine::Ref<SVMObject_OnTriggerEnter> onTriggerEnterCallbackObject;
    engine::Ref<SVMObject_OnTriggerExit> onTriggerExitCallbackObject;

private:
    void detachClickHandler();

    engine::Ref<engine::Button> clickButton;
    engine::UIEvent<>::ListenerId clickListener = engine::UIEvent<>::NO_LISTENER;
};

} // namespace SVM
