// Meshing of a cave graph: every tunnel is swept into rings of points around its axis (a
// flattened, widened floor and a vaulted ceiling, displaced by noise whose strength is smoothed
// along the tunnel), consecutive rings are joined by quads except over the hole where a side
// tunnel branches off, and each hole is closed to the side tunnel's first meshed ring by a
// junction mesh of its own.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Noise.h"
#include "geometry/scene/DebugLines.h"
#include "procmesh/CaveGraph.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

/// Each node's ring steps its noise scale this much of the way toward the node's own.
constexpr float NOISE_SCALE_SMOOTHING = 0.25f;
/// The floor is pulled halfway to its mean height, then pushed this far out to each side.
constexpr float FLOOR_FLATTEN = 0.5f;
constexpr float FLOOR_WIDEN = 0.5f;
/// Texture coordinates grow this much per node along the tunnel and per unit around the ring.
constexpr float TEX_PER_NODE = 0.1f;
constexpr float TEX_PER_UNIT = 0.1f;
/// Noise lookup: along the tunnel this much per node.
constexpr float NOISE_PER_NODE = 0.1f;
/// A hole reaches this many frames before and after the junction node.
constexpr int HOLE_FRAMES_BEFORE = 3;
constexpr int HOLE_FRAMES_AFTER = 3;
/// The hole's ring points on the +side half and on the -side half of the default ring.
constexpr int HOLE_PLUS_START = 13;
constexpr int HOLE_PLUS_END = 2;
constexpr int HOLE_MINUS_START = 3;
constexpr int HOLE_MINUS_END = 8;
/// Debug lines: red from every cap, green from the child points of a junction.
constexpr float CAP_LINE_LENGTH = 10.0f;
constexpr float CAP_LINE_SECONDS = 100.0f;
constexpr float JUNCTION_LINE_LENGTH = 100.0f;
constexpr float JUNCTION_LINE_SECONDS = 1000.0f;
/// A cap sheet reaches this far beyond the ring. [Units: world units]
constexpr float CAP_MARGIN = 1.0f;
constexpr int MIN_CAP_GRID = 2;
/// Test meshes along the edges are blue.
const engine::Color TEST_BLUE(0.0f, 0.0f, 1.0f, 1.0f);

/// The ring point at angle degrees about d: up cos + side sin, scaled by r.
Vector3 ringPoint(const CaveFrame& fr, float degrees, float r)
{
    return fr.pos + ProceduralGeneratorLibrary::RotatePointAroundVector(fr.d, fr.up, degrees) * r;
}

/// Ring points inside a junction hole belong to no triangle and keep a zero normal, which no
/// renderer or file format accepts; they get the world up instead (they are never drawn).
void fillMissingNormals(const std::shared_ptr<engine::Mesh>& mesh)
{
    if (!mesh) {
        return;
    }
    std::vector<Vector3> normals = mesh->normals();
    bool bChanged = false;
    for (Vector3& n : normals) {
        if (n.sqrMagnitude() == 0.0f) {
            n = Vector3::up();
            bChanged = true;
        }
    }
    if (bChanged) {
        mesh->setNormals(std::move(normals));
    }
}

int wrap(int v, int n)
{
    return ((v % n) + n) % n;
}

} // namespace

int CaveGraph::capGridSize(float largestRingDistance, float capEdgeLen)
{
    if (!(capEdgeLen > 0.0f) || !std::isfinite(capEdgeLen) || !std::isfinite(largestRingDistance)) {
        return 0;
    }
    const float c = largestRingDistance + CAP_MARGIN;
    const float cells = std::max(c / capEdgeLen, static_cast<float>(MIN_CAP_GRID));
    // A grid past the builder's point limit would be refused with the whole tunnel anyway.
    if (!(cells * cells <= static_cast<float>(MeshData::MAX_VERTICES))) {
        return 0;
    }
    return static_cast<int>(cells);
}

void CaveGraph::parentUnderGraph(engine::GameObject* go)
{
    go->transform().setParent(&transform(), true);
}

void CaveGraph::createTestTunnels(const MaterialRef& mat)
{
    ceilingVerts = verts - groundVerts;
    if (groundVerts < 2 || ceilingVerts < 2) {
        engine::Log::error("CaveGraph::createTestTunnels: a ring of " + std::to_string(verts) + " points with " +
                           std::to_string(groundVerts) + " on the floor cannot be meshed");
        return;
    }
    if (!hasJunctionLayout()) {
        engine::Log::warning("CaveGraph::createTestTunnels: junctions are laid out for rings of 16 points with 6 on "
                             "the floor; these rings of " +
                             std::to_string(verts) + " with " + std::to_string(groundVerts) +
                             " are meshed without junction holes");
    }
    for (const auto& t : tunnels) {
        t->calcDirs();
    }
    for (const auto& t : tunnels) {
        generateTunnel(t, mat);
    }
    for (const auto& c : connections) {
        generateConnection(*c, mat);
    }
    for (const auto& t : tunnels) {
        generateCaps(*t, mat);
    }
}

