/*
 * Closes holes in a mesh by adding triangles between neighbouring open edges. fillMeshHoles welds
 * the mesh into vertices, edges and triangles, stamps the edges without a second triangle as open,
 * and lets closeNext take the best-scored pair of open edges from a heap until none is left or the
 * limit is reached. connectEdges adds the triangle and queues the pairs its new edge makes; the
 * result is written to a new mesh. All working state is static, so two fills cannot overlap, and
 * clear() must run before another mesh is read. The components at the end apply this to mesh
 * filters.
 */
#include "meshtools/FillMeshHoles.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

std::vector<FillMeshHoles::Vertex*> FillMeshHoles::wVerts;
std::vector<FillMeshHoles::Edge*> FillMeshHoles::wEdges;
std::vector<FillMeshHoles::Edge*> FillMeshHoles::oEdges;
std::vector<FillMeshHoles::Tri*> FillMeshHoles::wTris;
FillMeshHoles::Pool<FillMeshHoles::Vertex> FillMeshHoles::ownVerts;
FillMeshHoles::Pool<FillMeshHoles::Edge> FillMeshHoles::ownEdges;
FillMeshHoles::Pool<FillMeshHoles::Tri> FillMeshHoles::ownTris;
std::size_t FillMeshHoles::betweenScanned = 0;
// Chains the output vertices that share one welded vertex but differ in uv. Vertex::firstOut is
// the head, the entry at an output index names the next one, and -1 ends the chain.
std::vector<int> FillMeshHoles::nextVariant;
std::vector<FillMeshHoles::Vertex*> FillMeshHoles::welded;
std::vector<int> FillMeshHoles::outOf;
// Rises with each edge opened and restarts in clear(). The stamp orders the open edges by age and
// lets a queued pair notice that one of its edges has closed.
std::int64_t FillMeshHoles::nextOpenOrder = 0;
// Within one fill no vertex is added once closing has begun, so a blocking answer stays valid
// until clear().
std::unordered_map<std::uint64_t, bool> FillMeshHoles::betweenCache;
std::vector<FillMeshHoles::Pair> FillMeshHoles::front;
bool FillMeshHoles::bFrontBuilt = false;
// Cells four times the search box, so that a search mostly meets one or two of them.
MeshVertexGrid FillMeshHoles::weldGrid{8.0 * std::sqrt(FillMeshHoles::WELD_SQ)};
MeshVertexGrid FillMeshHoles::betweenGrid{1.0};
bool FillMeshHoles::bBetweenGridBuilt = false;

namespace {

const engine::StaticReset topologyReset{[] { FillMeshHoles::clear(); }};

const auto onStartType =
    engine::reflectComponent<FillMeshHolesOnStart>("FillMeshHolesOnStart").usedBy(engine::TypeUse::OfflineTool);
const auto buttonType = engine::reflectComponent<FillMeshHolesOnInspectorButton>("FillMeshHolesOnInspectorButton")
                            .usedBy(engine::TypeUse::OfflineTool)
                            .field("bfillNextHole", &FillMeshHolesOnInspectorButton::bfillNextHole)
                            .field("bfillNextHoleX5", &FillMeshHolesOnInspectorButton::bfillNextHoleX5)
                            .field("bfillNextHoleX10", &FillMeshHolesOnInspectorButton::bfillNextHoleX10)
                            .field("bfillNextHoleX15", &FillMeshHolesOnInspectorButton::bfillNextHoleX15)
                            .method("fillNextHole", &FillMeshHolesOnInspectorButton::fillNextHole)
                            .method("fillNextHoleX5", &FillMeshHolesOnInspectorButton::fillNextHoleX5)
                            .method("fillNextHoleX10", &FillMeshHolesOnInspectorButton::fillNextHoleX10)
                            .method("fillNextHoleX15", &FillMeshHolesOnInspectorButton::fillNextHoleX15);
const auto testerType = engine::reflectComponent<HoleFillingTester>("HoleFillingTester")
                            .usedBy(engine::TypeUse::OfflineTool)
                            .field("timeLeft", &HoleFillingTester::timeLeft);
const auto altType =
    engine::reflectComponent<FillMeshHolesOnStartAlt>("FillMeshHolesOnStartAlt").usedBy(engine::TypeUse::OfflineTool);

/// Seconds each of the tester's two meshes shows.
constexpr float TESTER_PERIOD = 1.0f;
/// A weld searches this much past its radius, so rounding never hides a vertex.
constexpr double WELD_SEARCH_SCALE = 1.001;
/// A vertex that blocks a closing edge lies within this fraction of the edge's length from it:
/// the blocking angle is under 8.2 degrees, so the true reach is under 0.036.
constexpr double BETWEEN_REACH = 0.05;
/// Blocking tests scan this many times the vertices before a grid of them is built.
constexpr std::size_t BETWEEN_SCANS_BEFORE_GRID = 8;
/// Past this many cells per vertex a blocking test scans the vertices instead.
constexpr double BETWEEN_CELLS_PER_VERTEX = 0.5;

dVec3 unit(dVec3 v)
{
    v.normalize();
    return v;
}

std::string openEdgesLine(const char* when, const std::string& name)
{
    return std::string(when) + " Mesh " + name + " has " + std::to_string(FillMeshHoles::oEdges.size()) +
           " open edges and " + std::to_string(FillMeshHoles::wEdges.size()) + " total edges.";
}

} // namespace

