// The game's sky clock: the platform's time-of-day component with the player's fixed-hour option,
// and the time-of-day block of the save file (one float32: the hour, 0.0 without a sky).
#pragma once

#include "engine/core/Ref.h"
#include "engine/services/TimeOfDay.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class TimeOfDayManager : public engine::TimeOfDay {
public:
    static constexpr float FIXED_HOUR = 14.0f;       // the hour held by the fixed-day option [Units: h]
    static constexpr int DAY_NIGHT_FIXED_CHOICE = 1; // the "dayNightCycle" choice that fixes the hour

    /// The sky of the loaded scene, set when it first becomes active; null once destroyed.
    static inline engine::Ref<TimeOfDayManager> Singleton;

    void Awake() override;
    void OnDestroy() override;

    /// Writes the hour of Singleton, or 0.0 without one.
    static void WriteTimeOfDayTo(engine::BinaryWriter& bw);
    /// Reads a float32 into Singleton's hour as is (the next Update wraps it); dropped without a sky.
    static void ReadTimeOfDayFrom(engine::BinaryReader& br);

protected:
    /// Holds the hour at FIXED_HOUR while the cached "dayNightCycle" asks for it.
    void beforeHourUpdate() override;
};