void CaveGraph::generateCaps(const CaveGraphTunnel& t, const MaterialRef& mat)
{
    // Caps are made with each tunnel's mesh; this pass only walks the nodes.
    (void)mat;
    for (const auto& node : t.nodes) {
        (void)node;
    }
}

void CaveGraph::generateTunnel(const std::shared_ptr<CaveGraphTunnel>& tp, const MaterialRef& mat)
{
    CaveGraphTunnel& t = *tp;
    const int n = static_cast<int>(t.nodes.size());
    const int V = verts;
    const int G = groundVerts;
    const int C = ceilingVerts;
    if (n < 2 || static_cast<int>(t.extraDefs.size()) < n || static_cast<int>(t.frames.size()) < n) {
        engine::Log::warning("CaveGraph::generateTunnel: tunnel " +
                             std::to_string(std::find(tunnels.begin(), tunnels.end(), tp) - tunnels.begin()) +
                             " has no growth step, so its nodes have no settings; not meshed");
        return;
    }
    // A tunnel whose first node has other edges starts inside another tunnel's junction: its ring
    // 0 lies at the junction node and is not meshed.
    const int f0 = t.nodes[0]->edges.size() == 1 ? 0 : 1;
    const int q0 = f0 + 1;
    ProceduralGeneratorLibrary lib;
    lib.curSubmesh = 0;

    std::vector<std::vector<Vector3>> P(static_cast<std::size_t>(n), std::vector<Vector3>(static_cast<std::size_t>(V)));
    std::vector<std::vector<Vector2>> T(static_cast<std::size_t>(n),
                                        std::vector<Vector2>(static_cast<std::size_t>(V + 1)));
    const auto at = [&](int f, int i) -> Vector3& {
        return P[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)];
    };
    const auto def = [&](int f) -> const ExtraTunnelNodeDef& { return t.extraDefs[static_cast<std::size_t>(f)]; };
    const auto frame = [&](int f) -> const CaveFrame& { return t.frames[static_cast<std::size_t>(f)]; };

    // Rings: the floor from +side down to -side, lowered by one radius and flattened; the ceiling
    // from -side over the top to +side.
    for (int f = f0; f < n; ++f) {
        const CaveFrame& fr = frame(f);
        const float r = def(f).radius;
        Vector3 mean;
        for (int i = 0; i < G; ++i) {
            at(f, i) = ringPoint(fr, 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(G - 1), r) - fr.up * r;
            mean += at(f, i);
        }
        mean /= static_cast<float>(G);
        for (int i = 0; i < G; ++i) {
            Vector3& p = at(f, i);
            p -= Vector3(0.0f, (p - mean).y * FLOOR_FLATTEN, 0.0f);
            p += Vector3::dot(p, fr.side) >= Vector3::dot(fr.pos, fr.side) ? fr.side * FLOOR_WIDEN
                                                                           : fr.side * -FLOOR_WIDEN;
        }
        for (int j = 0; j < C; ++j) {
            at(f, G + j) = ringPoint(fr, -90.0f + 180.0f * static_cast<float>(j) / static_cast<float>(C - 1), r);
        }
    }

    // Noise and sideways stretch, then the ring's texture coordinates.
    float sigma = def(f0).noiseScale;
    for (int f = f0; f < n; ++f) {
        const CaveFrame& fr = frame(f);
        sigma += (def(f).noiseScale - sigma) * NOISE_SCALE_SMOOTHING;
        const float k = (def(f).sideScale - 1.0f) * 0.5f;
        for (int i = 0; i < V; ++i) {
            Vector3& p = at(f, i);
            const Vector3 outward = (p - fr.pos).normalized();
            const bool bPlusSide = Vector3::dot(p, fr.side) > Vector3::dot(fr.pos, fr.side);
            p += outward *
                 engine::Noise::perlin(static_cast<float>(i) / static_cast<float>(V),
                                       static_cast<float>(f) * NOISE_PER_NODE) *
                 sigma;
            p += bPlusSide ? fr.side * k : fr.side * -k;
        }
        float length = 0.0f;
        for (int i = 0; i <= V; ++i) {
            T[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] =
                Vector2(static_cast<float>(f) * TEX_PER_NODE, length * TEX_PER_UNIT);
            length += Vector3::distance(at(f, i % V), at(f, (i + 1) % V));
        }
    }

    // Junctions: a node with more than two edges opens a hole toward the side tunnel.
    std::vector<std::shared_ptr<CaveConnection>> mine;
    for (int f = f0; f < n && hasJunctionLayout(); ++f) {
        if (t.nodes[static_cast<std::size_t>(f)]->edges.size() <= 2) {
            continue;
        }
        auto con = std::make_shared<CaveConnection>();
        con->parent = tp;
        con->child = t.nodes[static_cast<std::size_t>(f)]->getOtherTunnel(&t);
        connections.push_back(con);
        const CaveGraphTunnel* child = con->child.get();
        // A node that names no second tunnel, or one that will not be meshed, stays an ordinary
        // ring: there is nothing to stitch a hole to.
        if (child == nullptr || child->frames.size() < 2 || child->extraDefs.size() < child->nodes.size()) {
            continue;
        }
        mine.push_back(con);
        const Vector3 out = Vector3::cross(frame(f).d, Vector3::up());
        if (Vector3::dot(out, child->frames[1].d) < 0.0f) {
            con->hole.setVertsFromTo(HOLE_PLUS_START, HOLE_PLUS_END);
            con->otherSide = true;
        } else {
            con->hole.setVertsFromTo(HOLE_MINUS_START, HOLE_MINUS_END);
            con->otherSide = false;
        }
        // Rings before f0 are not meshed (all zero), so the hole never reaches back past f0.
        con->hole.setFramesFromTo(std::max(f - HOLE_FRAMES_BEFORE, f0), f + HOLE_FRAMES_AFTER);
        con->hole.capFrames(n);
    }

    // Hole borders, read from the finished rings.
    for (const auto& con : mine) {
        CaveHole& h = con->hole;
        if (!h.isValid()) {
            continue;
        }
        for (int a = 0; a < 2; ++a) {
            con->horizontal[static_cast<std::size_t>(a)].clear();
            for (int f = h.frameStart; f <= h.frameEnd(); ++f) {
                con->horizontal[static_cast<std::size_t>(a)].push_back(at(f, a == 0 ? h.vertStart : h.vertEnd));
            }
            con->vertical[static_cast<std::size_t>(a)].assign(static_cast<std::size_t>(V), Vector3::zero());
            const int f = a == 0 ? h.frameStart : h.frameEnd();
            for (int v = h.vertStart;; v = (v + 1) % V) {
                con->vertical[static_cast<std::size_t>(a)][static_cast<std::size_t>(v)] = at(f, v);
                if (v == h.vertEnd) {
                    break;
                }
            }
        }
    }

    std::vector<std::vector<int>> I(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(V + 1)));
    for (int f = f0; f < n; ++f) {
        for (int k = 0; k <= V; ++k) {
            I[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)] =
                lib.addVertex(at(f, k % V), T[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)]);
        }
    }
    const auto inHole = [&](int f, int v) {
        return std::any_of(mine.begin(), mine.end(), [&](const auto& con) {
            return con->hole.contains(f, v) && !(con->hole.vertEnd == HOLE_PLUS_END && v == HOLE_PLUS_END);
        });
    };
    for (int f = q0; f < n; ++f) {
        const auto& prev = I[static_cast<std::size_t>(f - 1)];
        const auto& cur = I[static_cast<std::size_t>(f)];
        for (int v = 0; v < V; ++v) {
            if (inHole(f - 1, v)) {
                continue;
            }
            const auto c0 = static_cast<std::size_t>(v);
            lib.addQuad(prev[c0], prev[c0 + 1], cur[c0 + 1], cur[c0]);
        }
    }

    std::vector<MaterialRef> materials{mat};
    for (int f = q0; f < n; ++f) {
        if (def(f).bCap) {
            addCap(lib, t, f, P[static_cast<std::size_t>(f)], materials);
        }
    }

    std::shared_ptr<engine::Mesh> mesh = lib.generateEngineMesh("TunnelMesh");
    fillMissingNormals(mesh);
    engine::GameObject* go =
        ProceduralGeneratorLibrary::createGameObjectForMeshAndMaterials(mesh, "Tunnel", materials, 0);
    t.pipe = std::move(P);
    parentUnderGraph(go);
}

