// The game event bus: game code raises a named event ("OnCraftedItem", "OnPlayerHitTree", ...) and
// the one script function bound to that name runs on the raising object with the event's argument.
// Lives in the base scene, so bindings last one level. An event nobody listens to costs one lookup.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "script/SVMCallbacksGroup.h"

#include <memory>
#include <optional>
#include <string>

class PlayerUIEventsWrapper : public engine::Component {
public:
    /// The bus of the loaded base scene, or null.
    static inline engine::Ref<PlayerUIEventsWrapper> Singleton;

    /// Null until the first binding.
    std::unique_ptr<SVM::SVMCallbacksGroup> cbs;

    PlayerUIEventsWrapper() = default;
    PlayerUIEventsWrapper(const PlayerUIEventsWrapper& other);

    void Awake() override;
    void OnDestroy() override;

    /// Binds the script function `fqdn` to `action`, replacing the one bound before.
    void setCallback(const std::string& action, const std::string& fqdn);
    /// Runs the function bound to `name` on `self` [opt] with `obj` [opt] as its first argument.
    void onGUIAction(const std::string& name, engine::GameObject* self, engine::GameObject* obj);
    /// The same with up to two string arguments [each opt].
    void onGUIActionStr(const std::string& name, engine::GameObject* self, const std::optional<std::string>& str,
                        const std::optional<std::string>& str2);

    /// Raise through the bus when one exists; nothing otherwise.
    static void raise(const std::string& name, engine::GameObject* self, engine::GameObject* obj);
    static void raiseStr(const std::string& name, engine::GameObject* self, const std::optional<std::string>& str,
                         const std::optional<std::string>& str2);
};
