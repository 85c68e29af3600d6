/*
 * Builds a cave as a graph of welded nodes joined by edges, with tunnels as ordered node lists
 * laid over it. Each tunnel is created by newTunnel, given its first node by setupTunnelStart,
 * pushed one offset further by addTunnelOffset and then grown step by step along its stored
 * direction. Every node comes from registerNode, so a branch that starts at an existing node's
 * position shares that node, which is how tunnels become connected. The step script, the steady
 * descent and the entrance are three drivers of this same sequence.
 */
#include "procmesh/CaveGraph.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/DebugLines.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <algorithm>

using engine::Vector3;

namespace {

/// Settings of the growth calls that take no step's values.
constexpr float DEFAULT_NOISE_SCALE = 2.0f;
constexpr float DEFAULT_RADIUS = 1.0f;
constexpr float DEFAULT_SIDE_SCALE = 1.0f;
constexpr float DEFAULT_CAP_TILE = 2.0f;
constexpr float DEFAULT_CAP_STEEPNESS = 2.0f;
constexpr float DEFAULT_CAP_FREQUENCY = 0.15f;
constexpr float DEFAULT_CAP_AMPLITUDE = 5.0f;
constexpr float DEFAULT_CAP_EDGE = 0.25f;
/// The steady descent: growths of this many steps.
constexpr int STEADY_DOWN_STEPS = 10;
constexpr int ENTRANCE_STEPS = 10;

const auto graphType = engine::reflectComponent<CaveGraph>("CaveGraph")
                           .field("groundVerts", &CaveGraph::groundVerts)
                           .field("verts", &CaveGraph::verts)
                           .field("ceilingVerts", &CaveGraph::ceilingVerts)
                           .method("createTestPipesAlongEdges", &CaveGraph::createTestPipesAlongEdges)
                           .method("createTestTunnelsAlongEdges", &CaveGraph::createTestTunnelsAlongEdges);
const auto nodeType = engine::reflectComponent<CaveGraphNode>("CaveGraphNode");
const auto metaNodeType = engine::reflectComponent<CaveGraphMetaNode>("CaveGraphMetaNode");

} // namespace

CaveGraphNode::~CaveGraphNode() = default;
CaveGraphMetaNode::~CaveGraphMetaNode() = default;
CaveGraph::~CaveGraph() = default;

// --- edges and nodes --------------------------------------------------------------------------------------

CaveGraphNode* CaveGraphEdge::getOther(const CaveGraphNode* n) const
{
    if (n == a.get()) {
        return b.get();
    }
    if (n == b.get()) {
        return a.get();
    }
    // A node that is at neither end of the edge has no other end.
    return nullptr;
}

Vector3 CaveGraphNode::pos() const
{
    return transform().position();
}

bool CaveGraphNode::isDirectlyConnectedTo(const CaveGraphNode* b) const
{
    return std::any_of(edges.begin(), edges.end(), [&](const auto& e) { return e->getOther(this) == b; });
}

std::shared_ptr<CaveGraphTunnel> CaveGraphNode::getOtherTunnel(const CaveGraphTunnel* t) const
{
    // Returns the first tunnel in order of joining that is not t, so at a node shared by three or
    // more tunnels the remaining ones are not reported.
    for (const auto& other : tunnels) {
        if (other.get() != t) {
            return other;
        }
    }
    return nullptr;
}

bool CaveGraphNode::hasTunnel(const CaveGraphTunnel* t) const
{
    return std::any_of(tunnels.begin(), tunnels.end(), [&](const auto& other) { return other.get() == t; });
}

void CaveGraphNode::addTunnel(std::shared_ptr<CaveGraphTunnel> t)
{
    tunnels.push_back(std::move(t));
}

void CaveGraphNode::Update()
{
    // Both end nodes hold the same edge, so each link is drawn once from either side.
    for (const auto& e : edges) {
        if (const CaveGraphNode* other = e->getOther(this)) {
            DebugLines::drawGizmoLine(pos(), other->pos(), engine::Color::red());
        }
    }
}

