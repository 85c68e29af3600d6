// Per-map settings, on the map object named "LevelSceneConfig".
#pragma once

#include "engine/core/Component.h"

class LevelSceneConfig : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "LevelSceneConfig";

    /// Whether the ocean is on in this map.
    bool bHasWater = true;
};
