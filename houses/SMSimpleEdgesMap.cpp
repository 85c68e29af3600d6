/*
 * Welds a triangle soup into shared vertices and edges, reduces it to floor outlines, and walks
 * those outlines into polygons; a separate class clips segments against boxes. Triangles come in
 * through registerVertex, connectVertices and finishAndAddPoly, and filterAfterLoad then strips
 * polygons first and shared edges last. Floor polygons stay in the list after their inner edges
 * go, so savePolyMaterialsToVertices can still hand their materials to the outline vertices; it
 * has to run before getPolysWithMats for the results to carry materials. Walks mark visited
 * vertices with floodCount, which the public getters raise once per call.
 */
#include "houses/SMSimpleEdgesMap.h"

#include "common/ListExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "geometry/scene/DebugLines.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Color;
using engine::Vector3;

namespace {

const Vector3 UP_Z{0.0f, 0.0f, 1.0f};

// Erases the first match only and keeps the order of the rest. That order matters: outline walks
// start on edges[0] and getOtherEdge takes the first candidate.
template <class T>
void eraseValue(std::vector<T*>& list, const T* v)
{
    const auto it = std::find(list.begin(), list.end(), v);
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

// --- SMVertex, SMEdge, SMPoly --------------------------------------------------------------------

SMEdge* SMVertex::findConnectedTo(const SMVertex* vb) const
{
    for (SMEdge* e : edges) {
        if (e->haSMVertex(vb)) {
            return e;
        }
    }
    return nullptr;
}

// On an outline vertex with two edges this is the way onward. At an open end, where e is the only
// edge, it returns null, which getPolyVerts takes as an outline that does not close.
SMEdge* SMVertex::getOtherEdge(const SMEdge* e) const
{
    for (SMEdge* o : edges) {
        if (o != e) {
            return o;
        }
    }
    return nullptr;
}

void SMVertex::removeEdge(const SMEdge* ed)
{
    eraseValue(edges, ed);
}

// Looks from this vertex outwards, so only the lower end of a vertical edge is marked: the foot
// sees a dot near 1, the top sees one near -1.
void SMVertex::determineIfHaSMEdgePointingUp(const Vector3& upVec)
{
    haSMEdgePointingUp = false;
    for (const SMEdge* e : edges) {
        const SMVertex* o = e->getOtherVertex(this);
        if (o == nullptr) {
            continue;
        }
        const Vector3 dir = (o->point - point).normalized();
        if (static_cast<double>(Vector3::dot(dir, upVec)) > SMSimpleEdgesMap::UP_DOT) {
            haSMEdgePointingUp = true;
            return;
        }
    }
}

SMVertex* SMEdge::getOtherVertex(const SMVertex* v) const
{
    if (v == a) {
        return b;
    }
    if (v == b) {
        return a;
    }
    return nullptr;
}

// Keeps pA filled before pB, so a null pA means no polygon uses the edge. removePoly relies on
// that to decide when an edge can go.
void SMEdge::onPolyRemoved(const SMPoly* p)
{
    if (pA == p) {
        pA = pB;
        pB = nullptr;
    } else if (pB == p) {
        pB = nullptr;
    }
}

// fr runs from 0 at a to 1 at b and is not clamped: 1.5 gives a point half an edge length beyond
// b.
Vector3 SMEdge::sampleEdge(float fr) const
{
    return a->point + (b->point - a->point) * fr;
}

Vector3 SMEdge::getDirection() const
{
    return (b->point - a->point).normalized();
}

bool SMPoly::hasUpEdge() const
{
    return std::any_of(points.begin(), points.end(), [](const SMVertex* v) { return v->haSMEdgePointingUp; });
}

// Uses the first three corners only. For (0,0,0), (1,0,0), (0,1,0) the cross product of (-1,0,0)
// and (0,-1,0) is (0,0,1), so this order counts as facing up. Fewer than three corners give a zero
// normal, which fails the floor test.
void SMPoly::recalcNormal()
{
    if (points.size() < 3) {
        normal = Vector3::zero();
        return;
    }
    const Vector3& p0 = points[0]->point;
    normal = Vector3::cross(p0 - points[1]->point, p0 - points[2]->point).normalized();
}

// Entry i is the side from corner i to corner i+1; the modulo makes the last entry the closing
// side.
std::vector<float> SMPoly::calcEdgeLens() const
{
    std::vector<float> lens;
    lens.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        lens.push_back(Vector3::distance(points[i]->point, points[(i + 1) % points.size()]->point));
    }
    return lens;
}

std::string PolyAndMat::getMatNameSafe() const
{
    return mat ? mat->name : std::string(NULL_MATERIAL_NAME);
}

// --- the map ---------------------------------------------------------------------------------------

SMSimpleEdgesMap::SMSimpleEdgesMap()
    : colorTable{Color::black(),   Color::blue(), Color::cyan(),  Color::gray(),   Color::green(), Color::grey(),
                 Color::magenta(), Color::red(),  Color::white(), Color::yellow(), Color::red()}
{}

SMSimpleEdgesMap::~SMSimpleEdgesMap() = default;

// Maps a point to a grid cell as wide as the weld distance, 0.01. Two points within that distance
// differ by at most one cell on each axis, which is why registerVertex looks one cell to either
// side.
std::array<std::int32_t, 3> SMSimpleEdgesMap::cellOf(const Vector3& p)
{
    const float cell = std::sqrt(WELD_DIST_SQ);
    const auto c = [cell](float v) {
        // floor keeps the cells equally wide across zero: 0.025 falls in cell 2 and -0.005 in cell
        // -1, where truncation would put it in cell 0.
        const float f = std::floor(v / cell);
        // Far or non-finite points share the edge cells; the distance test still decides.
        constexpr float LIMIT = 1e6f;
        return static_cast<std::int32_t>(std::isfinite(f) ? std::clamp(f, -LIMIT, LIMIT) : LIMIT);
    };
    return {c(p.x), c(p.y), c(p.z)};
}

SMSimpleEdgesMap::CellKey SMSimpleEdgesMap::keyOf(std::int32_t x, std::int32_t y, std::int32_t z)
{
    // Only a hash key: cells far out may share one, so the sum wraps instead of overflowing.
    constexpr std::uint64_t SPAN = 1u << 21;
    // The shift by SPAN makes clamped coordinates positive, including the neighbours one step past
    // the limit, so negative cells do not borrow from the next field.
    const auto u = [](std::int32_t v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(v)) + SPAN; };
    return static_cast<CellKey>((u(x) * (2 * SPAN) + u(y)) * (2 * SPAN) + u(z));
}

