/*
 * Runs step scripts through CaveGraphGen and checks the cave that comes out, from graph nodes to
 * finished meshes. A test sets the generator's steps, calls doGeneration or lets an engine step
 * start it, and then reads the CaveGraph held in gen->g. Mesh checks go through the graph's child
 * objects named "Tunnel" and "Connection". Each generation replaces the graph, so a pointer taken
 * from gen->g must be fetched again afterwards. A few tests build a CaveGraph or a CaveHole
 * directly, to reach rules that a script does not isolate.
 */
#include "procmesh/CaveGraph.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/ContentReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "meshtools/LODGen3.h"
#include "meshtools/LODGenTester1.h"
#include "procmesh/CaveGraphGen.h"
#include "procmesh/MeshData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using engine::Vector3;
using Gen = CaveGraphGen;

// Resets the engine on both sides of a test, because lookups by name or type, such as
// find("Cave"), would otherwise also see objects that another test left behind.
class CaveGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        engine::Log::setConsoleEnabled(false);
    }
    void TearDown() override
    {
        engine::Log::setConsoleEnabled(true);
        engine::Engine::reset();
    }

    // Only fills in the settings; nothing grows until doGeneration is called or the engine steps.
    // The default ring of 16 and 6 is the one that gets junction holes; with 12 and 4 the tunnels
    // are meshed without them.
    static CaveGraphGen* generator(std::vector<CaveDefStep> steps, int verts = 16, int ground = 6)
    {
        engine::GameObject* go = engine::GameObject::create("Cave");
        auto* gen = go->addComponent<CaveGraphGen>();
        gen->steps = std::move(steps);
        gen->numVerts = verts;
        gen->groundVerts = ground;
        gen->caveMat = std::make_shared<engine::Material>();
        gen->caveMat->name = "Rock";
        return gen;
    }

    static CaveGraph* newGraph() { return engine::GameObject::create("CaveGraph")->addComponent<CaveGraph>(); }

    // Looks at direct children only and returns them in child order. No match gives an empty list,
    // which tests use to prove that an object was not made.
    static std::vector<engine::GameObject*> childrenNamed(const CaveGraph& g, const std::string& name)
    {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < g.transform().childCount(); ++i) {
            engine::GameObject& go = g.transform().getChild(i)->gameObject();
            if (go.name() == name) {
                out.push_back(&go);
            }
        }
        return out;
    }

    static bool near(const Vector3& a, const Vector3& b) { return Vector3::distance(a, b) < 1e-4f; }
};

/// Positions on a 1e-4 grid, so that meshes that share points by value share keys.
using Key = std::array<long long, 3>;
// Rounds to whole grid steps, so a coordinate of 1.5 becomes 15000. Integer keys can be ordered
// and compared exactly, as the sets and maps below need.
Key keyOf(const Vector3& p)
{
    return {std::llround(p.x * 1e4f), std::llround(p.y * 1e4f), std::llround(p.z * 1e4f)};
}

/// Edges (by position) that exactly one triangle of the meshes uses.
std::set<std::pair<Key, Key>> openEdges(const std::vector<const engine::Mesh*>& meshes)
{
    std::map<std::pair<Key, Key>, int> uses;
    for (const engine::Mesh* m : meshes) {
        const std::vector<int> tris = m->triangles();
        // Testing t + 2 against the size, rather than subtracting from it, keeps an empty list
        // from wrapping the unsigned count.
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                // Edges are keyed by position and not by vertex index, because a mesh may hold
                // several vertices at one point, and a tunnel and its connection are separate
                // meshes that meet only in space.
                Key a = keyOf(m->vertices()[static_cast<std::size_t>(tris[t + k])]);
                Key b = keyOf(m->vertices()[static_cast<std::size_t>(tris[t + (k + 1) % 3])]);
                // Neighbouring triangles usually run along their shared edge in opposite
                // directions. Sorting the two ends makes both count towards the same entry.
                if (b < a) {
                    std::swap(a, b);
                }
                ++uses[{a, b}];
            }
        }
    }
    std::set<std::pair<Key, Key>> open;
    for (const auto& [edge, count] : uses) {
        // A count of two is a closed seam. Edges used three times or more are not reported here.
        if (count == 1) {
            open.insert(edge);
        }
    }
    return open;
}

} // namespace

