/*
 * Simplifies a mesh by moving vertices of flat areas and creases onto neighbours that matter more
 * to the shape. addMesh welds corners by position into static lists of vertices, edges and
 * triangles; fastFixMesh picks vertices from that topology but edits copies of the index lists,
 * which it writes back at the end without the collapsed triangles. The same topology serves the
 * grouping of open edges and the ray test for points inside. Since all of this state is static,
 * loading another mesh destroys the previous records, and the work on two meshes cannot be
 * interleaved.
 */
#include "meshtools/FastMeshFixer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// Inside-test threshold and extra rays as the class starts.
constexpr int DEFAULT_MIN_RAYS_OUTSIDE = 1;
constexpr double DEFAULT_EPSILON = 1e-8;
/// Misses a point may have and still be inside a target renderer other than the named one.
constexpr int TARGET_MIN_RAYS_OUTSIDE = 2;
/// How far below its edges a group's centre sits. [Units: world units]
constexpr float GROUP_CENTER_DROP = 0.01f;

// The working state is static and outlives the objects that use it, so reset() is handed to the
// engine.
const engine::StaticReset fixerReset{[] { FastMeshFixer::reset(); }};

const auto fixType = engine::reflectComponent<FastFixMeshOnStart>("FastFixMeshOnStart")
                         .usedBy(engine::TypeUse::OfflineTool)
                         .field("bFixNextVertex", &FastFixMeshOnStart::bFixNextVertex)
                         .field("bFixNextVertices10", &FastFixMeshOnStart::bFixNextVertices10)
                         .method("FixNextVertex", &FastFixMeshOnStart::FixNextVertex)
                         .method("FixNextVertices10", &FastFixMeshOnStart::FixNextVertices10);

dVec3 unit(dVec3 v)
{
    v.normalize();
    return v;
}

std::string edgesLine(const char* when, const std::string& name)
{
    return std::string(when) + " Mesh " + name + " has " + std::to_string(FastMeshFixer::oEdges.size()) +
           " open edges and " + std::to_string(FastMeshFixer::wEdges.size()) + " total edges.";
}

} // namespace

// The w lists and oEdges hold plain pointers to records owned by the own lists below, so both
// kinds have to be emptied together.
std::vector<FastMeshFixer::Vertex*> FastMeshFixer::wVerts;
std::vector<FastMeshFixer::Edge*> FastMeshFixer::wEdges;
std::vector<FastMeshFixer::Edge*> FastMeshFixer::oEdges;
std::vector<FastMeshFixer::Tri*> FastMeshFixer::wTris;
// Set only while fastFixMesh runs. With null here, findVertexIndex finds nothing and
// collapseVertex changes nothing.
engine::Mesh* FastMeshFixer::workMesh = nullptr;
std::vector<std::vector<int>> FastMeshFixer::workTris;
// For each submesh, the vertex indices its triangles used at the start of the fix, each once and
// in order of first use.
std::vector<std::vector<int>> FastMeshFixer::workRefVerts;
std::vector<FastMeshFixer::EdgeGroup> FastMeshFixer::edgeGroups;
// Also the number of the newest group. Numbers start at 1, so group n is edgeGroups[n - 1].
int FastMeshFixer::openEdgeGroups = 0;
bool FastMeshFixer::bExtraPrecise = false;
int FastMeshFixer::MIN_REQUIRED_RAYCASTS_HITTING_OUTSIDE = DEFAULT_MIN_RAYS_OUTSIDE;
double FastMeshFixer::Epsilon = DEFAULT_EPSILON;
// Scratch list of countVertexPlanes, overwritten by each call; curNorms keeps the size it reached.
std::vector<engine::Vector3> FastMeshFixer::bufNorms;
int FastMeshFixer::curNorms = 0;
std::string FastMeshFixer::insideWithoutMissesRendererName = "colors_top_LOD0";
std::vector<FastMeshFixer::DebugLine> FastMeshFixer::debugLines;
std::vector<std::unique_ptr<FastMeshFixer::Vertex>> FastMeshFixer::ownVerts;
std::vector<std::unique_ptr<FastMeshFixer::Edge>> FastMeshFixer::ownEdges;
std::vector<std::unique_ptr<FastMeshFixer::Tri>> FastMeshFixer::ownTris;