// --- records --------------------------------------------------------------------------------------------

FillMeshHoles::Edge* FillMeshHoles::Vertex::findEdgeTo(const Vertex* v) const
{
    // Two vertices share at most one edge, and each of v's edges has v on it: the shorter of the
    // two lists finds the same edge (a pole of many edges is then rarely the one searched).
    if (v != this && v->edges.size() < edges.size()) {
        for (Edge* e : v->edges) {
            if (e->a == this || e->b == this) {
                return e;
            }
        }
        return nullptr;
    }
    for (Edge* e : edges) {
        if (e->a == v || e->b == v) {
            return e;
        }
    }
    return nullptr;
}

FillMeshHoles::Vertex* FillMeshHoles::Edge::findSharedVerex(const Edge* e) const
{
    // When both ends are shared, this edge's a is the one returned.
    if (a == e->a || a == e->b) {
        return a;
    }
    if (b == e->a || b == e->b) {
        return b;
    }
    return nullptr;
}

dVec3 FillMeshHoles::Edge::calcDirection() const
{
    // Points from b towards a.
    return unit(a->pos - b->pos);
}

FillMeshHoles::Edge* FillMeshHoles::Tri::findCommonEdge(const Tri* t) const
{
    for (Edge* e : {eA, eB, eC}) {
        if (t->hasEdge(e)) {
            return e;
        }
    }
    return nullptr;
}

bool FillMeshHoles::Tri::isIncreasingOrderEdge(const Edge* e) const
{
    // The triangle is walked a to b to c to a, and the answer is true when the edge's own a and b
    // come up in that direction. Two triangles wound alike walk their common edge in opposite
    // directions, so equal answers from both mean that one of them is flipped.
    const std::array<std::array<Vertex*, 2>, 3> pairs{{{a, b}, {b, c}, {c, a}}};
    for (const auto& p : pairs) {
        if (p[0] == e->a && p[1] == e->b) {
            return true;
        }
        if (p[0] == e->b && p[1] == e->a) {
            return false;
        }
    }
    // The false returned here looks like a normal answer, so callers check hasEdge first, as
    // connectEdges does.
    engine::Log::error("isIncreasingOrderEdge: edge not on tri!");
    return false;
}

void FillMeshHoles::Tri::calcNormal()
{
    const dVec3 n = (b->pos - a->pos).crossProduct(c->pos - a->pos);
    // normalize() would take the same root again.
    const double length = std::sqrt(n.lenSq());
    // A triangle without area, or with a corner that is not finite, fails this test and keeps the
    // normal it had, which avoids a division by almost nothing.
    if (length >= MIN_NORMAL_LENGTH) {
        normal = dVec3(n.x / length, n.y / length, n.z / length);
    }
}

int FillMeshHoles::Tri::outAt(const Vertex* v) const
{
    // Gives -1 both for a vertex that is not a corner and for a corner with no output vertex yet;
    // fillMeshHoles settles those when it writes the lists.
    return v == a ? out[0] : v == b ? out[1] : v == c ? out[2] : -1;
}