TEST_F(CaveGraphTest, StepScriptGrowsNodesAndEdges)
{
    // An empty script: one tunnel of a start and an offset node three units ahead, one edge.
    CaveGraphGen* gen = generator({});
    gen->doGeneration();
    CaveGraph* g = gen->g.get();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->nodes.size(), 2u);
    EXPECT_EQ(g->nodes[0]->gameObject().name(), "CaveNode0");
    EXPECT_EQ(g->nodes[1]->gameObject().name(), "CaveNode1");
    EXPECT_TRUE(near(g->nodes[1]->pos(), Vector3(0, 0, 3)));
    EXPECT_EQ(g->edges.size(), 1u);
    ASSERT_EQ(g->tunnels.size(), 1u);
    EXPECT_TRUE(g->tunnels[0]->extraDefs.empty());
    EXPECT_EQ(&gen->transform(), g->transform().parent());

    // (3, 1.5, 0): z = 4, 5, 6 at heights 0.5, 1, 1.5, every node with the step's settings.
    gen->steps = {Gen::newCaveDefStep(3, 1.5f, 0.0f)};
    gen->doGeneration();
    // The second generation has replaced the graph, so the old g must not be used any more.
    g = gen->g.get();
    ASSERT_EQ(g->nodes.size(), 5u);
    // No engine step lies between the two generations, so the old graph has to disappear within
    // doGeneration itself.
    EXPECT_EQ(engine::GameObject::findObjectsOfType<CaveGraph>().size(), 1u) << "the first cave is gone";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(g->nodes[static_cast<std::size_t>(2 + i)]->pos(),
                         Vector3(0, 0.5f * static_cast<float>(i + 1), 4.0f + static_cast<float>(i))));
    }
    // Once a growth step has run there is one entry per node, counting the start and offset nodes:
    // 2 + 3 = 5. Without any growth step the list stays empty, as checked above.
    EXPECT_EQ(g->tunnels[0]->extraDefs.size(), 5u);

    // A 90-degree yaw applies from the next advance on: +z once, then +x.
    gen->steps = {Gen::newCaveDefStep(2, 0.0f, 90.0f)};
    gen->doGeneration();
    g = gen->g.get();
    EXPECT_TRUE(near(g->nodes[2]->pos(), Vector3(0, 0, 4)));
    EXPECT_TRUE(near(g->nodes[3]->pos(), Vector3(1, 0, 4)));
}

