// Small humanoid characters for the body and ragdoll tests: a bone map, a controller with the
// states the body expects, a recording navigation agent and a recording brain.
#pragma once

#include "creatures/SurBodyParts.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Avatar.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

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

/// Base layer "Grounded.Grounded" (loop), "Kick" (one-shot) and "Dodge" (one-shot that leaves by
/// itself); torso layer with the three poses (loops) and "Swing" (one-shot).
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
    auto base = layer("Base Layer", {state("Grounded.Grounded", 1.0f, true), state("Kick", oneShotLength, false), dodge,
                                     state("TigerIdle", 1.0f, true), state("TigerWalk", 1.0f, true)});
    auto torso = layer("Torso", {state("TorsoNone", 1.0f, true), state("TorsoPistolAim", 1.0f, true),
                                 state("TorsoPistolIdle", 1.0f, true), state("Swing", oneShotLength, false)});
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

} // namespace sur_test
