// The player controller's zoom mode.
#pragma once

#include <cstdint>

enum class PlayerZoomMode : std::int32_t { None = 0, Binoculars = 1 };