TEST_F(CaveGraphTest, AScenesGeneratorGrowsTheScriptItsFileGives)
{
    // A level writes its script inline: a climbing step, a split running its own sub-script, a cap.
    ASSERT_TRUE(engine::ContentReader::buildScene(R"({"kind": "scene", "objects": [{"name": "Cave", "components": [
      {"type": "CaveGraphGen", "fields": {"numVerts": 16, "groundVerts": 6, "steps": [
        {"type": "CaveDefStep", "fields": {"numSteps": 3, "yOfs": 1.5, "radius": 2}},
        {"type": "CaveDefStep", "fields": {"type": "Split", "splitDir": "Negative", "children": [
          {"type": "CaveDefStep", "fields": {"numSteps": 2}}]}},
        {"type": "CaveDefStep", "fields": {"type": "Cap", "numSteps": 1, "capEdgeLen": 0.5}}]}}]}]})",
                                                  "scenes/Cave.json"));
    // Building the scene only creates the objects; this step runs the generator's start, which
    // grows the cave.
    engine::Engine::step(0.02f);
    auto* gen = engine::GameObject::find("Cave")->getComponent<CaveGraphGen>();
    ASSERT_EQ(gen->steps.size(), 3u);
    EXPECT_EQ(gen->steps[1].type, CaveStepType::Split);
    EXPECT_EQ(gen->steps[1].splitDir, CaveDir::Negative);
    ASSERT_EQ(gen->steps[1].children.size(), 1u);
    CaveGraph* g = gen->g.get();
    ASSERT_NE(g, nullptr) << "the generator grew its cave when it started";
    ASSERT_EQ(g->tunnels.size(), 2u);
    // Main: start, offset, 3 climbing, 1 capped; the split's child starts on the main tunnel's
    // third climbing node and runs +x (dir x up, negated) for its offset and two nodes.
    EXPECT_EQ(g->tunnels[0]->nodes.size(), 6u);
    EXPECT_TRUE(near(g->tunnels[0]->nodes[4]->pos(), Vector3(0, 1.5f, 6)));
    // extraDefs is indexed like nodes: 0 and 1 are start and offset, 2 to 4 the climbing step and
    // 5 the cap. Index 2 is therefore the first node that the climbing step adds.
    EXPECT_FLOAT_EQ(g->tunnels[0]->extraDefs[2].radius, 2.0f);
    EXPECT_TRUE(g->tunnels[0]->extraDefs[5].bCap);
    EXPECT_FLOAT_EQ(g->tunnels[0]->extraDefs[5].capEdgeLen, 0.5f);
    ASSERT_EQ(g->tunnels[1]->nodes.size(), 4u);
    EXPECT_EQ(g->tunnels[1]->nodes[0], g->tunnels[0]->nodes[4]);
    // Forward (0, 0, 1) x up (0, 1, 0) is (-1, 0, 0), and Negative turns it to +x. Three units of
    // offset from (0, 1.5, 6) give (3, 1.5, 6).
    EXPECT_TRUE(near(g->tunnels[1]->nodes[1]->pos(), Vector3(3, 1.5f, 6)));
}

TEST_F(CaveGraphTest, SplitsShareTheirNode)
{
    // At the end of the script the shared node has two edges; in the middle, three.
    CaveGraphGen* gen = generator({Gen::newCaveDefStep(2, 0, 0), Gen::newCaveDefStep(Gen::genCaveScript1())});
    gen->doGeneration();
    CaveGraph* g = gen->g.get();
    ASSERT_EQ(g->tunnels.size(), 2u);
    CaveGraphNode* shared = g->tunnels[0]->lastNode();
    EXPECT_EQ(g->tunnels[1]->nodes[0].get(), shared);
    // One edge comes from the main tunnel's previous node and one leads to the child's offset
    // node.
    EXPECT_EQ(shared->edges.size(), 2u);
    EXPECT_TRUE(near(g->tunnels[1]->nodes[1]->pos(), shared->pos() + Vector3(-3, 0, 0))) << "dir x up";

    // A growth step after the split continues the main tunnel from the shared node, which gives
    // that node its third edge.
    gen->steps.push_back(Gen::newCaveDefStep(2, 0, 0));
    gen->doGeneration();
    g = gen->g.get();
    // The variable shared belongs to the replaced graph, so the node is reached again through the
    // child tunnel, whose first node it is.
    EXPECT_EQ(g->tunnels[1]->nodes[0]->edges.size(), 3u);
    EXPECT_EQ(g->tunnels[1]->nodes[0]->getOtherTunnel(g->tunnels[0].get()), g->tunnels[1]);
    EXPECT_EQ(childrenNamed(*g, "Connection").size(), 1u);
}