// --- records --------------------------------------------------------------------------------------------

FastMeshFixer::Edge* FastMeshFixer::Vertex::findEdgeTo(const Vertex* v) const
{
    for (Edge* e : edges) {
        if (e->a == v || e->b == v) {
            return e;
        }
    }
    return nullptr;
}

// Compares vertex records, not positions. When the edges share both ends, this edge's a is
// returned; when they share none, null.
FastMeshFixer::Vertex* FastMeshFixer::Edge::findSharedVerex(const Edge* e) const
{
    if (a == e->a || a == e->b) {
        return a;
    }
    if (b == e->a || b == e->b) {
        return b;
    }
    return nullptr;
}

// Points from b towards a, so its sign depends on which triangle registered the edge first.
dVec3 FastMeshFixer::Edge::calcDirection() const
{
    return unit(a->pos - b->pos);
}

// Comparing pointers is enough because registerEdge gives neighbouring triangles the same edge
// record.
FastMeshFixer::Edge* FastMeshFixer::Tri::findCommonEdge(const Tri* t) const
{
    for (Edge* e : {eA, eB, eC}) {
        if (t->hasEdge(e)) {
            return e;
        }
    }
    return nullptr;
}

// Whether the triangle's winding runs through the edge from its a to its b. For the triangle that
// created the edge this is true, and for a neighbour with matching winding it is false: (0, 1, 2)
// creates edge 1-2, and (2, 1, 3) passes it as 2-1. An edge that is not on the triangle also gives
// false, but with an error in the log.
bool FastMeshFixer::Tri::isIncreasingOrderEdge(const Edge* e) const
{
    const std::array<std::array<Vertex*, 2>, 3> pairs{{{a, b}, {b, c}, {c, a}}};
    for (const auto& p : pairs) {
        if (p[0] == e->a && p[1] == e->b) {
            return true;
        }
        if (p[0] == e->b && p[1] == e->a) {
            return false;
        }
    }
    engine::Log::error("isIncreasingOrderEdge: edge not on tri!");
    return false;
}

void FastMeshFixer::Tri::calcNormal()
{
    const dVec3 n = (b->pos - a->pos).crossProduct(c->pos - a->pos);
    // The cross product is twice the triangle's area in length. A sliver below the limit has no
    // dependable direction, so its normal is left unset and countVertexPlanes skips it.
    if (n.len() >= MIN_NORMAL_LENGTH) {
        normal = unit(n);
    }
}

// Lists each end once, in the order the edges first reach it. The fan in debugDrawOpenEdgeLoops
// joins neighbours in this list, so the order matters.
std::vector<FastMeshFixer::Vertex*> FastMeshFixer::EdgeGroup::findUniqueVertices() const
{
    std::vector<Vertex*> out;
    for (const Edge* e : edges) {
        for (Vertex* v : {e->a, e->b}) {
            if (std::find(out.begin(), out.end(), v) == out.end()) {
                out.push_back(v);
            }
        }
    }
    return out;
}

// --- topology -------------------------------------------------------------------------------------------

void FastMeshFixer::reset()
{
    wVerts.clear();
    wEdges.clear();
    oEdges.clear();
    wTris.clear();
    ownVerts.clear();
    ownEdges.clear();
    ownTris.clear();
    workMesh = nullptr;
    workTris.clear();
    workRefVerts.clear();
    edgeGroups.clear();
    openEdgeGroups = 0;
    // Unlike addMesh, which replaces only the topology, this also puts the settings back to their
    // start values.
    bExtraPrecise = false;
    MIN_REQUIRED_RAYCASTS_HITTING_OUTSIDE = DEFAULT_MIN_RAYS_OUTSIDE;
    Epsilon = DEFAULT_EPSILON;
    bufNorms.clear();
    curNorms = 0;
    insideWithoutMissesRendererName = "colors_top_LOD0";
    debugLines.clear();
}

