// Whether a physics query reports trigger colliders.
#pragma once

namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal, ///< follow Physics::queriesHitTriggers
    Ignore,
    Collide,
};

} // namespace engine