TEST_F(CaveGraphTest, WeldAndConnect)
{
    CaveGraph* g = newGraph();
    CaveGraphNode* a = g->registerNode(Vector3(0, 0, 0));
    // A point 0.3 from an existing node returns that node, while 0.32 is already far enough for a
    // new one. The weld limit is pinned between these two distances.
    EXPECT_EQ(g->registerNode(Vector3(0.3f, 0, 0)), a);
    CaveGraphNode* b = g->registerNode(Vector3(0.32f, 0, 0));
    EXPECT_NE(b, a);
    g->connectNodes(a, b);
    // Repeating a connection, in the same or the opposite direction, must add nothing to the
    // graph's edges or to the node's own list.
    g->connectNodes(a, b);
    g->connectNodes(b, a);
    EXPECT_EQ(g->edges.size(), 1u);
    EXPECT_EQ(a->edges.size(), 1u);
    EXPECT_TRUE(b->isDirectlyConnectedTo(a));
    EXPECT_EQ(g->edges[0]->getOther(a), b);
    // The point at (5, 0, 0) is too far away to weld, so it becomes a third node. It is no end of
    // this edge, hence null.
    EXPECT_EQ(g->edges[0]->getOther(g->registerNode(Vector3(5, 0, 0))), nullptr);
}

TEST_F(CaveGraphTest, HoleRanges)
{
    CaveHole h;
    // The start is clamped to 0 and the end frame counts as part of the hole: frames 0 to 4 make
    // 5.
    h.setFramesFromTo(-2, 4);
    EXPECT_EQ(h.frameStart, 0);
    EXPECT_EQ(h.frameCount, 5);
    // Capping at 4 leaves a hole that starts at 0 with 3 frames, not 4.
    h.capFrames(4);
    EXPECT_EQ(h.frameCount, 3);
    h.setFramesFromTo(0, 10);
    // A range that wraps past the last vertex includes both ends: 13 to 2 holds 13, 14, 15, 0, 1
    // and 2.
    h.setVertsFromTo(13, 2);
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(h.contains(3, v), v >= 13 || v <= 2) << v;
    }
    // A range that does not wrap stops before its end: 3 to 8 holds 3 to 7. The two cases treat
    // the end vertex differently, so a change to contains must keep both.
    h.setVertsFromTo(3, 8);
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(h.contains(3, v), v >= 3 && v <= 7) << v;
    }
    // Vertex 4 lies inside the vertex range, so only the frame can rule this one out.
    EXPECT_FALSE(h.contains(11, 4));
    h.frameCount = 0;
    EXPECT_FALSE(h.isValid());
    EXPECT_FALSE(h.contains(0, 4));
}

