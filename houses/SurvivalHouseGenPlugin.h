// The survival game's side of the house generator: generated doors and glass panes become
// breakable parts the save file tracks, and furnished pieces become the game's furniture and
// storage containers.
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

    /// Logs the leaf's name; a door marker, then a wooden breakable of DOOR_HEALTH, then its inline model.
    void onDoorCreated(HouseGrid& hg, engine::GameObject& go, Door& d) override;
    /// A glass breakable of GLASS_HEALTH, then the pane's inline model.
    void onGlassBrushCreated(HouseGrid& hg, engine::GameObject& go, const BrushPtr& br) override;
    /// SurvivalGameFurnitureGenPostProcess::addToFurnitureList.
    void onFurnitureAdded(HouseGrid& hg, engine::GameObject& inst) override;
    /// Records the built position of every breakable part of every house.
    void onHouseReady(HouseGrid& hg) override;
};

/// Turns generated furniture into the game's savable furniture and containers, by the name words
/// of the piece's objects (see the row table in the .cpp).
class SurvivalGameFurnitureGenPostProcess {
public:
    /// Runs every row of the table on inst's subtree (each row on its own), then remembers the
    /// uncombined meshes of its LOD groups' first level and marks inst static.
    static void addToFurnitureList(engine::GameObject& inst);
    /// Makes the object savable furniture of that code, with its storage and lamp bulb linked.
    static void saveFurnitureGameObjectModel(engine::GameObject& go, CachedPrefabCode code);
};