// --- topology -------------------------------------------------------------------------------------------

void FillMeshHoles::clear()
{
    wVerts.clear();
    wEdges.clear();
    oEdges.clear();
    wTris.clear();
    ownVerts.empty();
    ownEdges.empty();
    ownTris.empty();
    betweenScanned = 0;
    betweenCache.clear();
    nextOpenOrder = 0;
    front.clear();
    bFrontBuilt = false;
    weldGrid.clear();
    betweenGrid.clear();
    bBetweenGridBuilt = false;
}

// The records are made inline: a call costs about what filling one does.
inline FillMeshHoles::Vertex* FillMeshHoles::newVertex()
{
    Vertex* v = ownVerts.take();
    v->edges.clear(); // keeps its room
    v->pos = dVec3();
    v->index = 0;
    // Pool records are reused, and an index left from an earlier mesh would point into the wrong
    // output list.
    v->firstOut = -1;
    return v;
}

inline FillMeshHoles::Edge* FillMeshHoles::newEdge()
{
    Edge* e = ownEdges.take();
    *e = Edge{};
    return e;
}

inline FillMeshHoles::Tri* FillMeshHoles::newTri()
{
    Tri* t = ownTris.take();
    *t = Tri{};
    return t;
}

// Welding measures against the stored vertex, which keeps its first position, so it does not
// chain. With weld radius r, points at 0, 0.8r and 1.6r along a line give two vertices: the second
// joins the first, but the third is 1.6r away from it and becomes new.
FillMeshHoles::Vertex* FillMeshHoles::registerVertex(const dVec3& p)
{
    // The earliest vertex in reach, as a pass over all of them finds it. A position that is not
    // finite never passes the distance test, so it needs no search.
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) {
        const double reach = std::sqrt(WELD_SQ) * WELD_SEARCH_SCALE;
        const dVec3 span(reach, reach, reach);
        int found = -1;
        // The grid may hand out vertices in any order, so the lowest index is kept to match what a
        // scan would find. If the box needs more than 27 cells the search is refused and the scan
        // below decides.
        const bool bSearched = weldGrid.forEachInBox(p - span, p + span, 27, [&](int i) {
            if ((found < 0 || i < found) && (wVerts[static_cast<std::size_t>(i)]->pos - p).lenSq() < WELD_SQ) {
                found = i;
            }
        });
        if (!bSearched) {
            for (Vertex* v : wVerts) {
                if (v->pos.distanceSq(p) < WELD_SQ) {
                    return v;
                }
            }
        } else if (found >= 0) {
            return wVerts[static_cast<std::size_t>(found)];
        }
    }
    Vertex* v = newVertex();
    v->pos = p;
    v->index = static_cast<int>(wVerts.size());
    // The searches use the grid's numbers as positions in wVerts, so the index has to equal the
    // place where the vertex is pushed.
    weldGrid.add(v->index, p);
    if (bBetweenGridBuilt) {
        betweenGrid.add(v->index, p);
    }
    wVerts.push_back(v);
    return v;
}

FillMeshHoles::Tri* FillMeshHoles::addTri(const dVec3& a, const dVec3& b, const dVec3& c)
{
    Vertex* va = registerVertex(a);
    Vertex* vb = registerVertex(b);
    Vertex* vc = registerVertex(c);
    return addTri(va, vb, vc);
}

FillMeshHoles::Tri* FillMeshHoles::addTri(Vertex* a, Vertex* b, Vertex* c)
{
    Tri* t = linkTri(a, b, c);
    t->calcNormal();
    return t;
}

// Leaves the normal to the caller: addTri computes it at once, fillMeshHoles in a later pass over
// all triangles.
FillMeshHoles::Tri* FillMeshHoles::linkTri(Vertex* a, Vertex* b, Vertex* c)
{
    Tri* t = newTri();
    t->a = a;
    t->b = b;
    t->c = c;
    t->eA = registerEdge(a, b, t);
    t->eB = registerEdge(b, c, t);
    t->eC = registerEdge(c, a, t);
    wTris.push_back(t);
    return t;
}