TEST_F(CaveGraphTest, ExamplesAreClosedExceptAtTheirEnds)
{
    for (int example = 1; example <= 2; ++example) {
        SCOPED_TRACE(example);
        // SetUp runs once per test and not once per example, so the loop has to clear the first
        // cave itself before it grows the second.
        engine::Engine::reset();
        engine::Log::setConsoleEnabled(false);
        CaveGraphGen* gen = generator({});
        example == 1 ? gen->setupStepsExample1() : gen->setupStepsExample2();
        gen->doGeneration();
        const CaveGraph& g = *gen->g;
        // Each split adds one tunnel and one connection: example 1 has two tunnels and one
        // connection, example 2 has three and two.
        ASSERT_EQ(g.tunnels.size(), static_cast<std::size_t>(example + 1));
        EXPECT_EQ(childrenNamed(g, "Tunnel").size(), g.tunnels.size());
        EXPECT_EQ(childrenNamed(g, "Connection").size(), static_cast<std::size_t>(example));

        std::vector<const engine::Mesh*> meshes;
        for (const char* name : {"Tunnel", "Connection"}) {
            for (engine::GameObject* go : childrenNamed(g, name)) {
                const auto& mesh = go->getComponent<engine::MeshFilter>()->sharedMesh();
                ASSERT_TRUE(mesh);
                EXPECT_LT(mesh->vertexCount(), MeshData::MAX_VERTICES);
                EXPECT_GT(mesh->triangleCount(), 0);
                for (const Vector3& nrm : mesh->normals()) {
                    EXPECT_NEAR(nrm.magnitude(), 1.0f, 1e-3f) << "hole interiors get a normal too";
                }
                meshes.push_back(mesh.get());
            }
        }
        // Open edges lie on a free tunnel start or on a tunnel's last ring, and those rings are
        // open all round.
        std::set<Key> endRings;
        std::size_t ringEdges = 0;
        for (const auto& t : g.tunnels) {
            // A child tunnel starts on a node of its parent, which has further edges, and its
            // first ring is stitched to the junction. Only a start node with a single edge has an
            // open ring.
            const bool bFreeStart = t->nodes[0]->edges.size() == 1;
            for (const std::size_t f : {std::size_t{0}, t->pipe.size() - 1}) {
                if (f == 0 && !bFreeStart) {
                    continue;
                }
                for (const Vector3& p : t->pipe[f]) {
                    endRings.insert(keyOf(p));
                }
                // A closed ring of 16 points has 16 edges.
                ringEdges += 16;
            }
        }
        // Example 2 splits twice, five nodes apart, so the two holes overlap by three rings and
        // the cross border of each lies inside the other: those borders stay open as well.
        std::set<Key> overlapBorders;
        std::size_t overlapEdges = 0;
        for (const auto& c1 : g.connections) {
            for (const auto& c2 : g.connections) {
                // Only two different holes in the same parent tunnel can overlap. k picks the
                // border at the hole's first frame (0) or at its last (1).
                for (int k = 0; k < 2 && c1 != c2 && c1->parent == c2->parent; ++k) {
                    const int f = k == 0 ? c1->hole.frameStart : c1->hole.frameEnd();
                    // A border outside the other hole's frames still has tunnel wall beside it and
                    // is closed, so it adds nothing.
                    if (f < c2->hole.frameStart || f > c2->hole.frameEnd()) {
                        continue;
                    }
                    // Walks from vertStart to vertEnd and wraps from 15 to 0, counting one edge
                    // per step. The end vertex is added after the loop, because n edges have n + 1
                    // points.
                    for (int v = c1->hole.vertStart; v != c1->hole.vertEnd; v = (v + 1) % 16) {
                        overlapBorders.insert(
                            keyOf(c1->vertical[static_cast<std::size_t>(k)][static_cast<std::size_t>(v)]));
                        ++overlapEdges;
                    }
                    overlapBorders.insert(
                        keyOf(c1->vertical[static_cast<std::size_t>(k)][static_cast<std::size_t>(c1->hole.vertEnd)]));
                }
            }
        }
        // With a single connection c1 != c2 never holds, so example 1 must count 0. The 10 of
        // example 2 is the sum over both holes.
        EXPECT_EQ(overlapEdges, example == 1 ? 0u : 10u);
        const auto open = openEdges(meshes);
        for (const auto& [a, b] : open) {
            const bool bEnd = endRings.count(a) == 1 && endRings.count(b) == 1;
            const bool bOverlap = overlapBorders.count(a) == 1 && overlapBorders.count(b) == 1;
            EXPECT_TRUE(bEnd || bOverlap) << "open edge at (" << a[0] << ", " << a[1] << ", " << a[2] << ")";
        }
        // The loop above only shows that no edge is open in the wrong place. The equal count also
        // fails when a border that should be open is closed or missing.
        EXPECT_EQ(open.size(), ringEdges + overlapEdges);
    }
}

