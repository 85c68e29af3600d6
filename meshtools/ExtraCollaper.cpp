/*
 * Simplifies a mesh by collapsing border edges that lie on nearly straight stretches.
 * BuildBaseData turns the mesh into linked records: points welded by position, verts that add a uv
 * to a point, edges between points, and triangles. A collapse picks the straightest candidate from
 * the records, moves vertices in the mesh itself and then repeats the change in the records, so it
 * needs an earlier BuildBaseData on the same mesh. The component at the end fetches the mesh from
 * its object's filter and passes its calls on to the collapser.
 */
#include "meshtools/ExtraCollaper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <string>

namespace {

// Registration happens while this constant is initialised, so no code has to call it.
const auto testType = engine::reflectComponent<ExtraCollaperTest>("ExtraCollaperTest")
                          .usedBy(engine::TypeUse::OfflineTool)
                          .field("bDoCollapse1x", &ExtraCollaperTest::bDoCollapse1x)
                          .field("bDoCollapse5x", &ExtraCollaperTest::bDoCollapse5x)
                          .field("bDoCollapse15x", &ExtraCollaperTest::bDoCollapse15x)
                          .field("bDoClear", &ExtraCollaperTest::bDoClear)
                          .field("bDoTestBasic", &ExtraCollaperTest::bDoTestBasic)
                          .field("minDot", &ExtraCollaperTest::minDot)
                          .method("BuildBaseData", &ExtraCollaperTest::BuildBaseData)
                          .method("DoCollapse1x", &ExtraCollaperTest::DoCollapse1x)
                          .method("DoCollapse5x", &ExtraCollaperTest::DoCollapse5x)
                          .method("DoCollapse15x", &ExtraCollaperTest::DoCollapse15x)
                          .method("DoClear", &ExtraCollaperTest::DoClear);

/// Starting score of the search; every real score (a sum of two dots) lies below it.
constexpr float NO_SCORE = 9999.0f;

// Here t points at three vertex indices that must lie within p. The limit is a squared length, and
// a side exactly at the limit doesn't count as short.
bool hasShortSide(const std::vector<engine::Vector3>& p, const int* t, float limitSq)
{
    for (int k = 0; k < 3; ++k) {
        const engine::Vector3 d = p[static_cast<std::size_t>(t[k])] - p[static_cast<std::size_t>(t[(k + 1) % 3])];
        if (d.sqrMagnitude() < limitSq) {
            return true;
        }
    }
    return false;
}

} // namespace

// --- records --------------------------------------------------------------------------------------------

bool ExtraCollaper::Point::hasDanglingEdge() const
{
    return std::any_of(edges.begin(), edges.end(), [](const Edge* e) { return e->isDanglingEdge(); });
}

int ExtraCollaper::Point::countBorderEdges() const
{
    return static_cast<int>(std::count_if(edges.begin(), edges.end(), [](const Edge* e) { return e->isBorderEdge(); }));
}

// Measures how straight the border runs through this point, from the directions to its two border
// neighbours. Neighbours on opposite sides give -1, a right-angled corner gives 0. With any other
// number of directions the result is 1, the value of a border folding back on itself, so such a
// point ranks as the least straight.
float ExtraCollaper::Point::calcTwoBorderEdgesDotFactor() const
{
    std::vector<engine::Vector3> dirs;
    for (const Edge* e : edges) {
        if (e->isBorderEdge()) {
            const Point* o = e->getOtherPoint(this);
            if (o != nullptr) {
                dirs.push_back((o->pos - pos).normalized());
            }
        }
    }
    if (dirs.size() != 2) {
        return 1.0f;
    }
    return engine::Vector3::dot(dirs[0], dirs[1]);
}

// Expects a point other than this one: asked for itself it returns the first edge in the list,
// since this point is an end of its own edges.
ExtraCollaper::Edge* ExtraCollaper::Point::findEdgeTo(const Point* p) const
{
    for (Edge* e : edges) {
        if (e->pa == p || e->pb == p) {
            return e;
        }
    }
    return nullptr;
}

