/*
 * Welds a mesh into shared vertices and edges, closes holes by repeatedly joining two open edges
 * with a triangle, and writes the result as a new mesh. Loading registers each triangle through
 * addTri, which links edges to their triangles; edges left with a single triangle then become the
 * open list. Each closing step rescans that whole list, picks the best pair and hands it to
 * connectEdges, which updates the list for the next step. All of this lives in static state that
 * fillMeshHoles clears on entry, so two fills must not overlap.
 */
#include "meshtools/FillMeshHolesReference.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

// The w lists and oEdges hold plain pointers; the own lists hold the records and keep them alive.
// Records are appended in registration order, so a vertex's index is its place in wVerts.
std::vector<FillMeshHolesReference::Vertex*> FillMeshHolesReference::wVerts;
std::vector<FillMeshHolesReference::Edge*> FillMeshHolesReference::wEdges;
std::vector<FillMeshHolesReference::Edge*> FillMeshHolesReference::oEdges;
std::vector<FillMeshHolesReference::Tri*> FillMeshHolesReference::wTris;
std::vector<std::unique_ptr<FillMeshHolesReference::Vertex>> FillMeshHolesReference::ownVerts;
std::vector<std::unique_ptr<FillMeshHolesReference::Edge>> FillMeshHolesReference::ownEdges;
std::vector<std::unique_ptr<FillMeshHolesReference::Tri>> FillMeshHolesReference::ownTris;
std::int64_t FillMeshHolesReference::nextOpenOrder = 0;
std::unordered_map<std::uint64_t, bool> FillMeshHolesReference::betweenCache;

namespace {

// The static topology still holds the last fill's records after fillMeshHoles returns, so the
// engine is given a callback that empties it.
const engine::StaticReset topologyReset{[] { FillMeshHolesReference::clear(); }};

dVec3 unit(dVec3 v)
{
    v.normalize();
    return v;
}

std::string openEdgesLine(const char* when, const std::string& name)
{
    return std::string(when) + " Mesh " + name + " has " + std::to_string(FillMeshHolesReference::oEdges.size()) +
           " open edges and " + std::to_string(FillMeshHolesReference::wEdges.size()) + " total edges.";
}

} // namespace

// --- records --------------------------------------------------------------------------------------------

FillMeshHolesReference::Edge* FillMeshHolesReference::Vertex::findEdgeTo(const Vertex* v) const
{
    // registerEdge lists an edge at both of its ends, so the search works from either vertex and
    // ignores the edge's direction.
    for (Edge* e : edges) {
        if (e->a == v || e->b == v) {
            return e;
        }
    }
    return nullptr;
}

// Null when the edges don't touch. connectEdges relies on this to refuse such a pair.
FillMeshHolesReference::Vertex* FillMeshHolesReference::Edge::findSharedVerex(const Edge* e) const
{
    if (a == e->a || a == e->b) {
        return a;
    }
    if (b == e->a || b == e->b) {
        return b;
    }
    return nullptr;
}

dVec3 FillMeshHolesReference::Edge::calcDirection() const
{
    return unit(a->pos - b->pos);
}

FillMeshHolesReference::Edge* FillMeshHolesReference::Tri::findCommonEdge(const Tri* t) const
{
    for (Edge* e : {eA, eB, eC}) {
        if (t->hasEdge(e)) {
            return e;
        }
    }
    return nullptr;
}

