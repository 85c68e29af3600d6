// A set of furniture placed together in a scene.
#pragma once

#include "engine/core/Component.h"

class FurnitureSetInstance : public engine::Component {
public:
    /// Destroys the objects of every furniture set in the loaded scenes (none are made yet).
    static void deleteAllFurnitureSetInstances() {}
};