void CaveGraph::addCap(ProceduralGeneratorLibrary& lib, const CaveGraphTunnel& t, int f,
                       const std::vector<Vector3>& ring, std::vector<MaterialRef>& materials)
{
    const ExtraTunnelNodeDef& s = t.extraDefs[static_cast<std::size_t>(f)];
    const CaveFrame& fr = t.frames[static_cast<std::size_t>(f)];
    if (s.capMaterial) {
        auto it = std::find(materials.begin(), materials.end(), s.capMaterial);
        if (it == materials.end()) {
            materials.push_back(s.capMaterial);
            it = materials.end() - 1;
        }
        lib.curSubmesh = static_cast<int>(it - materials.begin());
    } else {
        lib.curSubmesh = 0;
    }
    DebugLines::drawLine(ring[0], ring[0] + Vector3::up() * CAP_LINE_LENGTH, engine::Color::red(), CAP_LINE_SECONDS);
    float largest = 0.0f;
    for (const Vector3& p : ring) {
        largest = std::max(largest, Vector3::distance(fr.pos, p));
    }
    const int g = capGridSize(largest, s.capEdgeLen);
    if (g == 0) {
        engine::Log::warning("CaveGraph::generateTunnel: the cap at node " + std::to_string(f) + " has capEdgeLen " +
                             std::to_string(s.capEdgeLen) + ", which gives no usable grid; no cap");
        return;
    }
    const float c = largest + CAP_MARGIN;
    const auto gi = static_cast<std::size_t>(g);
    std::vector<std::vector<Vector3>> Q(gi, std::vector<Vector3>(gi));
    std::vector<std::vector<Vector2>> S(gi, std::vector<Vector2>(gi));
    const auto fg = static_cast<float>(g);
    for (std::size_t j = 0; j < gi; ++j) {
        for (std::size_t k = 0; k < gi; ++k) {
            const float a = 2.0f * static_cast<float>(j) / fg - 1.0f;
            const float b = 2.0f * static_cast<float>(k) / fg - 1.0f;
            Q[j][k] = fr.pos + fr.side * (a * c) + fr.up * (b * c) - fr.d * (b * s.capSteepness) + fr.up * s.capUpOfs;
            S[j][k] = Vector2(c * 2.0f * static_cast<float>(j) / fg / s.capTexTileSize,
                              c * 2.0f * static_cast<float>(k) / fg / s.capTexTileSize);
        }
    }
    const Vector3 normal = Vector3::cross(Q[0][0] - Q[0][1], Q[0][0] - Q[1][0]).normalized();
    for (std::size_t j = 0; j < gi; ++j) {
        for (std::size_t k = 0; k < gi; ++k) {
            Q[j][k] += normal *
                       engine::Noise::perlin(static_cast<float>(j) * s.capNoiseFrequency,
                                             static_cast<float>(k) * s.capNoiseFrequency) *
                       s.capNoiseAmplitude;
        }
    }
    for (std::size_t l = 1; l < gi; ++l) {
        for (std::size_t m = 0; m + 1 < gi; ++m) {
            lib.addQuadInv(Q[l - 1][m], Q[l][m], Q[l][m + 1], Q[l - 1][m + 1], S[l - 1][m], S[l][m], S[l][m + 1],
                           S[l - 1][m + 1]);
        }
    }
}