// Replaces the whole topology with that of m, so pointers to earlier vertices, edges or triangles
// are dead afterwards. Corners are joined by position alone, which closes the gaps that split
// normals or texture coordinates leave between triangles.
void FastMeshFixer::addMesh(const engine::Mesh& m)
{
    wVerts.clear();
    wEdges.clear();
    oEdges.clear();
    wTris.clear();
    ownVerts.clear();
    ownEdges.clear();
    ownTris.clear();
    const std::vector<engine::Vector3>& pos = m.vertices();
    const std::vector<int> tris = m.triangles();
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        addTri(dVec3(pos[static_cast<std::size_t>(tris[i])]), dVec3(pos[static_cast<std::size_t>(tris[i + 1])]),
               dVec3(pos[static_cast<std::size_t>(tris[i + 2])]));
    }
    // Open edges are gathered only after the last triangle, when it is known which edges stayed
    // without a partner. Until then oEdges is empty, which spares registerEdge its search.
    for (Edge* e : wEdges) {
        if (e->triA == nullptr || e->triB == nullptr) {
            oEdges.push_back(e);
        }
    }
}

// The first vertex within the weld distance wins and keeps its own position, so the result depends
// on the order of the corners. The search is linear, which makes loading a mesh grow with the
// square of its vertex count.
FastMeshFixer::Vertex* FastMeshFixer::registerVertex(const dVec3& p)
{
    for (Vertex* v : wVerts) {
        if (v->pos.distance(p) < WELD_DISTANCE) {
            return v;
        }
    }
    auto v = std::make_unique<Vertex>();
    v->pos = p;
    v->index = static_cast<int>(wVerts.size());
    wVerts.push_back(v.get());
    ownVerts.push_back(std::move(v));
    return wVerts.back();
}

FastMeshFixer::Tri* FastMeshFixer::addTri(const dVec3& a, const dVec3& b, const dVec3& c)
{
    Vertex* va = registerVertex(a);
    Vertex* vb = registerVertex(b);
    Vertex* vc = registerVertex(c);
    return addTri(va, vb, vc);
}

// Expects vertices that are already registered. The edges are stored in winding order: eA is a-b,
// eB is b-c and eC is c-a. The record sits on the heap, so the pointers handed out here stay valid
// when its owner moves into ownTris.
FastMeshFixer::Tri* FastMeshFixer::addTri(Vertex* a, Vertex* b, Vertex* c)
{
    auto t = std::make_unique<Tri>();
    t->a = a;
    t->b = b;
    t->c = c;
    for (Vertex* v : {a, b, c}) {
        v->tris.push_back(t.get());
    }
    t->eA = registerEdge(a, b, t.get());
    t->eB = registerEdge(b, c, t.get());
    t->eC = registerEdge(c, a, t.get());
    t->calcNormal();
    wTris.push_back(t.get());
    ownTris.push_back(std::move(t));
    return wTris.back();
}

// The first triangle on an edge becomes triA and sets its direction; a later one goes into triB.
// Once addMesh has filled oEdges, a triangle added afterwards, such as one of a fan, also takes
// the edge off the open list.
FastMeshFixer::Edge* FastMeshFixer::registerEdge(Vertex* x, Vertex* y, Tri* t)
{
    if (Edge* e = x->findEdgeTo(y)) {
        e->triB = t;
        if (!oEdges.empty()) {
            const auto it = std::find(oEdges.begin(), oEdges.end(), e);
            if (it != oEdges.end()) {
                oEdges.erase(it);
            }
        }
        return e;
    }
    auto e = std::make_unique<Edge>();
    e->a = x;
    e->b = y;
    e->triA = t;
    wEdges.push_back(e.get());
    x->edges.push_back(e.get());
    y->edges.push_back(e.get());
    ownEdges.push_back(std::move(e));
    return wEdges.back();
}

// --- repair ---------------------------------------------------------------------------------------------