// --- tunnels ------------------------------------------------------------------------------------------------

void CaveGraphTunnel::calcDirs()
{
    // The frames match the nodes index by index; a tunnel of fewer than two nodes keeps default
    // frames, as it has no direction.
    frames.assign(nodes.size(), CaveFrame{});
    if (nodes.size() < 2) {
        return;
    }
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        CaveFrame& f = frames[i];
        f.pos = nodes[i]->pos();
        // The direction points back to the previous node, not forward. For nodes at (0, 0, 0) and
        // (0, 0, 1), d is (0, 0, -1), side is (1, 0, 0) and up is (0, 1, 0).
        f.d = (nodes[i - 1]->pos() - f.pos).normalized();
        f.side = Vector3::cross(f.d, Vector3::up());
        f.up = Vector3::cross(f.side, f.d);
    }
    // The first node has no predecessor, so it borrows the orientation of the second and keeps its
    // own position. Frame 1 must be complete by then.
    frames[0] = frames[1];
    frames[0].pos = nodes[0]->pos();
}

// --- graph building -------------------------------------------------------------------------------------

CaveGraphNode* CaveGraph::registerNode(const Vector3& v)
{
    // A point within the weld distance of an existing node returns that node instead of a new one.
    // The first match in creation order wins, even if a later node is closer.
    for (const auto& node : nodes) {
        if (node && (node->pos() - v).sqrMagnitude() < WELD_DISTANCE_SQ) {
            return node.get();
        }
    }
    engine::GameObject* go = engine::GameObject::create("CaveNode" + std::to_string(nodes.size()), &transform());
    go->transform().setPosition(v);
    auto* node = engine::addComponentBy<CaveGraph, CaveGraphNode>(*go);
    nodes.emplace_back(node);
    return node;
}

void CaveGraph::connectNodes(CaveGraphNode* a, CaveGraphNode* b)
{
    // Growing over an already linked pair, as can happen after welding, must not add a second
    // edge.
    if (a->isDirectlyConnectedTo(b)) {
        return;
    }
    auto e = std::make_shared<CaveGraphEdge>();
    e->a = engine::Ref<CaveGraphNode>(a);
    e->b = engine::Ref<CaveGraphNode>(b);
    // One edge object is shared by the graph and both nodes. Both node lists need it, because
    // isDirectlyConnectedTo looks only at the node it is called on.
    edges.push_back(e);
    a->edges.push_back(e);
    b->edges.push_back(e);
}

CaveGraphNode* CaveGraph::addStraight(const Vector3& f, const Vector3& t)
{
    CaveGraphNode* a = registerNode(f);
    CaveGraphNode* b = registerNode(t);
    connectNodes(a, b);
    return b;
}

CaveGraphNode* CaveGraph::setupTunnelStart(const std::shared_ptr<CaveGraphTunnel>& t, const Vector3& pos)
{
    CaveGraphNode* node = registerNode(pos);
    // The node may be welded to one that already belongs to other tunnels; it keeps those and
    // gains this one once. The tunnel needs this first node before addTunnelOffset or
    // growTunnelStraight runs, since both start from lastNode().
    if (!node->hasTunnel(t.get())) {
        node->addTunnel(t);
    }
    t->nodes.emplace_back(node);
    return node;
}

CaveGraphNode* CaveGraph::addTunnelOffset(CaveGraphTunnel& t)
{
    CaveGraphNode* last = t.lastNode();
    // The distance is TUNNEL_OFFSET times the length of dir, which is not normalised here. No
    // extra definition is stored for this node; the next growth fills it in.
    CaveGraphNode* node = registerNode(last->pos() + t.dir * TUNNEL_OFFSET);
    connectNodes(last, node);
    t.nodes.emplace_back(node);
    return node;
}

