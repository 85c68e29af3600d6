// The autopilot's switch, set from the main menu; only ForcedOn lets it act.
#pragma once

#include <cstdint>

enum class PlayerAIMode : std::int32_t { Default = 0, ForcedOn = 1, ForcedOff = 2 };
