#include "player/LookAtItemHint2D.h"

#include "engine/core/Engine.h"

namespace {

// Refresh requests count from the start.
const engine::StaticReset staticReset{[] { LookAtItemHint2D::refreshRequests = 0; }};

} // namespace
