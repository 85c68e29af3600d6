/*
 * Connects engine events on a game object to script functions. Collisions and triggers arrive at
 * small relay components, which wrap the contact or the other collider in a handle and run their
 * list; clicks arrive through a listener on the button. Start enters the object in the script
 * manager, and OnDestroy takes it out and drops the click listener.
 */
#include "script/SVMObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

namespace SVM {

namespace {

const auto svmObjectType = engine::reflectComponent<SVMObject>("SVM.SVMObject");

ScriptValuePtr handleValue(std::shared_ptr<SVMObjectAccessor> handle)
{
    return ScriptValue::make(std::move(handle));
}

// Returns the relay the field refers to, or adds one and remembers it. Reusing it matters: a
// second relay of the same kind would run its own list for the same contact. A newly added relay
// starts with an empty list.
template <class Relay>
Relay* relayOf(engine::Ref<Relay>& field, engine::GameObject& object)
{
    if (Relay* relay = field.get())
        return relay;
    Relay* relay = object.addComponent<Relay>();
    field = relay;
    return relay;
}

} // namespace

void SVMObject_OnCollisionEnter::OnCollisionEnter(const engine::Collision& collision)
{
    onCollisionEnter.executeAll(&gameObject(), handleValue(std::make_shared<SVMObjectAccessor>(collision)), nullptr);
}

void SVMObject_OnCollisionExit::OnCollisionExit(const engine::Collision& collision)
{
    onCollisionExit.executeAll(&gameObject(), handleValue(std::make_shared<SVMObjectAccessor>(collision)), nullptr);
}

void SVMObject_OnTriggerEnter::OnTriggerEnter(engine::Collider* other)
{
    onTriggerEnter.executeAll(&gameObject(), handleValue(std::make_shared<SVMObjectAccessor>(other)), nullptr);
}

void SVMObject_OnTriggerExit::OnTriggerExit(engine::Collider* other)
{
    onTriggerExit.executeAll(&gameObject(), handleValue(std::make_shared<SVMObjectAccessor>(other)), nullptr);
}

SVMObject::~SVMObject()
{
    // Covers an object destroyed without OnDestroy having run; after OnDestroy this does nothing.
    detachClickHandler();
}

ScriptValuePtr SVMObject::setPropertyValue(const std::string& n, ScriptValuePtr sv)
{
    vars.setVariableInternal(n, std::move(sv));
    return ScriptValue::make();
}

void SVMObject::setOnClick(const std::string& v)
{
    if (!onClickCalls)
        onClickCalls = std::make_unique<SVMCallbackList>();
    onClickCalls->setSingle(v);
}

void SVMObject::attachClickHandler(engine::Button& button)
{
    // Removing the earlier listener first keeps one press from running the callback twice, also
    // when the new button is a different one.
    detachClickHandler();
    clickButton = &button;
    // The listener holds a Ref instead of a plain this pointer, so a click arriving after the
    // object is gone is ignored.
    const engine::Ref<SVMObject> self(this);
    clickListener = button.onClick.addListener([self] {
        if (SVMObject* object = self.get())
            object->buttonClickHandler();
    });
}

// Clears both fields after removal, so calling it again finds no button and has no effect. The
// listener id must still be intact when removeListener is called.
void SVMObject::detachClickHandler()
{
    if (engine::Button* button = clickButton.get())
        button->onClick.removeListener(clickListener);
    clickButton = {};
    clickListener = engine::UIEvent<>::NO_LISTENER;
}

void SVMObject::buttonClickHandler()
{
    engine::Log::info("buttonClickHandler called!");
    // A handler can be attached before setOnClick has created the list; such a click is logged and
    // runs nothing.
    if (onClickCalls)
        onClickCalls->executeAll(&gameObject(), nullptr, nullptr);
}

void SVMObject::setOnCollisionEnter(const std::string& v)
{
    relayOf(onCollisionEnterCallbackObject, gameObject())->setOnCollisionEnter(v);
}

void SVMObject::setOnCollisionExit(const std::string& v)
{
    relayOf(onCollisionExitCallbackObject, gameObject())->setOnCollisionExit(v);
}

void SVMObject::setOnTriggerEnter(const std::string& v)
{
    relayOf(onTriggerEnterCallbackObject, gameObject())->setOnTriggerEnter(v);
}

void SVMObject::setOnTriggerExit(const std::string& v)
{
    relayOf(onTriggerExitCallbackObject, gameObject())->setOnTriggerExit(v);
}

void SVMObject::Start()
{
    ScriptManager::Singleton().registerObject(this);
}

void SVMObject::OnDestroy()
{
    detachClickHandler();
    // Only while the manager still exists: a scene going away must not make a new one.
    if (ScriptManager* manager = ScriptManager::existing())
        manager->unregisterObject(this);
}

} // namespace SVM