// --- junctions -------------------------------------------------------------------------------------------

namespace {

/// Joins two borders of points: a strip for equal counts, two fans and a middle triangle onto a
/// pair, else a zipper in which every triangle has one edge on one list and its apex on the other.
void stitch(ProceduralGeneratorLibrary& lib, const std::vector<Vector3>& L1, const std::vector<Vector3>& L2,
            bool otherSide)
{
    const std::size_t n1 = L1.size();
    const std::size_t n2 = L2.size();
    if (n1 < 2 || n2 < 1) {
        return;
    }
    if (n1 == n2) {
        for (std::size_t k = 1; k < n1; ++k) {
            lib.addQuad(otherSide, L1[k - 1], L1[k], L2[k], L2[k - 1]);
        }
        return;
    }
    if (n2 == 2) {
        const std::size_t h = n1 / 2;
        for (std::size_t k = 1; k < h; ++k) {
            lib.addTriangle(!otherSide, L1[k - 1], L1[k], L2[0]);
        }
        lib.addTriangle(otherSide, L1[h - 1], L2[0], L2[1]);
        for (std::size_t k = h; k < n1; ++k) {
            lib.addTriangle(!otherSide, L1[k - 1], L1[k], L2[1]);
        }
        return;
    }
    const bool bL1Longer = n1 >= n2;
    std::size_t i1 = bL1Longer ? 1 : 0;
    std::size_t i2 = bL1Longer ? 0 : 1;
    bool bAdvanceL2 = !bL1Longer;
    while (i2 < n2 && i1 < n1) {
        if (bAdvanceL2) {
            lib.addTriangle(!otherSide, L2[i2 - 1], L2[i2], L1[i1]);
        } else {
            lib.addTriangle(!otherSide, L2[i2], L1[i1], L1[i1 - 1]);
        }
        bAdvanceL2 = n2 - i2 > n1 - i1;
        if (bAdvanceL2) {
            ++i2;
        } else {
            ++i1;
        }
    }
}

} // namespace

