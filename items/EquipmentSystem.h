// Marks the equipment panel (the character window); its slot rules come with equipping.
#pragma once

#include "engine/core/Component.h"

class EquipmentSystem : public engine::Component {};
