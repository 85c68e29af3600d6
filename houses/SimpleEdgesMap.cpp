/*
 * Windings come in through addWinding(), which sends each side through registerVertex() and
 * connectVertices(), so sides shared by neighbours fall together. removeTJunctions() then splits
 * edges at vertices lying on them, removeNotNeededVertices() drops what adds no corner, and
 * getPolys() walks the rest. The walk expects two edges at each vertex of a loop, so the clean-up
 * comes first. Vertices and edges sit behind unique_ptr, so raw pointers to them survive growth of
 * the lists but not removal, while vertex indices shift with each removal.
 */
#include "houses/SimpleEdgesMap.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "geometry/kernel/dWinding.h"
#include "geometry/scene/DebugLines.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Color;

bool SimpleEdgesMap::SVertex::isConnectedTo(const SVertex* vb) const
{
    return std::any_of(edges.begin(), edges.end(), [vb](const SEdge* e) { return e->hasVertex(vb); });
}

SimpleEdgesMap::SEdge* SimpleEdgesMap::SVertex::getOtherEdge(const SEdge* e) const
{
    // With two edges this is the way onward; with more, the pick depends on the order in which the
    // edges were added.
    for (SEdge* o : edges) {
        if (o != e) {
            return o;
        }
    }
    return nullptr;
}

SimpleEdgesMap::SVertex* SimpleEdgesMap::SEdge::getOtherVertex(const SVertex* v) const
{
    if (v == a) {
        return b;
    }
    if (v == b) {
        return a;
    }
    return nullptr;
}

dVec3 SimpleEdgesMap::SEdge::getDirection() const
{
    // Points from a to b as the edge was first added; adding it again the other way round does not
    // flip it.
    dVec3 d = b->point - a->point;
    d.normalize();
    return d;
}

SimpleEdgesMap::SimpleEdgesMap()
    : colorTable{Color::black(),   Color::blue(), Color::cyan(),  Color::gray(),   Color::green(), Color::grey(),
                 Color::magenta(), Color::red(),  Color::white(), Color::yellow(), Color::red()}
{}

SimpleEdgesMap::SVertex* SimpleEdgesMap::registerVertex(const dVec3& p)
{
    // The first match in list order is returned, not the nearest, and a welded vertex keeps its
    // original point. The limit of 1e-8 is squared, so it means 1e-4 units.
    for (const std::unique_ptr<SVertex>& v : points) {
        if (v->point.distanceSq(p) <= WELD_DIST_SQ) {
            return v.get();
        }
    }
    auto v = std::make_unique<SVertex>();
    v->point = p;
    points.push_back(std::move(v));
    return points.back().get();
}

void SimpleEdgesMap::addEdge(const dVec3& a, const dVec3& b)
{
    SVertex* va = registerVertex(a);
    SVertex* vb = registerVertex(b);
    connectVertices(va, vb);
}

void SimpleEdgesMap::connectVertices(SVertex* va, SVertex* vb)
{
    if (va->isConnectedTo(vb)) {
        return;
    }
    auto e = std::make_unique<SEdge>();
    e->a = va;
    e->b = vb;
    va->edges.push_back(e.get());
    vb->edges.push_back(e.get());
    edges.push_back(std::move(e));
}

void SimpleEdgesMap::removeEdge(SEdge* ed)
{
    // Both vertices must let go of the edge before the erase below destroys it. Afterwards ed
    // dangles and the edge list has shifted, so a caller looping over edges has to stop.
    for (SVertex* v : {ed->a, ed->b}) {
        std::erase(v->edges, ed);
    }
    std::erase_if(edges, [ed](const std::unique_ptr<SEdge>& e) { return e.get() == ed; });
}

void SimpleEdgesMap::removeVertex(int vi)
{
    if (vi < 0 || vi >= static_cast<int>(points.size())) {
        return;
    }
    // A copy, because removeEdge() erases from the vertex's own list while this loop runs.
    const std::vector<SEdge*> own = points[static_cast<std::size_t>(vi)]->edges;
    for (SEdge* e : own) {
        removeEdge(e);
    }
    points.erase(points.begin() + vi);
}

void SimpleEdgesMap::removePointsFartherFromThan(const dVec3& p, double dist)
{
    // Runs backwards because a removal shifts the later indices down by one, and those have
    // already been handled.
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
        if (points[static_cast<std::size_t>(i)]->point.distance(p) > dist) {
            removeVertex(i);
        }
    }
}

void SimpleEdgesMap::addWinding(const dWinding* w)
{
    if (w == nullptr) {
        return;
    }
    const std::size_t n = w->p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo closes the loop: with three points, i = 2 joins back to point 0. An empty
        // winding never gets here.
        addEdge(w->p[i], w->p[(i + 1) % n]);
    }
}

void SimpleEdgesMap::addPointsFrom(const BrushSideList& fragments)
{
    for (const BrushSidePtr& s : fragments) {
        if (s && s->winding) {
            addWinding(&*s->winding);
        }
    }
}