void CaveGraph::growTunnelStraight(const std::shared_ptr<CaveGraphTunnel>& t, int numSteps, float yOfs,
                                   float stepRotYaw, float noiseScale, float radius, float sideScale, bool bCap,
                                   float capTexTileSize, float capSteepness, float capNoiseFrequency,
                                   float capNoiseAmplitude, float capUpOfs, float capEdgeLen,
                                   const MaterialRef& capMaterial)
{
    // One definition is built for the whole call and copied to each node it adds.
    ExtraTunnelNodeDef def;
    def.noiseScale = noiseScale;
    def.radius = radius;
    def.sideScale = sideScale;
    def.bCap = bCap;
    def.capTexTileSize = capTexTileSize;
    def.capSteepness = capSteepness;
    def.capNoiseFrequency = capNoiseFrequency;
    def.capNoiseAmplitude = capNoiseAmplitude;
    def.capUpOfs = capUpOfs;
    def.capEdgeLen = capEdgeLen;
    def.capMaterial = capMaterial;
    Vector3 p = t->lastNode()->pos();
    for (int i = 0; i < numSteps; ++i) {
        // The advance uses the direction as stored; it is normalised (and turned) only after.
        const Vector3 v = p + t->dir;
        t->dir = t->dir.normalized();
        // The turn takes effect from the next advance, and the last one carries over into the next
        // growth. With 10 steps of 10 degrees, the tenth advance runs at 90 degrees to the first,
        // and dir ends at 100.
        if (stepRotYaw != 0.0f) {
            t->dir = ProceduralGeneratorLibrary::RotatePointAroundVector(Vector3::up(), t->dir, stepRotYaw);
        }
        // The height change is shared evenly and comes on top of any slope in dir: a yOfs of -3
        // over 10 steps lowers each node by 0.3. With numSteps 0 the loop does not run, so there
        // is no division by zero.
        const Vector3 point(v.x, v.y + yOfs / static_cast<float>(numSteps), v.z);
        CaveGraphNode* node = registerNode(point);
        if (!node->hasTunnel(t.get())) {
            node->addTunnel(t);
        }
        // The link is made before the node is appended, while lastNode() is still the previous
        // one.
        if (!t->nodes.empty()) {
            connectNodes(t->lastNode(), node);
        }
        // Keeps extraDefs in step with nodes. After the start and offset nodes there are two nodes
        // and no definitions, so the first step adds two copies here and a third below for its own
        // node.
        while (t->extraDefs.size() < t->nodes.size()) {
            t->extraDefs.push_back(def);
        }
        t->extraDefs.push_back(def);
        t->nodes.emplace_back(node);
        // The path continues from the computed point, not from the node's position, so welding to
        // a nearby node does not bend the rest of the tunnel.
        p = point;
    }
}

std::shared_ptr<CaveGraphTunnel> CaveGraph::newTunnel(const Vector3& dir)
{
    auto t = std::make_shared<CaveGraphTunnel>();
    t->dir = dir;
    tunnels.push_back(t);
    return t;
}

void CaveGraph::growDefault(const std::shared_ptr<CaveGraphTunnel>& t, int numSteps, float yOfs, float stepRotYaw)
{
    growTunnelStraight(t, numSteps, yOfs, stepRotYaw, DEFAULT_NOISE_SCALE, DEFAULT_RADIUS, DEFAULT_SIDE_SCALE, false,
                       DEFAULT_CAP_TILE, DEFAULT_CAP_STEEPNESS, DEFAULT_CAP_FREQUENCY, DEFAULT_CAP_AMPLITUDE, 0.0f,
                       DEFAULT_CAP_EDGE, nullptr);
}