// Compares points by identity, not by distance: after a collapse two corners share one Point, and
// that is what marks the triangle. The three edges must already be set.
bool ExtraCollaper::Tri::isDegenerate() const
{
    for (int k = 0; k < 3; ++k) {
        if (verts[static_cast<std::size_t>(k)]->p == verts[static_cast<std::size_t>((k + 1) % 3)]->p ||
            edges[static_cast<std::size_t>(k)]->isDegenerate()) {
            return true;
        }
    }
    return false;
}

// Leads from a record back to the vertex number in the mesh, or -1 when p is no corner of this
// triangle. The numbers stay valid through collapseVertexPos, which moves vertices and drops
// triangles but never renumbers.
int ExtraCollaper::Tri::findOriginalIndex(const Point* p) const
{
    for (std::size_t k = 0; k < 3; ++k) {
        if (verts[k]->p == p) {
            return originalIndices[k];
        }
    }
    return -1;
}

void ExtraCollaper::Tri::replacePoint(Point* a, Point* b)
{
    for (Vert* v : verts) {
        v->replacePoint(a, b);
    }
}

// Both ends are tested, so the edge a-b turns into b-b, which removeDegenerates then sorts out,
// while a-c simply becomes b-c.
void ExtraCollaper::Edge::replacePoint(Point* a, Point* b)
{
    if (pa == a) {
        pa = b;
    }
    if (pb == a) {
        pb = b;
    }
}

void ExtraCollaper::Edge::detachTriangle(const Tri* t)
{
    if (ta == t) {
        ta = nullptr;
    }
    if (tb == t) {
        tb = nullptr;
    }
}

// --- building -------------------------------------------------------------------------------------------

void ExtraCollaper::DoClear()
{
    tris.clear();
    edges.clear();
    verts.clear();
    points.clear();
    ownTris.clear();
    ownEdges.clear();
    ownVerts.clear();
    ownPoints.clear();
}

// Starts from nothing each time, so a second call doesn't double the records. Without a mesh the
// records stay empty and later collapses find no edge.
void ExtraCollaper::BuildBaseData()
{
    DoClear();
    if (meshToUse == nullptr) {
        engine::Log::error("ExtraCollaper::BuildBaseData: no mesh");
        return;
    }
    const std::vector<engine::Vector3>& pos = meshToUse->vertices();
    const std::vector<engine::Vector2>& uv = meshToUse->uv();
    // A uv list of another length can't be matched to the vertices; with (0, 0) throughout, verts
    // are then told apart by their point alone.
    const bool bHasUv = uv.size() == pos.size();
    for (int s = 0; s < meshToUse->subMeshCount(); ++s) {
        const std::vector<int>& list = meshToUse->getTriangles(s);
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            std::array<engine::Vector3, 3> p;
            std::array<engine::Vector2, 3> t;
            std::array<int, 3> idx{};
            for (std::size_t k = 0; k < 3; ++k) {
                idx[k] = list[i + k];
                p[k] = pos[static_cast<std::size_t>(idx[k])];
                t[k] = bHasUv ? uv[static_cast<std::size_t>(idx[k])] : engine::Vector2(0.0f, 0.0f);
            }
            addTriangle(s, p, t, idx);
        }
    }
}

void ExtraCollaper::addTriangle(int si, const std::array<engine::Vector3, 3>& pos,
                                const std::array<engine::Vector2, 3>& uv, const std::array<int, 3>& originalIndices)
{
    // Tested before anything is registered, so a rejected triangle leaves no stray points or edges
    // behind.
    for (std::size_t k = 0; k < 3; ++k) {
        if ((pos[k] - pos[(k + 1) % 3]).sqrMagnitude() < DEGENERATE_SIDE_SQ) {
            engine::Log::warning("Dedgenerate tri!");
            return;
        }
    }
    auto t = std::make_unique<Tri>();
    // The position in tris while building; skipped triangles take no number, and later removals
    // don't renumber the rest.
    t->index = static_cast<int>(tris.size());
    t->submesh = si;
    t->originalIndices = originalIndices;
    for (std::size_t k = 0; k < 3; ++k) {
        t->verts[k] = registerVert(pos[k], uv[k]);
    }
    registerTriEdges(t.get());
    tris.push_back(t.get());
    ownTris.push_back(std::move(t));
}

