// State machine behaviours: small objects an animator makes for the states that name them in
// the controller, told when their state is entered and left. Types register a maker by name once
// (a static declaration beside the class); an animator makes its own instance per state, so a
// behaviour may keep state of its own.
//
//   static const bool registered = engine::StateMachineBehaviour::registerType<AttackAnimEntered>("AttackAnimEntered");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    /// The animator started its layer's transition into this state (or played it).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex)
    {
        (void)animator;
        (void)state;
        (void)layerIndex;
    }
    /// The layer finished leaving this state.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex)
    {
        (void)animator;
        (void)state;
        (void)layerIndex;
    }

    using Maker = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    /// Registers a maker under `name`; a second registration of the name replaces the first
    /// (logged). Returns true, for static registration.
    static bool registerMaker(std::string name, Maker maker);
    template <class T>
    static bool registerType(const std::string& name)
    {
        return registerMaker(name, [] { return std::make_unique<T>(); });
    }
    /// A new behaviour of that name, or null when none is registered (the caller logs).
    static std::unique_ptr<StateMachineBehaviour> create(std::string_view name);
};

} // namespace engine
