/*
 * Keeps the nav-point graph: the registration of nodes, the links between them, the groups they
 * form and the nearest-node searches. A node is linked with registerLinkTo first and grouped with
 * linkPoint afterwards, since linkPoint learns its neighbours from the links alone. Global and
 * group searches share nearestOf and differ in the list they pass and the test they apply. Handles
 * of destroyed nodes stay in their groups, so code reading a member must expect null.
 */
#include "creatures/NavPoint.h"

#include "creatures/AITargetBase.h"
#include "creatures/NavGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cstddef>

namespace {

const engine::StaticReset staticReset{&NavPoint::resetStatics};

/// The nearest existing node of list to p that passes keep, first of equals.
template <class Keep>
NavPoint* nearestOf(const std::vector<engine::Ref<NavPoint>>& list, const engine::Vector3& p, Keep keep)
{
    NavPoint* best = nullptr;
    float bestSq = 0.0f;
    for (const engine::Ref<NavPoint>& r : list) {
        NavPoint* n = r.get();
        if (n == nullptr) {
            continue;
        }
        const float d = (n->getWorldPos() - p).sqrMagnitude();
        // A rejected node leaves bestSq as it was, so it cannot hide a farther node that passes.
        // With squared distances 9, 4 (rejected) and 6, the result is the node at 6.
        if ((best == nullptr || d < bestSq) && keep(*n)) {
            best = n;
            bestSq = d;
        }
    }
    return best;
}

bool isEntry(const NavPoint& n)
{
    return n.bIsNavmeshTransitionable;
}

bool anyNode(const NavPoint& /*n*/)
{
    return true;
}

} // namespace

NavPoint* NavLink::getOther(const NavPoint* current) const
{
    // current is not verified: a node that is neither end also gets pointA back.
    return pointA.get() == current ? pointB.get() : pointA.get();
}

bool NavLink::hasPoint(const NavPoint* navPoint) const
{
    // A destroyed end reads as null, so without the first test a null argument would match it.
    return navPoint != nullptr && (pointA.get() == navPoint || pointB.get() == navPoint);
}

void NavPoint::Start()
{
    nodes.emplace_back(this);
}

void NavPoint::OnDestroy()
{
    std::erase_if(nodes, [this](const engine::Ref<NavPoint>& r) { return r.get() == nullptr || r.get() == this; });
}

engine::Vector3 NavPoint::getWorldPos() const
{
    return transform().position() + offset;
}

void NavPoint::registerLinkTo(NavPoint* navPoint)
{
    if (navPoint == nullptr || navPoint == this) {
        return;
    }
    // Searching this node's list is enough, because a link is pushed into both ends' lists.
    const bool bLinked = std::any_of(links.begin(), links.end(),
                                     [navPoint](const std::shared_ptr<NavLink>& l) { return l->hasPoint(navPoint); });
    if (bLinked) {
        return;
    }
    auto link = std::make_shared<NavLink>(NavLink{engine::Ref<NavPoint>(this), engine::Ref<NavPoint>(navPoint)});
    links.push_back(link);
    navPoint->links.push_back(std::move(link));
}

void NavPoint::determineIsNavmeshTransitionable()
{
    engine::NavMeshHit hit;
    // The result is stored, not kept up to date: entry searches read the flag as of the last call,
    // so a change of the mesh needs another call.
    bIsNavmeshTransitionable =
        engine::NavMesh::samplePosition(getWorldPos(), hit, NAVMESH_TOUCH_DISTANCE, engine::NavMesh::AllAreas);
}

NavPoint* NavPoint::findNearestAnyPoint(const engine::Vector3& position)
{
    return nearestOf(nodes, position, anyNode);
}

NavPoint* NavPoint::findNearestEntryPoint(const engine::Vector3& position)
{
    return nearestOf(nodes, position, isEntry);
}

void NavPoint::resetStatics()
{
    nodes.clear();
    NavGroup::navGroups.clear();
}

// Groups.

