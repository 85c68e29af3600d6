// A cave is a graph of nodes joined by edges and covered by tunnels: each tunnel is an ordered
// chain of nodes along which a ring of points is swept (CaveGraphMesh.cpp). The graph is grown by
// CaveGraphGen's step script; nodes are scene objects under the graph's object, tunnels, edges
// and junctions plain records owned by the graph. Caves are not saved.
//
// Ring layout: `verts` points per ring, `groundVerts` of them on the floor (numbered from +side
// down and across to -side), the rest over the ceiling from -side up to +side. The junction holes
// and their stitching are laid out for the default ring of 16 points with 6 on the floor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "procmesh/CaveConnection.h"
#include "procmesh/CaveDefStep.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
}

class CaveGraphNode;
class CaveGraphTunnel;

/// Per-node shape settings; each field takes the value of its namesake in the growth call that
/// recorded it.
class ExtraTunnelNodeDef {
public:
    float noiseScale = 0.0f;
    float radius = 0.0f;
    float sideScale = 0.0f;
    bool bCap = false;
    float capTexTileSize = 2.0f;
    float capSteepness = 2.0f;
    float capNoiseFrequency = 0.15f;
    float capNoiseAmplitude = 5.0f;
    float capUpOfs = 0.0f;
    float capEdgeLen = 0.25f;
    std::shared_ptr<engine::Material> capMaterial; ///< [opt] none: the tunnel material
};

class CaveGraphEdge {
public:
    engine::Ref<CaveGraphNode> a;
    engine::Ref<CaveGraphNode> b;
    /// b when n is a, a when n is b (a tested first), else null.
    CaveGraphNode* getOther(const CaveGraphNode* n) const;
};

/// The frame of a tunnel at one node: d points back toward the previous node; side = d x up and
/// up = side x d, both of the length cos(slope), not normalised.
struct CaveFrame {
    engine::Vector3 up;
    engine::Vector3 d;
    engine::Vector3 side;
    engine::Vector3 pos;
};

class CaveGraphNode : public engine::Component {
public:
    std::vector<std::shared_ptr<CaveGraphEdge>> edges;     ///< edges touching this node
    std::vector<std::shared_ptr<CaveGraphTunnel>> tunnels; ///< registered here, in order

    ~CaveGraphNode() override;
    /// The world position of the node's object.
    engine::Vector3 pos() const;
    bool isDirectlyConnectedTo(const CaveGraphNode* b) const;
    /// The first tunnel of `tunnels` that is not t, or null.
    std::shared_ptr<CaveGraphTunnel> getOtherTunnel(const CaveGraphTunnel* t) const;
    bool hasTunnel(const CaveGraphTunnel* t) const;
    /// Appends t (no duplicate test; callers test hasTunnel first).
    void addTunnel(std::shared_ptr<CaveGraphTunnel> t);
    /// Draws each edge as a red overlay line to its other end.
    void Update() override;
};

class CaveGraphTunnel {
public:
    engine::Vector3 dir{0.0f, 0.0f, 1.0f}; ///< current growth direction
    std::vector<engine::Ref<CaveGraphNode>> nodes;
    std::vector<CaveFrame> frames;                  ///< one per node, by calcDirs
    std::vector<std::vector<engine::Vector3>> pipe; ///< [node][ring point], stored by the mesher
    std::vector<ExtraTunnelNodeDef> extraDefs;      ///< one per node after any growth

    CaveGraphNode* lastNode() const { return nodes.empty() ? nullptr : nodes.back().get(); }
    /// Fills `frames`; frame 0 copies frame 1 at node 0. [Limit: at least two nodes, else none]
    void calcDirs();
};

/// A marker component without behaviour.
class CaveGraphMetaNode : public engine::Component {
public:
    ~CaveGraphMetaNode() override;
};

class CaveGraph : public engine::Component {
public:
    using MaterialRef = std::shared_ptr<engine::Material>;
    enum class MeshMode { AllTrisSeparate = 0, ShareAllVertices = 1, ShareAllExceptTexCoordsSeam = 2 };

    /// registerNode welds a point onto a node closer than this (squared, strictly).
    /// [Units: world units²]
    static constexpr float WELD_DISTANCE_SQ = 0.1f;
    /// addTunnelOffset places the second node of a tunnel this far along its direction.
    /// [Units: world units]
    static constexpr float TUNNEL_OFFSET = 3.0f;
    /// The ring the junction holes and their stitching are laid out for.
    static constexpr int JUNCTION_RING_VERTS = 16;
    static constexpr int JUNCTION_GROUND_VERTS = 6;

