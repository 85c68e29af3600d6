// A door piece whose leaf (its first child) slides up to open and back down to close when the
// player uses it. Its state is not saved: a loaded door starts closed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "player/CustomHintObject.h"

#include <cstdint>

namespace engine {
class Transform;
}

class PlayerInventory;

class BuildableWithMover : public CustomInteractionable {
public:
    static constexpr float OPEN_LIFT = 2.0f; // [Units: m]
    /// The leaf counts as arrived this close to its goal. [Units: m squared]
    static constexpr float ARRIVED_SQ = 0.001f;
    static constexpr std::int32_t CLOSED = 0;
    static constexpr std::int32_t OPENING = 1;
    static constexpr std::int32_t OPEN = 2;
    static constexpr std::int32_t CLOSING = 3;

    engine::Ref<engine::Transform> mover;
    // The leaf's current, closed and open local positions.
    engine::Vector3 lp;
    engine::Vector3 lp_closed;
    engine::Vector3 lp_open;
    float moveSpeed = 2.0f; // [Units: m/s]
    std::int32_t state = CLOSED;

    void Awake() override;
    void Update() override;

    bool isUseable() override { return true; }
    /// Closed starts opening, open starts closing; a moving door ignores use. [pi: opt]
    void onPlayerUse(PlayerInventory* pi) override;
};
