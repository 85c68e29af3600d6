// One finger on the screen as the current frame sees it.
#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stays the same for one finger from Began to Ended; -1 for "no touch".
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    /// Screen position, origin bottom left. [Units: pixels]
    Vector2 position;
    /// Movement since the previous frame; zero in Began and Stationary. [Units: pixels]
    Vector2 deltaPosition;
    int tapCount = 1;
};

} // namespace engine