TEST_F(CaveGraphTest, CapsGoToTheirOwnSubmesh)
{
    // The result is the number of points along one side of the cap's grid. 10 points give 9 x 9
    // quads, 2 is a sheet of one quad, and 0 means that no cap can be made.
    EXPECT_EQ(CaveGraph::capGridSize(1.6f, 0.25f), 10);
    EXPECT_EQ(CaveGraph::capGridSize(0.1f, 5.0f), 2);
    EXPECT_EQ(CaveGraph::capGridSize(1.6f, 0.0f), 0);
    EXPECT_EQ(CaveGraph::capGridSize(1.6f, std::nanf("")), 0);
    EXPECT_EQ(CaveGraph::capGridSize(1.6f, 1e-6f), 0) << "more points than a mesh holds";

    CaveDefStep cap = Gen::newCaveDefStep(3, 0, 0);
    cap.type = CaveStepType::Cap;
    cap.capMaterial = std::make_shared<engine::Material>();
    cap.capEdgeLen = 0.5f;
    CaveGraphGen* gen = generator({Gen::newCaveDefStep(3, 0, 0), cap});
    gen->doGeneration();
    const CaveGraph& g = *gen->g;
    engine::GameObject* tunnel = childrenNamed(g, "Tunnel").at(0);
    const auto& mesh = tunnel->getComponent<engine::MeshFilter>()->sharedMesh();
    // Submesh 0 holds the tunnel walls and submesh 1 the caps. The renderer's materials follow the
    // same order, so the cap material is expected at index 1.
    ASSERT_EQ(mesh->subMeshCount(), 2);
    const auto& mats = tunnel->getComponent<engine::MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[1], cap.capMaterial);
    // Three sheets of (g - 1)^2 quads, g from each ring's own size.
    int expected = 0;
    // The cap step has numSteps 3 and comes last, so the capped rings are the last three of the
    // pipe.
    for (std::size_t f = g.tunnels[0]->pipe.size() - 3; f < g.tunnels[0]->pipe.size(); ++f) {
        float largest = 0;
        for (const Vector3& p : g.tunnels[0]->pipe[f]) {
            // The grid must span the whole ring, so its size comes from the point farthest from
            // the ring's centre and not from a nominal radius.
            largest = std::max(largest, Vector3::distance(p, g.tunnels[0]->frames[f].pos));
        }
        const int n = CaveGraph::capGridSize(largest, 0.5f);
        expected += (n - 1) * (n - 1) * 2;
    }
    EXPECT_EQ(mesh->getIndexCount(1) / 3, expected);

    cap.capEdgeLen = -1.0f;
    // The generator holds copies of the steps, so changing cap alone would have no effect; the
    // script has to be set again.
    gen->steps = {Gen::newCaveDefStep(3, 0, 0), cap};
    engine::LogCapture capture;
    gen->doGeneration();
    EXPECT_TRUE(capture.contains("gives no usable grid; no cap"));
    // An unusable edge length costs only the caps: the tunnel is still meshed, with its walls as
    // the single submesh.
    EXPECT_EQ(childrenNamed(*gen->g, "Tunnel").at(0)->getComponent<engine::MeshFilter>()->sharedMesh()->subMeshCount(),
              1);
}