SMVertex* SMSimpleEdgesMap::registerVertex(const Vector3& p)
{
    const std::array<std::int32_t, 3> c = cellOf(p);
    SMVertex* best = nullptr;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                const auto it = weldCells.find(keyOf(c[0] + dx, c[1] + dy, c[2] + dz));
                if (it == weldCells.end()) {
                    continue;
                }
                for (SMVertex* v : it->second) {
                    // Several vertices can be in reach, and the cells are not visited in
                    // registration order. Taking the lowest seq makes the result independent of
                    // the cell layout and equal to a scan of the list from its start.
                    if ((v->point - p).sqrMagnitude() <= WELD_DIST_SQ && (best == nullptr || v->seq < best->seq)) {
                        best = v;
                    }
                }
            }
        }
    }
    if (best != nullptr) {
        return best;
    }
    auto v = std::make_unique<SMVertex>();
    v->index = static_cast<std::int32_t>(points.size());
    v->point = p;
    v->seq = nextSeq++;
    SMVertex* raw = v.get();
    // The cell is derived from the position, and forgetVertex derives it again to find the entry.
    // A registered vertex must therefore keep its point unchanged.
    weldCells[keyOf(c[0], c[1], c[2])].push_back(raw);
    points.push_back(std::move(v));
    return raw;
}

// Stops registerVertex from handing out a vertex that has left the list. Neighbours sharing the
// cell stay registered.
void SMSimpleEdgesMap::forgetVertex(const SMVertex* v)
{
    const std::array<std::int32_t, 3> c = cellOf(v->point);
    const auto it = weldCells.find(keyOf(c[0], c[1], c[2]));
    if (it != weldCells.end()) {
        eraseValue(it->second, v);
    }
}

