// The prototype of the house pipeline, kept as a test scene: shell outlines extruded into walls,
// room outlines and door openings extruded into cutters and subtracted, then compiled with the
// face BSP on demand. The outlines are Polylines under the house marked HouseShell or HouseRoom;
// doors are HouseDoor components.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/Brush.h"

class House : public engine::Component {
public:
    static constexpr float GRID_SNAP = 0.05f;  ///< every outline is snapped to this [m]
    static constexpr float WALL_HEIGHT = 3.0f; ///< shell extrusion [m]
    static constexpr float ROOM_HEIGHT = 2.6f; ///< room cutter extrusion [m]
    static constexpr float DOOR_HEIGHT = 2.0f; ///< door cutter extrusion [m]
    static constexpr float FLOOR_RAISE = 0.2f; ///< rooms and doors start this far above the shell's foot [m]

    /// The wall pieces left after the cuts.
    BrushList brushes;

    House() = default;
    House(const House& other) = default;
    ~House() override;

    /// Snaps the outlines, extrudes walls and cutters, cuts, and shows each piece as a
    /// "DebugBrush" child.
    void Start() override;
    /// Destroys the "DebugBrush" children, then shows the BSP of brushes as one "SidesObject".
    void buildBSP();
};