TEST_F(CaveGraphTest, OddInputIsMeshedAsFarAsItCanBe)
{
    // A split without a growth step leaves a tunnel without settings: skipped with a warning,
    // and its junction is not stitched.
    {
        // Each block opens its own capture before it generates, so a message from an earlier case
        // cannot satisfy a later check.
        engine::LogCapture capture;
        CaveGraphGen* gen = generator({Gen::newCaveDefStep(6, 0, 0), Gen::newCaveDefStep(std::vector<CaveDefStep>{}),
                                       Gen::newCaveDefStep(6, 0, 0)});
        gen->doGeneration();
        EXPECT_TRUE(capture.contains("CaveGraph::generateTunnel: tunnel 1 has no growth step"));
        EXPECT_TRUE(capture.contains("generateConnection: the child tunnel was not meshed"));
        // The main tunnel is still meshed although its child is skipped.
        EXPECT_EQ(childrenNamed(*gen->g, "Tunnel").size(), 1u);
        EXPECT_TRUE(childrenNamed(*gen->g, "Connection").empty());
    }
    // Rings other than 16 / 6: tunnels without junction holes.
    {
        engine::LogCapture capture;
        CaveGraphGen* gen = generator({}, 12, 4);
        gen->setupStepsExample1();
        gen->doGeneration();
        EXPECT_TRUE(capture.contains("meshed without junction holes"));
        EXPECT_EQ(childrenNamed(*gen->g, "Tunnel").size(), 2u);
        EXPECT_TRUE(childrenNamed(*gen->g, "Connection").empty());
    }
    // A ring too small to mesh.
    {
        engine::LogCapture capture;
        CaveGraphGen* gen = generator({Gen::newCaveDefStep(3, 0, 0)}, 3, 1);
        gen->doGeneration();
        EXPECT_TRUE(capture.contains("cannot be meshed"));
        EXPECT_TRUE(childrenNamed(*gen->g, "Tunnel").empty());
    }
    // A junction node that names no second tunnel: the log line and no junction object.
    {
        engine::LogCapture capture;
        CaveGraph* g = newGraph();
        // Without a generator, growing and meshing are separate calls: this one only adds nodes
        // and edges, and createTestTunnels builds the objects from them afterwards.
        g->doStepTunnels_r({Gen::newCaveDefStep(8, 0, 0)}, Vector3(0, 0, 0), Vector3(0, 0, 1));
        // Node 5 lies inside the ten-node tunnel and already has edges to 4 and 6. The loose node
        // gives it a third edge, as at a junction, but belongs to no tunnel.
        g->connectNodes(g->tunnels[0]->nodes[5].get(), g->registerNode(Vector3(9, 0, 9)));
        g->createTestTunnels(nullptr);
        EXPECT_TRUE(capture.contains("generateConnection: conn has no child!"));
        EXPECT_EQ(childrenNamed(*g, "Tunnel").size(), 1u);
        EXPECT_TRUE(childrenNamed(*g, "Connection").empty());
    }
}

TEST_F(CaveGraphTest, LodTestersComeAndGo)
{
    CaveGraphGen* gen = generator({Gen::newCaveDefStep(4, 0, 0)});
    engine::Engine::step(0.02f); // the generator's start builds the cave
    ASSERT_TRUE(gen->g);
    gen->addLODTesters();
    // The repeated call is deliberate: testers must not pile up when it is made twice.
    gen->addLODTesters();
    const auto testers = gen->gameObject().getComponentsInChildren<LODGenTester1>();
    EXPECT_EQ(testers.size(), 1u) << "one tunnel, one tester";
    engine::Engine::step(0.02f);
    // The count check above does not stop the test, so emptiness is tested first to keep
    // testers[0] from reading an empty list.
    EXPECT_FALSE(testers.empty() || testers[0]->map.empty());
    gen->removeLODTesters();
    // The children are searched again, because the pointers in testers refer to components that
    // were just removed. No step runs in between, so the removal must take effect at once.
    EXPECT_TRUE(gen->gameObject().getComponentsInChildren<LODGenTester1>().empty());
}

TEST_F(CaveGraphTest, TunnelSimplifiesInTheSameOrderUnderBothSelections)
{
    // A generated tunnel, with open ends, seams and uneven valences, is what the LOD tools
    // simplify; the heap selection must give the pass-per-step order on it.
    engine::GameObject* go = engine::GameObject::create("Cave");
    auto* gen = go->addComponent<CaveGraphGen>();
    gen->setupStepsExample1();
    gen->doGeneration();
    std::shared_ptr<engine::Mesh> tunnel;
    for (engine::MeshFilter* f : go->getComponentsInChildren<engine::MeshFilter>()) {
        if (f->gameObject().name() == "Tunnel" && f->sharedMesh()) {
            tunnel = f->sharedMesh();
            break;
        }
    }
    ASSERT_TRUE(tunnel);
    const std::vector<int> tris = tunnel->triangles();
    std::vector<int> map[2];
    std::vector<int> permutation[2];
    int minResolution[2] = {};
    for (const int k : {0, 1}) {
        // A new LODGen3 for each selection keeps state from the first run out of the second.
        LODGen3 lod(k == 0 ? LODGenSelection::Plain : LODGenSelection::Indexed);
        ASSERT_TRUE(lod.ProgressiveMesh(tunnel->vertices(), tris, map[k], permutation[k], minResolution[k]));
    }
    // Guards the comparisons below, which would also hold for two empty results.
    EXPECT_GT(map[0].size(), 500u);
    EXPECT_EQ(map[0], map[1]);
    EXPECT_EQ(permutation[0], permutation[1]);
    EXPECT_EQ(minResolution[0], minResolution[1]);
}