SMEdge* SMSimpleEdgesMap::connectVertices(SMVertex* va, SMVertex* vb)
{
    // The search ignores direction, so two triangles that run along a side in opposite directions
    // still share one edge.
    if (SMEdge* e = va->findConnectedTo(vb)) {
        return e;
    }
    auto e = std::make_unique<SMEdge>();
    e->a = va;
    e->b = vb;
    SMEdge* raw = e.get();
    va->edges.push_back(raw);
    vb->edges.push_back(raw);
    edges.push_back(std::move(e));
    return raw;
}

void SMSimpleEdgesMap::addEdge(const Vector3& a, const Vector3& b)
{
    SMVertex* va = registerVertex(a);
    SMVertex* vb = registerVertex(b);
    connectVertices(va, vb);
}

void SMSimpleEdgesMap::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const SMMaterialRef& m)
{
    auto p = std::make_unique<SMPoly>();
    // Registration comes before the corner check, so a dropped triangle can leave vertices without
    // edges in the list; removeNotReferencedVertices clears those.
    p->points = {registerVertex(a), registerVertex(b), registerVertex(c)};
    // Corners welded together leave no face, and an edge from a vertex to itself would trap walks.
    if (p->points[0] == p->points[1] || p->points[1] == p->points[2] || p->points[0] == p->points[2]) {
        return;
    }
    p->material = m;
    finishAndAddPoly(std::move(p));
}

// Takes ownership of a polygon that has only its corners and material set, and fills in its edges
// and normal. The returned pointer stays valid until the polygon is removed.
SMPoly* SMSimpleEdgesMap::finishAndAddPoly(std::unique_ptr<SMPoly> p)
{
    SMPoly* raw = p.get();
    const std::size_t n = p->points.size();
    p->edges.clear();
    for (std::size_t i = 0; i < n; ++i) {
        SMEdge* e = connectVertices(p->points[i], p->points[(i + 1) % n]);
        p->edges.push_back(e);
        // Records the polygon on each side it uses. An edge with both slots filled lies between
        // two faces, and filterAfterLoad later drops it as interior.
        if (e->pA != nullptr) {
            e->pB = raw;
        } else {
            e->pA = raw;
        }
    }
    p->recalcNormal();
    polys.push_back(std::move(p));
    return raw;
}

// Copies by position, because vertices belong to one map. The copy gets this map's own vertices
// and edges and shares only the material.
void SMSimpleEdgesMap::addPolyFromOther(const SMPoly& p)
{
    auto copy = std::make_unique<SMPoly>();
    for (const SMVertex* v : p.points) {
        copy->points.push_back(registerVertex(v->point));
    }
    copy->material = p.material;
    finishAndAddPoly(std::move(copy));
}

// Also removes the edges that no other polygon uses, but leaves the vertices in the list. An index
// out of range does nothing.
void SMSimpleEdgesMap::removePoly(int idx)
{
    if (idx < 0 || idx >= static_cast<int>(polys.size())) {
        return;
    }
    // The polygon is moved out first so that it outlives its list entry: the loop below still
    // reads its edges and passes its address to them.
    const std::unique_ptr<SMPoly> p = std::move(polys[static_cast<std::size_t>(idx)]);
    polys.erase(polys.begin() + idx);
    std::vector<const SMEdge*> gone;
    for (auto it = p->edges.rbegin(); it != p->edges.rend(); ++it) {
        SMEdge* e = *it;
        // A degenerate triangle may list one edge twice; it is gone after the first.
        if (std::find(gone.begin(), gone.end(), e) != gone.end()) {
            continue;
        }
        e->onPolyRemoved(p.get());
        if (e->pA == nullptr) {
            gone.push_back(e);
            removeEdge(e);
        }
    }
}

// Frees the edge, so ed must not be used afterwards. Polygons that list the edge are not updated.
void SMSimpleEdgesMap::removeEdge(const SMEdge* ed)
{
    if (ed == nullptr) {
        return;
    }
    // Both ends drop their pointer while the edge still exists, since it is the edge that tells
    // which vertices hold it.
    ed->a->removeEdge(ed);
    ed->b->removeEdge(ed);
    const auto it = std::find_if(edges.begin(), edges.end(), [ed](const auto& e) { return e.get() == ed; });
    if (it != edges.end()) {
        edges.erase(it);
    }
}

