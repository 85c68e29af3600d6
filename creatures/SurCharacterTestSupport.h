// Small humanoid characters for the body and ragdoll tests: a bone map, a controller with the
// states the body expects, a recording navigation agent and a recording brain.
#pragma once

#include "creatures/HybridNavAgent.h"
#include "creatures/SurBodyParts.h"
#include "creatures/SurRagdoll.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Avatar.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sur_test {

/// An agent whose velocity the test sets; it records every switch the body makes.
class FakeAgent : public engine::Component, public SurBodyNavAgent {
public:
    engine::Vector3 velocity;
    std::vector<bool> switches;
    bool bAgentOn = true;
    engine::Vector3 getCurrentVelocity() const override { return velocity; }
    void setAgentEnabled(bool v) override
    {
        switches.push_back(v);
        bAgentOn = v;
    }
};

/// A brain that records the get-up reports.
class RecordingBrain : public SurThirdPersonAI_Base {
public:
    struct GetUp {
        engine::Vector3 from;
        float distance = 0.0f;
    };
    std::vector<GetUp> getUps;
    void onRagdollGetUpEntirelyFinished(const engine::Vector3& ragdollStartPos, float distTraveledAsRagdol) override
    {
        getUps.push_back({ragdollStartPos, distTraveledAsRagdol});
    }
};

/// A bow whose grip the test places; it records what the body asks of it.
class FakeBow : public engine::Component, public SurBodyBow {
public:
    engine::Vector3 center;
    AITargetBase* owner = nullptr;
    bool bOwned = false;
    ItemType projectile = ItemType::None;
    int attacks = 0;
    int stage = 0; // 0 empty, 3 drawn
    engine::Vector3 getCenterPos() const override { return center; }
    const engine::Transform& getBowTransform() const override { return transform(); }
    void setOwnedByAI(AITargetBase* o) override
    {
        bOwned = true;
        owner = o;
    }
    engine::Transform* getTagEject() const override
    {
        return transform().childCount() > 0 ? transform().getChild(0) : nullptr;
    }
    void setProjectileType(ItemType t) override { projectile = t; }
    void startAttack() override
    {
        ++attacks;
        stage = stage == 0 ? 3 : 0;
    }
    bool isReadyToFire() const override { return stage == 3; }
    bool isWithoutProjectile() const override { return stage == 0; }
};

/// A bone map naming each human bone after itself ("Hips" plays Hips).
inline std::shared_ptr<engine::Avatar> avatar(const std::vector<std::string>& bones)
{
    auto a = std::make_shared<engine::Avatar>();
    a->name = "TestHumanoid";
    for (const std::string& b : bones) {
        auto hb = std::make_shared<engine::HumanBone>();
        hb->humanName = b;
        hb->boneName = b;
        a->humanBones.push_back(hb);
    }
    return a;
}

/// Base layer "Grounded.Grounded" (loop), "Kick" (one-shot), "Dodge" (one-shot that leaves by
/// itself), the animal loops and the full-body swings; torso layer with the three poses (loops),
/// "Swing" and the torso swings (one-shots).
inline std::shared_ptr<engine::AnimatorController> controller(float oneShotLength = 0.5f)
{
    using namespace engine::anim_test;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "TestHumanoid";
    for (const char* f : {"Forward", "Turn", "Jump", "JumpLeg", "CapsuleY"}) {
        c->parameters.push_back(param(f, engine::AnimatorControllerParameterType::Float));
    }
    for (const char* b : {"Crouch", "OnGround"}) {
        c->parameters.push_back(param(b, engine::AnimatorControllerParameterType::Bool));
    }
    auto dodge = state("Dodge", oneShotLength, false);
    auto leave = to("Grounded.Grounded", {}, 0.1f);
    leave->hasExitTime = true;
    leave->exitTime = 1.0f;
    dodge->transitions.push_back(leave);
    auto base =
        layer("Base Layer", {state("Grounded.Grounded", 1.0f, true), state("Kick", oneShotLength, false), dodge,
                             state("TigerIdle", 1.0f, true), state("TigerWalk", 1.0f, true),
                             state("KickAttack", oneShotLength, false), state("StandingKick2", oneShotLength, false),
                             state("TigerAttack", oneShotLength, false)});
    auto torso = layer("Torso", {state("TorsoNone", 1.0f, true), state("TorsoPistolAim", 1.0f, true),
                                 state("TorsoPistolIdle", 1.0f, true), state("Swing", oneShotLength, false),
                                 state("PunchLeftMirr", oneShotLength, false), state("PunchLeft", oneShotLength, false),
                                 state("PunchRight3", oneShotLength, false)});
    torso->iKPass = true;
    c->layers = {base, torso};
    return c;
}

/// A child of parent at a local position.
inline engine::GameObject* child(engine::GameObject* parent, const std::string& name, const engine::Vector3& local)
{
    engine::GameObject* go = engine::GameObject::create(name);
    go->transform().setParent(&parent->transform(), false);
    go->transform().setLocalPosition(local);
    return go;
}

/// A whole character: skeleton (hips, spine, chest, head with a "Head" hit box, both arms and
/// hands), animator, ragdoll without rigid parts, brain B and body, awake together; with
/// bNavAgent also a hybrid agent over an engine agent that turns and stops at once.
template <class B>
struct Humanoid {
    engine::GameObject* root = nullptr;
    B* brain = nullptr;
    SurThirdPersonControl* body = nullptr;
    SurRagdoll* ragdoll = nullptr;
    engine::GameObject* headBox = nullptr;
    engine::GameObject* bodyBox = nullptr;

    HybridNavAgent* agent = nullptr;

    Humanoid(const std::string& name, CachedPrefabCode code, const engine::Vector3& at, bool bNavAgent = false)
    {
        root = engine::GameObject::create(name);
        root->setActive(false);
        root->transform().setPosition(at);
        engine::GameObject* hips = child(root, "Hips", engine::Vector3(0, 1, 0));
        engine::GameObject* spine = child(hips, "Spine", engine::Vector3(0, 0.2f, 0));
        engine::GameObject* chest = child(spine, "Chest", engine::Vector3(0, 0.2f, 0));
        engine::GameObject* head = child(chest, "Head", engine::Vector3(0, 0.3f, 0));
        headBox = child(head, "HeadHitbox", engine::Vector3());
        bodyBox = child(spine, "BodyHitbox", engine::Vector3());
        engine::GameObject* l = child(chest, "LeftUpperArm", engine::Vector3(-0.2f, 0.15f, 0));
        engine::GameObject* r = child(chest, "RightUpperArm", engine::Vector3(0.2f, 0.15f, 0));
        child(l, "LeftHand", engine::Vector3(-0.1f, -0.1f, 0.45f));
        child(r, "RightHand", engine::Vector3(0.1f, -0.1f, 0.45f));
        auto* an = root->addComponent<engine::Animator>();
        an->setRuntimeAnimatorController(controller());
        an->setAvatar(
            avatar({"Hips", "Spine", "Chest", "Head", "LeftUpperArm", "RightUpperArm", "LeftHand", "RightHand"}));
        if (bNavAgent) {
            auto* nma = root->addComponent<engine::NavMeshAgent>();
            nma->acceleration = 1000.0f;
            nma->autoBraking = false;
            agent = root->addComponent<HybridNavAgent>();
        }
        ragdoll = root->addComponent<SurRagdoll>();
        brain = root->addComponent<B>();
        body = root->addComponent<SurThirdPersonControl>();
        body->renderModel = code;
        root->setActive(true);
    }
};

} // namespace sur_test