FillMeshHoles::Edge* FillMeshHoles::registerEdge(Vertex* x, Vertex* y, Tri* t)
{
    // An edge already there gains t as its second triangle and stops being open. A new one is not
    // stamped open here, because while the mesh is being read its second triangle may still
    // follow; fillMeshHoles stamps the rest afterwards, and connectEdges stamps its closing edge.
    if (Edge* e = x->findEdgeTo(y)) {
        e->triB = t;
        removeOpen(e);
        return e;
    }
    Edge* e = newEdge();
    e->a = x;
    e->b = y;
    e->triA = t;
    wEdges.push_back(e);
    x->edges.push_back(e);
    y->edges.push_back(e);
    return e;
}

void FillMeshHoles::removeOpen(Edge* e)
{
    // oEdges drops it at the next compaction; the front drops its pairs as they come up.
    e->openOrder = -1;
}

void FillMeshHoles::compactOpen()
{
    std::erase_if(oEdges, [](const Edge* e) { return e->openOrder < 0; });
}

void FillMeshHoles::appendOpen(Edge* e)
{
    oEdges.push_back(e);
    e->openOrder = nextOpenOrder++;
}

// --- closing --------------------------------------------------------------------------------------------

bool FillMeshHoles::isThereVertexBetween(const Vertex* a, const Vertex* b)
{
    // The key is directed: a to b and b to a are cached apart. Each index fills 32 bits, so two
    // different pairs cannot share a key.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a->index)) << 32U) |
                              static_cast<std::uint32_t>(b->index);
    if (const auto it = betweenCache.find(key); it != betweenCache.end()) {
        return it->second;
    }
    bool bBetween = false;
    // A vertex blocks when the way from a to it and on to b hardly turns. On an edge of length 1,
    // a vertex 0.03 off the middle turns it by about 6.9 degrees and blocks; one 0.05 off turns it
    // by about 11.4 degrees and does not.
    const auto blocks = [a, b](const Vertex* w) {
        return w != a && w != b && unit(w->pos - a->pos).dotProduct(unit(b->pos - w->pos)) > LINE_DOT;
    };
    // Only vertices near the segment can block it; the exact test decides for each.
    const double reach = BETWEEN_REACH * std::sqrt(a->pos.distanceSq(b->pos));
    const dVec3 span(reach, reach, reach);
    const dVec3 lo =
        dVec3(std::min(a->pos.x, b->pos.x), std::min(a->pos.y, b->pos.y), std::min(a->pos.z, b->pos.z)) - span;
    const dVec3 hi =
        dVec3(std::max(a->pos.x, b->pos.x), std::max(a->pos.y, b->pos.y), std::max(a->pos.z, b->pos.z)) + span;
    if (!bBetweenGridBuilt && betweenScanned < BETWEEN_SCANS_BEFORE_GRID * wVerts.size()) {
        // A few tests (small holes) cost less as plain scans than building a grid of the mesh.
        betweenScanned += wVerts.size();
        const auto inBox = [&lo, &hi](const dVec3& q) {
            return q.x >= lo.x && q.x <= hi.x && q.y >= lo.y && q.y <= hi.y && q.z >= lo.z && q.z <= hi.z;
        };
        bBetween =
            std::any_of(wVerts.begin(), wVerts.end(), [&](const Vertex* w) { return inBox(w->pos) && blocks(w); });
        betweenCache.emplace(key, bBetween);
        return bBetween;
    }
    if (!bBetweenGridBuilt) {
        // Cells about an open edge long: closing edges span a few of them.
        double length = 0.0;
        for (const Edge* e : oEdges) {
            length += e->openOrder >= 0 ? std::sqrt(e->a->pos.distanceSq(e->b->pos)) : 0.0;
        }
        // With no open edges there is no average to take, and cells of size 1 avoid the division
        // by zero.
        betweenGrid.reset(oEdges.empty() ? 1.0 : length / static_cast<double>(oEdges.size()));
        for (const Vertex* w : wVerts) {
            betweenGrid.add(w->index, w->pos);
        }
        bBetweenGridBuilt = true;
    }
    // For 1000 vertices this allows 508 cells. The 8 on top keeps the grid in use for very small
    // meshes.
    const auto maxCells = static_cast<std::size_t>(BETWEEN_CELLS_PER_VERTEX * static_cast<double>(wVerts.size())) + 8;
    const bool bSearched = betweenGrid.forEachInBox(
        lo, hi, maxCells, [&](int i) { bBetween = bBetween || blocks(wVerts[static_cast<std::size_t>(i)]); });
    if (!bSearched) {
        // The search was refused, so all vertices are tested and the result set above is replaced.
        bBetween = std::any_of(wVerts.begin(), wVerts.end(), blocks);
    }
    betweenCache.emplace(key, bBetween);
    return bBetween;
}