void SMSimpleEdgesMap::removeEdge(int i)
{
    if (i >= 0 && i < static_cast<int>(edges.size())) {
        removeEdge(edges[static_cast<std::size_t>(i)].get());
    }
}

// Takes the vertex's edges with it. The vertex is parked in removedPoints instead of being freed,
// because polygons can still point at it.
void SMSimpleEdgesMap::removeVertex(int vi)
{
    if (vi < 0 || vi >= static_cast<int>(points.size())) {
        return;
    }
    std::unique_ptr<SMVertex> v = std::move(points[static_cast<std::size_t>(vi)]);
    points.erase(points.begin() + vi);
    forgetVertex(v.get());
    // removeEdge shortens v->edges during the loop, so the loop runs over a copy.
    const std::vector<SMEdge*> own = v->edges;
    for (const SMEdge* e : own) {
        removeEdge(e);
    }
    removedPoints.push_back(std::move(v));
}

// A vertex exactly dist away stays. Going from the back keeps the positions still to be visited
// valid while entries are erased.
void SMSimpleEdgesMap::removePointsFartherFromThan(const Vector3& p, float dist)
{
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
        if (Vector3::distance(points[static_cast<std::size_t>(i)]->point, p) > dist) {
            removeVertex(i);
        }
    }
}

void SMSimpleEdgesMap::addMesh(const engine::MeshRenderer* m)
{
    if (m == nullptr) {
        return;
    }
    const auto* filter = m->gameObject().getComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        return;
    }
    addMesh(filter->sharedMesh().get(), m->sharedMaterials());
}

// Adds the triangles of all submeshes before filtering, so edges between submeshes are shared like
// any others.
void SMSimpleEdgesMap::addMesh(const engine::Mesh* m, const std::vector<SMMaterialRef>& mats)
{
    if (m == nullptr) {
        return;
    }
    const std::size_t vertsBefore = points.size();
    const std::size_t polysBefore = polys.size();
    const std::vector<Vector3>& verts = m->vertices();
    int indexCount = 0;
    for (int s = 0; s < m->subMeshCount(); ++s) {
        const SMMaterialRef mat =
            static_cast<std::size_t>(s) < mats.size() ? mats[static_cast<std::size_t>(s)] : nullptr;
        const std::vector<int>& tris = m->getTriangles(s);
        indexCount += static_cast<int>(tris.size());
        // The bound skips an incomplete triple at the end: 7 indices give two triangles and the
        // last index is ignored.
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            addTriangle(verts[static_cast<std::size_t>(tris[i])], verts[static_cast<std::size_t>(tris[i + 1])],
                        verts[static_cast<std::size_t>(tris[i + 2])], mat);
        }
    }
    engine::Log::info("Added " + std::to_string(points.size() - vertsBefore) + " for " +
                      std::to_string(m->vertexCount()) + " verts and " + std::to_string(polys.size() - polysBefore) +
                      " for " + std::to_string(indexCount / 3) + " tris");
    filterAfterLoad();
}

