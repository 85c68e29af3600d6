// Components through which game code fires script hooks: the player entering a trigger volume,
// a projectile sticking into an object, and the death of a target with health. Each keeps one
// callback list, made on first registration; firing starts the callback as a new script thread.
#pragma once

#include "engine/core/Component.h"
#include "player/PlayerTrigger.h"
#include "script/SVMCallbackList.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

class TriggerPlayerSimple : public engine::Component, public PlayerTrigger {
public:
    TriggerPlayerSimple() = default;
    /// A copy (a volume placed from a template) starts with no callback: scripts register theirs
    /// on the live volume.
    TriggerPlayerSimple(const TriggerPlayerSimple& other) : engine::Component(other), PlayerTrigger(other) {}
    TriggerPlayerSimple& operator=(const TriggerPlayerSimple&) = delete;
    TriggerPlayerSimple(TriggerPlayerSimple&&) = delete;
    TriggerPlayerSimple& operator=(TriggerPlayerSimple&&) = delete;
    ~TriggerPlayerSimple() override = default;

    /// Hides the volume's mesh and puts the object on the "Trigger" layer.
    void Awake() override;
    void setOnTriggerEnterSingle(const std::string& fqfn);
    /// The player controller calls this with its own object on entering the volume.
    void callOnTriggerEnter(engine::GameObject* other) override;

    std::unique_ptr<SVM::SVMCallbackList> svm_onTriggerEnter; ///< [opt]
};

class OnBulletHitListener : public engine::Component {
public:
    void setOnBulletHit(const std::string& fqfn);
    /// Runs the hook with the attacker's object (a Null value for none) as first argument.
    void callOnBulletHitCallbacks(engine::GameObject* attacker);
    /// The listener on the hit object or its nearest ancestor that has one; null when none has.
    static OnBulletHitListener* findOnSelfOrAncestors(engine::GameObject* hit);

    std::unique_ptr<SVM::SVMCallbackList> svm_onBulletHit; ///< [opt]
};

class OnDeathListener : public engine::Component {
public:
    void setOnDeath(const std::string& fqfn);
    /// Runs the hook with the inflictor's object (a Null value for none) as first argument.
    void callOnDeathCallbacks(engine::GameObject* attacker);
    /// The dying target's object `goo` [opt] fires its listener, when it carries one, with the
    /// inflictor's object [opt].
    static void callForIfRequired(engine::GameObject* goo, engine::GameObject* inflictor);

    std::unique_ptr<SVM::SVMCallbackList> svm_onDeath; ///< [opt]
};