// Returns the first known point within the weld distance, so mesh vertices doubled along a uv or
// normal seam become one Point and the triangles on both sides share edges. The scan goes over the
// whole list for each corner, which makes building slow on large meshes.
ExtraCollaper::Point* ExtraCollaper::registerPoint(const engine::Vector3& pos)
{
    for (Point* p : points) {
        if ((p->pos - pos).sqrMagnitude() < WELD_SQ) {
            return p;
        }
    }
    auto p = std::make_unique<Point>();
    p->pos = pos;
    points.push_back(p.get());
    ownPoints.push_back(std::move(p));
    return points.back();
}

// One Point carries a Vert for each distinct uv: a seam corner with two uvs gives two Verts on the
// same Point. Only that point's own verts need searching.
ExtraCollaper::Vert* ExtraCollaper::registerVert(const engine::Vector3& pos, const engine::Vector2& uv)
{
    Point* p = registerPoint(pos);
    for (Vert* v : p->verts) {
        if ((v->uv - uv).sqrMagnitude() < WELD_SQ) {
            return v;
        }
    }
    auto v = std::make_unique<Vert>();
    v->uv = uv;
    v->p = p;
    p->verts.push_back(v.get());
    verts.push_back(v.get());
    ownVerts.push_back(std::move(v));
    return verts.back();
}

// Searching the list of a is enough because a new edge is entered at both ends. Neighbouring
// triangles usually run along a shared side in opposite directions and so ask for it as a-b and as
// b-a.
ExtraCollaper::Edge* ExtraCollaper::registerEdge(Point* a, Point* b)
{
    for (Edge* e : a->edges) {
        if (e->hasPoint(b)) {
            return e;
        }
    }
    auto e = std::make_unique<Edge>();
    e->pa = a;
    e->pb = b;
    edges.push_back(e.get());
    a->edges.push_back(e.get());
    b->edges.push_back(e.get());
    ownEdges.push_back(std::move(e));
    return edges.back();
}

// Side i runs from corner i to corner i + 1, wrapping at the third, and takes the first free
// place, ta before tb. An edge has room for two triangles: a third one is logged and still refers
// to the edge, but the edge doesn't know of it.
void ExtraCollaper::registerTriEdges(Tri* t)
{
    for (std::size_t i = 0; i < 3; ++i) {
        Edge* e = registerEdge(t->verts[i]->p, t->verts[(i + 1) % 3]->p);
        if (e->ta == nullptr || e->ta == t) {
            e->ta = t;
        } else if (e->tb == nullptr || e->tb == t) {
            e->tb = t;
        } else {
            engine::Log::warning("TA: " + std::to_string(e->ta->index) + " TB: " + std::to_string(e->tb->index) +
                                 " cur " + std::to_string(t->index) + "!");
            engine::Log::error("ERROR - EDGE SHARED BY ORE THAN TWO TRIS");
        }
        t->edges[i] = e;
    }
}

// --- collapsing -----------------------------------------------------------------------------------------

bool ExtraCollaper::isCandidate(const Edge& e) const
{
    if (!e.isBorderEdge() || e.pa->hasDanglingEdge() || e.pb->hasDanglingEdge()) {
        return false;
    }
    if (e.pa->countBorderEdges() != 2 || e.pb->countBorderEdges() != 2) {
        return false;
    }
    return e.pa->calcTwoBorderEdgesDotFactor() <= -minDot && e.pb->calcTwoBorderEdgesDotFactor() <= -minDot;
}

