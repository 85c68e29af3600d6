// Marks an item the player threw: who threw it, so what it hits knows its attacker.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AIObject;

class ThrownObject : public engine::Component {
public:
    /// The thrower's target object, or null.
    engine::Ref<AIObject> thrownOwner;
};
