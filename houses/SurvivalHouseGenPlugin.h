// The survival game's side of the house generator: generated doors and glass panes become
// breakable parts, and furnished pieces become furniture the game can save.
#pragma once

#include "common/CachedPrefabCode.h"
#include "houses/HouseGrid_Plugin.h"

class SurvivalHouseGenPlugin : public HouseGrid_Plugin {
public:
    static constexpr int DOOR_HEALTH = 50;
    static constexpr int GLASS_HEALTH = 25;

    SurvivalHouseGenPlugin() = default;
    SurvivalHouseGenPlugin(const SurvivalHouseGenPlugin& other) = default;
    ~SurvivalHouseGenPlugin() override;

    /// A wooden breakable of DOOR_HEALTH beside the door's inline model.
    void onDoorCreated(HouseGrid& hg, engine::GameObject& go, Door& d) override;
    /// A glass breakable of GLASS_HEALTH beside the pane's inline model.
    void onGlassBrushCreated(HouseGrid& hg, engine::GameObject& go, const BrushPtr& br) override;
};

class SurvivalGameFurnitureGenPostProcess {
public:
    /// Makes the object savable furniture of that code, with its storage and lamp bulb linked.
    static void saveFurnitureGameObjectModel(engine::GameObject& go, CachedPrefabCode code);
};