// The standard heap functions put the element that comes after no other at the front, so the
// highest score is popped first. On equal scores the pair with the older first edge wins, then the
// one with the older second edge, which keeps the result independent of the heap's layout.
bool FillMeshHoles::comesAfter(const Pair& x, const Pair& y)
{
    if (x.score != y.score) {
        return x.score < y.score;
    }
    return x.firstOrder != y.firstOrder ? x.firstOrder > y.firstOrder : x.secondOrder > y.secondOrder;
}

bool FillMeshHoles::scorePair(Pair& c)
{
    const Edge* existing = c.p->findEdgeTo(c.r);
    // If the closing edge already belongs to the triangle of these three vertices, another one
    // would lie on top of it, so the pair is refused.
    if (existing != nullptr && existing->triA != nullptr && existing->triA->hasVertices(c.s, c.r, c.p)) {
        return false;
    }
    c.bHadClosing = existing != nullptr;
    // Sharp corners score highest. A corner of 60 degrees has d = -0.5 and scores 0.5, a right
    // angle scores 0, and 120 degrees scores -0.5; the cost then comes off if p and r are already
    // joined.
    c.score = -c.d - (c.bHadClosing ? EXISTING_EDGE_COST : 0.0);
    return true;
}

// Both edges must be open and share a vertex. Callers pass the older edge first, which the
// tie-break in comesAfter relies on.
void FillMeshHoles::pushPair(Edge* first, Edge* second)
{
    Pair c;
    c.first = first;
    c.second = second;
    c.firstOrder = first->openOrder;
    c.secondOrder = second->openOrder;
    c.s = first->findSharedVerex(second);
    c.p = first->findOther(c.s);
    c.r = second->findOther(c.s);
    c.d = unit(c.p->pos - c.s->pos).dotProduct(unit(c.s->pos - c.r->pos));
    // A pair along one line never joins; nor one whose angle is not a number (a corner that is
    // not finite): it could not be ordered against the others.
    if (!(std::abs(c.d) <= LINE_DOT) || !scorePair(c)) {
        return;
    }
    front.push_back(c);
    std::push_heap(front.begin(), front.end(), comesAfter);
}

void FillMeshHoles::buildFront()
{
    front.clear();
    for (Edge* e : oEdges) {
        if (e->openOrder < 0) {
            continue;
        }
        for (const Vertex* end : {e->a, e->b}) {
            for (Edge* f : end->edges) {
                // Taking only partners with a later stamp queues each pair once, from its older
                // edge, and also skips closed edges, whose stamp is -1.
                if (f != e && f->openOrder > e->openOrder) {
                    pushPair(e, f);
                }
            }
        }
    }
    bFrontBuilt = true;
}

bool FillMeshHoles::closeNext()
{
    // Built on the first call; from then on connectEdges keeps the heap up to date.
    if (!bFrontBuilt) {
        buildFront();
    }
    while (!front.empty()) {
        std::pop_heap(front.begin(), front.end(), comesAfter);
        Pair c = front.back();
        front.pop_back();
        if (c.first->openOrder != c.firstOrder || c.second->openOrder != c.secondOrder) {
            continue; // one of its edges closed since
        }
        if (!c.bHadClosing && c.p->findEdgeTo(c.r) != nullptr) {
            // Its closing edge was made since: it scores lower now, or not at all.
            if (scorePair(c)) {
                // scorePair has set bHadClosing, so the pair is not rescored a second time when it
                // comes up again. It goes back into the heap because another pair may now be
                // better.
                front.push_back(c);
                std::push_heap(front.begin(), front.end(), comesAfter);
            }
            continue;
        }
        if (isThereVertexBetween(c.p, c.r)) {
            // The pair is dropped for good: adding triangles moves no vertex, so the answer would
            // not change.
            continue;
        }
        if (engine::Log::wants(engine::LogLevel::Info)) {
            engine::Log::info("Merging, best score " + std::to_string(c.score));
        }
        return connectEdges(c.first, c.second);
    }
    return false;
}