// Reduces the loaded triangles to floor outlines in a fixed order of passes, each relying on what
// the earlier ones left. The passes that erase run backwards so that erasing does not shift
// entries still to be visited.
void SMSimpleEdgesMap::filterAfterLoad()
{
    for (const auto& p : polys) {
        p->bFloor = static_cast<double>(p->normal.z) > UP_DOT;
    }
    // The flags must be set while the walls are still present: removing wall polygons also removes
    // their vertical edges, and with them the evidence that a floor corner stands at a wall.
    for (const auto& v : points) {
        v->determineIfHaSMEdgePointingUp(UP_Z);
    }
    // One marked corner is enough to stay. Wall triangles that stand on such a corner pass too;
    // the floor pass below drops them.
    for (int i = static_cast<int>(polys.size()) - 1; i >= 0; --i) {
        if (!polys[static_cast<std::size_t>(i)]->hasUpEdge()) {
            removePoly(i);
        }
    }
    engine::Log::info("Polys left after upedge req " + std::to_string(polys.size()));
    for (int i = static_cast<int>(polys.size()) - 1; i >= 0; --i) {
        if (!polys[static_cast<std::size_t>(i)]->bFloor) {
            removePoly(i);
        }
    }
    engine::Log::info("Polys left after floor req " + std::to_string(polys.size()));
    mapDoors = std::make_unique<SMSimpleEdgesMap>();
    for (int i = static_cast<int>(polys.size()) - 1; i >= 0; --i) {
        const SMPoly& p = *polys[static_cast<std::size_t>(i)];
        const std::vector<float> lens = p.calcEdgeLens();
        // The two accepted ranges, 0.05 to 0.55 and 0.85 to 1.35 with the ends excluded, do not
        // overlap, so two different sides must match. Half of a 0.3 by 1.1 rectangle has sides
        // 0.3, 1.1 and about 1.14 and counts; a 3, 4, 5 triangle does not.
        const bool bSill = std::all_of(SILL_LENGTHS.begin(), SILL_LENGTHS.end(), [&lens](float want) {
            return std::any_of(lens.begin(), lens.end(),
                               [want](float l) { return std::abs(l - want) < SILL_TOLERANCE; });
        });
        if (bSill) {
            // The copy has to come first, since p refers to the polygon that removePoly frees.
            // Taking the sill out also leaves its border with the floor with one face, so that
            // border becomes part of the outline.
            mapDoors->addPolyFromOther(p);
            removePoly(i);
        }
    }
    engine::Log::info("Polys left after dists req " + std::to_string(polys.size()));
    // A square floor of two triangles loses its diagonal here and keeps its four sides. This has
    // to follow the polygon passes: they decide which edges still have two faces, and removePoly
    // follows edge pointers that removeEdge leaves behind in the polygons.
    for (int i = static_cast<int>(edges.size()) - 1; i >= 0; --i) {
        if (edges[static_cast<std::size_t>(i)]->hasTwoFaces()) {
            removeEdge(i);
        }
    }
    engine::Log::info("Polys left after center req " + std::to_string(polys.size()));
    engine::Log::info("Edges left after center req " + std::to_string(edges.size()));
}

// Drops vertices without edges, then makes each index equal to the list position again.
void SMSimpleEdgesMap::removeNotReferencedVertices()
{
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
        if (points[static_cast<std::size_t>(i)]->edges.empty()) {
            removeVertex(i);
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i]->index = static_cast<std::int32_t>(i);
    }
}

// Joins the two neighbours of a nearly straight outline vertex directly and removes the vertex.
// Vertices where more than two edges meet, or where an outline ends, are kept.
void SMSimpleEdgesMap::removeNotNeededVertices()
{
    int removed = 0;
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(points.size())) {
            continue;
        }
        SMVertex* v = points[static_cast<std::size_t>(i)].get();
        if (v->edges.size() != 2) {
            continue;
        }
        SMEdge* e0 = v->edges[0];
        SMEdge* e1 = v->edges[1];
        SMVertex* va = e0->getOtherVertex(v);
        SMVertex* vb = e1->getOtherVertex(v);
        // With both edges leading to the same neighbour, the replacement would be an edge from a
        // vertex to itself.
        if (va == nullptr || vb == nullptr || va == vb) {
            continue;
        }
        // Both directions point away from v, so a straight line gives -1 and the limit allows a
        // bend of about 8 degrees. Between (0,0) and (2,0), a vertex at (1,0.05) gives about
        // -0.995 and goes; one at (1,0.1) gives about -0.980 and stays. The neighbours are the
        // current ones, so earlier removals affect later tests.
        const float d = Vector3::dot((va->point - v->point).normalized(), (vb->point - v->point).normalized());
        if (d > STRAIGHT_DOT) {
            continue;
        }
        removeEdge(e0);
        removeEdge(e1);
        connectVertices(va, vb);
        removeVertex(i);
        ++removed;
    }
    engine::Log::info("Removed " + std::to_string(removed) + " vertices, left " + std::to_string(points.size()));
}

