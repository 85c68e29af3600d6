// The bootstrap every map scene holds: when a map is loaded on its own, it brings the base scene
// back so the game starter wakes and enters the map. It removes itself either way.
#pragma once

#include "engine/core/Component.h"

class DeveloperGameStarter : public engine::Component {
public:
    static constexpr const char* BACKGROUND_PREFIX = "Background";

    void Awake() override;
};