bool SimpleEdgesMap::removeNextJunction()
{
    for (const std::unique_ptr<SEdge>& e : edges) {
        // Connecting appends to the edge list, which may move it: keep the edge itself.
        SEdge* edge = e.get();
        SVertex* a = edge->a;
        SVertex* b = edge->b;
        for (const std::unique_ptr<SVertex>& vp : points) {
            SVertex* v = vp.get();
            if (v == a || v == b) {
                continue;
            }
            // v lies on the edge when the directions to its two ends are nearly opposite. For the
            // edge (0,0,0)-(2,0,0), v = (1,0,0) gives -1 and splits it, while (1,0,1) gives 0. The
            // tolerance is an angle, so it widens with length: here a vertex up to about 0.07 off
            // the middle still counts.
            dVec3 u = a->point - v->point;
            dVec3 w = b->point - v->point;
            if (u.lenSq() < JUNCTION_MIN_DIST_SQ || w.lenSq() < JUNCTION_MIN_DIST_SQ) {
                continue;
            }
            u.normalize();
            w.normalize();
            if (u.dotProduct(w) <= STRAIGHT_DOT) {
                connectVertices(a, v);
                connectVertices(v, b);
                // Removing the edge shifts the list being looped over, so the search must end
                // here; the next call starts again from the first edge. A half that already
                // existed is not added twice.
                removeEdge(edge);
                return true;
            }
        }
    }
    return false;
}

int SimpleEdgesMap::removeTJunctions(int maxTries)
{
    if (maxTries <= 0) {
        // Splitting adds no vertices, so the limit holds for the whole loop: 8 vertices allow 160
        // splits. An empty map gives a limit of 0.
        maxTries = DEFAULT_TRIES_PER_VERTEX * static_cast<int>(points.size());
    }
    int count = 0;
    while (count < maxTries && removeNextJunction()) {
        ++count;
    }
    engine::Log::info("SimpleEdgesMap: Fixed " + std::to_string(count) + " tjunctions!");
    return count;
}

void SimpleEdgesMap::removeNotNeededVertices()
{
    int removed = 0;
    // Far vertices go first, because taking their edges away changes how many edges their
    // neighbours have in the second pass.
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
        const dVec3& p = points[static_cast<std::size_t>(i)]->point;
        if (p.hasCoordLargenThan(FAR_COORD)) {
            removeVertex(i);
            ++removed;
        }
    }
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
        SVertex* v = points[static_cast<std::size_t>(i)].get();
        if (v->edges.size() != 2) {
            continue;
        }
        // Both neighbours are fetched before removeVertex() destroys v and its edges. The joined
        // edge is then seen by vertices of lower index, so a straight chain shrinks to its two
        // ends. If the neighbours were already joined, no edge is added.
        SVertex* va = v->edges[0]->getOtherVertex(v);
        SVertex* vb = v->edges[1]->getOtherVertex(v);
        dVec3 da = va->point - v->point;
        dVec3 db = vb->point - v->point;
        da.normalize();
        db.normalize();
        if (da.dotProduct(db) > STRAIGHT_DOT) {
            continue;
        }
        removeVertex(i);
        connectVertices(va, vb);
        ++removed;
    }
    engine::Log::info("Removed " + std::to_string(removed) + " vertices, left " + std::to_string(points.size()));
}

std::vector<dVec3> SimpleEdgesMap::walkLoop(SVertex* start)
{
    std::vector<dVec3> loop;
    SVertex* v = start;
    v->floodCount = floodCount;
    if (v->edges.empty()) {
        return {};
    }
    SEdge* e = v->edges.front();
    for (;;) {
        v->floodCount = floodCount;
        loop.push_back(v->point);
        SVertex* next = e->getOtherVertex(v);
        // Stamped vertices were visited in this search. Where each vertex has two edges, the first
        // one met again is the start, which is not repeated: a triangle gives 3 points.
        if (next->floodCount == floodCount) {
            engine::Log::info("Edges map: found poly, vertex count: " + std::to_string(loop.size()));
            return loop;
        }
        SEdge* further = next->getOtherEdge(e);
        if (further == nullptr) {
            next->floodCount = floodCount;
            return {};
        }
        v = next;
        e = further;
    }
}

std::vector<std::vector<dVec3>> SimpleEdgesMap::getPolys()
{
    // A new stamp makes all earlier ones stale without clearing them. New vertices carry 0, which
    // no search uses.
    ++floodCount;
    std::vector<std::vector<dVec3>> polys;
    for (const std::unique_ptr<SVertex>& v : points) {
        if (v->floodCount == floodCount) {
            continue;
        }
        std::vector<dVec3> poly = walkLoop(v.get());
        if (!poly.empty()) {
            polys.push_back(std::move(poly));
        }
    }
    return polys;
}

std::vector<dVec3> SimpleEdgesMap::getPoly(int startVertex)
{
    ++floodCount;
    if (startVertex < 0 || startVertex >= static_cast<int>(points.size())) {
        return {};
    }
    return walkLoop(points[static_cast<std::size_t>(startVertex)].get());
}

void SimpleEdgesMap::debugDrawUpLines(float d, const Color& col, float time, const engine::Transform* t) const
{
    for (const std::unique_ptr<SVertex>& v : points) {
        const engine::Vector3 a = v->point;
        const engine::Vector3 b = v->point + dVec3::up * d;
        DebugLines::drawLine(t ? t->transformPoint(a) : a, t ? t->transformPoint(b) : b, col, time);
    }
}

void SimpleEdgesMap::debugDrawUpEdges(float d, const Color& /*col*/, float time, const engine::Transform* t)
{
    for (const std::unique_ptr<SEdge>& e : edges) {
        // The col argument has no effect: each edge takes the next table colour, which advances
        // curCo, so the colours carry on from one call to the next.
        const engine::Vector3 a = e->a->point + dVec3::up * d;
        const engine::Vector3 b = e->b->point + dVec3::up * d;
        DebugLines::drawLine(t ? t->transformPoint(a) : a, t ? t->transformPoint(b) : b, getNextColor(), time);
    }
}

Color SimpleEdgesMap::getNextColor()
{
    curCo = (curCo + 1) % static_cast<int>(colorTable.size());
    return colorTable[static_cast<std::size_t>(curCo)];
}