// Rebuilds the lists from the remaining polygons, so repeated calls do not pile up entries.
// Polygons reach their corners by pointer, including vertices already taken out of the list.
void SMSimpleEdgesMap::savePolyMaterialsToVertices()
{
    for (const auto& v : points) {
        v->materials.clear();
    }
    for (const auto& p : polys) {
        for (SMVertex* v : p->points) {
            ListExt::AddUnique(v->materials, p->material);
        }
    }
}

// Follows edges from vertex to vertex until it meets one stamped with the current floodCount. A
// square 0-1-2-3 gives four vertices, and the start is not repeated at the end. The caller must
// raise floodCount first: new vertices carry 0, the same as a new map, and would count as visited.
std::optional<std::vector<SMVertex*>> SMSimpleEdgesMap::getPolyVerts(int startVertex)
{
    if (startVertex < 0 || startVertex >= static_cast<int>(points.size())) {
        return std::nullopt;
    }
    SMVertex* v = points[static_cast<std::size_t>(startVertex)].get();
    if (v->edges.empty()) {
        return std::nullopt;
    }
    SMEdge* e = v->edges[0];
    std::vector<SMVertex*> loop;
    for (;;) {
        loop.push_back(v);
        // Stamped even when the walk later fails, so getPolys and getPolysWithMats do not start
        // again from the vertices of an open chain.
        v->floodCount = floodCount;
        v = e->getOtherVertex(v);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (v->floodCount == floodCount) {
            engine::Log::info("Edges map: found poly, vertex count: " + std::to_string(loop.size()));
            return loop;
        }
        e = v->getOtherEdge(e);
        if (e == nullptr) {
            return std::nullopt;
        }
    }
}

std::optional<std::vector<Vector3>> SMSimpleEdgesMap::getPolyInternal(int startVertex)
{
    const std::optional<std::vector<SMVertex*>> verts = getPolyVerts(startVertex);
    if (!verts) {
        return std::nullopt;
    }
    std::vector<Vector3> pts;
    pts.reserve(verts->size());
    for (const SMVertex* v : *verts) {
        pts.push_back(v->point);
    }
    return pts;
}

// The material is the first one of the last outline vertex that has any; it stays null when none
// of them has one.
std::optional<PolyAndMat> SMSimpleEdgesMap::getPolyAndMatInternal(int startVertex)
{
    const std::optional<std::vector<SMVertex*>> verts = getPolyVerts(startVertex);
    if (!verts) {
        return std::nullopt;
    }
    PolyAndMat r;
    for (const SMVertex* v : *verts) {
        r.points.push_back(v->point);
        if (!v->materials.empty()) {
            r.mat = v->materials.front();
        }
    }
    return r;
}

std::optional<std::vector<Vector3>> SMSimpleEdgesMap::getPoly(int startVertex)
{
    ++floodCount;
    return getPolyInternal(startVertex);
}

// One stamp covers the whole sweep, so an outline found from one vertex is not reported again from
// its others. Outlines that do not close are left out.
std::vector<PolyAndMat> SMSimpleEdgesMap::getPolysWithMats()
{
    ++floodCount;
    std::vector<PolyAndMat> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i]->floodCount == floodCount) {
            continue;
        }
        if (std::optional<PolyAndMat> p = getPolyAndMatInternal(static_cast<int>(i))) {
            out.push_back(std::move(*p));
        }
    }
    return out;
}

std::vector<std::vector<Vector3>> SMSimpleEdgesMap::getPolys()
{
    ++floodCount;
    std::vector<std::vector<Vector3>> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i]->floodCount == floodCount) {
            continue;
        }
        if (std::optional<std::vector<Vector3>> p = getPolyInternal(static_cast<int>(i))) {
            out.push_back(std::move(*p));
        }
    }
    return out;
}

