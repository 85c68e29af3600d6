// Shared by the simplifier benchmarks: the input meshes (a cave tunnel, a sphere, a 50,000-vertex
// scan-like height field), welded by exact position so both simplifiers see one connected
// surface; LODGen3 read at a triangle budget; and the sampled surface distance of a result to its
// input (symmetric Hausdorff and RMS, relative to the input's bounding-box diagonal).
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "meshtools/LODGen3.h"
#include "meshtools/ProgressiveMeshTester.h"
#include "meshtools/ProgressiveMeshTesting.h"
#include "procmesh/CaveGraph.h"
#include "procmesh/CaveGraphGen.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

namespace simplifybench {

using pm_testing::TriMesh;

/// Joins bitwise-equal positions and drops triangles that become degenerate.
inline TriMesh weld(const TriMesh& in)
{
    TriMesh out;
    // Maps a position to its index in out. Keys compare without tolerance, so corners that differ
    // slightly stay apart.
    std::map<std::array<float, 3>, int> index;
    std::vector<int> remap(in.positions.size());
    for (std::size_t i = 0; i < in.positions.size(); ++i) {
        const engine::Vector3& p = in.positions[i];
        // try_emplace keeps the first index for a repeated position: for positions P, Q, R, P the
        // remap is 0, 1, 2, 0, and triangle (0, 1, 3) becomes (0, 1, 0), which the test below
        // drops.
        const auto [it, bNew] = index.try_emplace({p.x, p.y, p.z}, static_cast<int>(out.positions.size()));
        if (bNew) {
            out.positions.push_back(p);
        }
        remap[i] = it->second;
    }
    for (std::size_t t = 0; t + 2 < in.tris.size(); t += 3) {
        const int a = remap[static_cast<std::size_t>(in.tris[t])];
        const int b = remap[static_cast<std::size_t>(in.tris[t + 1])];
        const int c = remap[static_cast<std::size_t>(in.tris[t + 2])];
        if (a != b && b != c && a != c) {
            out.tris.insert(out.tris.end(), {a, b, c});
        }
    }
    return out;
}

/// The main tunnel of the cave generator's first example.
inline TriMesh caveTunnel()
{
    engine::Log::setConsoleEnabled(false);
    engine::GameObject* go = engine::GameObject::create("Cave");
    auto* gen = go->addComponent<CaveGraphGen>();
    gen->setupStepsExample1();
    gen->doGeneration();
    TriMesh m;
    for (engine::MeshFilter* f : go->getComponentsInChildren<engine::MeshFilter>()) {
        if (f->gameObject().name() == "Tunnel" && f->sharedMesh()) {
            m.positions = f->sharedMesh()->vertices();
            m.tris = f->sharedMesh()->triangles();
            break;
        }
    }
    // The mesh data is copied into m by now, so the reset may destroy the scene objects; gen, go
    // and the filters must not be used after it.
    engine::Engine::reset();
    engine::Log::setConsoleEnabled(true);
    return weld(m);
}

enum class Shape { Tunnel = 0, Sphere = 1, Scan = 2 };

inline const TriMesh& shape(Shape s)
{
    // All three meshes are built on the first call, whichever shape is asked for, and kept for the
    // rest of the run. That first call resets the engine through caveTunnel, so make it before
    // setting up any scene that must survive.
    static const TriMesh tunnel = caveTunnel();
    static const TriMesh ball = weld(pm_testing::sphere(100, 160));
    static const TriMesh scan = weld(pm_testing::scanMesh(224, 9));
    return s == Shape::Tunnel ? tunnel : s == Shape::Sphere ? ball : scan;
}

inline const char* shapeName(Shape s)
{
    return s == Shape::Tunnel ? "tunnel" : s == Shape::Sphere ? "sphere" : "scan";
}

/// LODGen3's order read at the smallest vertex budget that keeps at least targetTriangles
/// (never below the minimum resolution); returns the triangles in input indices.
inline std::vector<int> lodgenAtTriangles(const TriMesh& m, int targetTriangles)
{
    LODGen3 gen;
    std::vector<int> map;
    std::vector<int> permutation;
    int minResolution = 0;
    gen.ProgressiveMesh(m.positions, m.tris, map, permutation, minResolution);
    std::vector<int> tris = m.tris;
    for (int& i : tris) {
        // Renumbers the corners into the generator's order, the numbering that map and readLevel
        // work in.
        i = permutation[static_cast<std::size_t>(i)];
    }
    // Fewer vertices never keep more triangles, so the budget is found by bisection.
    int lo = std::max(minResolution, 1);
    // With 100 entries and a minimum of 20 the first mid is 60: enough triangles lower hi to 60,
    // too few raise lo to 61. If no smaller budget suffices, lo ends at the full vertex count.
    int hi = static_cast<int>(map.size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (static_cast<int>(ProgressiveMeshTester::readLevel(tris, map, mid).size() / 3) >= targetTriangles) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    std::vector<int> level = ProgressiveMeshTester::readLevel(tris, map, lo);
    // Undoes the renumbering so that the result indexes m.positions, as surfaceError expects:
    // permutation {2, 0, 1} gives inverse {1, 2, 0}.
    std::vector<int> inverse(permutation.size());
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        inverse[static_cast<std::size_t>(permutation[i])] = static_cast<int>(i);
    }
    for (int& i : level) {
        i = inverse[static_cast<std::size_t>(i)];
    }
    return level;
}

// --- sampled surface distance ----------------------------------------------------------------------------

struct V3 {
    double x, y, z;
};
inline V3 sub(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 add(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 mul(V3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline double dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline V3 v3(const engine::Vector3& p)
{
    return {p.x, p.y, p.z};
}

/// Closest point of triangle abc to p (the region test of Ericson's Real-Time Collision Detection).
inline V3 closestOnTriangle(V3 p, V3 a, V3 b, V3 c)
{
    const V3 ab = sub(b, a), ac = sub(c, a), ap = sub(p, a);
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const V3 bp = sub(p, b);
    const double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const double vc = d1 * d4 - d3 * d2;
    // Here p lies beyond edge ab and projects onto it. For a = (0,0,0), b = (1,0,0), c = (0,1,0)
    // and p = (0.25,-1,0), d1 is 0.25 and d3 is -0.75, so the factor is 0.25 and the result
    // (0.25,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return add(a, mul(ab, d1 / (d1 - d3)));
    const V3 cp = sub(p, c);
    const double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return add(a, mul(ac, d2 / (d2 - d6)));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return add(b, mul(sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
    // What is left is the inside of the triangle: va, vb and vc are the corner weights before
    // scaling to a sum of 1. With the same triangle and p = (0.25,0.25,1) they are 0.5, 0.25 and
    // 0.25, giving (0.25,0.25,0).
    const double denom = 1.0 / (va + vb + vc);
    return add(a, add(mul(ab, vb * denom), mul(ac, vc * denom)));
}

/// Triangles filed by the grid cells their boxes cover; nearest-surface queries by growing shells.
class TriangleGrid {
public:
    // Files a triangle under the index k of its first corner in t, in all cells of its bounding
    // box, so a large triangle is stored many times. With cells of 0.5, a box from 0.2 to 1.2
    // covers cells 0 to 2 on that axis.
    TriangleGrid(const std::vector<engine::Vector3>& p, const std::vector<int>& t, double cellSize)
        : pos(p), tris(t), cell(cellSize)
    {
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
            std::array<long, 3> lo{}, hi{};
            for (int axis = 0; axis < 3; ++axis) {
                double mn = 1e300, mx = -1e300;
                for (int c = 0; c < 3; ++c) {
                    const double v = coord(p[static_cast<std::size_t>(t[k + static_cast<std::size_t>(c)])], axis);
                    mn = std::min(mn, v);
                    mx = std::max(mx, v);
                }
                lo[static_cast<std::size_t>(axis)] = cellOf(mn);
                hi[static_cast<std::size_t>(axis)] = cellOf(mx);
            }
            for (long x = lo[0]; x <= hi[0]; ++x)
                for (long y = lo[1]; y <= hi[1]; ++y)
                    for (long z = lo[2]; z <= hi[2]; ++z)
                        cells[key(x, y, z)].push_back(static_cast<int>(k));
            for (std::size_t axis = 0; axis < 3; ++axis) {
                minCell[axis] = std::min(minCell[axis], lo[axis]);
                maxCell[axis] = std::max(maxCell[axis], hi[axis]);
            }
        }
    }

    // Searches cubes of cells growing around q's own cell for the nearest triangle; one met in
    // several cells is measured again, which leaves the minimum unchanged.
    double distance(V3 q) const
    {
        const long cx = cellOf(q.x), cy = cellOf(q.y), cz = cellOf(q.z);
        double best = 1e300;
        if (cells.empty()) {
            return 0.0;
        }
        // Past this shell every filed cell has been visited.
        const long reach =
            std::max({std::labs(cx - minCell[0]), std::labs(cx - maxCell[0]), std::labs(cy - minCell[1]),
                      std::labs(cy - maxCell[1]), std::labs(cz - minCell[2]), std::labs(cz - maxCell[2])});
        for (long r = 0; r <= reach; ++r) {
            for (long x = cx - r; x <= cx + r; ++x)
                for (long y = cy - r; y <= cy + r; ++y)
                    for (long z = cz - r; z <= cz + r; ++z) {
                        // Skips the inner cells done in earlier rounds: for r = 1, 26 of the 27
                        // cells are looked up.
                        if (std::max({std::labs(x - cx), std::labs(y - cy), std::labs(z - cz)}) != r)
                            continue;
                        const auto it = cells.find(key(x, y, z));
                        if (it == cells.end())
                            continue;
                        for (const int k : it->second) {
                            const V3 c = closestOnTriangle(q, v3(at(k)), v3(at(k + 1)), v3(at(k + 2)));
                            const V3 d = sub(q, c);
                            best = std::min(best, std::sqrt(dot(d, d)));
                        }
                    }
            // Cells not yet visited begin at least r whole cells from q, wherever q sits in its
            // own: with cells of 0.5 and r = 2 that is 1.0, so a best of 0.9 cannot be beaten.
            if (best <= static_cast<double>(r) * cell)
                break;
        }
        return best;
    }

private:
    static double coord(const engine::Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    // Rounding down keeps cells equal in size across zero: with cells of 0.5, -0.1 falls in cell
    // -1, where a plain cast would put it in cell 0.
    long cellOf(double v) const { return static_cast<long>(std::floor(v / cell)); }
    // Packs 21 bits per axis, negatives wrapping round. Cells 2,097,152 apart on an axis share a
    // key, which adds triangles to measure but loses none.
    static long long key(long x, long y, long z)
    {
        return (static_cast<long long>(x) & 0x1FFFFF) | ((static_cast<long long>(y) & 0x1FFFFF) << 21) |
               ((static_cast<long long>(z) & 0x1FFFFF) << 42);
    }
    const engine::Vector3& at(int corner) const
    {
        return pos[static_cast<std::size_t>(tris[static_cast<std::size_t>(corner)])];
    }
    // References, not copies: both vectors must outlive the grid.
    const std::vector<engine::Vector3>& pos;
    const std::vector<int>& tris;
    double cell;
    std::unordered_map<long long, std::vector<int>> cells;
    std::array<long, 3> minCell{LONG_MAX, LONG_MAX, LONG_MAX};
    std::array<long, 3> maxCell{LONG_MIN, LONG_MIN, LONG_MIN};
};

/// Area-weighted random points on the triangles (seeded).
inline std::vector<V3> samples(const std::vector<engine::Vector3>& p, const std::vector<int>& t, int count)
{
    std::vector<double> area;
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        const V3 a = v3(p[static_cast<std::size_t>(t[k])]);
        const V3 n =
            cross(sub(v3(p[static_cast<std::size_t>(t[k + 1])]), a), sub(v3(p[static_cast<std::size_t>(t[k + 2])]), a));
        // Twice the triangle's area; the factor cancels, as pick uses the values as relative
        // weights.
        area.push_back(std::sqrt(dot(n, n)));
    }
    std::vector<V3> out;
    if (area.empty())
        return out;
    std::mt19937 random(1234);
    std::discrete_distribution<std::size_t> pick(area.begin(), area.end());
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < count; ++i) {
        const std::size_t k = pick(random) * 3;
        double r1 = u(random), r2 = u(random);
        // Folds the outer half of the unit square back onto the triangle: 0.8 and 0.6 become 0.2
        // and 0.4. Without it, points would land beyond the edge opposite a.
        if (r1 + r2 > 1) {
            r1 = 1 - r1;
            r2 = 1 - r2;
        }
        const V3 a = v3(p[static_cast<std::size_t>(t[k])]);
        out.push_back(add(a, add(mul(sub(v3(p[static_cast<std::size_t>(t[k + 1])]), a), r1),
                                 mul(sub(v3(p[static_cast<std::size_t>(t[k + 2])]), a), r2))));
    }
    return out;
}

struct SurfaceError {
    double hausdorff = 0; ///< relative to the bounding-box diagonal
    double rms = 0;       ///< relative to the bounding-box diagonal
};

// The result holds indices into input.positions, which must not be empty. Measuring from the
// result finds surface that strayed from the input; measuring from the input finds parts that the
// result lost.
inline SurfaceError surfaceError(const TriMesh& input, const std::vector<int>& result, int sampleCount = 20000)
{
    engine::Vector3 lo = input.positions[0], hi = input.positions[0];
    for (const engine::Vector3& p : input.positions) {
        lo = engine::Vector3::min(lo, p);
        hi = engine::Vector3::max(hi, p);
    }
    const double diag = engine::Vector3::distance(lo, hi);
    const double cell = diag / 128.0;
    const TriangleGrid inputGrid(input.positions, input.tris, cell);
    const TriangleGrid resultGrid(input.positions, result, cell);
    SurfaceError e;
    double sum = 0;
    int n = 0;
    for (const V3& q : samples(input.positions, result, sampleCount)) {
        const double d = inputGrid.distance(q);
        e.hausdorff = std::max(e.hausdorff, d);
        sum += d * d;
        ++n;
    }
    for (const V3& q : samples(input.positions, input.tris, sampleCount)) {
        const double d = resultGrid.distance(q);
        e.hausdorff = std::max(e.hausdorff, d);
        sum += d * d;
        ++n;
    }
    e.hausdorff /= diag;
    // Both directions share one mean. Distances 0, 0, 0 and 0.2 with a diagonal of 10 give an rms
    // of 0.1 / 10 = 0.01 and a Hausdorff value of 0.02.
    e.rms = n > 0 ? std::sqrt(sum / n) / diag : 0;
    return e;
}

} // namespace simplifybench