bool FillMeshHolesReference::Tri::isIncreasingOrderEdge(const Edge* e) const
{
    // The pairs follow the winding, including the closing step from c to a. They come from the
    // corners rather than eA, eB and eC, so the answer stays right after swapTri. For corners (1,
    // 2, 3), an edge with a = 3 and b = 1 gives true.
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

void FillMeshHolesReference::Tri::calcNormal()
{
    // The length of this cross product is twice the triangle's area, so the test below skips
    // triangles with almost no area, whose direction would be rounding noise.
    const dVec3 n = (b->pos - a->pos).crossProduct(c->pos - a->pos);
    if (n.len() >= MIN_NORMAL_LENGTH) {
        normal = unit(n);
    }
}

int FillMeshHolesReference::Tri::outAt(const Vertex* v) const
{
    return v == a ? out[0] : v == b ? out[1] : v == c ? out[2] : -1;
}

// --- topology -------------------------------------------------------------------------------------------

void FillMeshHolesReference::clear()
{
    wVerts.clear();
    wEdges.clear();
    oEdges.clear();
    wTris.clear();
    ownVerts.clear();
    ownEdges.clear();
    ownTris.clear();
    // Cache keys are built from vertex indices, which restart at 0 with the next fill; kept
    // entries would answer for different vertices.
    betweenCache.clear();
    nextOpenOrder = 0;
}

FillMeshHolesReference::Vertex* FillMeshHolesReference::registerVertex(const dVec3& p)
{
    // The first vertex within range wins, not the nearest, so the result depends on registration
    // order. The squared limit of 0.001 is a distance of about 0.032 units. The welded vertex
    // keeps the position of the first corner that made it.
    for (Vertex* v : wVerts) {
        if (v->pos.distanceSq(p) < WELD_SQ) {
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

FillMeshHolesReference::Tri* FillMeshHolesReference::addTri(const dVec3& a, const dVec3& b, const dVec3& c)
{
    Vertex* va = registerVertex(a);
    Vertex* vb = registerVertex(b);
    Vertex* vc = registerVertex(c);
    return addTri(va, vb, vc);
}

FillMeshHolesReference::Tri* FillMeshHolesReference::addTri(Vertex* a, Vertex* b, Vertex* c)
{
    auto t = std::make_unique<Tri>();
    t->a = a;
    t->b = b;
    t->c = c;
    t->eA = registerEdge(a, b, t.get());
    t->eB = registerEdge(b, c, t.get());
    t->eC = registerEdge(c, a, t.get());
    t->calcNormal();
    wTris.push_back(t.get());
    ownTris.push_back(std::move(t));
    return wTris.back();
}

// Keeps one edge per vertex pair. The first triangle becomes triA and stays there; a later one is
// stored in triB, replacing any earlier triB.
FillMeshHolesReference::Edge* FillMeshHolesReference::registerEdge(Vertex* x, Vertex* y, Tri* t)
{
    if (Edge* e = x->findEdgeTo(y)) {
        e->triB = t;
        // While the mesh is loading the open list is still empty, so there is nothing to remove.
        // During closing, this is what takes the joined edges off the list.
        if (!oEdges.empty()) {
            removeOpen(e);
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

void FillMeshHolesReference::removeOpen(Edge* e)
{
    if (e->openOrder < 0) {
        return;
    }
    const auto it = std::find(oEdges.begin(), oEdges.end(), e);
    if (it != oEdges.end()) {
        // Erasing in place keeps the list sorted by openOrder, which the tie-breaking in
        // addNextTri depends on.
        oEdges.erase(it);
    }
    e->openOrder = -1;
}

void FillMeshHolesReference::appendOpen(Edge* e)
{
    oEdges.push_back(e);
    e->openOrder = nextOpenOrder++;
}

// --- closing --------------------------------------------------------------------------------------------

bool FillMeshHolesReference::isThereVertexBetween(const Vertex* a, const Vertex* b)
{
    // The index of a fills the high 32 bits and that of b the low ones, so (3, 5) and (5, 3) are
    // cached separately. Cached answers stay valid because closing neither adds nor moves
    // vertices.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a->index)) << 32U) |
                              static_cast<std::uint32_t>(b->index);
    if (const auto it = betweenCache.find(key); it != betweenCache.end()) {
        return it->second;
    }
    bool bBetween = false;
    for (const Vertex* w : wVerts) {
        if (w == a || w == b) {
            continue;
        }
        // Compares the direction from a to w with that from w to b; they agree only if w lies
        // between the two. With a = (0,0,0) and b = (2,0,0), w = (1,0.05,0) gives about 0.995 and
        // blocks, while w = (1,0.1,0) gives about 0.98 and doesn't.
        if (unit(w->pos - a->pos).dotProduct(unit(b->pos - w->pos)) > LINE_DOT) {
            bBetween = true;
            break;
        }
    }
    betweenCache.emplace(key, bBetween);
    return bBetween;
}

bool FillMeshHolesReference::addNextTri()
{
    Edge* bestI = nullptr;
    Edge* bestJ = nullptr;
    double best = NO_SCORE;
    std::vector<Edge*> partners;
    for (std::size_t i = 0; i < oEdges.size(); ++i) {
        Edge* ie = oEdges[i];
        if (ie->triB != nullptr) {
            engine::Log::error("Edge " + std::to_string(i) + " already has two tris.");
        }
        // The open edges sharing an end with ie, in their order among the open edges.
        partners.clear();
        for (const Vertex* end : {ie->a, ie->b}) {
            for (Edge* je : end->edges) {
                // openOrder tells whether an edge is open without searching oEdges.
                if (je != ie && je->openOrder >= 0 &&
                    std::find(partners.begin(), partners.end(), je) == partners.end()) {
                    partners.push_back(je);
                }
            }
        }
        std::sort(partners.begin(), partners.end(),
                  [](const Edge* x, const Edge* y) { return x->openOrder < y->openOrder; });
        for (Edge* je : partners) {
            Vertex* s = ie->findSharedVerex(je);
            Vertex* p = ie->findOther(s);
            Vertex* r = je->findOther(s);
            const Edge* existing = p->findEdgeTo(r);
            // The closing edge's first triangle already covers these three corners, so joining
            // them would duplicate it. This is why a lone triangle, whose three edges are all
            // open, gets no second face.
            if (existing != nullptr && existing->triA != nullptr && existing->triA->hasVertices(s, r, p)) {
                continue;
            }
            // d is minus the cosine of the angle at s, so the score below grows as the angle
            // narrows: 90 degrees scores 0 and 60 degrees scores 0.5. If the closing edge exists,
            // 60 degrees scores -9.5, below any pair that needs a new edge, since those stay
            // within -0.99 to 0.99.
            const double d = unit(p->pos - s->pos).dotProduct(unit(s->pos - r->pos));
            if (std::abs(d) > LINE_DOT) {
                continue;
            }
            const double score = -d - (existing != nullptr ? EXISTING_EDGE_COST : 0.0);
            // On equal scores the pair found first stays. The vertex scan is the costly test, so
            // it runs only for pairs that would beat the best so far.
            if (score <= best || isThereVertexBetween(p, r)) {
                continue;
            }
            best = score;
            bestI = ie;
            bestJ = je;
        }
    }
    if (bestI == nullptr) {
        return false;
    }
    engine::Log::info("Merging, best score " + std::to_string(best));
    return connectEdges(bestI, bestJ);
}

bool FillMeshHolesReference::connectEdges(Edge* ie, Edge* je)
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
    // Must be read before addTri, which creates the closing edge if it is missing.
    const bool bHadClosing = vb->findEdgeTo(vc) != nullptr;
    Tri* neighbour = ie->triA;
    Tri* t = addTri(va, vb, vc);
    // The new triangle continues the surface of the edge it closes: its submesh and its corners.
    t->submesh = neighbour != nullptr ? neighbour->submesh : 0;
    // triA of both edges is still the old triangle here, because addTri filled only triB. The
    // corners at va and vb come from the first edge's triangle, the one at vc from the second's.
    t->out = {neighbour != nullptr ? neighbour->outAt(va) : -1, neighbour != nullptr ? neighbour->outAt(vb) : -1,
              je->triA != nullptr ? je->triA->outAt(vc) : -1};
    if (neighbour != nullptr) {
        for (int k = 0; k < 3; ++k) {
            Edge* e = t->getEdge(k);
            if (neighbour->hasEdge(e)) {
                // Two triangles with matching winding run along their shared edge in opposite
                // directions; the same direction means the new one faces the other way and must be
                // flipped.
                if (neighbour->isIncreasingOrderEdge(e) == t->isIncreasingOrderEdge(e)) {
                    swapTri(t);
                }
                break;
            }
        }
    }
    if (!bHadClosing) {
        appendOpen(vb->findEdgeTo(vc));
    }
    return true;
}

void FillMeshHolesReference::swapTri(Tri* t)
{
    // Exchanging two corners reverses the winding. The output vertices move with them, so each
    // corner keeps its own texture coordinates.
    std::swap(t->a, t->c);
    std::swap(t->out[0], t->out[2]);
}

std::shared_ptr<engine::Mesh> FillMeshHolesReference::fillMeshHoles(const engine::Mesh& m, int maxTrisToAdd)
{
    clear();
    const std::vector<engine::Vector3>& pos = m.vertices();
    const std::vector<engine::Vector2>& uv = m.uv();
    const bool bHasUv = uv.size() == pos.size();
    std::vector<engine::Vector3> outPos;
    std::vector<engine::Vector2> outUv;
    std::vector<std::vector<int>> variants; // per welded vertex: its output vertices
    // Finds or makes the output vertex for a corner. Coordinates 0.002 apart share one (4e-6 is
    // below 1e-5), while 0.004 apart get two. Without usable coordinates every corner compares as
    // (0, 0), so each welded vertex yields one output vertex.
    const auto outputFor = [&](Vertex* v, int meshIndex) {
        if (static_cast<std::size_t>(v->index) >= variants.size()) {
            variants.resize(static_cast<std::size_t>(v->index) + 1);
        }
        const engine::Vector2 c = bHasUv ? uv[static_cast<std::size_t>(meshIndex)] : engine::Vector2(0.0f, 0.0f);
        for (int o : variants[static_cast<std::size_t>(v->index)]) {
            if ((outUv[static_cast<std::size_t>(o)] - c).sqrMagnitude() < UV_SAME_SQ) {
                return o;
            }
        }
        const int o = static_cast<int>(outPos.size());
        outPos.push_back(static_cast<engine::Vector3>(v->pos));
        outUv.push_back(c);
        variants[static_cast<std::size_t>(v->index)].push_back(o);
        if (v->firstOut < 0) {
            v->firstOut = o;
        }
        return o;
    };
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const std::vector<int>& list = m.getTriangles(s);
        // One or two leftover indices at the end of a list are ignored.
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            std::array<Vertex*, 3> v{};
            for (std::size_t k = 0; k < 3; ++k) {
                v[k] = registerVertex(dVec3(pos[static_cast<std::size_t>(list[i + k])]));
            }
            Tri* t = addTri(v[0], v[1], v[2]);
            t->submesh = s;
            for (std::size_t k = 0; k < 3; ++k) {
                t->out[k] = outputFor(v[k], list[i + k]);
            }
        }
    }
    // Open edges can be gathered only once all triangles are in, since a later triangle may still
    // fill triB. Creation order sets the initial openOrder.
    for (Edge* e : wEdges) {
        if (e->triA == nullptr || e->triB == nullptr) {
            appendOpen(e);
        }
    }
    engine::Log::info(openEdgesLine("[BEFORE]", m.name));
    // The limit is tested first, so no triangle is added beyond it; a limit of 0 or less adds
    // none.
    for (int added = 0; added < maxTrisToAdd && addNextTri(); ++added) {}
    engine::Log::info(openEdgesLine("[AFTER]", m.name));

    std::vector<std::vector<int>> lists(static_cast<std::size_t>(std::max(1, m.subMeshCount())));
    for (Tri* t : wTris) {
        for (int k = 0; k < 3; ++k) {
            int& o = t->out[static_cast<std::size_t>(k)];
            Vertex* v = t->getVertex(k);
            // A corner that inherited no output vertex uses the first one made at its welded
            // vertex, or makes one now.
            if (o < 0) {
                if (v->firstOut < 0) {
                    v->firstOut = static_cast<int>(outPos.size());
                    outPos.push_back(static_cast<engine::Vector3>(v->pos));
                    outUv.emplace_back(0.0f, 0.0f);
                }
                o = v->firstOut;
            }
        }
        // Clamped to the existing lists; there is at least one, even for a mesh without submeshes.
        const std::size_t s = std::min(static_cast<std::size_t>(std::max(0, t->submesh)), lists.size() - 1);
        lists[s].insert(lists[s].end(), t->out.begin(), t->out.end());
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
    result->recalculateNormals(NORMALS_SMOOTHING_ANGLE);
    result->recalculateBounds();
    return result;
}
