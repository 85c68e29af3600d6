// One node of the nav-point graph over the player's buildings: a point on its object (by offset)
// with undirected links to other nodes, a flag telling whether creatures can step onto it from the
// navigation mesh, and the group of nodes it is connected to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <vector>

class NavPoint : public engine::Component {
public:
    /// A node this close to the navigation mesh joins it. [Units: m]
    static constexpr float NAVMESH_TOUCH_DISTANCE = 1.0f;
    static constexpr int ALL_AREAS = -1;

    /// The node's position relative to its object, in world axes. [Units: m]
    engine::Vector3 offset;
    std::vector<engine::Ref<NavPoint>> links;
    bool bNavmeshTransitionable = false;
    /// The node's group; 0 until NavGroup::linkPoint puts it into one.
    int group = 0;

    engine::Vector3 worldPosition() const { return transform().position() + offset; }

    /// Adds one undirected link between the two nodes unless it exists; a null or self link is ignored.
    void registerLinkTo(NavPoint* other)
    {
        if (other == nullptr || other == this || isLinkedTo(*other)) {
            return;
        }
        links.emplace_back(other);
        other->links.emplace_back(this);
    }
    bool isLinkedTo(const NavPoint& other) const
    {
        return std::any_of(links.begin(), links.end(),
                           [&other](const engine::Ref<NavPoint>& l) { return l.get() == &other; });
    }
    void determineIsNavmeshTransitionable()
    {
        engine::NavMeshHit hit;
        bNavmeshTransitionable =
            engine::NavMesh::samplePosition(worldPosition(), hit, NAVMESH_TOUCH_DISTANCE, ALL_AREAS);
    }
};

/// The connected groups of nav points.
class NavGroup {
public:
    /// Puts the node into the group of its linked neighbours, merging their groups into one, or
    /// into a new group when no neighbour has one.
    static void linkPoint(NavPoint* p)
    {
        if (p == nullptr) {
            return;
        }
        int target = 0;
        for (const engine::Ref<NavPoint>& l : p->links) {
            if (const NavPoint* n = l.get(); n != nullptr && n->group != 0) {
                target = target == 0 ? n->group : std::min(target, n->group);
            }
        }
        if (target == 0) {
            p->group = ++lastGroup;
            return;
        }
        relabel(p, target);
    }

    static inline int lastGroup = 0;

private:
    /// Gives every node reachable from p the group g.
    static void relabel(NavPoint* p, int g)
    {
        std::vector<NavPoint*> open{p};
        while (!open.empty()) {
            NavPoint* n = open.back();
            open.pop_back();
            if (n->group == g && n != p) {
                continue;
            }
            n->group = g;
            for (const engine::Ref<NavPoint>& l : n->links) {
                if (NavPoint* m = l.get(); m != nullptr && m->group != g) {
                    open.push_back(m);
                }
            }
        }
    }
};

inline const engine::StaticReset navGroupReset{[] { NavGroup::lastGroup = 0; }};