void CaveGraph::generateConnection(const CaveConnection& con, const MaterialRef& mat)
{
    if (!con.child) {
        engine::Log::info("generateConnection: conn has no child!");
        return;
    }
    const CaveHole& h = con.hole;
    if (con.child->pipe.size() < 2 || !h.isValid() || con.horizontal[0].size() < 2) {
        engine::Log::warning("generateConnection: the child tunnel was not meshed, so the junction is not closed");
        return;
    }
    const int V = verts;
    const int G = groundVerts;
    const int C = ceilingVerts;
    const std::vector<Vector3>& K = con.child->pipe[1];
    const auto child = [&](int v) { return K[static_cast<std::size_t>(wrap(v, V))]; };
    ProceduralGeneratorLibrary lib;

    for (int a = 0; a < 2; ++a) {
        const std::vector<Vector3>& L1 = con.horizontal[static_cast<std::size_t>(a)];
        std::vector<Vector3> L2;
        if (a == 0) {
            const int b = con.otherSide ? G / 2 + 2 - h.vertEnd : h.vertStart - G / 2 + 1;
            engine::Log::info("Total verts " + std::to_string(2 * b));
            for (int j = 0; j < 2 * b; ++j) {
                const Vector3 p = child(h.vertStart - j);
                DebugLines::drawLine(p, p + Vector3::up() * JUNCTION_LINE_LENGTH, engine::Color::green(),
                                     JUNCTION_LINE_SECONDS);
                L2.push_back(p);
            }
        } else {
            const int w = G + C / 2;
            const int count = con.otherSide ? 2 * (h.vertStart - w - 1) : 2 * (w - h.vertEnd);
            for (int j = 0; j < count; ++j) {
                L2.push_back(child(h.vertEnd + j));
            }
        }
        engine::Log::info("pts2 c: " + std::to_string(L2.size()) + " pts c" + std::to_string(L1.size()));
        stitch(lib, L1, L2, con.otherSide);
    }

    // The borders across the tunnel, at the hole's first and end frame; the end frame meets the
    // child's ring mirrored.
    const auto mirror = [&](int x) { return wrap(V - 1 - x + G, V); };
    for (int k = 0; k < 2; ++k) {
        const std::vector<Vector3>& row = con.vertical[static_cast<std::size_t>(k)];
        for (int v = h.vertStart, w = (v + 1) % V; w != (h.vertEnd + 1) % V; v = w, w = (v + 1) % V) {
            const Vector3& pv = row[static_cast<std::size_t>(v)];
            const Vector3& pw = row[static_cast<std::size_t>(w)];
            if (k == 0) {
                lib.addQuad(false, pv, pw, child(w), child(v));
            } else {
                lib.addQuad(true, pv, pw, child(mirror(w)), child(mirror(v)));
            }
        }
    }

    std::shared_ptr<engine::Mesh> mesh = lib.generateEngineMesh("ConnectionMesh");
    fillMissingNormals(mesh);
    engine::GameObject* go = ProceduralGeneratorLibrary::createGameObjectForMeshAndMaterial(mesh, "Connection", mat, 0);
    parentUnderGraph(go);
}

// --- inspector test meshes ------------------------------------------------------------------------------

void CaveGraph::createTestPipesAlongEdges()
{
    ProceduralGeneratorLibrary lib;
    for (const auto& node : nodes) {
        if (!node) {
            continue;
        }
        for (const auto& e : node->edges) {
            if (const CaveGraphNode* other = e->getOther(node.get())) {
                lib.createGameObjectForPipeStraight(node->pos(), other->pos(), TEST_BLUE);
            }
        }
    }
}

void CaveGraph::createTestTunnelsAlongEdges()
{
    ProceduralGeneratorLibrary lib;
    for (const auto& e : edges) {
        if (e->a && e->b) {
            lib.createGameObjectForTunnel2Straight(e->a->pos(), e->b->pos(), TEST_BLUE);
        }
    }
}
