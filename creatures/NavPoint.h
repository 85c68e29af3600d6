// One node of the nav-point graph over the player's buildings: a point on its piece (by offset)
// with undirected links to the nodes of neighbouring pieces, a flag telling whether characters can
// step onto it from the navigation mesh, and the group of nodes it is connected to. The A* scratch
// values live on the nodes, so only one search runs at a time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

class NavGroup;
class NavPoint;

/// One undirected edge, shared by both ends' link lists.
struct NavLink {
    engine::Ref<NavPoint> pointA;
    engine::Ref<NavPoint> pointB;

    /// pointB when current is pointA, else pointA; null when that end is destroyed.
    NavPoint* getOther(const NavPoint* current) const;
    bool hasPoint(const NavPoint* navPoint) const;
};

/// A path over the graph, start first. Handles, so a node destroyed meanwhile reads as null.
using NavPath = std::vector<engine::Ref<NavPoint>>;

class NavPoint : public engine::Component {
public:
    /// A node this close to the navigation mesh is an entry node. [Units: m]
    static constexpr float NAVMESH_TOUCH_DISTANCE = 1.0f;
    static constexpr engine::Vector3 DEFAULT_OFFSET{0.0f, 0.1f, 0.0f};

    /// Every node past its first frame and not destroyed, in the order they joined. Never freed:
    /// pieces may be destroyed after the program's statics are.
    static inline std::vector<engine::Ref<NavPoint>>& nodes = *new std::vector<engine::Ref<NavPoint>>();

    /// None until the node is first grouped.
    std::shared_ptr<NavGroup> group;
    bool bIsNavmeshTransitionable = false;
    std::vector<std::shared_ptr<NavLink>> links;
    // Search scratch.
    engine::Ref<NavPoint> cameFrom;
    float f = 0.0f;
    float g = 0.0f;
    float h = 0.0f;
    /// The node's position relative to its object's position, in world axes. [Units: m]
    engine::Vector3 offset = DEFAULT_OFFSET;

    void Start() override;
    void OnDestroy() override;

    engine::Vector3 getWorldPos() const;
    /// Adds one link unless one of this node's links already touches navPoint; null or self: nothing.
    void registerLinkTo(NavPoint* navPoint);
    /// Entry node: the navigation mesh has a point within NAVMESH_TOUCH_DISTANCE (all areas).
    void determineIsNavmeshTransitionable();

    /// The registered node nearest to position, first of equals; null when none.
    static NavPoint* findNearestAnyPoint(const engine::Vector3& position);
    /// The same among entry nodes.
    static NavPoint* findNearestEntryPoint(const engine::Vector3& position);

    static void resetStatics();
};
