// Builds the house on its object when the scene starts, so a map can carry a house as its grid
// rather than as built meshes.
#pragma once

#include "engine/core/Component.h"

class BuildHouseGridOnStart : public engine::Component {
public:
    /// createHouse on the object's HouseGrid; nothing without one.
    void Start() override;
};
