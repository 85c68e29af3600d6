// An agent that walks its object over the navigation mesh. setDestination asks for a path; the
// path is found in the frame's navigation pass (pathPending until then, at most
// MAX_PATH_REQUESTS_PER_FRAME agents a frame, in request order), and each frame after the agent
// steers along it: towards its next corner at `speed`, changing velocity by at most
// `acceleration` per second, slowing to a stop inside stoppingDistance of the end (sooner with
// autoBraking), turning by angularSpeed, kept on the mesh surface. Tile rebuilds that break its
// path make it ask again. Off-mesh links on the path are crossed in a straight line at speed
// (autoTraverseOffMeshLink), or left to the game (completeOffMeshLink).
//
// The navigation pass runs with the engine systems, after components' Update. An agent off
// the mesh (none built, or nothing within reach of its position) does nothing and reports
// isOnNavMesh false; path requests from there fail with a warning.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshTypes.h"

#include <memory>

namespace engine {

class NavMeshAgent : public Component {
public:
    /// Path searches made per frame, for all agents together; the rest wait for the next frame.
    static constexpr int MAX_PATH_REQUESTS_PER_FRAME = 16;
    /// How far from the agent the mesh is looked for to put it on. [Units: m]
    static constexpr float PLACE_SEARCH_DISTANCE = 2.0f;
    /// An agent this close to an off-mesh link's start begins to cross it. [Units: m]
    static constexpr float LINK_TRIGGER_DISTANCE = 0.3f;

    NavMeshAgent();
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    float speed = 3.5f;            ///< [Units: m/s]
    float angularSpeed = 120.0f;   ///< [Units: degrees/s]
    float acceleration = 8.0f;     ///< [Units: m/s²]
    float stoppingDistance = 0.0f; ///< [Units: m]
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    bool autoTraverseOffMeshLink = true;
    /// The agent stands still (keeping its path) while set.
    bool isStopped = false;
    /// Height of the object's origin above the mesh. [Units: m]
    float baseOffset = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int areaMask = -1;

    /// Asks for a path to `target`; false (logged) when the agent is off the mesh or the target
    /// is not finite. Asking again for the same point while a request waits does nothing new.
    bool setDestination(const Vector3& target);
    Vector3 destination() const { return target; }
    /// Drops the path; the agent brakes to a stop.
    void resetPath();
    /// Moves the agent to `position` at once (onto the mesh near it); false when no mesh is near.
    bool warp(const Vector3& position);
    /// Resumes or stops without dropping the path (sets isStopped).
    void resume() { isStopped = false; }
    void stop() { isStopped = true; }
    /// Computes a path from the agent now, without following it.
    bool calculatePath(const Vector3& targetPosition, NavMeshPath& out) const;

    bool pathPending() const { return bPathPending; }
    bool hasPath() const { return bHasPath; }
    NavMeshPathStatus pathStatus() const { return status; }
    /// Along the path from the agent to its end; Infinity without a path (0 when none is asked).
    float remainingDistance() const;
    const NavMeshPath& path() const { return currentPath; }
    Vector3 velocity() const { return currentVelocity; }
    void setVelocity(const Vector3& value);
    Vector3 desiredVelocity() const { return wantedVelocity; }
    /// The agent's position on the mesh (the object's, without baseOffset, when updatePosition).
    Vector3 nextPosition() const { return simulatedPosition; }
    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const { return bOnLink; }
    /// Ends the crossing of a link now, at its far end.
    void completeOffMeshLink();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    struct Runtime;

    /// Puts the agent onto the mesh at its object's position; false when no mesh is near.
    bool place();
    /// Finds the path asked for. [NavSystem calls it]
    void findPath();
    /// One frame of movement. [NavSystem calls it]
    void step(float deltaTime);
    void crossLink(float deltaTime);
    void applyPose(float deltaTime);

    std::unique_ptr<Runtime> runtime;
    NavMeshPath currentPath;
    Vector3 target;
    Vector3 currentVelocity;
    Vector3 wantedVelocity;
    Vector3 simulatedPosition;
    Vector3 linkStart;
    Vector3 linkEnd;
    Vector3 writtenPosition;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::uint64_t placedVersion = 0;
    float remaining = 0.0f;
    bool bPathPending = false;
    bool bHasPath = false;
    bool bOnLink = false;
    bool bPlaced = false;
};

} // namespace engine
