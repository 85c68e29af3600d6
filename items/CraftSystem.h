// Marks the slot-grid crafting panel; its crafting rules come with the crafting window.
#pragma once

#include "engine/core/Component.h"

class CraftSystem : public engine::Component {};
