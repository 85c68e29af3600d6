// The baseline of csg_bench: every wall slab minus its window box by CGAL's corefinement
// difference on triangulated surface meshes, the same boxes our brush subtraction cuts.
#include "bench/CsgBenchRooms.h"
#include "bench/baselines/RatioReport.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using SurfaceMesh = CGAL::Surface_mesh<Point>;
namespace PMP = CGAL::Polygon_mesh_processing;

// Corners indexed by bit 0 = x max, bit 1 = y max, bit 2 = z max; two triangles per face.
constexpr std::array<std::array<int, 3>, 12> BOX_TRIANGLES = {{
    {0, 2, 3},
    {0, 3, 1}, // z min
    {4, 5, 7},
    {4, 7, 6}, // z max
    {0, 1, 5},
    {0, 5, 4}, // y min
    {2, 6, 7},
    {2, 7, 3}, // y max
    {0, 4, 6},
    {0, 6, 2}, // x min
    {1, 3, 7},
    {1, 7, 5}, // x max
}};

SurfaceMesh boxMesh(const csgbench::Box& b)
{
    SurfaceMesh mesh;
    std::array<SurfaceMesh::Vertex_index, 8> v;
    for (int c = 0; c < 8; ++c) {
        v[static_cast<std::size_t>(c)] = mesh.add_vertex(
            Point((c & 1) ? b.max[0] : b.min[0], (c & 2) ? b.max[1] : b.min[1], (c & 4) ? b.max[2] : b.min[2]));
    }
    for (const auto& t : BOX_TRIANGLES) {
        mesh.add_face(v[static_cast<std::size_t>(t[0])], v[static_cast<std::size_t>(t[1])],
                      v[static_cast<std::size_t>(t[2])]);
    }
    if (!PMP::is_outward_oriented(mesh)) {
        PMP::reverse_face_orientations(mesh);
    }
    return mesh;
}

void BM_CgalCorefineDifference(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<SurfaceMesh> walls;
    std::vector<SurfaceMesh> cutters;
    for (const csgbench::Box& b : csgbench::wallSlabs(n)) {
        walls.push_back(boxMesh(b));
    }
    for (const csgbench::Box& b : csgbench::windows(n)) {
        cutters.push_back(boxMesh(b));
    }
    double volume = 0.0;
    for (auto _ : state) {
        volume = 0.0;
        for (int i = 0; i < n; ++i) {
            // Corefinement refines both inputs in place: each run cuts fresh copies.
            SurfaceMesh wall = walls[static_cast<std::size_t>(i)];
            SurfaceMesh cutter = cutters[static_cast<std::size_t>(i)];
            SurfaceMesh out;
            if (!PMP::corefine_and_compute_difference(wall, cutter, out)) {
                state.SkipWithError("corefine_and_compute_difference failed");
                return;
            }
            volume += PMP::volume(out);
        }
        benchmark::DoNotOptimize(volume);
    }
    if (std::abs(volume - csgbench::expectedVolume(n)) > 1e-9 * n) {
        state.SkipWithError("the difference left the wrong volume");
    }
    state.counters["volume"] = volume;
}

} // namespace

BENCHMARK(BM_CgalCorefineDifference)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ratio_report::run(argc, argv, [](const std::string& ours) {
        // Subtraction alone and subtraction with the face-BSP compile, each beside the corefinement.
        const std::string compiled =
            ratio_report::renamed(ours, "BM_BrushSubtractAndCompile/", "BM_CgalCorefineDifference/");
        return compiled.empty() ? ratio_report::renamed(ours, "BM_BrushSubtract/", "BM_CgalCorefineDifference/")
                                : compiled;
    });
}