void NavGroup::linkPoint(NavPoint* navPoint)
{
    if (navPoint == nullptr) {
        return;
    }
    std::shared_ptr<NavGroup> current;
    // A copy: merging never touches links, but a group's members may be this node's neighbours.
    const std::vector<std::shared_ptr<NavLink>> links = navPoint->links;
    // Neighbours in groups A, B, A: B absorbs A, which also rewrites the third neighbour's group
    // to B, so the last turn finds nothing left to merge.
    for (const std::shared_ptr<NavLink>& l : links) {
        const NavPoint* other = l->getOther(navPoint);
        if (other == nullptr || other->group == nullptr) {
            continue;
        }
        const std::shared_ptr<NavGroup> otherGroup = other->group;
        if (current != nullptr && current != otherGroup) {
            mergeGroups(otherGroup, current);
        }
        current = otherGroup;
    }
    if (current == nullptr) {
        current = std::make_shared<NavGroup>();
        navGroups.push_back(current);
    }
    navPoint->group = current;
    // The node may already be listed from an earlier call; a second entry would double its chance
    // in getRandomPoint.
    const bool bMember = std::any_of(current->nodes.begin(), current->nodes.end(),
                                     [navPoint](const engine::Ref<NavPoint>& r) { return r.get() == navPoint; });
    if (!bMember) {
        current->nodes.emplace_back(navPoint);
    }
}

void NavGroup::mergeGroups(const std::shared_ptr<NavGroup>& a, const std::shared_ptr<NavGroup>& b)
{
    if (a == nullptr || b == nullptr || a == b) {
        return;
    }
    for (const engine::Ref<NavPoint>& r : b->nodes) {
        if (NavPoint* n = r.get()) {
            n->group = a;
        }
        a->nodes.push_back(r);
    }
    // Someone may still hold b, such as an agent in its tgGroup; it then sees an empty group
    // rather than a second copy of the members.
    b->nodes.clear();
    std::erase(navGroups, b);
}

NavPoint* NavGroup::getRandomPoint() const
{
    std::vector<NavPoint*> live;
    for (const engine::Ref<NavPoint>& r : nodes) {
        if (NavPoint* n = r.get()) {
            live.push_back(n);
        }
    }
    if (live.empty()) {
        return nullptr;
    }
    // The draw is made among living nodes only, so dead handles neither come out nor skew the
    // odds.
    return live[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(live.size())))];
}

NavPoint* NavGroup::getRandomPointButFarFromTeammates(AITargetBase* tg, float dist) const
{
    if (nodes.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(nodes.size());
    const int r = engine::Random::range(0, count);
    for (int i = 0; i < count; ++i) {
        // Wraps round the list: with 5 members and a start of 3 the order is 3, 4, 0, 1, 2.
        NavPoint* n = nodes[static_cast<std::size_t>((r + i) % count)].get();
        if (n == nullptr) {
            continue;
        }
        if (tg == nullptr || !AITargetBase::isAnyAIWithinRangeFromTeam(tg->team, n->getWorldPos(), dist)) {
            return n;
        }
    }
    return nullptr;
}

NavPoint* NavGroup::findNearestAny(const engine::Vector3& p) const
{
    return nearestOf(nodes, p, anyNode);
}

NavPoint* NavGroup::findNearestEntry(const engine::Vector3& p) const
{
    return nearestOf(nodes, p, isEntry);
}

NavPoint* NavGroup::findFirstEntry() const
{
    for (const engine::Ref<NavPoint>& r : nodes) {
        if (NavPoint* n = r.get(); n != nullptr && n->bIsNavmeshTransitionable) {
            return n;
        }
    }
    return nullptr;
}

NavPoint* NavGroup::findNearestAnyButFarFromTeammates(const engine::Vector3& p, AITargetBase* tg,
                                                      float minReqDistToTeammate) const
{
    // The team test is the costly part: made only for a member nearer than the best so far.
    return nearestOf(nodes, p, [tg, minReqDistToTeammate](NavPoint& n) {
        // Without tg, the result is the same as findNearestAny's.
        return tg == nullptr ||
               !AITargetBase::isNavNodeCurrentTargetWithinRangeOfAnyFromTeam(&n, tg->team, minReqDistToTeammate);
    });
}
