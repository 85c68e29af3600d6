// A spawning zone of animals. No zones exist yet, so the per-frame update only keeps its clock.
#pragma once

#include "engine/core/Component.h"

class GameZone : public engine::Component {
public:
    static constexpr float UPDATE_INTERVAL = 1.0f; // spawn checks run once per this much game time [Units: s]

    /// Called once per frame by the game starter.
    static void updateGameZones();
    /// The spawn clock starts over (Engine::reset does this).
    static void resetClock() { countdown = UPDATE_INTERVAL; }

private:
    static inline float countdown = UPDATE_INTERVAL;
};