engine::Mesh& FastMeshFixer::fastFixMesh(engine::Mesh& m, int maxVertsToFix)
{
    // collapseVertex compares normals by vertex index, so there must be exactly one per vertex
    // before it runs.
    if (m.normals().size() != static_cast<std::size_t>(m.vertexCount())) {
        m.recalculateNormals(NORMALS_SMOOTHING_ANGLE);
    }
    const int oldCount = m.triangleCount();
    addMesh(m);
    engine::Log::info(edgesLine("[BEFORE]", m.name));
    workMesh = &m;
    // Collapses work on these copies. The mesh keeps its old index lists until the end, and its
    // positions are not changed at all.
    workTris.assign(static_cast<std::size_t>(m.subMeshCount()), {});
    workRefVerts.assign(static_cast<std::size_t>(m.subMeshCount()), {});
    for (int s = 0; s < m.subMeshCount(); ++s) {
        workTris[static_cast<std::size_t>(s)] = m.getTriangles(s);
        std::vector<char> seen(static_cast<std::size_t>(m.vertexCount()), 0);
        for (int i : workTris[static_cast<std::size_t>(s)]) {
            if (seen[static_cast<std::size_t>(i)] == 0) {
                seen[static_cast<std::size_t>(i)] = 1;
                workRefVerts[static_cast<std::size_t>(s)].push_back(i);
            }
        }
    }
    // The step count runs on across the levels, so maxVertsToFix limits the whole call. With a
    // limit of 10, seven collapses at level 1 leave three for the later levels. Flat areas are
    // used up before vertices on creases are tried.
    int steps = 0;
    for (int level = 1; level <= MAX_FIX_LEVEL; ++level) {
        while (steps < maxVertsToFix && fixNextVert(level)) {
            ++steps;
        }
    }
    engine::Log::info(edgesLine("[AFTER]", m.name));
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const std::vector<int>& list = workTris[static_cast<std::size_t>(s)];
        std::vector<int> kept;
        int removed = 0;
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            // A triangle whose moved corner took the index of another corner, such as (7, 7, 9),
            // has no area left. Triangles that came in with a repeated index go here too.
            if (list[i] == list[i + 1] || list[i + 1] == list[i + 2] || list[i] == list[i + 2]) {
                ++removed;
                continue;
            }
            kept.insert(kept.end(), {list[i], list[i + 1], list[i + 2]});
        }
        engine::Log::info("Submesh " + std::to_string(s) + " removed " + std::to_string(removed) + " degs");
        m.setTriangles(std::move(kept), s);
    }
    engine::Log::info("Old tris count: " + std::to_string(oldCount) + " new count " +
                      std::to_string(m.triangleCount()));
    // The caller owns the mesh, so the pointer must not outlive this call.
    workMesh = nullptr;
    return m;
}

// Collapses at most one vertex, the first in list order that has no more than fixLevel planes and
// a suitable neighbour. True means that a vertex was used up, even if no triangle changed; as each
// is marked, the caller's loop is bound to end.
bool FastMeshFixer::fixNextVert(int fixLevel)
{
    for (Vertex* v : wVerts) {
        // The topology stays as loaded; a vertex already moved would only be chosen again.
        if (v->bCollapsed) {
            continue;
        }
        const int p = countVertexPlanes(v);
        if (p > fixLevel) {
            continue;
        }
        const Vertex* target = nullptr;
        float best = NO_DISTANCE;
        for (const Edge* e : v->edges) {
            const Vertex* t = e->findOther(v);
            // The target needs strictly more planes than v. On a finely divided cube, a vertex
            // inside a face (1) may move to a cube edge (2) and one on an edge to a corner (3),
            // but not the other way, which keeps the outline.
            if (t == nullptr || countVertexPlanes(t) <= p) {
                continue;
            }
            const float d =
                engine::Vector3::distance(static_cast<engine::Vector3>(v->pos), static_cast<engine::Vector3>(t->pos));
            // Takes the nearest target; of equally near ones the first edge in the list wins.
            if (d < best) {
                best = d;
                target = t;
            }
        }
        if (target == nullptr) {
            continue;
        }
        const int n = collapseVertex(v, target);
        v->bCollapsed = true;
        engine::Log::info("[FixLevel:" + std::to_string(fixLevel) + "] Collapsed next " + std::to_string(n) +
                          " indices");
        return true;
    }
    return false;
}

