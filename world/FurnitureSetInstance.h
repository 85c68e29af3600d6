// Marks a piece of furniture the house furnisher placed in a detected room; all of it is removed
// before a save is loaded.
#pragma once

#include "engine/core/Component.h"

class FurnitureSetInstance : public engine::Component {
public:
    /// Destroys the object of every furniture set instance in the scene.
    static void deleteAllFurnitureSetInstances();
};
