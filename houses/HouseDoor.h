// A door opening of the house prototype: four corner points in the object's own space, a unit
// square around its origin unless set. The house extrudes them into a cutter.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

class HouseDoor : public engine::Component {
public:
    static constexpr int NODE_COUNT = 4;
    static constexpr engine::Color GIZMO_COLOR = engine::Color::grey();

    /// The corners in local space; empty until allocNodesIfNeeded.
    std::vector<engine::Vector3> nodes;

    HouseDoor() = default;
    HouseDoor(const HouseDoor& other) = default;
    ~HouseDoor() override;

    /// allocNodesIfNeeded.
    void Start() override;
    /// Without nodes: the unit square (-0.5, 0, -0.5), (0.5, 0, -0.5), (0.5, 0, 0.5), (-0.5, 0, 0.5).
    void allocNodesIfNeeded();
    /// A new list of the nodes in world space.
    std::vector<engine::Vector3> getWorldNodes() const;
    /// The closed loop through the nodes as overlay lines in world space.
    void drawGizmos() const;
};