bool FillMeshHoles::addNextTri()
{
    const bool bAdded = closeNext();
    // Keeps oEdges exact after a single step. fillMeshHoles calls closeNext directly and pays for
    // this pass once at the end.
    compactOpen();
    return bAdded;
}

bool FillMeshHoles::connectEdges(Edge* ie, Edge* je)
{
    Vertex* va = ie->findSharedVerex(je);
    if (va == nullptr) {
        return false;
    }
    for (const Edge* e : {ie, je}) {
        if (e->triB != nullptr) {
            engine::Log::error("ConnectEdges: edge already has two tris.");
        }
    }
    Vertex* vb = ie->findOther(va);
    Vertex* vc = je->findOther(va);
    // Has to be read before addTri, which creates the closing edge if there is none.
    const bool bHadClosing = vb->findEdgeTo(vc) != nullptr;
    Tri* neighbour = ie->triA;
    Tri* t = addTri(va, vb, vc);
    // The new triangle continues the surface of the edge it closes: its submesh and its corners.
    t->submesh = neighbour != nullptr ? neighbour->submesh : 0;
    // Corners va and vb continue the first edge's triangle, vc the second's. This must be set
    // before swapTri, which exchanges the output indices together with the corners.
    t->out = {neighbour != nullptr ? neighbour->outAt(va) : -1, neighbour != nullptr ? neighbour->outAt(vb) : -1,
              je->triA != nullptr ? je->triA->outAt(vc) : -1};
    if (neighbour != nullptr) {
        for (int k = 0; k < 3; ++k) {
            Edge* e = t->getEdge(k);
            if (neighbour->hasEdge(e)) {
                // Proper neighbours walk the common edge in opposite directions. If both walk it
                // the same way, the new triangle faces the other side and is turned over.
                if (neighbour->isIncreasingOrderEdge(e) == t->isIncreasingOrderEdge(e)) {
                    swapTri(t);
                }
                break;
            }
        }
    }
    if (!bHadClosing) {
        Edge* closing = vb->findEdgeTo(vc);
        appendOpen(closing);
        if (bFrontBuilt) {
            // The two edges just closed already carry stamp -1, so the new edge is paired only
            // with those still open at its ends. If the heap is not built yet, buildFront will
            // find these pairs itself.
            for (const Vertex* end : {vb, vc}) {
                for (Edge* f : end->edges) {
                    if (f != closing && f->openOrder >= 0) {
                        pushPair(f, closing);
                    }
                }
            }
        }
    }
    return true;
}

void FillMeshHoles::swapTri(Tri* t)
{
    std::swap(t->a, t->c);
    std::swap(t->out[0], t->out[2]);
}

