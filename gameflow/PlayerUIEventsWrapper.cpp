/*
 * Delivers named game events to script functions through one bus component. Awake publishes the
 * component as the singleton, scripts add bindings through a hook, and the static raise functions
 * find the current bus and pass the event to its callback group. With no bus, or no binding made
 * yet, an event ends quietly. The hooks at the bottom connect item, building and script code to
 * the bus, and also route script messages to the centre text and the message box.
 */
#include "gameflow/PlayerUIEventsWrapper.h"
#include "gameflow/CenterText.h"
#include "gameflow/MessageBox.h"
#include "items/ItemWorldHooks.h"
#include "script/ScriptGameHooks.h"
#include "world/BuildSystemHooks.h"

// Written by hand because the unique_ptr member makes the default copy unavailable; cbs stays null
// in the copy.
PlayerUIEventsWrapper::PlayerUIEventsWrapper(const PlayerUIEventsWrapper& other) : engine::Component(other)
{
    // A copied bus starts without bindings: they belong to the scripts of one level.
}

// The latest bus to awake takes over the singleton, even if an older one still exists.
void PlayerUIEventsWrapper::Awake()
{
    Singleton = engine::Ref<PlayerUIEventsWrapper>(this);
}

void PlayerUIEventsWrapper::OnDestroy()
{
    // An old bus may be destroyed after a new one has awoken, and clearing without this check
    // would disconnect the new one.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void PlayerUIEventsWrapper::setCallback(const std::string& action, const std::string& fqdn)
{
    // The group is created on the first binding, which lets raising skip all work while cbs is
    // null.
    if (!cbs) {
        cbs = std::make_unique<SVM::SVMCallbacksGroup>();
    }
    cbs->setSingle(action, fqdn);
}

void PlayerUIEventsWrapper::onGUIAction(const std::string& name, engine::GameObject* self, engine::GameObject* obj)
{
    if (cbs) {
        cbs->executeAll(name, self, obj);
    }
}

void PlayerUIEventsWrapper::onGUIActionStr(const std::string& name, engine::GameObject* self,
                                           const std::optional<std::string>& str,
                                           const std::optional<std::string>& str2)
{
    if (cbs) {
        cbs->executeAll(name, self, str, str2);
    }
}

void PlayerUIEventsWrapper::raise(const std::string& name, engine::GameObject* self, engine::GameObject* obj)
{
    if (PlayerUIEventsWrapper* bus = Singleton.get()) {
        bus->onGUIAction(name, self, obj);
    }
}

void PlayerUIEventsWrapper::raiseStr(const std::string& name, engine::GameObject* self,
                                     const std::optional<std::string>& str, const std::optional<std::string>& str2)
{
    if (PlayerUIEventsWrapper* bus = Singleton.get()) {
        bus->onGUIActionStr(name, self, str, str2);
    }
}

namespace {

// The items and the world raise their game events through this bus.
const bool bEventsHooked = [] {
    ItemWorldHooks::raiseGameEvent = &PlayerUIEventsWrapper::raise;
    BuildSystemHooks::raiseGameEventStr = &PlayerUIEventsWrapper::raiseStr;
    // Scripts bind their functions to game events on the bus of the loaded base scene.
    SVM::ScriptGameHooks::setEventCallback = [](const std::string& eventName, const std::string& fullFunctionName) {
        // The bus is looked up when a script binds, not when the hook is installed. A binding made
        // while no bus exists is dropped and not kept for later.
        if (PlayerUIEventsWrapper* bus = PlayerUIEventsWrapper::Singleton.get()) {
            bus->setCallback(eventName, fullFunctionName);
        }
    };
    SVM::ScriptGameHooks::centerPrint = [](const std::string& text, float seconds, const engine::Color& color) {
        if (CenterText* centerText = CenterText::Singleton.get()) {
            centerText->setCenterText(text, seconds, color);
        }
    };
    SVM::ScriptGameHooks::showInfoBox = [](const std::string& title, const std::string& text) {
        MessageBox::showMessageBox(MessageBoxType::InfoOnly, title, text);
    };
    return true;
}();

} // namespace
