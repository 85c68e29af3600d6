// Moves a character with one call that sends it to a position: on the navigation mesh through the
// engine's agent on the same object, and on the nav-point graph over the player's buildings by
// moving the character itself from node to node. It walks the mesh to an entry node of the
// destination's group, switches to the graph there, and switches back at an entry node when the
// next destination lies on the mesh or in another group.
#pragma once

#include "creatures/NavPoint.h"
#include "creatures/SurBodyParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class NavMeshAgent;
class NavMeshPath;
} // namespace engine

class NavGroup;

/// Where a character or a destination is.
enum class NavType : std::int32_t { Classic = 0, Nodes = 1, InAir = 2 };

class HybridNavAgent : public engine::Component, public SurBodyNavAgent {
public:
    /// A destination is looked for this far below it, on the ground and building layers. [Units: m]
    static constexpr float GROUND_RAY_LENGTH = 2.0f;
    /// Without ground under it, a destination this close to the mesh still counts as on it. [Units: m]
    static constexpr float NAVMESH_NEAR_DESTINATION = 2.0f;
    /// The character steps onto the graph this close to its entry node. [Units: m]
    static constexpr float ENTRY_SWITCH_DISTANCE = 1.0f;
    /// Snapping at the start: the mesh within this wins at once, else within the far reach. [Units: m]
    static constexpr float SNAP_NEAR = 1.0f;
    static constexpr float SNAP_FAR = 5.0f;
    /// After the ragdoll, a character this close to the mesh goes back onto it. [Units: m]
    static constexpr float RAGDOLL_RETURN_DISTANCE = 0.5f;
    /// A node counts as reached this close. [Units: m]
    static constexpr float NODE_REACHED = 0.01f;
    /// The character turns only for a horizontal step longer than this. [Units: m]
    static constexpr float TURN_MIN_STEP = 0.01f;
    static constexpr float LOOK_AHEAD = 10.0f; // [Units: m]
    /// A mesh destination this close to the last one is not asked for again while pending. [Units: m²]
    static constexpr float SAME_DESTINATION_SQ = 0.001f;

    /// Units per second on the mesh; on the graph the share of full speed of this frame's step.
    engine::Vector3 CurrentVelocity;
    float currentSpeed = 2.0f; // [Units: m/s]

    /// What the humanoid body reads and switches.
    engine::Vector3 getCurrentVelocity() const override { return CurrentVelocity; }
    void setAgentEnabled(bool v) override { setEnabled(v); }

    engine::Ref<engine::NavMeshAgent> nma;
    NavType curNav = NavType::Classic;
    int mask_groundType = 0;
    std::int32_t layer_buildable = 0;
    NavType targetNav = NavType::Classic;
    engine::Vector3 tgPos;
    /// The building piece under the destination (a Buildable).
    engine::Ref<engine::Component> tgBuild;
    engine::Ref<NavPoint> curNode;
    std::shared_ptr<NavGroup> tgGroup;
    /// Set with tgGroup; no decision reads it.
    std::shared_ptr<NavGroup> lastGroup;
    engine::Ref<NavPoint> tgNode;
    std::optional<NavPath> curPath;
    std::int32_t curTargetInPath = 0;
    engine::Vector3 lastNMADestination;
    bool engineNavigationEnabledInternal = false;
    bool bOnWayToTransitBetweenGraphs = false;
    engine::Ref<NavPoint> curNavEntryTarget;
    bool bPathNotFound = false;
    float tgStoppingDistance = 0.0f; // [Units: m]
    bool bReachedFinalTarget = false;
    /// The group to reach or to leave has no entry node (or no path to one): the character stays.
    bool bNoEntryNode = false;

    void Awake() override;
    void Update() override;

    void SetDestination(const engine::Vector3& position, float newStoppingDistance);
    void Stop();
    void setSpeed(float s);
    /// This component and, when meant to be on, the mesh agent.
    void setEnabled(bool v);
    bool hasAgentReachedTarget() const;
    bool hasPathProblems() const;
    bool isOnCustomNavPointsGraph() const { return curNav == NavType::Nodes; }
    NavPoint* getCurrentCustomNavPoint() const { return curNode.get(); }
    /// Puts the character onto the mesh or the graph, whichever is near (its first frame).
    void snapToNavmeshOrNavnodes();
    /// After getting up: back onto the mesh when it is close under a character on the graph.
    void snapFromPointsToNavmeshIfCloseEnough();
    void enableNavMesh();

    void setEngineNavigationEnabledInternal(bool b);
    void SetNMADestination(const engine::Vector3& p);
    NavType isOverBuildable(const engine::Vector3& pos);
    void updateSimpleAlongCurrentPath();
    bool isFinalTargetInsideStoppingDistance() const;
    void onReachedPathEnd();
    NavPoint* getLastCurPathNode() const;
    void setupSimple_exitCurrentNodesGraphToNavmesh();
    static bool bothExistsAndInTheSameGroup(const NavPoint* a, const NavPoint* b);

private:
    /// Walks the mesh to target, the mesh agent on.
    void walkMeshTo(const engine::Vector3& target);
    void switchToGraph();
};

/// Whether the navigation mesh joins two points completely.
class ReachabilityUtil {
public:
    /// One path object for every query, made on first use.
    static inline std::unique_ptr<engine::NavMeshPath> path;

    static bool isEntirelyReachable(const engine::Vector3& fr, const engine::Vector3& to);
};

/// Developer component: sends the agent on its object after the player every frame.
class SimpleHybridNavTester : public engine::Component {
public:
    static constexpr float STOPPING_DISTANCE = 2.0f; // [Units: m]

    engine::Ref<HybridNavAgent> ag;

    void Awake() override;
    void Update() override;
};