// Counts the differently facing planes that meet at v: 1 in a flat area, 2 on a crease, 3 at the
// corner of a cube. A normal counts as known when it is close to one already noted. Direction
// matters, so two triangles back to back count as two planes.
int FastMeshFixer::countVertexPlanes(const Vertex* v)
{
    bufNorms.clear();
    for (const Tri* t : v->tris) {
        // A triangle without area has no plane; counting its zero normal would make every
        // corner of it look like a crease.
        if (t->normal.lenSq() == 0.0) {
            continue;
        }
        const auto n = static_cast<engine::Vector3>(t->normal);
        const bool bKnown = std::any_of(bufNorms.begin(), bufNorms.end(), [&n](const engine::Vector3& g) {
            return (g - n).sqrMagnitude() < SAME_PLANE_SQ;
        });
        if (!bKnown) {
            bufNorms.push_back(n);
        }
    }
    curNorms = static_cast<int>(bufNorms.size());
    return curNorms;
}

bool FastMeshFixer::comparePts(const engine::Vector3& a, const engine::Vector3& b)
{
    return (a - b).sqrMagnitude() < SAME_POINT_SQ;
}

// The vertex position is narrowed to float first, so both sides are compared at the precision of
// the mesh.
bool FastMeshFixer::comparePts(const engine::Vector3& p, const Vertex* v)
{
    return comparePts(p, static_cast<engine::Vector3>(v->pos));
}

// Returns the mesh index, not the corner number, of the first corner standing at v, or -1.
// Matching by position is needed because several mesh indices may share one welded vertex.
int FastMeshFixer::findVertexIndex(int a, int b, int c, const Vertex* v)
{
    if (workMesh == nullptr) {
        return -1;
    }
    const std::vector<engine::Vector3>& pos = workMesh->vertices();
    for (int i : {a, b, c}) {
        if (comparePts(pos[static_cast<std::size_t>(i)], v)) {
            return i;
        }
    }
    return -1;
}

// Works on indices, unlike findVertexIndex, so two mesh vertices at the same position count as
// different. An unknown submesh gives false.
bool FastMeshFixer::isConnectedInTriangle(int m, int tgi, int vi)
{
    if (m < 0 || m >= static_cast<int>(workTris.size())) {
        return false;
    }
    const std::vector<int>& list = workTris[static_cast<std::size_t>(m)];
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
        const bool bTg = list[i] == tgi || list[i + 1] == tgi || list[i + 2] == tgi;
        const bool bV = list[i] == vi || list[i + 1] == vi || list[i + 2] == vi;
        if (bTg && bV) {
            return true;
        }
    }
    return false;
}

// Moves the triangle corners at v to tg in all submeshes and returns the number of triangles
// rewritten. A submesh offers only target indices that it used itself, so one without a vertex at
// tg stays unchanged.
int FastMeshFixer::collapseVertex(Vertex* v, const Vertex* tg)
{
    if (workMesh == nullptr) {
        return 0;
    }
    const std::vector<engine::Vector3>& pos = workMesh->vertices();
    const std::vector<engine::Vector3>& normals = workMesh->normals();
    int count = 0;
    for (std::size_t s = 0; s < workTris.size(); ++s) {
        std::vector<int>& list = workTris[s];
        for (int r : workRefVerts[s]) {
            if (!comparePts(pos[static_cast<std::size_t>(r)], tg)) {
                continue;
            }
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
                const int iv = findVertexIndex(list[i], list[i + 1], list[i + 2], v);
                if (iv < 0) {
                    continue;
                }
                const int it = findVertexIndex(list[i], list[i + 1], list[i + 2], tg);
                // A triangle that already has a corner at the target reuses that index, so that it
                // repeats an index and is dropped at the end of fastFixMesh.
                int to = it;
                if (it < 0) {
                    // On a hard edge several mesh vertices stand at the target with different
                    // normals. The triangle waits for one whose normal is close to that of its old
                    // corner, so shading does not leak across the edge. If none fits, it keeps its
                    // corner.
                    if (engine::Vector3::dot(normals[static_cast<std::size_t>(iv)],
                                             normals[static_cast<std::size_t>(r)]) < NORMALS_MIN_DOT) {
                        continue;
                    }
                    to = r;
                }
                for (std::size_t k = 0; k < 3; ++k) {
                    list[i + k] = collapseIndex(list[i + k], iv, to);
                }
                ++count;
            }
        }
    }
    return count;
}

