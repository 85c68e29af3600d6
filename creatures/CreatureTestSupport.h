// Small scenes for the creature tests: targets at points, a recording player controller, walls,
// and the hooks filled with recorders.
#pragma once

#include "creatures/AIBehaviours.h"
#include "creatures/AIObject.h"
#include "creatures/AIPlayerController.h"
#include "creatures/AI_TeamFightMelee.h"
#include "creatures/AI_Wanders.h"
#include "creatures/AnimalBase.h"
#include "creatures/CreatureHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <string>
#include <utility>
#include <vector>

namespace creatures_test {

/// Records what the player's own target tells its controller.
class FakePlayer : public engine::Component, public AIPlayerController {
public:
    std::vector<std::string> calls;
    void poisonPlayer(float sec) override { calls.push_back("poison " + std::to_string(static_cast<int>(sec))); }
    void onDamageTaken(DamageType dmgType, float healthNow, float damageTaken, AITargetBase* inflictor) override
    {
        (void)inflictor;
        calls.push_back("damage " + std::to_string(static_cast<int>(dmgType)) + " " +
                        std::to_string(static_cast<int>(healthNow)) + " " +
                        std::to_string(static_cast<int>(damageTaken)));
    }
    void onPlayerDeath(DamageType dmgType, AITargetBase* inflictor) override
    {
        (void)inflictor;
        calls.push_back("death " + std::to_string(static_cast<int>(dmgType)));
    }
};

/// Restores every hook after the test and records the items dropped.
class HookScope {
public:
    std::vector<std::pair<ItemType, engine::Vector3>> spawned;
    ItemType activeItem = ItemType::None;
    float stealth = 1.0f;

    HookScope()
    {
        CreatureHooks::spawnItem = [this](ItemType t, const engine::Vector3& p) { spawned.emplace_back(t, p); };
        CreatureHooks::getActiveItem = [this] { return activeItem; };
        CreatureHooks::getStealthMult = [this] { return stealth; };
    }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
    ~HookScope()
    {
        CreatureHooks::spawnItem = {};
        CreatureHooks::getActiveItem = {};
        CreatureHooks::getStealthMult = {};
        CreatureHooks::instantiateCanvas3D = {};
        CreatureHooks::onDeath = {};
    }
    int count(ItemType t) const
    {
        int n = 0;
        for (const auto& s : spawned) {
            n += s.first == t ? 1 : 0;
        }
        return n;
    }
};

/// A plain target of a team at a point.
template <class T = AITargetBase>
T* target(const std::string& name, AIObjectType team, const engine::Vector3& p)
{
    engine::GameObject* go = engine::GameObject::create(name);
    go->transform().setPosition(p);
    T* t = go->addComponent<T>();
    t->team = team;
    return t;
}

/// An animal brain with a body of that kind, not started yet. The behaviours the body composes
/// are taken off again, so a test adds only the ones it means.
inline AIObject* animal(const std::string& name, AnimalType kind, const engine::Vector3& p)
{
    engine::GameObject* go = engine::GameObject::create(name);
    go->transform().setPosition(p);
    auto* ai = go->addComponent<AIObject>();
    auto* body = go->addComponent<AnimalBase>();
    body->animalType = kind;
    engine::Object::destroyImmediate(go->getComponent<AI_TeamFightMelee>());
    engine::Object::destroyImmediate(go->getComponent<AI_DontCollideWithOthers>());
    engine::Object::destroyImmediate(go->getComponent<AI_Wanders>());
    body->tf = {};
    body->wan = {};
    return ai;
}

constexpr int PLAYER_LAYER = 9;

/// The player's own target with a recording controller.
inline AIObject* player(const engine::Vector3& p, FakePlayer** controller = nullptr)
{
    engine::GameObject* go = engine::GameObject::create("Player");
    go->setLayer(PLAYER_LAYER);
    go->transform().setPosition(p);
    auto* fake = go->addComponent<FakePlayer>();
    go->setActive(false);
    auto* ai = go->addComponent<AIObject>();
    ai->bIsLocalPlayer = true;
    ai->team = AIObjectType::TeamPlayer;
    ai->myPlayer = fake;
    go->setActive(true);
    if (controller != nullptr) {
        *controller = fake;
    }
    return ai;
}

/// A solid box on a layer.
inline engine::GameObject* wall(const engine::Vector3& center, const engine::Vector3& size, int layer = 0)
{
    engine::GameObject* go = engine::GameObject::create("Wall");
    go->setLayer(layer);
    go->transform().setPosition(center);
    go->addComponent<engine::BoxCollider>()->setSize(size);
    engine::Physics::syncTransforms();
    return go;
}

} // namespace creatures_test
