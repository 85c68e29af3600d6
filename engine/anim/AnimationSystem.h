// The animation module's place in the frame: after components' Update it runs every enabled
// animator, then every enabled legacy Animation, in the order they were enabled.
// [internal to engine/anim]
#pragma once

#include "engine/core/EngineSystem.h"

#include <vector>

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public EngineSystem {
public:
    /// The one system, registered with the engine on first use.
    static AnimationSystem& get();

    void add(Animator& animator);
    void remove(Animator& animator);
    void add(Animation& animation);
    void remove(Animation& animation);

    void update() override;
    void onComponentDestroyed(Component& component) override;
    void onReset() override;

private:
    AnimationSystem() = default;

    std::vector<Animator*> animators;
    std::vector<Animation*> animations;
};

} // namespace engine
