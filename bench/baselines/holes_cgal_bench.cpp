// The baseline of holes_bench: the same punctured spheres closed by CGAL's hole triangulation
// (one call per boundary cycle), with the same counters, so the two read as a ratio.
#include "bench/HoleBenchSphere.h"
#include "bench/baselines/RatioReport.h"
#include "meshtools/MeshShapesTesting.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/triangulate_hole.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include <iterator>
#include <set>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using SurfaceMesh = CGAL::Surface_mesh<Point>;
using Halfedge = SurfaceMesh::Halfedge_index;
using Face = SurfaceMesh::Face_index;
namespace PMP = CGAL::Polygon_mesh_processing;

// Vertices go in first and in order, and faces then refer to them through v. Triangles that share
// an index share a vertex here too, which is what lets a hole show up as a connected border.
SurfaceMesh toSurfaceMesh(const engine::Mesh& m)
{
    SurfaceMesh out;
    std::vector<SurfaceMesh::Vertex_index> v;
    for (const engine::Vector3& p : m.vertices()) {
        v.push_back(out.add_vertex(Point(p.x, p.y, p.z)));
    }
    const std::vector<int> tris = m.triangles();
    // The bound skips an incomplete last triple: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        out.add_face(v[static_cast<std::size_t>(tris[t])], v[static_cast<std::size_t>(tris[t + 1])],
                     v[static_cast<std::size_t>(tris[t + 2])]);
    }
    return out;
}

// Vertex indices are used directly as positions in the new array, which holds while the mesh has
// had no vertex removed. Each face must be a triangle, since its corners are appended without a
// count.
engine::Mesh toEngineMesh(const SurfaceMesh& m)
{
    std::vector<engine::Vector3> pos;
    for (const SurfaceMesh::Vertex_index v : m.vertices()) {
        const Point& p = m.point(v);
        pos.emplace_back(static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z()));
    }
    std::vector<int> tris;
    for (const Face f : m.faces()) {
        for (const SurfaceMesh::Vertex_index v : CGAL::vertices_around_face(m.halfedge(f), m)) {
            tris.push_back(static_cast<int>(v.idx()));
        }
    }
    engine::Mesh out("CgalFilled");
    out.setVertices(std::move(pos));
    out.setTriangles(std::move(tris));
    return out;
}

/// One border halfedge of each hole.
std::vector<Halfedge> holes(const SurfaceMesh& m)
{
    std::vector<Halfedge> out;
    std::set<Halfedge> seen;
    for (const Halfedge h : m.halfedges()) {
        // A border halfedge has no face on its side. seen holds the cycles already walked, so a
        // hole with 16 edges yields one entry and not 16.
        if (!m.is_border(h) || seen.count(h) != 0) {
            continue;
        }
        out.push_back(h);
        for (const Halfedge g : CGAL::halfedges_around_face(h, m)) {
            seen.insert(g);
        }
    }
    return out;
}

void BM_CgalTriangulateHoles(benchmark::State& state)
{
    const engine::Mesh holed =
        holebench::puncturedSphere(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const SurfaceMesh source = toSurfaceMesh(holed);
    SurfaceMesh filled;
    std::size_t added = 0;
    for (auto _ : state) {
        // Filling changes the mesh, so each iteration starts from a fresh copy; the copy and the
        // search for holes are part of the measured time.
        filled = source;
        added = 0;
        std::vector<Face> faces;
        // The list of holes is complete before the first one is filled, so adding faces doesn't
        // disturb the search.
        for (const Halfedge h : holes(filled)) {
            faces.clear();
            PMP::triangulate_hole(filled, h, std::back_inserter(faces));
            added += faces.size();
        }
        benchmark::DoNotOptimize(added);
    }
    // Quality is measured once, after timing, on the mesh left by the last iteration.
    const engine::Mesh filledMesh = toEngineMesh(filled);
    const mesh_shapes::EdgeStats st = mesh_shapes::edgeStats(filledMesh);
    state.counters["added"] = static_cast<double>(added);
    state.counters["tris_per_s"] =
        benchmark::Counter(static_cast<double>(added), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["open_left"] = st.open;
    state.counters["worst_aspect"] = holebench::worstAddedAspect(holed, filledMesh);
    state.counters["orient_err"] = st.misoriented;
}
BENCHMARK(BM_CgalTriangulateHoles)->ArgsProduct({{1, 10, 50}, {4, 16, 64}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ratio_report::run(argc, argv, [](const std::string& ours) {
        // Only the prefix changes, so the arguments must match on both sides:
        // "BM_FillMeshHoles/10/16" pairs with "BM_CgalTriangulateHoles/10/16".
        return ratio_report::renamed(ours, "BM_FillMeshHoles", "BM_CgalTriangulateHoles");
    });
}
