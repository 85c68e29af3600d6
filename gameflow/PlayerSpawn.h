// Marks the player's start point in a map.
#pragma once

#include "engine/core/Component.h"

class PlayerSpawn : public engine::Component {};
