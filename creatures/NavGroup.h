// A connected set of nav points. Groups only grow and merge: a destroyed piece leaves its nodes as
// dead handles in the group, which every query passes over.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

class AITargetBase;
class NavPoint;

class NavGroup {
public:
    /// Every group. Emptied when a level is entered. Never freed, as NavPoint::nodes.
    static inline std::vector<std::shared_ptr<NavGroup>>& navGroups = *new std::vector<std::shared_ptr<NavGroup>>();

    std::vector<engine::Ref<NavPoint>> nodes;

    /// Puts the node into the group of its linked neighbours (the group met later absorbs the
    /// earlier one), or into a new group when no neighbour has one.
    static void linkPoint(NavPoint* navPoint);
    /// Moves every node of b into a and drops b from navGroups.
    static void mergeGroups(const std::shared_ptr<NavGroup>& a, const std::shared_ptr<NavGroup>& b);

    /// A uniformly chosen member that still exists; null when there is none.
    NavPoint* getRandomPoint() const;
    /// From a random start, cyclically, the first member with no living target of tg's team
    /// (tg included) standing closer than dist; null when every member fails.
    NavPoint* getRandomPointButFarFromTeammates(AITargetBase* tg, float dist) const;
    NavPoint* findNearestAny(const engine::Vector3& p) const;
    NavPoint* findNearestEntry(const engine::Vector3& p) const;
    NavPoint* findFirstEntry() const;
    /// The nearest member that no living target of tg's team has as its navigation target within
    /// minReqDistToTeammate.
    NavPoint* findNearestAnyButFarFromTeammates(const engine::Vector3& p, AITargetBase* tg,
                                                float minReqDistToTeammate) const;

    /// Forgets every group (a new level starts with none).
    static void clearNavGroups() { navGroups.clear(); }
};
