#include "common/PauseState.h"

#include "engine/core/Engine.h"

namespace {

// Nothing blocks the player once the world is cleared.
const engine::StaticReset staticReset{[] {
    PauseState::bAnyWindowsVisible = false;
    PauseState::bPaused = false;
}};

} // namespace
