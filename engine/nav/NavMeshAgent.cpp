/*
 * Moves an agent over the navigation mesh along a Detour path corridor. setDestination only
 * records a target and marks a search as pending; findPath runs the search and fills the corridor,
 * and step follows its corners and writes the pose. The corridor is usable once place() has tied
 * it to a polygon. simulatedPosition is the agent's point on the mesh, without baseOffset, and
 * writtenPosition is where the object was last known to be, which is how step notices that
 * something else moved it.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/DetourBridge.h"
#include "engine/nav/NavMesh.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Corners of the path kept in path(), the agent's position first. Steering needs two.
constexpr int MAX_CORNERS = 32;
/// Inside this of the end (or the stopping distance, when larger) the agent has arrived. [Units: m]
constexpr float ARRIVAL_EPSILON = 0.01f;
/// The object counts as moved by someone else when it is this far from where the agent put it.
constexpr float EXTERNAL_MOVE_EPSILON = 1e-3f;
/// Speeds below this do not turn the agent. [Units: m/s]
constexpr float TURN_SPEED_EPSILON = 1e-3f;

// Steering and the link trigger ignore height, so a slope does not shorten the horizontal speed;
// the corridor supplies the height afterwards.
Vector3 flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}

} // namespace

// Defined here so that the Detour types stay in this file. The three arrays run in parallel, one
// entry per corner.
struct NavMeshAgent::Runtime {
    dtPathCorridor corridor;
    float corners[MAX_CORNERS * 3] = {};
    unsigned char flags[MAX_CORNERS] = {};
    dtPolyRef polys[MAX_CORNERS] = {};

    // The corridor's capacity equals the longest chain findPath asks for, so setCorridor always
    // has room.
    Runtime() { corridor.init(NavMesh::MAX_PATH_POLYS); }
};

NavMeshAgent::NavMeshAgent() : runtime(std::make_unique<Runtime>()) {}

// Copies the settings but not the target, path or placement; the copy gets a corridor of its own.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), speed(other.speed), angularSpeed(other.angularSpeed), acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance), autoBraking(other.autoBraking), updatePosition(other.updatePosition),
      updateRotation(other.updateRotation), autoTraverseOffMeshLink(other.autoTraverseOffMeshLink),
      isStopped(other.isStopped), baseOffset(other.baseOffset), radius(other.radius), height(other.height),
      areaMask(other.areaMask), runtime(std::make_unique<Runtime>())
{}

// Defaulted here because unique_ptr needs the complete Runtime to destroy it.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable()
{
    NavSystem::get().addAgent(*this);
}

void NavMeshAgent::OnDisable()
{
    NavSystem::get().removeAgent(*this);
    currentVelocity = Vector3::zero();
}

// Ties the corridor to the polygon nearest the object and drops the rest of its path. The
// transform is not moved, and a failure leaves the agent unplaced.
bool NavMeshAgent::place()
{
    NavSystem& nav = NavSystem::get();
    bPlaced = false;
    const Vector3 at = transform().position() - Vector3::up() * baseOffset;
    Vector3 nearest;
    const float d = PLACE_SEARCH_DISTANCE;
    const dtPolyRef ref = nav.nearestPoly(at, Vector3(d, NavMesh::QUERY_HEIGHT_RANGE, d), areaMask, nearest);
    if (ref == 0) {
        return false;
    }
    float p[3];
    toDt(nearest, p);
    runtime->corridor.reset(ref, p);
    simulatedPosition = nearest;
    // The object's own place, not the snapped one; otherwise step would take the gap between them
    // for an outside move.
    writtenPosition = at;
    placedVersion = nav.meshVersion;
    bPlaced = true;
    return true;
}

bool NavMeshAgent::isOnNavMesh() const
{
    const NavSystem& nav = NavSystem::get();
    // A rebuilt tile gives its polygons new references, so a placed agent can stop being on the
    // mesh.
    return bPlaced && nav.isBuilt() && nav.mesh->isValidPolyRef(runtime->corridor.getFirstPoly());
}

bool NavMeshAgent::setDestination(const Vector3& targetPosition)
{
    if (!targetPosition.isFinite()) {
        Log::warning("NavMeshAgent::setDestination: " + gameObject().name() + ": the target is not finite");
        return false;
    }
    if (!isOnNavMesh() && !place()) {
        Log::warning("NavMeshAgent::setDestination: " + gameObject().name() + " is not on a navigation mesh");
        return false;
    }
    // Repeating a target within 1 mm while a search is waiting changes nothing. Once the search
    // has run, the same target starts a new one.
    if (bPathPending && (targetPosition - target).sqrMagnitude() < EXTERNAL_MOVE_EPSILON * EXTERNAL_MOVE_EPSILON) {
        return true;
    }
    target = targetPosition;
    bPathPending = true;
    return true;
}

void NavMeshAgent::findPath()
{
    // Cleared before the search, so a failure is not tried again until something asks for it.
    bPathPending = false;
    NavSystem& nav = NavSystem::get();
    if (!isOnNavMesh() && !place()) {
        bHasPath = false;
        status = NavMeshPathStatus::PathInvalid;
        return;
    }
    dtPathCorridor& c = runtime->corridor;
    const float reach = std::max(radius * 2.0f, 1.0f);
    Vector3 end;
    dtPolyRef endRef = nav.nearestPoly(target, Vector3(reach, NavMesh::QUERY_HEIGHT_RANGE, reach), areaMask, end);
    bool bPartial = false;
    if (endRef == 0) {
        const float far = nav.tileWorldSize;
        endRef = nav.nearestPoly(target, Vector3(far, far, far), areaMask, end);
        bPartial = true;
    }
    int count = 0;
    dtStatus st = DT_FAILURE;
    float e[3];
    toDt(end, e);
    if (endRef != 0) {
        st = nav.query->findPath(c.getFirstPoly(), endRef, c.getPos(), e, &nav.filterFor(areaMask),
                                 nav.pathPolys.data(), &count, NavMesh::MAX_PATH_POLYS);
    }
    if (dtStatusFailed(st) || count == 0) {
        bHasPath = false;
        status = NavMeshPathStatus::PathInvalid;
        currentPath.clearCorners();
        Log::warning("NavMeshAgent::setDestination: " + gameObject().name() + ": no path to the target");
        return;
    }
    // As in NavSystem::findCorners, the end is pulled onto the last polygon reached, so the
    // corridor's target lies inside it.
    if (dtStatusDetail(st, DT_PARTIAL_RESULT) || nav.pathPolys[static_cast<std::size_t>(count - 1)] != endRef) {
        bPartial = true;
        nav.query->closestPointOnPoly(nav.pathPolys[static_cast<std::size_t>(count - 1)], e, e, nullptr);
    }
    // The corridor copies the polygons, which frees the shared pathPolys for the next query.
    c.setCorridor(e, nav.pathPolys.data(), count);
    status = bPartial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    bHasPath = true;
}

float NavMeshAgent::remainingDistance() const
{
    return bHasPath ? remaining : 0.0f;
}

void NavMeshAgent::setVelocity(const Vector3& value)
{
    if (value.isFinite()) {
        currentVelocity = value;
    }
}

void NavMeshAgent::resetPath()
{
    bHasPath = false;
    bPathPending = false;
    remaining = 0.0f;
    currentPath.clearCorners();
    if (isOnNavMesh()) {
        // Keeps the agent where it stands and forgets the polygons ahead of it.
        runtime->corridor.reset(runtime->corridor.getFirstPoly(), runtime->corridor.getPos());
    }
}

bool NavMeshAgent::warp(const Vector3& position)
{
    if (!position.isFinite()) {
        Log::warning("NavMeshAgent::warp: " + gameObject().name() + ": the position is not finite");
        return false;
    }
    const Vector3 before = transform().position();
    // place() searches around the transform, so the object has to move first and is put back when
    // no polygon is near.
    transform().setPosition(position + Vector3::up() * baseOffset);
    if (!place()) {
        transform().setPosition(before);
        Log::warning("NavMeshAgent::warp: " + gameObject().name() + ": no navigation mesh near the position");
        return false;
    }
    resetPath();
    bOnLink = false;
    currentVelocity = Vector3::zero();
    transform().setPosition(simulatedPosition + Vector3::up() * baseOffset);
    writtenPosition = simulatedPosition;
    return true;
}

bool NavMeshAgent::calculatePath(const Vector3& targetPosition, NavMeshPath& out) const
{
    const Vector3 from = isOnNavMesh() ? simulatedPosition : transform().position() - Vector3::up() * baseOffset;
    return NavMesh::calculatePath(from, targetPosition, areaMask, out);
}

// The corridor was already moved to the far end when the crossing began, so taking linkEnd brings
// the position back in line with it.
void NavMeshAgent::completeOffMeshLink()
{
    if (!bOnLink) {
        return;
    }
    bOnLink = false;
    simulatedPosition = linkEnd;
}

// A frame: keep on the mesh, follow the corners, brake at the end, move along the surface.
void NavMeshAgent::step(float deltaTime)
{
    NavSystem& nav = NavSystem::get();
    dtPathCorridor& c = runtime->corridor;
    if (bPlaced && placedVersion != nav.meshVersion) {
        // Tiles were rebuilt: polygons of the old tiles are gone, so the path is found anew.
        placedVersion = nav.meshVersion;
        // A rebuild elsewhere leaves the corridor valid and the path in use. If it is broken, the
        // agent is placed again and the same target is searched for once more.
        if (!nav.mesh->isValidPolyRef(c.getFirstPoly()) ||
            !c.isValid(c.getPathCount(), nav.query.get(), &nav.filterFor(areaMask))) {
            const bool bHadPath = bHasPath;
            place();
            if (bHadPath) {
                bPathPending = true;
            }
        }
    }
    if (!isOnNavMesh() && !place()) {
        return;
    }
    const Vector3 at = transform().position() - Vector3::up() * baseOffset;
    // Something else moved the object: the corridor is dragged along the surface to follow, which
    // keeps the path.
    if (updatePosition && Vector3::distance(at, writtenPosition) > EXTERNAL_MOVE_EPSILON) {
        float p[3];
        toDt(at, p);
        c.movePosition(p, nav.query.get(), &nav.filterFor(areaMask));
        simulatedPosition = fromDt(c.getPos());
    }
    if (bOnLink) {
        crossLink(deltaTime);
        applyPose(deltaTime);
        return;
    }
    int count = 0;
    if (bHasPath) {
        count = c.findCorners(runtime->corners, runtime->flags, runtime->polys, MAX_CORNERS, nav.query.get(),
                              &nav.filterFor(areaMask));
    }
    currentPath.corners.clear();
    // The agent comes first, so corners[1] is the first corner to walk to. From (0,0,0) by (3,0,0)
    // to (3,0,4), remaining is 3 + 4 = 7.
    currentPath.corners.push_back(simulatedPosition);
    remaining = 0.0f;
    Vector3 previous = simulatedPosition;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = fromDt(&runtime->corners[static_cast<std::size_t>(i) * 3]);
        currentPath.corners.push_back(corner);
        remaining += Vector3::distance(previous, corner);
        previous = corner;
    }
    currentPath.status = bHasPath ? status : NavMeshPathStatus::PathInvalid;
    // False when the path has more than MAX_CORNERS corners or a link comes first. remaining is
    // then not the whole way, so the agent neither brakes nor arrives.
    const bool bLastIsEnd = count > 0 && (runtime->flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    // The trigger grows with the step: at 10 m/s and 0.1 s a frame covers 1 m and could jump past
    // a smaller one.
    if (count > 0 && (runtime->flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0 &&
        Vector3::distance(flat(simulatedPosition), flat(currentPath.corners[1])) <
            std::max(LINK_TRIGGER_DISTANCE, speed * deltaTime)) {
        dtPolyRef refs[2];
        float s[3], e[3];
        if (c.moveOverOffmeshConnection(runtime->polys[0], refs, s, e, nav.query.get())) {
            bOnLink = true;
            linkStart = fromDt(s);
            linkEnd = fromDt(e);
            crossLink(deltaTime);
            applyPose(deltaTime);
            return;
        }
    }
    wantedVelocity = Vector3::zero();
    const bool bArrived = bLastIsEnd && remaining <= std::max(stoppingDistance, ARRIVAL_EPSILON);
    if (bHasPath && !isStopped && count > 0 && !bArrived) {
        float wanted = speed;
        if (autoBraking && bLastIsEnd && acceleration > 0.0f) {
            // Stopping from full speed takes v * v / 2a: 4 m/s at 8 m/s2 needs 1 m, so with 0.5 m
            // left the agent wants 2 m/s.
            const float brakeDistance = speed * speed / (2.0f * acceleration);
            wanted = speed * std::clamp(remaining / std::max(brakeDistance, ARRIVAL_EPSILON), 0.0f, 1.0f);
        }
        wantedVelocity = (flat(currentPath.corners[1]) - flat(simulatedPosition)).normalized() * wanted;
    }
    currentVelocity = Vector3::moveTowards(currentVelocity, wantedVelocity, acceleration * deltaTime);
    Vector3 next = simulatedPosition + currentVelocity * deltaTime;
    if (bLastIsEnd && count == 1 && (currentVelocity * deltaTime).magnitude() >= remaining) {
        next = currentPath.corners.back(); // do not run past the end
    }
    if (currentVelocity.sqrMagnitude() > 0.0f) {
        float p[3];
        toDt(next, p);
        c.movePosition(p, nav.query.get(), &nav.filterFor(areaMask));
        // Read back because the corridor stops the move at the mesh's edges, so the agent may end
        // short of `next`.
        simulatedPosition = fromDt(c.getPos());
    }
    applyPose(deltaTime);
}

// Flies straight to linkEnd without the corridor. With autoTraverseOffMeshLink off, the agent
// waits until completeOffMeshLink is called.
void NavMeshAgent::crossLink(float deltaTime)
{
    if (!autoTraverseOffMeshLink) {
        currentVelocity = Vector3::zero();
        return;
    }
    const Vector3 toEnd = linkEnd - simulatedPosition;
    const float stepLength = speed * deltaTime;
    if (toEnd.magnitude() <= stepLength) {
        // The speed that covers just the distance left; the lower bound avoids dividing by a zero
        // deltaTime.
        currentVelocity = toEnd / std::max(deltaTime, 1e-6f);
        completeOffMeshLink();
        return;
    }
    currentVelocity = toEnd.normalized() * speed;
    simulatedPosition += currentVelocity * deltaTime;
}

void NavMeshAgent::applyPose(float deltaTime)
{
    Transform& t = transform();
    if (updatePosition) {
        t.setPosition(simulatedPosition + Vector3::up() * baseOffset);
        // Must follow each write to the transform, or the next step would mistake the agent's own
        // move for an outside one.
        writtenPosition = simulatedPosition;
    }
    const Vector3 heading = flat(currentVelocity);
    if (updateRotation && heading.magnitude() > TURN_SPEED_EPSILON) {
        t.setRotation(
            Quaternion::rotateTowards(t.rotation(), Quaternion::lookRotation(heading), angularSpeed * deltaTime));
    }
}

} // namespace engine