// Leaves m unchanged and returns a new mesh with its name, positions, uv and submesh triangles;
// normals are computed afresh. Vertices that no triangle uses are not carried over.
std::shared_ptr<engine::Mesh> FillMeshHoles::fillMeshHoles(const engine::Mesh& m, int maxTrisToAdd)
{
    clear();
    const std::vector<engine::Vector3>& pos = m.vertices();
    const std::vector<engine::Vector2>& uv = m.uv();
    // A uv list of another length counts as none: all corners then get (0, 0), and a welded vertex
    // has a single output vertex.
    const bool bHasUv = uv.size() == pos.size();
    std::vector<engine::Vector3> outPos;
    std::vector<engine::Vector2> outUv;
    outPos.reserve(pos.size());
    outUv.reserve(pos.size());
    nextVariant.clear();
    const auto outputFor = [&](Vertex* v, int meshIndex) {
        const engine::Vector2 c = bHasUv ? uv[static_cast<std::size_t>(meshIndex)] : engine::Vector2(0.0f, 0.0f);
        int last = -1;
        // Looks for an output vertex of v with nearly the same uv and appends one if there is
        // none. A seam vertex with uv (0, 0) and then (1, 0) may get outputs 0 and 5: firstOut is
        // 0, entry 0 leads to 5, and entry 5 holds -1.
        for (int o = v->firstOut; o >= 0; o = nextVariant[static_cast<std::size_t>(o)]) {
            if ((outUv[static_cast<std::size_t>(o)] - c).sqrMagnitude() < UV_SAME_SQ) {
                return o;
            }
            last = o;
        }
        const int o = static_cast<int>(outPos.size());
        outPos.push_back(static_cast<engine::Vector3>(v->pos));
        outUv.push_back(c);
        nextVariant.push_back(-1);
        (last < 0 ? v->firstOut : nextVariant[static_cast<std::size_t>(last)]) = o;
        return o;
    };
    welded.assign(pos.size(), nullptr);
    outOf.assign(pos.size(), -1);
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const std::vector<int>& list = m.getTriangles(s);
        // One or two indices left over at the end of a list are ignored.
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            std::array<Vertex*, 3> v{};
            for (std::size_t k = 0; k < 3; ++k) {
                // A position always welds to the same vertex (the earliest in reach stays the
                // earliest), so each mesh vertex is looked up once.
                Vertex*& known = welded[static_cast<std::size_t>(list[i + k])];
                if (known == nullptr) {
                    known = registerVertex(dVec3(pos[static_cast<std::size_t>(list[i + k])]));
                }
                v[k] = known;
            }
            Tri* t = linkTri(v[0], v[1], v[2]);
            t->submesh = s;
            for (std::size_t k = 0; k < 3; ++k) {
                // Variants are only appended, so a mesh vertex's first match never changes.
                int& out = outOf[static_cast<std::size_t>(list[i + k])];
                if (out < 0) {
                    out = outputFor(v[k], list[i + k]);
                }
                t->out[k] = out;
            }
        }
    }
    // The normals in a pass of their own: their roots and divisions overlap there.
    for (Tri* t : wTris) {
        t->calcNormal();
    }
    // Runs after all submeshes are read, so an edge between two submeshes is not taken for a hole.
    for (Edge* e : wEdges) {
        if (e->triA == nullptr || e->triB == nullptr) {
            appendOpen(e);
        }
    }
    const auto notFinite = std::count_if(wVerts.begin(), wVerts.end(), [](const Vertex* v) {
        return !std::isfinite(v->pos.x) || !std::isfinite(v->pos.y) || !std::isfinite(v->pos.z);
    });
    if (notFinite > 0) {
        engine::Log::error("FillMeshHoles: mesh " + m.name + " has " + std::to_string(notFinite) +
                           " vertices that are not finite; no triangle is added at them.");
    }
    if (engine::Log::wants(engine::LogLevel::Info)) {
        engine::Log::info(openEdgesLine("[BEFORE]", m.name));
    }
    // Each triangle closes two open edges and opens at most one, so the loop ends even without a
    // limit. A hole of four edges takes two triangles: the first leaves three open edges, the
    // second closes them all.
    for (int added = 0; added < maxTrisToAdd && closeNext(); ++added) {}
    // Closed edges stay in oEdges during the loop and would otherwise be counted in the [AFTER]
    // line.
    compactOpen();
    if (engine::Log::wants(engine::LogLevel::Info)) {
        engine::Log::info(openEdgesLine("[AFTER]", m.name));
    }

    std::vector<std::vector<int>> lists(static_cast<std::size_t>(std::max(1, m.subMeshCount())));
    const auto listOf = [&lists](const Tri* t) {
        return std::min(static_cast<std::size_t>(std::max(0, t->submesh)), lists.size() - 1);
    };
    // Used twice: first as the number of indices in each submesh, to size its list once, then from
    // zero as the place to write next. Two triangles make a size of 6 and are written at 0 and 3.
    std::vector<std::size_t> filled(lists.size(), 0);
    for (const Tri* t : wTris) {
        filled[listOf(t)] += 3;
    }
    for (std::size_t s = 0; s < lists.size(); ++s) {
        lists[s].resize(filled[s]);
        filled[s] = 0;
    }
    for (Tri* t : wTris) {
        for (int k = 0; k < 3; ++k) {
            int& o = t->out[static_cast<std::size_t>(k)];
            Vertex* v = t->getVertex(k);
            // A corner whose neighbour gave no output vertex takes the first one of its welded
            // vertex, made here with uv (0, 0) if there is none.
            if (o < 0) {
                if (v->firstOut < 0) {
                    v->firstOut = static_cast<int>(outPos.size());
                    outPos.push_back(static_cast<engine::Vector3>(v->pos));
                    outUv.emplace_back(0.0f, 0.0f);
                }
                o = v->firstOut;
            }
        }
        const std::size_t s = listOf(t);
        std::copy(t->out.begin(), t->out.end(), lists[s].begin() + static_cast<std::ptrdiff_t>(filled[s]));
        filled[s] += 3;
    }
    auto result = std::make_shared<engine::Mesh>(m.name);
    result->setVertices(std::move(outPos));
    if (bHasUv) {
        result->setUv(std::move(outUv));
    }
    result->setSubMeshCount(static_cast<int>(lists.size()));
    for (std::size_t s = 0; s < lists.size(); ++s) {
        result->setTriangles(std::move(lists[s]), static_cast<int>(s));
    }
    // Needs the positions and triangles set above, and covers the added triangles as well.
    result->recalculateNormals(NORMALS_SMOOTHING_ANGLE);
    result->recalculateBounds();
    return result;
}

