/*
 * Moves a creature either over the navigation mesh, through the engine's agent, or along nodes on
 * buildable pieces, and switches between the two. SetDestination sorts the goal with
 * isOverBuildable and starts a mesh walk or a node search; curNav says how the creature moves now,
 * targetNav what the goal needs. Update then carries the move on, going onto the graph at an entry
 * node and back to the mesh when an exit path ends. The engine's agent is off while the creature
 * is on the graph, where its transform is moved directly.
 */
#include "creatures/HybridNavAgent.h"

#include "creatures/CreatureHooks.h"
#include "creatures/NavGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathText.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/reflect/Reflect.h"

#include <cstddef>

namespace {

const auto agentType =
    engine::reflectComponent<HybridNavAgent>("HybridNavAgent").field("currentSpeed", &HybridNavAgent::currentSpeed);
const auto testerType = engine::reflectComponent<SimpleHybridNavTester>("SimpleHybridNavTester");

// Drops the shared path at Engine::reset; isEntirelyReachable makes a new one when next called.
const engine::StaticReset reachabilityReset{[] { ReachabilityUtil::path.reset(); }};

bool sampleMesh(const engine::Vector3& p, float within, engine::NavMeshHit& hit)
{
    return engine::NavMesh::samplePosition(p, hit, within, engine::NavMesh::AllAreas);
}

} // namespace

void HybridNavAgent::Awake()
{
    mask_groundType = engine::LayerMask::getMask("Default", "Buildable");
    layer_buildable = engine::LayerMask::nameToLayer("Buildable");
    nma = engine::Ref<engine::NavMeshAgent>(gameObject().getComponent<engine::NavMeshAgent>());
    if (engine::NavMeshAgent* a = nma.get()) {
        a->speed = currentSpeed;
    }
}

void HybridNavAgent::Update()
{
    if (const engine::NavMeshAgent* a = nma.get()) {
        // On the graph a step along the path overwrites this later in the same frame.
        CurrentVelocity = a->velocity();
    }
    if (targetNav == NavType::Classic) {
        if (curNav == NavType::Classic) {
            if (hasAgentReachedTarget()) {
                bReachedFinalTarget = true;
            }
        } else if (curNav == NavType::Nodes) {
            // The goal is on the mesh but the creature is still on the graph: it follows its path
            // to the exit, where onReachedPathEnd hands over to the agent.
            updateSimpleAlongCurrentPath();
        }
        return;
    }
    if (targetNav != NavType::Nodes) {
        return;
    }
    if (curNav == NavType::Nodes) {
        updateSimpleAlongCurrentPath();
        return;
    }
    const NavPoint* entry = curNavEntryTarget.get();
    // The agent can also come to rest away from the entry, for example at the end of a partial
    // path, so the distance to the entry is checked too.
    if (curNav == NavType::Classic && entry != nullptr && hasAgentReachedTarget() &&
        engine::Vector3::distance(transform().position(), entry->getWorldPos()) < ENTRY_SWITCH_DISTANCE) {
        switchToGraph();
    }
}

void HybridNavAgent::switchToGraph()
{
    curNav = NavType::Nodes;
    // From here on the position is set by hand, and an active agent would go on driving the same
    // transform.
    setEngineNavigationEnabledInternal(false);
    curNode = curNavEntryTarget;
    // If the search fails, curPath is empty and the creature waits; the next SetDestination
    // searches again from curNode.
    curPath = CreatureHooks::searchNavPointsSafe(curNavEntryTarget.get(), tgNode.get());
    curTargetInPath = 0;
}

