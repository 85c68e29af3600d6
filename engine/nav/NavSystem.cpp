// The navigation pass of the frame: queued tiles are rebuilt (a bounded number), carving
// obstacles and links that changed queue their tiles, then agents find their paths and move.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerList.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/DetourBridge.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/OffMeshLink.h"

#include <algorithm>

namespace engine {
namespace {

/// Link ends that moved less than this keep the built link. [Units: m]
constexpr float LINK_MOVE_THRESHOLD = 0.05f;

} // namespace

// The lambda runs on the first call only, so the one instance is registered with the engine
// exactly once.
NavSystem& NavSystem::get()
{
    static NavSystem* system = [] {
        static NavSystem instance;
        Engine::addSystem(&instance);
        return &instance;
    }();
    return *system;
}

// Search buffers are sized once here: straightPath takes three floats for each of MAX_PATH_POLYS +
// 2 points, the flags and refs one entry each.
NavSystem::NavSystem()
    : pathPolys(NavMesh::MAX_PATH_POLYS), straightPath(static_cast<std::size_t>(NavMesh::MAX_PATH_POLYS + 2) * 3),
      straightFlags(NavMesh::MAX_PATH_POLYS + 2), straightRefs(NavMesh::MAX_PATH_POLYS + 2)
{}

void NavSystem::addAgent(NavMeshAgent& agent)
{
    addOnce(agents, &agent);
}

void NavSystem::removeAgent(NavMeshAgent& agent)
{
    removeAll(agents, &agent);
}

void NavSystem::addObstacle(NavMeshObstacle& obstacle)
{
    addOnce(obstacles, &obstacle);
}

void NavSystem::removeObstacle(NavMeshObstacle& obstacle)
{
    removeAll(obstacles, &obstacle);
    // Only an obstacle whose hole was queued has tiles to restore; it has already left the list,
    // so a rebuild no longer collects it.
    if (obstacle.bQueued) {
        queueTiles(obstacle.lastCarved); // the hole it cut closes again
        obstacle.bQueued = false;
    }
}

void NavSystem::addLink(OffMeshLink& link)
{
    addOnce(links, &link);
}

void NavSystem::removeLink(OffMeshLink& link)
{
    removeAll(links, &link);
    if (link.bBuilt) {
        // Bounds over both ends, unlike the separate point bounds in pollObstacles, can also take
        // in tiles between them.
        Bounds b(link.lastStart, Vector3::zero());
        b.encapsulate(link.lastEnd);
        queueTiles(b);
        link.bBuilt = false;
    }
}

void NavSystem::collectCarves(std::vector<CarveVolume>& out) const
{
    for (const NavMeshObstacle* o : obstacles) {
        // Has to agree with bCarving in pollObstacles, or tiles would be rebuilt without the hole
        // that queued them.
        if (!o->carving || !o->isActiveAndEnabled()) {
            continue;
        }
        CarveVolume v;
        Vector3 corners[4];
        o->carvedVolume(corners, v.minY, v.maxY);
        v.footprint.assign(std::begin(corners), std::end(corners));
        out.push_back(std::move(v));
    }
}

void NavSystem::collectLinks(std::vector<LinkSpec>& out) const
{
    for (const OffMeshLink* l : links) {
        if (!l->isActiveAndEnabled() || !l->activated || l->startTransform == nullptr || l->endTransform == nullptr) {
            continue;
        }
        LinkSpec s;
        s.start = l->startTransform->position();
        s.end = l->endTransform->position();
        s.bBidirectional = l->biDirectional;
        // linksOf turns the area into a bit of a 16-bit flag, so 20 becomes 15 here.
        s.area = std::clamp(l->area, 0, 15);
        s.userId = static_cast<unsigned int>(l->getInstanceID());
        out.push_back(s);
    }
}

// Obstacles and links that appeared, moved past their threshold or went queue their tiles.
void NavSystem::pollObstacles()
{
    for (NavMeshObstacle* o : obstacles) {
        const bool bCarving = o->carving && o->isActiveAndEnabled();
        const Transform& t = o->transform();
        // Measured against the pose last queued, not last frame's, so slow drift adds up until it
        // crosses the threshold.
        const bool bMoved = Vector3::distance(t.position(), o->lastPosition) > o->carvingMoveThreshold ||
                            Quaternion::angle(t.rotation(), o->lastRotation) > 1.0f || o->size != o->lastSize;
        // Goes on only when carving started or stopped, or when a carving obstacle moved; a move
        // while not carving is ignored and leaves the stored pose alone.
        if (bCarving == o->bQueued && (!bCarving || !bMoved)) {
            continue;
        }
        // The old bounds are queued before lastCarved is overwritten, otherwise the previous hole
        // would stay in tiles the obstacle has left.
        if (o->bQueued) {
            queueTiles(o->lastCarved);
        }
        o->lastPosition = t.position();
        o->lastRotation = t.rotation();
        o->lastSize = o->size;
        o->lastCarved = o->carvedBounds();
        o->bQueued = bCarving;
        if (bCarving) {
            queueTiles(o->lastCarved);
        }
    }
    for (OffMeshLink* l : links) {
        const bool bWanted =
            l->isActiveAndEnabled() && l->activated && l->startTransform != nullptr && l->endTransform != nullptr;
        // An unwanted link may have null ends, so its stored positions stand in and bMoved comes
        // out false.
        const Vector3 start = bWanted ? l->startTransform->position() : l->lastStart;
        const Vector3 end = bWanted ? l->endTransform->position() : l->lastEnd;
        const bool bMoved = Vector3::distance(start, l->lastStart) > LINK_MOVE_THRESHOLD ||
                            Vector3::distance(end, l->lastEnd) > LINK_MOVE_THRESHOLD;
        if (bWanted == l->bBuilt && !bMoved) {
            continue;
        }
        if (l->bBuilt) {
            queueTiles(Bounds(l->lastStart, Vector3::zero()));
            queueTiles(Bounds(l->lastEnd, Vector3::zero()));
        }
        if (bWanted) {
            queueTiles(Bounds(start, Vector3::zero()));
            queueTiles(Bounds(end, Vector3::zero()));
        }
        l->lastStart = start;
        l->lastEnd = end;
        l->bBuilt = bWanted;
    }
}

void NavSystem::moveAgents(float deltaTime)
{
    // A copy, so agents joining or leaving the list during a search or step cannot upset the loop;
    // a null Ref is skipped.
    std::vector<Ref<NavMeshAgent>> snapshot(agents.begin(), agents.end());
    int searches = 0;
    for (const Ref<NavMeshAgent>& ref : snapshot) {
        NavMeshAgent* a = ref.get();
        if (a == nullptr || !a->isActiveAndEnabled()) {
            continue;
        }
        // Past the limit a request stays pending for a later frame, while the agent still steps in
        // this one.
        if (a->bPathPending && searches < NavMeshAgent::MAX_PATH_REQUESTS_PER_FRAME) {
            a->findPath();
            ++searches;
        }
        a->step(deltaTime);
    }
}

void NavSystem::update()
{
    if (!isBuilt()) {
        return;
    }
    // Polling first lets tiles queued in this frame be rebuilt in it, within the limit; agents
    // move last, after the rebuilds.
    pollObstacles();
    rebuildPending(maxRebuildsPerFrame);
    moveAgents(Time::deltaTime());
}

// The poll and collect loops use list entries without a null check, so a destroyed component has
// to leave its list here.
void NavSystem::onComponentDestroyed(Component& component)
{
    if (const auto* agent = dynamic_cast<const NavMeshAgent*>(&component)) {
        removeAll(agents, agent);
    } else if (const auto* obstacle = dynamic_cast<const NavMeshObstacle*>(&component)) {
        removeAll(obstacles, obstacle);
    } else if (const auto* link = dynamic_cast<const OffMeshLink*>(&component)) {
        removeAll(links, link);
    }
}

void NavSystem::onReset()
{
    agents.clear();
    obstacles.clear();
    links.clear();
    clearMesh();
    settings = NavMeshBuildSettings{};
    maxRebuildsPerFrame = 1;
}

} // namespace engine
