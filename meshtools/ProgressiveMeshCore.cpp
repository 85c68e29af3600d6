#include "meshtools/ProgressiveMeshCore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <type_traits>

using engine::Vector3;

namespace {

template <class T>
void addUnique(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

/// Removes the first occurrence, as a list's Remove does.
template <class T>
void removeFirst(std::vector<T*>& list, const T* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

/// At least n elements of scratch storage, which only grows, so that the steps do not allocate.
template <class T>
T* room(std::vector<T>& list, std::size_t n)
{
    if (list.size() < n) {
        list.resize(n);
    }
    return list.data();
}

} // namespace

// --- vertex and triangle ----------------------------------------------------------------------------

template <LODGenVariant K>
void ProgressiveMeshCore<K>::Vertex::RemoveIfNonNeighbor(Vertex* n)
{
    const auto it = std::find(neighbor.begin(), neighbor.end(), n);
    if (it == neighbor.end()) {
        return;
    }
    for (const Triangle* f : face) {
        if (f->hasCorner(n)) {
            return;
        }
    }
    neighbor.erase(it);
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::Vertex::dropIfApart(Vertex* a, Vertex* b)
{
    if (bPositional || a == b) {
        a->RemoveIfNonNeighbor(b);
        b->RemoveIfNonNeighbor(a);
        return;
    }
    // A live triangle is in the face list of each of its corners, so a has a face with corner b
    // exactly when b has one with corner a: one scan, of the shorter list, answers both sides.
    const auto inA = std::find(a->neighbor.begin(), a->neighbor.end(), b);
    const auto inB = std::find(b->neighbor.begin(), b->neighbor.end(), a);
    const bool bInA = inA != a->neighbor.end();
    const bool bInB = inB != b->neighbor.end();
    if (!bInA && !bInB) {
        return;
    }
    const Vertex* scan = a->face.size() <= b->face.size() ? a : b;
    const Vertex* other = scan == a ? b : a;
    for (const Triangle* f : scan->face) {
        if (f->HasVertex(other)) {
            return;
        }
    }
    if (bInA) {
        a->neighbor.erase(inA);
    }
    if (bInB) {
        b->neighbor.erase(inB);
    }
}

template <LODGenVariant K>
bool ProgressiveMeshCore<K>::Vertex::comparePosition(const Vertex& u) const
{
    return (position - u.position).sqrMagnitude() < SAME_POSITION_SQ;
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::Triangle::ComputeNormal()
{
    const Vector3& p0 = vertex[0]->position;
    const Vector3& p1 = vertex[1]->position;
    const Vector3& p2 = vertex[2]->position;
    const Vector3 n = Vector3::cross(p1 - p0, p2 - p1);
    const float length = n.magnitude();
    normal = length <= MIN_NORMAL_LENGTH ? Vector3::zero() : n / length;
}

template <LODGenVariant K>
bool ProgressiveMeshCore<K>::Triangle::HasVertex(const Vertex* v) const
{
    return vertex[0] == v || vertex[1] == v || vertex[2] == v;
}

template <LODGenVariant K>
bool ProgressiveMeshCore<K>::Triangle::HasVertexPos(const Vertex* v) const
{
    for (const Vertex* c : vertex) {
        if ((c->position - v->position).sqrMagnitude() < CORNER_DISTANCE_SQ) {
            return true;
        }
    }
    return false;
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::Triangle::ReplaceVertex(Vertex* vold, Vertex* vnew, bool bOldGoes)
{
    const auto isOld = [&](const Vertex* c) { return bPositional ? c->comparePosition(*vold) : c == vold; };
    const std::size_t slot = isOld(vertex[0]) ? 0 : isOld(vertex[1]) ? 1 : 2;
    const bool bOnce =
        !bPositional && (vertex[0] == vold ? 1 : 0) + (vertex[1] == vold ? 1 : 0) + (vertex[2] == vold ? 1 : 0) == 1;
    vertex[slot] = vnew;
    if (bOnce) {
        // Its only entry there; a collapse moves the faces from the back of the list.
        const auto it = std::find(vold->face.rbegin(), vold->face.rend(), this);
        vold->face.erase(std::next(it).base());
    } else {
        removeFirst(vold->face, this);
    }
    vnew->face.push_back(this);
    if (!bOldGoes) {
        for (Vertex* c : vertex) {
            Vertex::dropIfApart(vold, c);
        }
    }
    // Each pair of corners in the order (0, 1), (0, 2), (1, 2), which appends to every list in
    // the order a pass over the corners would.
    const auto link = [vnew](Vertex* a, Vertex* b) {
        if (bPositional || a == b || !a->bLive || !b->bLive) {
            addUnique(a->neighbor, b);
            addUnique(b->neighbor, a);
            return;
        }
        // Two distinct live corners of a live triangle already list each other: only an edge
        // to the new corner can be missing. Live vertices list each other both ways or not at
        // all, so one look, in the shorter list, answers for both.
        if (a != vnew && b != vnew) {
            return;
        }
        const bool bShortA = a->neighbor.size() <= b->neighbor.size();
        const std::vector<Vertex*>& list = bShortA ? a->neighbor : b->neighbor;
        if (std::find(list.begin(), list.end(), bShortA ? b : a) == list.end()) {
            a->neighbor.push_back(b);
            b->neighbor.push_back(a);
        }
    };
    link(vertex[0], vertex[1]);
    link(vertex[0], vertex[2]);
    link(vertex[1], vertex[2]);
    ComputeNormal();
}

// --- building -----------------------------------------------------------------------------------------

template <LODGenVariant K>
ProgressiveMeshCore<K>::ProgressiveMeshCore(LODGenSelection mode)
    : selection(bPositional ? LODGenSelection::Plain : mode)
{}

template <LODGenVariant K>
ProgressiveMeshCore<K>::~ProgressiveMeshCore() = default;

template <LODGenVariant K>
void ProgressiveMeshCore<K>::AddVertex(std::span<const Vector3> positions)
{
    // Sized once: vertices and triangles point at each other, so the storage must not move.
    vertices.reserve(vertices.size() + positions.size());
    for (const Vector3& p : positions) {
        Vertex& v = vertices.emplace_back();
        v.position = p;
        v.id = static_cast<int>(vertices.size()) - 1;
        ++liveCount;
    }
    lone = IndexedMinHeap(static_cast<int>(vertices.size()));
    nonBorder = IndexedMinHeap(static_cast<int>(vertices.size()));
    candidates = IndexedMinHeap(static_cast<int>(vertices.size()));
    bBorder.assign(vertices.size(), 0);
    bBorderFresh.assign(vertices.size(), 0);
    bTouched.assign(vertices.size(), 0);
    cornerCount.assign(vertices.size(), 0);
    localIndex.assign(vertices.size(), -1);
    where.insert(where.end(), positions.begin(), positions.end());
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::AddFaces(std::span<const int> tris)
{
    triangles.reserve(tris.size() / 3);
    // Lists sized once: a vertex has a face entry per corner it is and at most two neighbours
    // per face, with room for the faces a collapse moves onto it.
    std::vector<int> corners(vertices.size(), 0);
    for (const int i : tris) {
        ++corners[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto c = static_cast<std::size_t>(corners[i]);
        vertices[i].face.reserve(c + 4);
        vertices[i].neighbor.reserve(2 * c + 4);
    }
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const int a = tris[i];
        const int b = tris[i + 1];
        const int c = tris[i + 2];
        if (a == b || b == c || a == c) {
            engine::Log::info(std::string(className()) + ": Degenerate face " + std::to_string(i / 3) + ", indices " +
                              std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c));
        }
        Triangle& t = triangles.emplace_back();
        t.vertex = {&vertices[static_cast<std::size_t>(a)], &vertices[static_cast<std::size_t>(b)],
                    &vertices[static_cast<std::size_t>(c)]};
        t.ComputeNormal();
        for (std::size_t k = 0; k < 3; ++k) {
            t.vertex[k]->face.push_back(&t);
            for (std::size_t j = 0; j < 3; ++j) {
                if (j != k) {
                    addUnique(t.vertex[k]->neighbor, t.vertex[j]);
                }
            }
        }
    }
    if constexpr (bPositional) {
        widenNeighbors();
    }
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::widenNeighbors()
{
    for (Vertex& v : vertices) {
        const std::vector<Vertex*> before = v.neighbor;
        for (const Vertex* n : before) {
            for (Vertex& w : vertices) {
                if (w.bLive && w.comparePosition(*n)) {
                    addUnique(v.neighbor, &w);
                }
            }
        }
    }
}

// --- border tests and costs ------------------------------------------------------------------------

template <LODGenVariant K>
const std::vector<typename ProgressiveMeshCore<K>::Triangle*>& ProgressiveMeshCore<K>::trianglesOf(const Vertex* u)
{
    if constexpr (bPositional) {
        scanned = findVertTriangles(u);
        return scanned;
    } else {
        return u->face;
    }
}

template <LODGenVariant K>
std::vector<typename ProgressiveMeshCore<K>::Triangle*> ProgressiveMeshCore<K>::findVertTriangles(const Vertex* u) const
{
    std::vector<Triangle*> out;
    for (const Triangle& t : triangles) {
        if (t.bLive && t.HasVertexPos(u)) {
            out.push_back(const_cast<Triangle*>(&t));
        }
    }
    return out;
}

template <LODGenVariant K>
int ProgressiveMeshCore<K>::countOnEdge(const std::vector<Triangle*>& tris, const Vertex* v)
{
    int count = 0;
    for (const Triangle* t : tris) {
        count += t->hasCorner(v) ? 1 : 0;
    }
    return count;
}

template <LODGenVariant K>
bool ProgressiveMeshCore<K>::triHasBorder(const std::vector<Triangle*>& tris, const Triangle* tri, const Vertex* u)
{
    for (const Vertex* w : tri->vertex) {
        const bool bSelf = bPositional ? w->comparePosition(*u) : w == u;
        if (!bSelf && countOnEdge(tris, w) == 1) {
            return true;
        }
    }
    return false;
}

template <LODGenVariant K>
bool ProgressiveMeshCore<K>::hasBorder(const std::vector<Triangle*>& tris, const Vertex* u)
{
    for (const Triangle* t : tris) {
        if (triHasBorder(tris, t, u)) {
            return true;
        }
    }
    return false;
}

template <LODGenVariant K>
bool ProgressiveMeshCore<K>::countedBorder(const Vertex* u)
{
    // A border edge is a corner w (not u) that exactly one of u's triangles has. The counts live
    // in a per-vertex array that is back to zero on return.
    std::vector<const Vertex*>& corners = cornerScratch;
    corners.clear();
    for (const Triangle* t : u->face) {
        const std::array<Vertex*, 3>& c = t->vertex;
        for (std::size_t k = 0; k < 3; ++k) {
            // Once per triangle, as the count of triangles having w sees it.
            if (c[k] != u && (k == 0 || c[k] != c[0]) && (k < 2 || c[k] != c[1]) && cornerCount[slotOf(c[k])]++ == 0) {
                corners.push_back(c[k]);
            }
        }
    }
    bool bFound = false;
    for (const Vertex* w : corners) {
        bFound = bFound || cornerCount[slotOf(w)] == 1;
        cornerCount[slotOf(w)] = 0;
    }
    return bFound;
}

template <LODGenVariant K>
int ProgressiveMeshCore<K>::CountTrisOnEdge(Vertex* u, Vertex* v)
{
    return countOnEdge(trianglesOf(u), v);
}

template <LODGenVariant K>
bool ProgressiveMeshCore<K>::TriHasSilhouetteEdge(Triangle* tri, Vertex* u)
{
    return triHasBorder(trianglesOf(u), tri, u);
}

template <LODGenVariant K>
bool ProgressiveMeshCore<K>::HasSilhouetteEdge(Vertex* u)
{
    return hasBorder(trianglesOf(u), u);
}

template <LODGenVariant K>
float ProgressiveMeshCore<K>::edgeCost(const std::vector<Triangle*>& tris, bool bUBorder, Vertex* u, Vertex* v,
                                       bool& bBorderEdge)
{
    const float length = (v->position - u->position).magnitude();
    // The triangles on the edge, which the collapse deletes; usually two. The list is reused.
    std::vector<const Triangle*>& sides = sideScratch;
    sides.clear();
    for (const Triangle* t : tris) {
        if (t->hasCorner(v)) {
            sides.push_back(t);
        }
    }
    float curvature = 0.0f;
    for (const Triangle* f : tris) {
        float m = 1.0f;
        for (const Triangle* s : sides) {
            m = std::min(m, (1.0f - Vector3::dot(f->normal, s->normal)) * 0.5f);
        }
        curvature = std::max(curvature, m);
    }
    float cost = length * curvature;
    if constexpr (K == LODGenVariant::LODGen2) {
        bBorderEdge = sides.size() < 2;
        if (bBorderEdge) {
            cost += BORDER_PENALTY;
        }
    } else if constexpr (bTieredSelection) {
        if (bUBorder) {
            cost += BORDER_PENALTY;
        }
    }
    return cost;
}

template <LODGenVariant K>
float ProgressiveMeshCore<K>::ComputeEdgeCollapseCost(Vertex* u, Vertex* v, bool& bBorderEdge)
{
    const std::vector<Triangle*>& tris = trianglesOf(u);
    return edgeCost(tris, bTieredSelection && hasBorder(tris, u), u, v, bBorderEdge);
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::ComputeEdgeCostAtVertex(Vertex* v)
{
    touch(v);
    if (v->neighbor.empty()) {
        v->collapse = nullptr;
        v->objdist = LONE_COST;
        return;
    }
    v->objdist = SEARCH_START;
    v->collapse = nullptr;
    if constexpr (!bPositional) {
        if (selection == LODGenSelection::Indexed) {
            indexedEdgeCosts(v);
            return;
        }
    }
    // The border test of v does not depend on the neighbour, so it is made once per vertex.
    const std::vector<Triangle*>& tris = trianglesOf(v);
    const bool bVBorder = bTieredSelection && hasBorder(tris, v);
    for (Vertex* w : v->neighbor) {
        bool bEdgeBorder = false;
        const float c = edgeCost(tris, bVBorder, v, w, bEdgeBorder);
        if (c < v->objdist) {
            v->collapse = w;
            v->objdist = c;
            v->bBorderEdge = bEdgeBorder;
        }
    }
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::indexedEdgeCosts(Vertex* v)
{
    const std::vector<Triangle*>& tris = v->face;
    const std::vector<Vertex*>& nbs = v->neighbor;
    const std::size_t deg = nbs.size();
    for (std::size_t j = 0; j < deg; ++j) {
        localIndex[slotOf(nbs[j])] = static_cast<int>(j);
    }
    // One pass over the corners counts, per neighbour w, the faces that have w (the triangles on
    // the edge) and keeps the first two, which is all an edge inside a surface has; the counts
    // give the border flag.
    const std::size_t n = tris.size();
    int* count = room(sideCount, deg);
    std::fill_n(count, deg, 0);
    int* firstTwo = room(sidePair, 2 * deg);
    bool bStray = false; // a corner outside the neighbour list
    for (std::size_t f = 0; f < n; ++f) {
        const std::array<Vertex*, 3>& c = tris[f]->vertex;
        for (std::size_t k = 0; k < 3; ++k) {
            if ((k == 0 || c[k] != c[0]) && (k < 2 || c[k] != c[1])) {
                const int slot = localIndex[slotOf(c[k])];
                if (slot >= 0) {
                    const int seen = count[slot]++;
                    if (seen < 2) {
                        firstTwo[2 * slot + seen] = static_cast<int>(f);
                    }
                } else if (c[k] != v) {
                    bStray = true;
                }
            }
        }
    }
    for (const Vertex* w : nbs) {
        localIndex[slotOf(w)] = -1;
    }
    bool bVBorder = false;
    if constexpr (bTieredSelection) {
        if (bStray) {
            bVBorder = countedBorder(v);
        } else {
            for (std::size_t j = 0; j < deg && !bVBorder; ++j) {
                bVBorder = nbs[j] != v && count[j] == 1;
            }
        }
        bBorder[static_cast<std::size_t>(v->id)] = bVBorder ? 1 : 0;
        bBorderFresh[static_cast<std::size_t>(v->id)] = 1;
    }
    // The curvature only grows along the faces and the price grows with it, so once the price
    // so far is not below the best edge, an edge cannot become the target. Around a vertex of
    // many faces the scan of each edge starts at the face that gave the previous edge its
    // curvature, which tends to be high for this edge too.
    // The edge lengths first, in a loop of their own, so that their square roots overlap.
    float* lengths = room(lengthScratch, deg);
    const Vector3 at = where[slotOf(v)];
    for (std::size_t j = 0; j < deg; ++j) {
        lengths[j] = (where[slotOf(nbs[j])] - at).magnitude();
    }
    const auto search = [&](const auto& term, auto bRotate) {
        std::size_t start = 0;
        for (std::size_t j = 0; j < deg; ++j) {
            Vertex* w = nbs[j];
            const float length = lengths[j];
            const auto sides = static_cast<std::size_t>(count[j]);
            bool bPenalty = false;
            if constexpr (K == LODGenVariant::LODGen2) {
                bPenalty = sides < 2;
            } else if constexpr (bTieredSelection) {
                bPenalty = bVBorder;
            }
            const auto priced = [&](float curvature) {
                float cost = length * curvature;
                if (bPenalty) {
                    cost += BORDER_PENALTY;
                }
                return cost;
            };
            const float best = v->objdist;
            float curvature = 0.0f;
            if (sides == 1 || sides == 2) {
                const auto p = static_cast<std::size_t>(firstTwo[2 * j]);
                const auto q = static_cast<std::size_t>(firstTwo[2 * j + (sides - 1)]);
                // With one side, q is p and the second min changes nothing.
                if constexpr (decltype(bRotate)::value) {
                    std::size_t f = start < n ? start : 0;
                    for (std::size_t step = 0; step < n; ++step) {
                        const float m = std::min(std::min(1.0f, term(f, p)), term(f, q));
                        if (curvature < m) {
                            curvature = m;
                            start = f;
                        }
                        if (!(priced(curvature) < best)) {
                            break;
                        }
                        f = f + 1 == n ? 0 : f + 1;
                    }
                } else {
                    for (std::size_t f = 0; f < n; ++f) {
                        curvature = std::max(curvature, std::min(std::min(1.0f, term(f, p)), term(f, q)));
                        if (!(priced(curvature) < best)) {
                            break;
                        }
                    }
                }
            } else {
                // No side or more than two (a fin): the faces having w, in face order.
                sideList.clear();
                for (std::size_t s = 0; s < n; ++s) {
                    if (tris[s]->hasCorner(w)) {
                        sideList.push_back(s);
                    }
                }
                for (std::size_t f = 0; f < n; ++f) {
                    float m = 1.0f;
                    for (const std::size_t s : sideList) {
                        m = std::min(m, term(f, s));
                    }
                    curvature = std::max(curvature, m);
                }
            }
            const float cost = priced(curvature);
            if (cost < best) {
                v->collapse = w;
                v->objdist = cost;
                v->bBorderEdge = K == LODGenVariant::LODGen2 && bPenalty;
            }
        }
    };
    // edgeCost's terms, (1 - nf . ns) / 2 for faces f and s, depend on no neighbour. Few faces:
    // all of them once (the dot product is symmetric, so row s holds side s against every f);
    // many faces, where the early stop leaves most unused: each as the search reaches it.
    if (n <= FEW_FACES) {
        float* terms = room(pairScratch, n * n);
        for (std::size_t f = 0; f < n; ++f) {
            const Vector3 nf = tris[f]->normal;
            for (std::size_t s = f; s < n; ++s) {
                const float term = (1.0f - Vector3::dot(nf, tris[s]->normal)) * 0.5f;
                terms[f * n + s] = term;
                terms[s * n + f] = term;
            }
        }
        search([terms, n](std::size_t f, std::size_t s) { return terms[s * n + f]; }, std::false_type{});
    } else {
        search([&tris](std::size_t f,
                       std::size_t s) { return (1.0f - Vector3::dot(tris[f]->normal, tris[s]->normal)) * 0.5f; },
               std::true_type{});
    }
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::ComputeAllEdgeCollapseCosts()
{
    for (Vertex& v : vertices) {
        if (v.bLive) {
            ComputeEdgeCostAtVertex(&v);
        }
    }
}

// --- selection -----------------------------------------------------------------------------------------

template <LODGenVariant K>
typename ProgressiveMeshCore<K>::Vertex* ProgressiveMeshCore<K>::MinimumCostEdge()
{
    return selection == LODGenSelection::Indexed ? indexedMinimum() : plainMinimum();
}

template <LODGenVariant K>
typename ProgressiveMeshCore<K>::Vertex* ProgressiveMeshCore<K>::plainMinimum()
{
    Vertex* best = nullptr;
    if constexpr (bTieredSelection) {
        for (Vertex& v : vertices) {
            if (v.bLive && v.collapse == nullptr) {
                return &v;
            }
        }
        for (Vertex& v : vertices) {
            if (v.bLive && (best == nullptr || v.objdist < best->objdist) && !HasSilhouetteEdge(&v)) {
                best = &v;
            }
        }
        if (best != nullptr) {
            return best;
        }
        if (min_resolution == -1) {
            min_resolution = liveCount;
        }
    }
    for (Vertex& v : vertices) {
        if (v.bLive && (best == nullptr || v.objdist < best->objdist)) {
            best = &v;
        }
    }
    return best;
}

template <LODGenVariant K>
typename ProgressiveMeshCore<K>::Vertex* ProgressiveMeshCore<K>::indexedMinimum()
{
    refreshTouched();
    if constexpr (bTieredSelection) {
        if (!lone.empty()) {
            return &vertices[static_cast<std::size_t>(lone.top())];
        }
        if (!nonBorder.empty()) {
            return &vertices[static_cast<std::size_t>(nonBorder.top())];
        }
        if (min_resolution == -1) {
            min_resolution = liveCount;
        }
        if (!bCandidatesBuilt) {
            // Until now only the lone and non-border vertices were asked for. The top of a heap
            // is its lowest (cost, id) whatever the order of insertion, so it can start here.
            for (const Vertex& v : vertices) {
                if (v.bLive && v.collapse != nullptr) {
                    candidates.set(v.id, v.objdist);
                }
            }
            bCandidatesBuilt = true;
        }
    }
    return candidates.empty() ? nullptr : &vertices[static_cast<std::size_t>(candidates.top())];
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::refreshTouched()
{
    for (Vertex* v : touched) {
        const int id = v->id;
        bTouched[static_cast<std::size_t>(id)] = 0;
        if (!v->bLive) {
            lone.erase(id);
            nonBorder.erase(id);
            candidates.erase(id);
            continue;
        }
        if constexpr (bTieredSelection) {
            if (v->collapse == nullptr) {
                lone.set(id, 0.0f);
                nonBorder.erase(id);
                candidates.erase(id);
                continue;
            }
            lone.erase(id);
            if (bBorderFresh[static_cast<std::size_t>(id)] == 0) {
                bBorder[static_cast<std::size_t>(id)] = (bPositional ? HasSilhouetteEdge(v) : countedBorder(v)) ? 1 : 0;
                bBorderFresh[static_cast<std::size_t>(id)] = 1;
            }
            if (bBorder[static_cast<std::size_t>(id)] != 0) {
                nonBorder.erase(id);
            } else {
                nonBorder.set(id, v->objdist);
            }
            if (!bCandidatesBuilt) {
                continue;
            }
        }
        candidates.set(id, v->objdist);
    }
    touched.clear();
}

// --- collapsing -----------------------------------------------------------------------------------------

template <LODGenVariant K>
void ProgressiveMeshCore<K>::recomputeList(Vertex* u, std::vector<Vertex*>& list)
{
    list.clear();
    if constexpr (!bPositional) {
        list.insert(list.end(), u->neighbor.begin(), u->neighbor.end());
    } else {
        for (Vertex* n : u->neighbor) {
            addUnique(list, n);
            for (Vertex& w : vertices) {
                if (w.bLive && w.comparePosition(*n)) {
                    addUnique(list, &w);
                }
            }
        }
    }
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::deleteFace(Triangle* t)
{
    touch(t);
    t->bLive = false;
    for (Vertex* c : t->vertex) {
        removeFirst(c->face, t);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        Vertex* a = t->vertex[i];
        Vertex* b = t->vertex[(i + 1) % 3];
        Vertex::dropIfApart(a, b);
    }
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::deleteVertex(Vertex* u)
{
    touch(u);
    while (!u->neighbor.empty()) {
        removeFirst(u->neighbor.front()->neighbor, u);
        if (!u->neighbor.empty()) {
            u->neighbor.erase(u->neighbor.begin());
        }
    }
    u->bLive = false;
    --liveCount;
}

template <LODGenVariant K>
void ProgressiveMeshCore<K>::Collapse(Vertex* u, Vertex* v)
{
    if (v == nullptr) {
        deleteVertex(u);
        return;
    }
    std::vector<Vertex*>& tmp = recomputeScratch;
    recomputeList(u, tmp);
    // From the last triangle to the first. Deleting a triangle that has u twice takes two entries
    // out of the list, so the walk goes on from the last entry still there.
    for (int i = static_cast<int>(u->face.size()) - 1; i >= 0;
         i = std::min(i - 1, static_cast<int>(u->face.size()) - 1)) {
        Triangle* t = u->face[static_cast<std::size_t>(i)];
        if (t->hasCorner(v)) {
            deleteFace(t);
        }
    }
    // u is deleted next, which takes it out of the list of every vertex it lists; as long as u
    // never lists itself that gives the lists the moves would have left, so the moves need not
    // drop u's edges one by one.
    bool bOldGoes = !bPositional && std::find(u->neighbor.begin(), u->neighbor.end(), u) == u->neighbor.end();
    for (const Triangle* t : u->face) {
        const std::array<Vertex*, 3>& c = t->vertex;
        bOldGoes = bOldGoes && (c[0] == u ? 1 : 0) + (c[1] == u ? 1 : 0) + (c[2] == u ? 1 : 0) == 1;
    }
    for (int i = static_cast<int>(u->face.size()) - 1; i >= 0;
         i = std::min(i - 1, static_cast<int>(u->face.size()) - 1)) {
        Triangle* t = u->face[static_cast<std::size_t>(i)];
        touch(t);
        t->ReplaceVertex(u, v, bOldGoes);
        touch(t);
    }
    deleteVertex(u);
    for (Vertex* w : tmp) {
        ComputeEdgeCostAtVertex(w);
    }
}

// --- the run -------------------------------------------------------------------------------------------

template <LODGenVariant K>
ProgressiveMeshResult ProgressiveMeshCore<K>::run(std::span<const Vector3> positions, std::span<const int> tris)
{
    ProgressiveMeshResult result;
    if (tris.size() % 3 != 0) {
        engine::Log::error(std::string(className()) + "::ProgressiveMesh: " + std::to_string(tris.size()) +
                           " triangle indices are not a multiple of 3");
        return result;
    }
    for (std::size_t i = 0; i < tris.size(); ++i) {
        if (tris[i] < 0 || static_cast<std::size_t>(tris[i]) >= positions.size()) {
            engine::Log::error(std::string(className()) + "::ProgressiveMesh: index " + std::to_string(tris[i]) +
                               " of triangle " + std::to_string(i / 3) + " is outside the " +
                               std::to_string(positions.size()) + " positions");
            return result;
        }
    }
    AddVertex(positions);
    AddFaces(tris);
    ComputeAllEdgeCollapseCosts();
    const int n = static_cast<int>(positions.size());
    result.map.assign(static_cast<std::size_t>(n), 0);
    result.permutation.assign(static_cast<std::size_t>(n), 0);
    min_resolution = -1;
    int minLOD = -1; // LODGen2: live vertices at the first collapse along a border edge
    for (int k = n - 1; k >= 0; --k) {
        Vertex* mn = MinimumCostEdge();
        assert(mn != nullptr && mn->bLive);
        if (K == LODGenVariant::LODGen2 && minLOD == -1 && mn->bBorderEdge) {
            minLOD = liveCount;
        }
        result.permutation[static_cast<std::size_t>(mn->id)] = k;
        result.map[static_cast<std::size_t>(k)] = mn->collapse != nullptr ? mn->collapse->id : -1;
        Collapse(mn, mn->collapse);
    }
    for (int& m : result.map) {
        m = m == -1 ? 0 : result.permutation[static_cast<std::size_t>(m)];
    }
    if constexpr (K == LODGenVariant::LODGen2) {
        engine::Log::info("Total verts " + std::to_string(n) + " , minLOD " + std::to_string(minLOD));
    }
    if (min_resolution == -1) {
        min_resolution = 0;
    }
    result.minResolution = bTieredSelection ? min_resolution : 0;
    result.bOk = true;
    return result;
}

template class ProgressiveMeshCore<LODGenVariant::LODGen>;
template class ProgressiveMeshCore<LODGenVariant::LODGen2>;
template class ProgressiveMeshCore<LODGenVariant::LODGen3>;
template class ProgressiveMeshCore<LODGenVariant::LODGen4>;