void HybridNavAgent::SetDestination(const engine::Vector3& position, float newStoppingDistance)
{
    bReachedFinalTarget = false;
    const NavType t = isOverBuildable(position);
    // A goal with no usable piece and no mesh near it leaves tgPos and targetNav as they were, so
    // the former movement goes on. hasPathProblems reports the failure.
    if (t == NavType::InAir) {
        bPathNotFound = true;
        return;
    }
    bPathNotFound = false;
    tgPos = position;
    targetNav = t;
    tgStoppingDistance = newStoppingDistance;
    if (engine::NavMeshAgent* a = nma.get()) {
        // Entry nodes are walked to exactly.
        a->stoppingDistance = t == NavType::Classic && curNav == NavType::Classic ? newStoppingDistance : 0.0f;
    }
    if (t == NavType::Nodes) {
        if (curNav == NavType::Nodes) {
            if (isFinalTargetInsideStoppingDistance()) {
                bReachedFinalTarget = true;
                return;
            }
            // A walk to the exit is not broken off for a goal on another group. A goal on the
            // current group goes on to the checks below.
            if (bOnWayToTransitBetweenGraphs && !bothExistsAndInTheSameGroup(curNode.get(), tgNode.get())) {
                return; // leaving the graph first
            }
            // Callers may repeat the same goal every frame. Searching again would set
            // curTargetInPath back to 0 each time.
            if (tgNode.get() == getLastCurPathNode()) {
                return; // already on the way
            }
            curPath = CreatureHooks::searchNavPointsSafe(curNode.get(), tgNode.get());
            if (curPath.has_value()) {
                bOnWayToTransitBetweenGraphs = false;
                bNoEntryNode = false;
                curTargetInPath = 0;
            } else {
                // This happens when the goal is on a group with no link to this one: the creature
                // has to cross the mesh in between.
                engine::Log::info("No path found, so exiting current graph.");
                setupSimple_exitCurrentNodesGraphToNavmesh();
            }
            return;
        }
        const NavGroup* group = tgGroup.get();
        // The entry nearest to the creature is taken, not the one nearest to the goal.
        curNavEntryTarget =
            engine::Ref<NavPoint>(group != nullptr ? group->findNearestEntry(transform().position()) : nullptr);
        if (curNavEntryTarget.get() == nullptr) {
            // No way onto that group: stand still until a reachable destination comes.
            bNoEntryNode = true;
            if (engine::NavMeshAgent* a = nma.get()) {
                a->stop();
            }
            return;
        }
        walkMeshTo(curNavEntryTarget->getWorldPos());
        return;
    }
    if (curNav == NavType::Nodes) {
        setupSimple_exitCurrentNodesGraphToNavmesh(); // the mesh destination follows at the exit
        return;
    }
    walkMeshTo(position);
}

void HybridNavAgent::walkMeshTo(const engine::Vector3& target)
{
    // Switched on before the destination is set, since the agent may still be off from an earlier
    // stay on the graph.
    setEngineNavigationEnabledInternal(true);
    SetNMADestination(target);
    bOnWayToTransitBetweenGraphs = false;
    bNoEntryNode = false;
}

void HybridNavAgent::SetNMADestination(const engine::Vector3& p)
{
    engine::NavMeshAgent* a = nma.get();
    if (a == nullptr) {
        return;
    }
    const bool bSame = (lastNMADestination - p).sqrMagnitude() < SAME_DESTINATION_SQ && a->isEnabled();
    if (bSame && a->pathPending()) {
        return;
    }
    // The engine finds paths in its own pass after Update: asking again for the point the agent
    // already follows would leave its path pending at every Update, so arrival would never show.
    if (bSame && a->hasPath() && (a->destination() - p).sqrMagnitude() < SAME_DESTINATION_SQ) {
        // Stop or a missing entry node may have halted the agent. Its path is still good, so it
        // only has to resume.
        a->resume();
        return;
    }
    lastNMADestination = p;
    a->setDestination(p);
    a->resume();
}

// Besides sorting the goal, this stores its piece, node and group for SetDestination. tgGroup and
// tgBuild are cleared first, so a mesh goal leaves none behind; tgNode changes only when a piece
// with a node is found.
NavType HybridNavAgent::isOverBuildable(const engine::Vector3& pos)
{
    tgGroup.reset();
    tgBuild = nullptr;
    engine::RaycastHit hit;
    // The first solid hit of either layer decides, so a piece beneath default-layer ground does
    // not count.
    if (engine::Physics::raycast(pos, engine::Vector3::down(), hit, GROUND_RAY_LENGTH, mask_groundType,
                                 engine::QueryTriggerInteraction::Ignore) &&
        hit.collider != nullptr && hit.collider->gameObject().layer() == layer_buildable) {
        engine::Component* piece = CreatureHooks::buildableOfSafe(hit.collider->gameObject());
        NavPoint* node = CreatureHooks::buildableNavPointSafe(piece);
        // A piece without a node cannot be walked on, even with mesh close by.
        if (node == nullptr) {
            return NavType::InAir;
        }
        tgBuild = engine::Ref<engine::Component>(piece);
        tgNode = engine::Ref<NavPoint>(node);
        tgGroup = node->group;
        lastGroup = node->group;
        return NavType::Nodes;
    }
    engine::NavMeshHit near;
    // The mesh is looked for around pos, not around the ray's hit, so a goal high above the ground
    // counts as in the air.
    return sampleMesh(pos, NAVMESH_NEAR_DESTINATION, near) ? NavType::Classic : NavType::InAir;
}