    std::vector<engine::Ref<CaveGraphNode>> nodes; ///< in creation order
    std::vector<std::shared_ptr<CaveGraphEdge>> edges;
    std::vector<std::shared_ptr<CaveGraphTunnel>> tunnels; ///< in creation order
    std::vector<std::shared_ptr<CaveConnection>> connections;
    int groundVerts = 6;
    int verts = 16;
    int ceilingVerts = 0; ///< verts - groundVerts, set by the mesher

    ~CaveGraph() override;

    // --- graph building -------------------------------------------------------------------------
    /// The first node within WELD_DISTANCE_SQ of v, else a new "CaveNode<count>" under this object.
    CaveGraphNode* registerNode(const engine::Vector3& v);
    /// A new edge {a, b} unless a is already directly connected to b.
    void connectNodes(CaveGraphNode* a, CaveGraphNode* b);
    /// Registers and connects both points; returns the node at t.
    CaveGraphNode* addStraight(const engine::Vector3& f, const engine::Vector3& t);
    /// Registers pos, registers t there unless present and appends the node to t.
    CaveGraphNode* setupTunnelStart(const std::shared_ptr<CaveGraphTunnel>& t, const engine::Vector3& pos);
    /// A node TUNNEL_OFFSET along t.dir from its last node, connected and appended (t is not
    /// registered there, and no settings are recorded for it).
    CaveGraphNode* addTunnelOffset(CaveGraphTunnel& t);
    /// Grows t by numSteps one-unit advances, climbing yOfs in all and turning stepRotYaw degrees
    /// about the world up after each; every node gets the settings that follow.
    void growTunnelStraight(const std::shared_ptr<CaveGraphTunnel>& t, int numSteps, float yOfs, float stepRotYaw,
                            float noiseScale, float radius, float sideScale, bool bCap, float capTexTileSize,
                            float capSteepness, float capNoiseFrequency, float capNoiseAmplitude, float capUpOfs,
                            float capEdgeLen, const MaterialRef& capMaterial);
    /// Runs a step script as a new tunnel from pos along dir; recursive for splits.
    void doStepTunnels_r(const std::vector<CaveDefStep>& steps, const engine::Vector3& pos, const engine::Vector3& dir);
    /// A tunnel that descends steadily: five growths of 10 steps, yOfs 0 to -4.
    void doTunnelSteadyDown(const engine::Vector3& pos, const engine::Vector3& dir);
    /// A fixed demonstration layout with four steady descents branching off.
    void startEntrance(const engine::Vector3& pos, const engine::Vector3& dir);

    // --- meshing (CaveGraphMesh.cpp) --------------------------------------------------------------
    /// Frames, then every tunnel, every junction and the caps, as child objects of this object.
    /// A ring with fewer than two floor or ceiling points: an error and nothing. A ring other
    /// than 16 / 6: a warning, and the tunnels are meshed without junction holes.
    void createTestTunnels(const MaterialRef& mat);
    /// The object "Tunnel" of t; records its junctions and stores its rings in t.pipe. A tunnel
    /// without a growth step has no per-node settings: a warning and nothing.
    void generateTunnel(const std::shared_ptr<CaveGraphTunnel>& t, const MaterialRef& mat);
    /// The object "Connection" that closes the hole of con to ring 1 of its child.
    void generateConnection(const CaveConnection& con, const MaterialRef& mat);
    /// Walks t's nodes; caps are made by generateTunnel, so nothing changes.
    void generateCaps(const CaveGraphTunnel& t, const MaterialRef& mat);
    /// Inspector command: two blue test pipes along every edge, at the scene root.
    void createTestPipesAlongEdges();
    /// Inspector command: a blue noisy test tunnel along every edge, at the scene root.
    void createTestTunnelsAlongEdges();

    /// Points per side of a cap grid: max(c / capEdgeLen, 2) truncated, with c the largest
    /// distance from the node to its ring plus 1; 0 (no cap) for a capEdgeLen that is not a
    /// positive finite number or a grid of more points than a mesh may hold.
    static int capGridSize(float largestRingDistance, float capEdgeLen);

    /// Whether junction holes are cut for this ring layout.
    bool hasJunctionLayout() const { return verts == JUNCTION_RING_VERTS && groundVerts == JUNCTION_GROUND_VERTS; }

private:
    std::shared_ptr<CaveGraphTunnel> newTunnel(const engine::Vector3& dir);
    void growDefault(const std::shared_ptr<CaveGraphTunnel>& t, int numSteps, float yOfs, float stepRotYaw);
    /// Appends the cap sheet of ring f to lib (in the submesh of its material).
    void addCap(class ProceduralGeneratorLibrary& lib, const CaveGraphTunnel& t, int f,
                const std::vector<engine::Vector3>& ring, std::vector<MaterialRef>& materials);
    void parentUnderGraph(engine::GameObject* go);
};