// Finds one vertex lying on an edge it does not belong to and splits the edge there. Only one
// split is made per call, because it changes the list being iterated.
bool SMSimpleEdgesMap::removeNextJunction()
{
    for (const auto& e : edges) {
        SMVertex* a = e->a;
        SMVertex* b = e->b;
        for (const auto& v : points) {
            if (v.get() == a || v.get() == b) {
                continue;
            }
            if ((v->point - a->point).sqrMagnitude() < JUNCTION_MIN_DIST_SQ ||
                (v->point - b->point).sqrMagnitude() < JUNCTION_MIN_DIST_SQ) {
                continue;
            }
            // Seen from a point between a and b the directions are opposite, so the dot is -1;
            // beyond either end it is near +1. The limit is tight: at the middle of an edge 2
            // long, an offset of 0.0005 still splits and 0.01 does not.
            const float d = Vector3::dot((a->point - v->point).normalized(), (b->point - v->point).normalized());
            if (d <= JUNCTION_DOT) {
                SMVertex* mid = v.get();
                // Taken before connecting, because connectVertices may grow the edge list and
                // invalidate the reference e.
                const SMEdge* old = e.get();
                connectVertices(a, mid);
                connectVertices(mid, b);
                removeEdge(old);
                return true;
            }
        }
    }
    return false;
}

// Repeats single splits, since a new shorter edge may itself pass through another vertex. Zero or
// a negative maxTries means 20 per vertex, so 50 vertices allow 1000 splits. A result equal to the
// limit means some may remain.
int SMSimpleEdgesMap::removeTJunctions(int maxTries)
{
    if (maxTries <= 0) {
        maxTries = DEFAULT_TRIES_PER_VERTEX * static_cast<int>(points.size());
    }
    int count = 0;
    while (count < maxTries && removeNextJunction()) {
        ++count;
    }
    engine::Log::info("SMSimpleEdgesMap: Fixed " + std::to_string(count) + " tjunctions!");
    return count;
}

Color SMSimpleEdgesMap::getNextColor()
{
    // Advances before reading, so black, the first entry, comes up on the eleventh call.
    curCo = (curCo + 1) % static_cast<int>(colorTable.size());
    return colorTable[static_cast<std::size_t>(curCo)];
}

// Positions are written in list order, so a corner's index has to match its place in points;
// removeNotReferencedVertices restores that after removals.
engine::GameObject* SMSimpleEdgesMap::generateMeshObject(engine::Transform* p, const std::string& goName) const
{
    auto mesh = std::make_shared<engine::Mesh>(DEBUG_MESH_NAME);
    std::vector<Vector3> verts;
    verts.reserve(points.size());
    for (const auto& v : points) {
        verts.push_back(v->point);
    }
    std::vector<int> tris;
    const auto vertexCount = static_cast<int>(verts.size());
    for (const auto& poly : polys) {
        // Splits a polygon into a fan round its first corner: four corners give 0,1,2 and 0,2,3,
        // while fewer than three give nothing.
        for (std::size_t i = 2; i < poly->points.size(); ++i) {
            const std::array<int, 3> t = {poly->points[0]->index, poly->points[i - 1]->index, poly->points[i]->index};
            // Indices go stale when vertices were removed without renumbering; such faces are left out.
            if (std::all_of(t.begin(), t.end(), [vertexCount](int k) { return k >= 0 && k < vertexCount; })) {
                tris.insert(tris.end(), t.begin(), t.end());
            }
        }
    }
    mesh->setVertices(std::move(verts));
    mesh->setTriangles(std::move(tris));
    mesh->recalculateBounds();
    engine::GameObject* go = engine::GameObject::create(goName);
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    go->addComponent<engine::MeshRenderer>();
    if (p != nullptr) {
        go->transform().setParent(p, false);
    }
    return go;
}

// Colours come from getNextColor, not from the argument, so each call advances the colour cycle.
// The lift is added before the transform and is transformed with the point, unlike in
// debugDrawUpLines.
void SMSimpleEdgesMap::debugDrawUpEdges(float d, const Color& /*col*/, float time, const engine::Transform* t)
{
    const Vector3 lift = Vector3::up() * d;
    for (const auto& e : edges) {
        const Vector3 a = e->a->point + lift;
        const Vector3 b = e->b->point + lift;
        DebugLines::drawLine(t ? t->transformPoint(a) : a, t ? t->transformPoint(b) : b, getNextColor(), time);
    }
}