void HybridNavAgent::updateSimpleAlongCurrentPath()
{
    if (!curPath.has_value()) {
        return;
    }
    // Checked before each step, also on the way to an exit: a creature already close enough to its
    // goal stops on the graph and drops the path.
    if (isFinalTargetInsideStoppingDistance()) {
        bReachedFinalTarget = true;
        curPath.reset();
        return;
    }
    const NavPath& path = *curPath;
    // After the last node the path is kept with its index equal to the size, so this ends the walk
    // until a new path is set.
    if (curTargetInPath < 0 || static_cast<std::size_t>(curTargetInPath) >= path.size()) {
        return;
    }
    NavPoint* node = path[static_cast<std::size_t>(curTargetInPath)].get();
    if (node == nullptr) {
        // Its piece is gone: stay at the last node; the next destination searches again from there.
        curPath.reset();
        return;
    }
    // curNode is the node being walked to, not the last one reached, so a new search starts from
    // the node ahead.
    curNode = engine::Ref<NavPoint>(node);
    const float maxStep = engine::Time::deltaTime() * currentSpeed;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 goal = node->getWorldPos();
    // moveTowards does not overshoot. At speed 3 and 0.02 s the limit is 0.06; with 0.04 left, the
    // creature stops on the node and begins the next leg in the next frame.
    const engine::Vector3 to = engine::Vector3::moveTowards(from, goal, maxStep);
    const engine::Vector3 step = to - from;
    transform().setPosition(to);
    // A zero time step or speed would otherwise divide by zero.
    CurrentVelocity = maxStep > 0.0f ? step / maxStep : engine::Vector3::zero();
    const engine::Vector3 flat{step.x, 0.0f, step.z};
    // Only the horizontal part sets the heading, which keeps the creature level on slopes. A tiny
    // or vertical step gives no usable direction, so the old heading stays.
    if (flat.magnitude() > TURN_MIN_STEP) {
        transform().lookAt(to + flat.normalized() * LOOK_AHEAD, engine::Vector3::up());
    }
    if (engine::Vector3::distance(to, goal) < NODE_REACHED) {
        ++curTargetInPath;
        if (static_cast<std::size_t>(curTargetInPath) >= path.size()) {
            onReachedPathEnd();
        }
    }
}

bool HybridNavAgent::isFinalTargetInsideStoppingDistance() const
{
    return engine::Vector3::distance(transform().position(), tgPos) < tgStoppingDistance;
}

void HybridNavAgent::onReachedPathEnd()
{
    // The goal is on the mesh, so the agent takes over and gets the destination that
    // SetDestination held back.
    if (targetNav == NavType::Classic) {
        setEngineNavigationEnabledInternal(true);
        curNav = NavType::Classic;
        SetNMADestination(tgPos);
    }
    // Reached also when the goal is on another group. The agent is on again but gets no
    // destination here; the next SetDestination sends it to that group's entry.
    if (bOnWayToTransitBetweenGraphs) {
        bOnWayToTransitBetweenGraphs = false;
        setEngineNavigationEnabledInternal(true);
        curNav = NavType::Classic;
    }
}

// Null without a path. Both callers compare the result with a node they know is not null, so a
// missing path never looks like a match.
NavPoint* HybridNavAgent::getLastCurPathNode() const
{
    if (!curPath.has_value() || curPath->empty()) {
        return nullptr;
    }
    return curPath->back().get();
}

void HybridNavAgent::setupSimple_exitCurrentNodesGraphToNavmesh()
{
    NavPoint* here = curNode.get();
    const NavGroup* group = here != nullptr ? here->group.get() : nullptr;
    NavPoint* entry = group != nullptr ? group->findNearestEntry(transform().position()) : nullptr;
    curNavEntryTarget = engine::Ref<NavPoint>(entry);
    if (entry == nullptr) {
        // No way off this group: stay here until a destination on it comes.
        bNoEntryNode = true;
        curPath.reset();
        return;
    }
    // Already heading for this exit: the path and its index stay, so repeated calls do not start
    // it over.
    if (entry == getLastCurPathNode()) {
        return;
    }
    if (entry == here) {
        // Reaching the single node raises the index to 1, the path's size, so onReachedPathEnd
        // runs in the same update.
        curPath = NavPath{engine::Ref<NavPoint>(here)}; // a lone piece has no links to search
    } else {
        curPath = CreatureHooks::searchNavPointsSafe(here, entry);
    }
    curTargetInPath = 0;
    bOnWayToTransitBetweenGraphs = true;
    bNoEntryNode = !curPath.has_value();
}

bool HybridNavAgent::bothExistsAndInTheSameGroup(const NavPoint* a, const NavPoint* b)
{
    return a != nullptr && b != nullptr && a->group == b->group;
}

void HybridNavAgent::Stop()
{
    // With the goal at the creature's own place and both modes equal, Update has nothing to switch
    // to. On the graph curPath is not cleared here; given a positive stopping distance, the next
    // update finds the goal reached and drops it.
    tgPos = transform().position();
    targetNav = curNav;
    engine::NavMeshAgent* a = nma.get();
    if (curNav == NavType::Classic && a != nullptr && a->isOnNavMesh()) {
        a->stop();
    }
}