engine::Mesh& FastMeshFixer::removeMeshIslands(engine::Mesh& m, int /*maxIslandTris*/)
{
    addMesh(m);
    return m;
}

// --- open edges and the inside test ---------------------------------------------------------------------

void FastMeshFixer::assignOpenEdgesGroups()
{
    // Splits the open edges into connected sets by flood fill, starting from the edges addMesh
    // left in oEdges. A sheet with one hole in its middle gives two groups, its outline and the
    // hole; loops that touch in a single vertex become one group.
    openEdgeGroups = 0;
    edgeGroups.clear();
    for (Edge* e : oEdges) {
        e->openEdgeGroup = -1;
    }
    const auto isOpen = [](const Edge* e) { return e->triA == nullptr || e->triB == nullptr; };
    for (Edge* start : oEdges) {
        if (!isOpen(start) || start->openEdgeGroup != -1) {
            continue;
        }
        edgeGroups.emplace_back();
        ++openEdgeGroups;
        // This reference stays valid because edgeGroups does not grow again until the group is
        // complete.
        EdgeGroup& g = edgeGroups.back();
        std::vector<Edge*> stack{start};
        g.edges.push_back(start);
        while (!stack.empty()) {
            Edge* e = stack.back();
            stack.pop_back();
            e->openEdgeGroup = openEdgeGroups;
            for (const Vertex* end : {e->a, e->b}) {
                for (Edge* n : end->edges) {
                    if (n != e && isOpen(n) && n->openEdgeGroup == -1) {
                        stack.push_back(n);
                        g.edges.push_back(n);
                    }
                }
            }
        }
    }
    engine::Log::info("There are " + std::to_string(openEdgeGroups) + " open edge groups.");
}

// With a transform the ends are taken through it; without one they are stored as given. Lines pile
// up across calls, since addMesh leaves the list alone.
void FastMeshFixer::debugDrawLine(const engine::Vector3& a, const engine::Vector3& b, const engine::Transform* t)
{
    debugLines.push_back(DebugLine{t != nullptr ? t->transformPoint(a) : a, t != nullptr ? t->transformPoint(b) : b,
                                   DEBUG_LINE_SECONDS});
}

void FastMeshFixer::debugDrawEdge(const Edge* e, const engine::Transform* t)
{
    debugDrawLine(static_cast<engine::Vector3>(e->a->pos), static_cast<engine::Vector3>(e->b->pos), t);
}

void FastMeshFixer::debugDrawOpenEdgeLoops(const engine::Mesh& m, const engine::Transform* t, bool bAddTris)
{
    addMesh(m);
    for (const Edge* e : oEdges) {
        debugDrawEdge(e, t);
    }
    assignOpenEdgesGroups();
    // The loop runs over the groups and not over oEdges, because addTri below takes edges off
    // oEdges while the fan is being built.
    for (EdgeGroup& g : edgeGroups) {
        const std::vector<Vertex*> verts = g.findUniqueVertices();
        if (verts.empty()) {
            continue;
        }
        dVec3 sum;
        for (const Vertex* v : verts) {
            sum = sum + v->pos;
        }
        // The centre is the mean of the group's vertices, lowered a little along y. A unit square
        // hole with corners from (0, 0, 0) to (1, 0, 1) gets (0.5, -0.01, 0.5).
        g.center = static_cast<engine::Vector3>(sum * (1.0 / static_cast<double>(verts.size()))) +
                   engine::Vector3(0.0f, -GROUP_CENTER_DROP, 0.0f);
        for (std::size_t i = 0; i < verts.size(); ++i) {
            debugDrawLine(g.center, static_cast<engine::Vector3>(verts[i]->pos), t);
            if (bAddTris) {
                // The index wraps around, so four vertices give the pairs 0-1, 1-2, 2-3 and 3-0.
                // The triangles join the static topology only; the mesh itself is const here.
                addTri(dVec3(g.center), verts[i]->pos, verts[(i + 1) % verts.size()]->pos);
            }
        }
    }
}