// The lowest sum wins, -2 being a perfectly straight stretch. On a tie the earlier edge stays,
// because the comparison is strict.
ExtraCollaper::Edge* ExtraCollaper::findBestCollapseEdge() const
{
    Edge* best = nullptr;
    float bestScore = NO_SCORE;
    for (Edge* e : edges) {
        if (!isCandidate(*e)) {
            continue;
        }
        const float score = e->pa->calcTwoBorderEdgesDotFactor() + e->pb->calcTwoBorderEdgesDotFactor();
        if (score < bestScore) {
            bestScore = score;
            best = e;
        }
    }
    return best;
}

bool ExtraCollaper::collapseSingle()
{
    Edge* e = meshToUse != nullptr ? findBestCollapseEdge() : nullptr;
    if (e == nullptr) {
        return false;
    }
    Point* pa = e->pa;
    Point* pb = e->pb;
    for (const Tri* t : {e->ta, e->tb}) {
        const int a = t->findOriginalIndex(pa);
        const int b = t->findOriginalIndex(pb);
        if (a >= 0 && b >= 0) {
            collapseVertexPos(*meshToUse, t->submesh, a, b);
        }
    }
    // Has to follow the change to the mesh: the vertex numbers above are found by looking for pa
    // among the corners, and after this call the triangles no longer name it.
    replacePoint(pa, pb);
    removeDegenerates();
    return true;
}

// Once no candidate is left the remaining rounds change nothing, so asking for too many is
// harmless.
void ExtraCollaper::doCollapse(int repeats)
{
    for (int i = 0; i < repeats; ++i) {
        collapseSingle();
    }
}

void ExtraCollaper::replacePoint(Point* a, Point* b)
{
    for (Edge* e : edges) {
        e->replacePoint(a, b);
    }
    for (Tri* t : tris) {
        t->replacePoint(a, b);
    }
}

// Triangles go first, so that their edges have let go of them before the edges are looked at;
// otherwise detachEdge could register a dead triangle again. Dropped records leave tris and edges
// but stay in the own lists until DoClear, so a point's edge list that still names one doesn't
// dangle.
void ExtraCollaper::removeDegenerates()
{
    std::vector<Tri*> keptTris;
    for (Tri* t : tris) {
        if (t->isDegenerate()) {
            detachTri(t);
        } else {
            keptTris.push_back(t);
        }
    }
    tris = std::move(keptTris);
    std::vector<Edge*> keptEdges;
    for (Edge* e : edges) {
        if (e->isDegenerate()) {
            detachEdge(e);
        } else {
            keptEdges.push_back(e);
        }
    }
    edges = std::move(keptEdges);
}

void ExtraCollaper::detachTri(Tri* t)
{
    for (Edge* e : t->edges) {
        e->detachTriangle(t);
    }
}

void ExtraCollaper::detachEdge(Edge* e)
{
    detachEdge(e, e->ta);
    detachEdge(e, e->tb);
}

// An empty side of the edge arrives here as null and is passed over.
void ExtraCollaper::detachEdge(Edge* e, Tri* t)
{
    if (t != nullptr && std::find(t->edges.begin(), t->edges.end(), e) != t->edges.end()) {
        registerTriEdges(t);
    }
}