void HybridNavAgent::setSpeed(float s)
{
    currentSpeed = s;
    if (engine::NavMeshAgent* a = nma.get()) {
        a->speed = s;
    }
}

void HybridNavAgent::setEnabled(bool v)
{
    engine::Component::setEnabled(v);
    if (engine::NavMeshAgent* a = nma.get()) {
        // A creature enabled again while on the graph must not get its agent back, so the stored
        // mode is respected.
        a->setEnabled(v && engineNavigationEnabledInternal);
    }
}

void HybridNavAgent::setEngineNavigationEnabledInternal(bool b)
{
    engineNavigationEnabledInternal = b;
    if (engine::NavMeshAgent* a = nma.get()) {
        a->setEnabled(b);
    }
}

bool HybridNavAgent::hasAgentReachedTarget() const
{
    // While a path is pending, the remaining distance does not yet describe the new goal, so that
    // counts as not arrived. An agent that has a path must also have come to rest.
    const engine::NavMeshAgent* a = nma.get();
    return a != nullptr && a->isOnNavMesh() && !a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
           (!a->hasPath() || a->velocity() == engine::Vector3::zero());
}

bool HybridNavAgent::hasPathProblems() const
{
    if (bPathNotFound || bNoEntryNode) {
        return true;
    }
    const engine::NavMeshAgent* a = nma.get();
    // A partial path ends short of its goal.
    return a != nullptr && !a->pathPending() && a->pathStatus() == engine::NavMeshPathStatus::PathPartial;
}

void HybridNavAgent::snapToNavmeshOrNavnodes()
{
    const engine::Vector3 at = transform().position();
    engine::NavMeshHit hit;
    if (sampleMesh(at, SNAP_NEAR, hit)) {
        transform().setPosition(hit.position);
        curNav = NavType::Classic;
        return;
    }
    const bool bMesh = sampleMesh(at, SNAP_FAR, hit);
    NavPoint* node = NavPoint::findNearestAnyPoint(at);
    if (node == nullptr) {
        return;
    }
    // hit.distance means something only if the mesh was found, so bMesh is tested first. With a
    // node 2 away and mesh 3 away the node wins; at equal distance the mesh does.
    if (!bMesh || engine::Vector3::distance(at, node->getWorldPos()) < hit.distance) {
        transform().setPosition(node->getWorldPos());
        curNode = engine::Ref<NavPoint>(node);
        curNav = NavType::Nodes;
        setEngineNavigationEnabledInternal(false);
    } else {
        transform().setPosition(hit.position);
        curNav = NavType::Classic;
        setEngineNavigationEnabledInternal(true);
    }
}

void HybridNavAgent::snapFromPointsToNavmeshIfCloseEnough()
{
    engine::NavMeshHit hit;
    if (curNav != NavType::Nodes || !sampleMesh(transform().position(), SNAP_NEAR, hit)) {
        return;
    }
    engine::Log::info("Snap dist: " + engine::toText(hit.distance));
    // Mesh found within SNAP_NEAR is not enough: the creature leaves the graph only below this
    // second limit.
    if (hit.distance < RAGDOLL_RETURN_DISTANCE) {
        setEngineNavigationEnabledInternal(true);
        curNav = NavType::Classic;
        if (engine::NavMeshAgent* a = nma.get()) {
            // The agent was off while the creature moved, so it is set to the creature's present
            // position.
            a->warp(transform().position());
        }
    }
}

// Only the mode changes; the creature is not moved, so it should already stand on or near the
// mesh.
void HybridNavAgent::enableNavMesh()
{
    setEngineNavigationEnabledInternal(true);
    curNav = NavType::Classic;
}

// All calls share one path object, which each call overwrites. A path that ends short of the goal
// counts as unreachable.
bool ReachabilityUtil::isEntirelyReachable(const engine::Vector3& fr, const engine::Vector3& to)
{
    if (path == nullptr) {
        path = std::make_unique<engine::NavMeshPath>();
    }
    return engine::NavMesh::calculatePath(fr, to, engine::NavMesh::AllAreas, *path) &&
           path->status == engine::NavMeshPathStatus::PathComplete;
}

void SimpleHybridNavTester::Awake()
{
    ag = engine::Ref<HybridNavAgent>(gameObject().getComponent<HybridNavAgent>());
}

void SimpleHybridNavTester::Update()
{
    HybridNavAgent* agent = ag.get();
    const std::optional<engine::Vector3> player = CreatureHooks::playerPositionSafe();
    if (agent != nullptr && player.has_value()) {
        // Sent every frame, which relies on SetDestination and SetNMADestination leaving a walk to
        // an unchanged goal alone.
        agent->SetDestination(*player, STOPPING_DISTANCE);
    }
}