void SMSimpleEdgesMap::debugDrawUpLines(float d, const Color& col, float time, const engine::Transform* t) const
{
    for (const auto& v : points) {
        const Vector3 a = t ? t->transformPoint(v->point) : v->point;
        DebugLines::drawLine(a, a + Vector3::up() * d, col, time);
    }
}

// --- SegmentVSBounds2D -----------------------------------------------------------------------------

int SegmentVSBounds2D::ComputeOutCode(float x, float y, float minX, float minY, float maxX, float maxY)
{
    // Strict comparisons leave a point on the border with code 0. With bounds 0 to 2 on both axes,
    // (3,-1) gives RIGHT | BOTTOM, which is 6.
    int code = INSIDE;
    if (x < minX) {
        code |= LEFT;
    } else if (x > maxX) {
        code |= RIGHT;
    }
    if (y < minY) {
        code |= BOTTOM;
    } else if (y > maxY) {
        code |= TOP;
    }
    return code;
}

// Clips the segment end by end. With bounds 0 to 2, the segment (-1,1.5) to (1,3.5) starts with
// codes LEFT and TOP; moving the first end to x = 0 gives y = 2.5, also TOP, so the next pass
// rejects it.
bool SegmentVSBounds2D::CheckFor2DBoundsVsLineCollision(float x0, float y0, float x1, float y1, float minX, float minY,
                                                        float maxX, float maxY)
{
    int c0 = ComputeOutCode(x0, y0, minX, minY, maxX, maxY);
    int c1 = ComputeOutCode(x1, y1, minX, minY, maxX, maxY);
    // Each pass puts one end on a border line, so a few passes always settle; the cap guards NaN.
    constexpr int MAX_PASSES = 8;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        if ((c0 | c1) == 0) {
            return true;
        }
        // Both ends lie beyond the same side. Past this test the ends differ on the axis about to
        // be clipped, so the divisions below do not divide by zero.
        if ((c0 & c1) != 0) {
            return false;
        }
        const int out = c0 != 0 ? c0 : c1;
        float x = 0.0f;
        float y = 0.0f;
        if ((out & TOP) != 0) {
            x = x0 + (x1 - x0) * (maxY - y0) / (y1 - y0);
            // Set to the border itself, not computed, so rounding cannot leave the end just
            // outside and repeat the same clip.
            y = maxY;
        } else if ((out & BOTTOM) != 0) {
            x = x0 + (x1 - x0) * (minY - y0) / (y1 - y0);
            y = minY;
        } else if ((out & RIGHT) != 0) {
            y = y0 + (y1 - y0) * (maxX - x0) / (x1 - x0);
            x = maxX;
        } else {
            y = y0 + (y1 - y0) * (minX - x0) / (x1 - x0);
            x = minX;
        }
        // The codes cannot be equal here: equal zero codes were accepted and equal nonzero ones
        // rejected above. The comparison therefore identifies the end that was clipped.
        if (out == c0) {
            x0 = x;
            y0 = y;
            c0 = ComputeOutCode(x0, y0, minX, minY, maxX, maxY);
        } else {
            x1 = x;
            y1 = y;
            c1 = ComputeOutCode(x1, y1, minX, minY, maxX, maxY);
        }
    }
    return false;
}

// Height along Y is ignored: the function's y parameters receive z values.
bool SegmentVSBounds2D::checkFor2DCollisionBoundsVsLineXZ(const engine::Bounds& bb, const Vector3& a, const Vector3& b)
{
    const Vector3 lo = bb.min();
    const Vector3 hi = bb.max();
    return CheckFor2DBoundsVsLineCollision(a.x, a.z, b.x, b.z, lo.x, lo.z, hi.x, hi.z);
}

// Tests the sides only, so a box lying wholly inside the polygon gives false. An empty polygon
// gives false, and a single point is tested as a segment of zero length.
bool SegmentVSBounds2D::checkFor2DCollisionBoundsVsLineLoopXZ(const engine::Bounds& bb,
                                                              const std::vector<Vector3>& poly)
{
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (checkFor2DCollisionBoundsVsLineXZ(bb, poly[i], poly[(i + 1) % n])) {
            return true;
        }
    }
    return false;
}
