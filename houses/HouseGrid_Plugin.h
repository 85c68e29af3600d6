// The hooks through which the house generator reaches a game: a build calls them on the house's
// plugin when one is set (or the first found in the scene). All are empty here; the survival game
// derives its own.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/Brush.h"

namespace engine {
class GameObject;
}
class Door;
class HouseGrid;

class HouseGrid_Plugin : public engine::Component {
public:
    HouseGrid_Plugin() = default;
    HouseGrid_Plugin(const HouseGrid_Plugin& other) = default;
    ~HouseGrid_Plugin() override;

    /// A door leaf was made.
    virtual void onDoorCreated(HouseGrid& hg, engine::GameObject& go, Door& d);
    /// A glass pane object was made from a box brush.
    virtual void onGlassBrushCreated(HouseGrid& hg, engine::GameObject& go, const BrushPtr& br);
    /// A piece of furniture was placed in a room.
    virtual void onFurnitureAdded(HouseGrid& hg, engine::GameObject& inst);
    /// The build is finished.
    virtual void onHouseReady(HouseGrid& hg);
};