// Runs the script on a new tunnel, recursing at each Split. A side tunnel is built completely
// before its parent grows on, and the parent's own direction is untouched by it. A Split with no
// children still leaves a tunnel of a start and an offset node.
void CaveGraph::doStepTunnels_r(const std::vector<CaveDefStep>& steps, const Vector3& pos, const Vector3& dir)
{
    const std::shared_ptr<CaveGraphTunnel> t = newTunnel(dir);
    setupTunnelStart(t, pos);
    addTunnelOffset(*t);
    for (const CaveDefStep& s : steps) {
        switch (s.type) {
        case CaveStepType::Normal:
            growTunnelStraight(t, s.numSteps, s.yOfs, s.stepRotYaw, s.noiseScale, s.radius, s.sideScale, false,
                               DEFAULT_CAP_TILE, DEFAULT_CAP_STEEPNESS, DEFAULT_CAP_FREQUENCY, DEFAULT_CAP_AMPLITUDE,
                               0.0f, DEFAULT_CAP_EDGE, nullptr);
            break;
        case CaveStepType::Split: {
            // Perpendicular to the tunnel and horizontal: for a dir of (0, 0, 1) this is (-1, 0,
            // 0), and the Negative side is (1, 0, 0).
            Vector3 d = Vector3::cross(t->dir, Vector3::up());
            if (s.splitDir == CaveDir::Negative) {
                d = -d;
            }
            // The child's start welds onto this tunnel's last node, which then joins both.
            doStepTunnels_r(s.children, t->lastNode()->pos(), d);
            break;
        }
        case CaveStepType::Cap:
            growTunnelStraight(t, s.numSteps, s.yOfs, s.stepRotYaw, s.noiseScale, s.radius, s.sideScale, true,
                               s.capTexTileSize, s.capSteepness, s.capNoiseFrequency, s.capNoiseAmplitude, s.capUpOfs,
                               s.capEdgeLen, s.capMaterial);
            break;
        }
    }
}

void CaveGraph::doTunnelSteadyDown(const Vector3& pos, const Vector3& dir)
{
    // Any slope in dir is dropped, so the descent comes only from the offsets below.
    const std::shared_ptr<CaveGraphTunnel> t = newTunnel(Vector3(dir.x, 0.0f, dir.z).normalized());
    setupTunnelStart(t, pos);
    addTunnelOffset(*t);
    // Each growth is steeper than the one before, from level to 0.4 down per step, which makes a
    // drop of 10 over 50 advances.
    for (const float yOfs : {0.0f, -1.0f, -2.0f, -3.0f, -4.0f}) {
        growDefault(t, STEADY_DOWN_STEPS, yOfs, 0.0f);
    }
}

void CaveGraph::startEntrance(const Vector3& pos, const Vector3& dir)
{
    const std::shared_ptr<CaveGraphTunnel> t = newTunnel(dir);
    setupTunnelStart(t, pos);
    // Growth as (yOfs, stepRotYaw); the entries +1 and -1 branch a steady descent to that side.
    struct Entry {
        float yOfs;
        float yaw;
        int down;
    };
    // The yaw applies to each step, so the entry with 10 turns the tunnel by 100 degrees and the
    // six with 5 by 50 each. Order matters: a branch leaves from wherever the entries before it
    // have brought the tunnel.
    const std::vector<Entry> plan = {
        {0, 0, 0},    {0, 10, 0}, {0, 0, 0},  {0, 0, 1},    {0, 0, 0},    {0, 0, 0},    {0, 0, -1},
        {0, 0, 0},    {2, 0, 0},  {-2, 0, 0}, {-3, 0, 0},   {-2, 0, 0},   {-1, 0, 0},   {0, 0, 0},
        {0, 0, 0},    {0, 0, 1},  {0, 0, 0},  {1.5f, 5, 0}, {2.5f, 5, 0}, {3.5f, 5, 0}, {2.5f, 5, 0},
        {1.5f, 5, 0}, {0, 5, 0},  {0, 0, 0},  {0, 0, -1},   {0, 0, 0},
    };
    for (const Entry& e : plan) {
        if (e.down != 0) {
            const Vector3 side = Vector3::cross(t->dir, Vector3::up());
            // The descent is a tunnel of its own that starts on the current last node; the
            // entrance tunnel then carries on from the same node with its direction unchanged.
            doTunnelSteadyDown(t->lastNode()->pos(), e.down > 0 ? side : -side);
        } else {
            growDefault(t, ENTRANCE_STEPS, e.yOfs, e.yaw);
        }
    }
}