// Moves every vertex lying at a's position, not just a itself, so copies along a seam travel
// together and no gap opens. Vertices stay in the list even when unused. A number outside the mesh
// changes nothing.
void ExtraCollaper::collapseVertexPos(engine::Mesh& m, int submesh, int a, int b)
{
    std::vector<engine::Vector3> pos = m.vertices();
    if (a < 0 || b < 0 || a >= static_cast<int>(pos.size()) || b >= static_cast<int>(pos.size())) {
        return;
    }
    // Copies, not references: the loop overwrites pos[a], and later vertices would then be
    // compared with the new position.
    const engine::Vector3 pA = pos[static_cast<std::size_t>(a)];
    const engine::Vector3 pB = pos[static_cast<std::size_t>(b)];
    std::vector<char> moved(pos.size(), 0);
    for (std::size_t i = 0; i < pos.size(); ++i) {
        if ((pos[i] - pA).sqrMagnitude() < MOVE_SQ) {
            pos[i] = pB;
            moved[i] = 1;
        }
    }
    m.setVertices(pos);
    for (int s = 0; s < m.subMeshCount(); ++s) {
        std::vector<int> list = m.getTriangles(s);
        std::vector<int> kept;
        kept.reserve(list.size());
        bool bChanged = false;
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const int* t = &list[i];
            // Other submeshes lose only what this move flattened, not slivers they had before.
            const bool bTouched = s == submesh || moved[static_cast<std::size_t>(t[0])] != 0 ||
                                  moved[static_cast<std::size_t>(t[1])] != 0 ||
                                  moved[static_cast<std::size_t>(t[2])] != 0;
            if (bTouched && hasShortSide(pos, t, MOVE_SQ)) {
                bChanged = true;
                continue;
            }
            kept.insert(kept.end(), t, t + 3);
        }
        // A foreign submesh is written back only if it lost a triangle.
        if (bChanged || s == submesh) {
            m.setTriangles(std::move(kept), s);
        }
    }
}

// Works on indices alone and in one submesh: a's vertex keeps its position, and so do other
// vertices at the same place. With a = 1 and b = 2, triangle 0 1 2 becomes 0 2 2 and is dropped,
// while 0 1 3 becomes 0 2 3 and stays.
void ExtraCollaper::collapseVertexSmart(engine::Mesh& m, int submesh, int a, int b)
{
    std::vector<int> list = m.getTriangles(submesh);
    std::vector<int> kept;
    for (int& i : list) {
        i = i == a ? b : i;
    }
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
        if (list[i] != list[i + 1] && list[i + 1] != list[i + 2] && list[i] != list[i + 2]) {
            kept.insert(kept.end(), {list[i], list[i + 1], list[i + 2]});
        }
    }
    m.setTriangles(std::move(kept), submesh);
}

void ExtraCollaper::collapseVertexSingle(engine::Mesh& m, int submesh, int a, int b)
{
    collapseVertexSmart(m, submesh, a, b);
}

// A missing filter and a filter without a mesh both count as 0.
int ExtraCollaper::getMeshFilterTrisCount(const engine::GameObject& go)
{
    const engine::MeshFilter* f = go.getComponent<engine::MeshFilter>();
    return f != nullptr && f->sharedMesh() ? f->sharedMesh()->triangleCount() : 0;
}

// --- test component -------------------------------------------------------------------------------------

ExtraCollaperTest::~ExtraCollaperTest() = default;

// Runs before each operation, so a changed minDot or a new mesh in the filter is picked up at
// once. The records aren't rebuilt here: after a change of mesh BuildBaseData must run before the
// next collapse. The collapser only borrows the mesh, and since it is the filter's shared one, a
// collapse shows on each object that uses it.
bool ExtraCollaperTest::prepare()
{
    clp->minDot = minDot;
    const engine::MeshFilter* f = gameObject().getComponent<engine::MeshFilter>();
    clp->meshToUse = f != nullptr ? f->sharedMesh().get() : nullptr;
    if (clp->meshToUse == nullptr) {
        engine::Log::error("ExtraCollaperTest: " + gameObject().name() + " shows no mesh");
        return false;
    }
    return true;
}

void ExtraCollaperTest::BuildBaseData()
{
    if (prepare()) {
        clp->BuildBaseData();
    }
}

void ExtraCollaperTest::DoCollapse1x()
{
    if (prepare()) {
        clp->DoCollapse1x();
    }
}

void ExtraCollaperTest::DoCollapse5x()
{
    if (prepare()) {
        clp->DoCollapse5x();
    }
}

void ExtraCollaperTest::DoCollapse15x()
{
    if (prepare()) {
        clp->DoCollapse15x();
    }
}

void ExtraCollaperTest::DoClear()
{
    if (prepare()) {
        clp->DoClear();
    }
}