// The Möller-Trumbore test, with u and v as the hit's weights for p2 and p3. For the triangle (0,
// 0, 0), (1, 0, 0), (0, 0, 1) and a ray going up from (0.25, -1, 0.25), det is 1, u and v are both
// 0.25 and the distance is 1, so it hits.
bool FastMeshFixer::Intersect(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3,
                              const engine::Ray& ray)
{
    const engine::Vector3 e1 = p2 - p1;
    const engine::Vector3 e2 = p3 - p1;
    const engine::Vector3 p = engine::Vector3::cross(ray.direction, e2);
    const float det = engine::Vector3::dot(e1, p);
    // A determinant near zero means that the ray runs parallel to the triangle or the triangle has
    // no area, and dividing by it would be meaningless. Either sign is accepted, so both faces can
    // be hit.
    if (std::abs(det) < static_cast<float>(Epsilon)) {
        return false;
    }
    const float inv = 1.0f / det;
    const engine::Vector3 tv = ray.origin - p1;
    const float u = engine::Vector3::dot(tv, p) * inv;
    if (u < 0.0f || u > 1.0f) {
        return false;
    }
    const engine::Vector3 q = engine::Vector3::cross(tv, e1);
    const float v = engine::Vector3::dot(ray.direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) {
        return false;
    }
    // Hits behind the origin or practically on it do not count.
    return engine::Vector3::dot(e2, q) * inv > static_cast<float>(Epsilon);
}

// Tells only whether something is hit, not what or how near, so it can stop at the first triangle.
// The ray must be in the coordinates of the mesh given to addMesh.
bool FastMeshFixer::simpleRaycast(const engine::Ray& ray)
{
    for (const Tri* t : wTris) {
        const auto a = static_cast<engine::Vector3>(t->a->pos);
        const auto b = static_cast<engine::Vector3>(t->b->pos);
        const auto c = static_cast<engine::Vector3>(t->c->pos);
        if (Intersect(a, b, c, ray) || Intersect(a, c, b, ray)) {
            return true;
        }
    }
    return false;
}

// Sends rays from p through the loaded topology and counts those that leave without a hit. With
// the starting limit of 1, a single miss puts the point outside. Without triangles all rays miss,
// and the answer is false.
bool FastMeshFixer::isPointInside(const engine::Vector3& p)
{
    std::vector<engine::Vector3> dirs = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    if (bExtraPrecise) {
        // Eight diagonals, all pointing upwards, bring the total to 14 rays. The limit on misses
        // stays the same, so the extra rays can only make the test stricter.
        dirs.insert(dirs.end(),
                    {{0, 1, 1}, {0, 1, -1}, {1, 1, 0}, {-1, 1, 0}, {1, 1, 1}, {1, 1, -1}, {-1, 1, 1}, {-1, 1, -1}});
    }
    int misses = 0;
    for (const engine::Vector3& d : dirs) {
        if (!simpleRaycast(engine::Ray(p, d))) {
            ++misses;
        }
    }
    return misses < MIN_REQUIRED_RAYCASTS_HITTING_OUTSIDE;
}

void FastMeshFixer::setMinRequiredRaycastsHittingOutsideFromTargetMeshRenderer(const engine::SkinnedMeshRenderer& r)
{
    MIN_REQUIRED_RAYCASTS_HITTING_OUTSIDE =
        r.gameObject().name() == insideWithoutMissesRendererName ? 0 : TARGET_MIN_RAYS_OUTSIDE;
    bExtraPrecise = false;
}

// --- the component --------------------------------------------------------------------------------------

FastFixMeshOnStart::~FastFixMeshOnStart() = default;

// The limit applies to each mesh separately, not to the object as a whole. Shared meshes are
// changed in place, so other objects showing them change too, and a mesh shown by two filters
// below this object is processed twice. Filters without a mesh are passed over.
void FastFixMeshOnStart::fixVertices(int maxCnt)
{
    for (engine::MeshFilter* filter : gameObject().getComponentsInChildren<engine::MeshFilter>()) {
        if (const std::shared_ptr<engine::Mesh>& mesh = filter->sharedMesh()) {
            FastMeshFixer::fastFixMesh(*mesh, maxCnt);
        }
    }
}