// --- drivers --------------------------------------------------------------------------------------------

void fillMeshHolesBelow(engine::GameObject& go, int maxTrisToAdd)
{
    for (engine::MeshFilter* filter : go.getComponentsInChildren<engine::MeshFilter>()) {
        if (const std::shared_ptr<engine::Mesh>& mesh = filter->sharedMesh()) {
            // The filter receives a new mesh, so another filter that shares the old one keeps it
            // unfilled until its own turn.
            filter->setSharedMesh(FillMeshHoles::fillMeshHoles(*mesh, maxTrisToAdd));
        }
    }
}

FillMeshHolesOnStart::~FillMeshHolesOnStart() = default;
FillMeshHolesOnInspectorButton::~FillMeshHolesOnInspectorButton() = default;
HoleFillingTester::~HoleFillingTester() = default;
FillMeshHolesOnStartAlt::~FillMeshHolesOnStartAlt() = default;

void FillMeshHolesOnStart::Start()
{
    fillMeshHolesBelow(gameObject(), FillMeshHoles::UNLIMITED_TRIS);
}

void FillMeshHolesOnInspectorButton::fillNextHoles(int count)
{
    // The count limits the triangles added to each mesh, not the holes: with 1, a hole of four
    // edges is only half closed.
    fillMeshHolesBelow(gameObject(), count);
}

void HoleFillingTester::Start()
{
    const auto* ownFilter = gameObject().getComponent<engine::MeshFilter>();
    auto* ownRenderer = gameObject().getComponent<engine::MeshRenderer>();
    const std::shared_ptr<engine::Mesh> mesh = ownFilter != nullptr ? ownFilter->sharedMesh() : nullptr;
    for (const char* name : {"filled", "original"}) {
        engine::GameObject* child = engine::GameObject::create(name);
        child->transform().setParent(&gameObject().transform(), false);
        // Both children start with the same mesh. Filling later replaces it in the filter of the
        // filled child alone, so the other still shows the source.
        child->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        auto* r = child->addComponent<engine::MeshRenderer>();
        if (ownRenderer != nullptr) {
            r->setSharedMaterials(ownRenderer->sharedMaterials());
        }
        (std::string(name) == "filled" ? filled : original) = engine::Ref<engine::GameObject>(child);
    }
    if (ownRenderer != nullptr) {
        ownRenderer->setEnabled(false);
    }
    // Added last, when the child's filter already holds the mesh that Start is to fill.
    filled->addComponent<FillMeshHolesOnStart>();
}

void HoleFillingTester::Update()
{
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft > 0.0f) {
        return;
    }
    // Starts a full period again and drops any overshoot, so a long frame causes one switch rather
    // than several.
    timeLeft = TESTER_PERIOD;
    if (filled && original) {
        // Both states follow from the filled child's, so after a switch exactly one of the two is
        // set active.
        const bool bShowFilled = !filled->activeSelf();
        filled->setActive(bShowFilled);
        original->setActive(!bShowFilled);
    }
}