TEST_F(CaveGraphTest, StepScriptLoadsFromASceneFile)
{
    const char* scene = R"({"kind": "scene", "objects": [{"name": "Cave", "components": [{"type": "CaveGraphGen",
        "fields": {"caveMat": {"type": "Material", "fields": {"name": "CaveRock"}}, "steps": [
            {"type": "CaveDefStep", "fields": {"numSteps": 5, "yOfs": -2, "stepRotYaw": 5}},
            {"type": "CaveDefStep", "fields": {"type": "Split", "splitDir": "Negative", "children": [
                {"type": "CaveDefStep", "fields": {"numSteps": 5, "yOfs": -1}},
                {"type": "CaveDefStep", "fields": {"type": "Cap", "numSteps": 3, "capUpOfs": 0.5}}]}},
            {"type": "CaveDefStep", "fields": {"numSteps": 4}}]}}]}]})";
    ASSERT_TRUE(engine::ContentReader::buildScene(scene, "scenes/Cave.json"));
    // No engine step has run, so the steps are read here as loaded, before anything has grown.
    CaveGraphGen* loaded = engine::GameObject::find("Cave")->getComponent<CaveGraphGen>();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->caveMat, nullptr);
    EXPECT_EQ(loaded->caveMat->name, "CaveRock");
    ASSERT_EQ(loaded->steps.size(), 3u);
    EXPECT_EQ(loaded->steps[0].numSteps, 5);
    EXPECT_EQ(loaded->steps[0].yOfs, -2.0f);
    EXPECT_EQ(loaded->steps[0].stepRotYaw, 5.0f);
    const CaveDefStep& split = loaded->steps[1];
    EXPECT_EQ(split.type, CaveStepType::Split);
    EXPECT_EQ(split.splitDir, CaveDir::Negative);
    ASSERT_EQ(split.children.size(), 2u);
    EXPECT_EQ(split.children[1].type, CaveStepType::Cap);
    EXPECT_EQ(split.children[1].capUpOfs, 0.5f);

    // Grown from the file, the cave is the one the same script grows when set in code.
    loaded->doGeneration();
    // The cap starts from a default CaveDefStep and not from newCaveDefStep, so that fields the
    // scene leaves out have the same defaults on both sides.
    std::vector<CaveDefStep> sub{Gen::newCaveDefStep(5, -1.0f, 0.0f), CaveDefStep{}};
    sub[1].type = CaveStepType::Cap;
    sub[1].numSteps = 3;
    sub[1].capUpOfs = 0.5f;
    CaveDefStep side = Gen::newCaveDefStep(sub);
    side.splitDir = CaveDir::Negative;
    CaveGraphGen* coded = generator({Gen::newCaveDefStep(5, -2.0f, 5.0f), side, Gen::newCaveDefStep(4, 0.0f, 0.0f)});
    coded->doGeneration();
    ASSERT_NE(loaded->g.get(), nullptr);
    ASSERT_NE(coded->g.get(), nullptr);
    EXPECT_EQ(loaded->g->nodes.size(), coded->g->nodes.size());
    EXPECT_EQ(loaded->g->tunnels.size(), coded->g->tunnels.size());
    EXPECT_EQ(loaded->g->connections.size(), coded->g->connections.size());
    // Equal counts would also hold for two caves that failed to grow. The main tunnel alone brings
    // 2 + 5 + 4 = 11 nodes.
    EXPECT_GT(loaded->g->nodes.size(), 9u);
}
