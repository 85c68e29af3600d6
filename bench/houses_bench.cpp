// Portal frustums: a view narrowed through a chain of portals with pooled single-precision frusta,
// against the same clips done with the kernel's double-precision windings (a new winding and plane
// list per portal). Grid reads: the checked cell reads of a house grid against plain indexing.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/kernel/dBSPSimple.h"
#include "geometry/kernel/dPlane.h"
#include "geometry/kernel/dWinding.h"
#include "houses/Frustum2.h"
#include "houses/HGridData.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridPresets.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Vector3;

/// Square portals down a corridor along +z, each a little off the last, corners in the order
/// whose planes face inward.
std::vector<std::vector<Vector3>> corridor(int n)
{
    // Portal i stands at z = 2(i + 1), and its sideways shift cycles through 0, 0.05 and 0.1. For
    // n = 4 the depths are 2, 4, 6 and 8 with shifts 0, 0.05, 0.1 and 0, so each portal trims the
    // view a little differently.
    std::vector<std::vector<Vector3>> portals;
    for (int i = 0; i < n; ++i) {
        const float z = 2.0f * static_cast<float>(i + 1);
        const float o = 0.05f * static_cast<float>(i % 3);
        portals.push_back({{-0.8f + o, -0.8f, z}, {-0.8f + o, 0.8f, z}, {0.8f + o, 0.8f, z}, {0.8f + o, -0.8f, z}});
    }
    return portals;
}

// A square at z = 1 seen from the origin gives a view of 90 degrees both ways. The corners run in
// the same order as those of the portals, which both benchmarks rely on for planes that face
// inward.
const std::vector<Vector3> VIEW = {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}};

void BM_PortalChain_Frustum2Pool(benchmark::State& state)
{
    const auto portals = corridor(static_cast<int>(state.range(0)));
    const fBounds room(Vector3(-0.5f, -0.5f, 0.0f), Vector3(0.5f, 0.5f, 100.0f));
    FrustumAllocator pool;
    for (auto _ : state) {
        // One pass takes n + 1 frusta from the pool, the view and one per portal, so 17 for the
        // chain of 16. Resetting here lets each pass start over instead of drawing ever more of
        // them.
        pool.RESET_ALLOCATOR();
        Frustum2* f = pool.ALLOC_NEXT_FR();
        f->setupFor4Points({0, 0, 0}, VIEW);
        int seen = 0;
        for (const auto& portal : portals) {
            Frustum2* next = pool.ALLOC_NEXT_FR();
            next->setupClipped(*f, portal, false);
            // The whole condition is evaluated before the choice between 1 and 0. A portal clipped
            // away entirely has no points and is not counted, and the bounds test is then skipped.
            seen += next->numPoints > 0 && next->canSeeBounds(room) ? 1 : 0;
            // The clipped frustum becomes the parent of the next portal, so the view can only
            // narrow along the chain.
            f = next;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Baseline: the kernel's windings, with the frustum's planes as dPlanes (inside = front).
void BM_PortalChain_KernelWindings(benchmark::State& state)
{
    const auto portals = corridor(static_cast<int>(state.range(0)));
    const dVec3 eye(0, 0, 0);
    // Builds one plane per winding edge, through the eye and the edge's two corners. The index
    // wraps, so the last corner pairs with the first. The order next corner, eye, current corner
    // decides which side is the front; swapping two of them would turn the inside out.
    const auto planesOf = [&eye](const dWinding& w) {
        std::vector<dPlane> planes;
        for (std::size_t i = 0; i < w.p.size(); ++i) {
            dPlane pl;
            pl.fromThreePoints(w.p[(i + 1) % w.p.size()], eye, w.p[i]);
            planes.push_back(pl);
        }
        return planes;
    };
    // These are the corners of the room box used in the pooled benchmark, so both versions answer
    // the same visibility question.
    const dVec3 lo(-0.5, -0.5, 0), hi(0.5, 0.5, 100);
    for (auto _ : state) {
        std::vector<dPlane> planes = planesOf(dWinding(VIEW));
        int seen = 0;
        for (const auto& portal : portals) {
            // The winding is built anew from the portal because chopping works in place, and the
            // corridor must stay uncut for the next pass.
            dWinding w(portal);
            for (const dPlane& pl : planes) {
                w.chopWindingInPlace(pl, Frustum2::CLIP_EPSILON);
            }
            // Only the planes of the clipped winding go on to the next portal. They already
            // include what the earlier portals cut off.
            planes = planesOf(w);
            bool visible = !w.isEmpty();
            for (const dPlane& pl : planes) {
                // Picks the box corner farthest along the plane's normal. If even that corner lies
                // behind the plane, the whole box is outside. A normal of (-0.6, 0, 0.8) picks
                // (-0.5, 0.5, 100).
                const dVec3 far(pl.normal.x >= 0 ? hi.x : lo.x, pl.normal.y >= 0 ? hi.y : lo.y,
                                pl.normal.z >= 0 ? hi.z : lo.z);
                visible = visible && pl.distanceTo(far) >= 0;
            }
            seen += visible ? 1 : 0;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Fills three floors with cell values cycling from 0 to 10, so both scans read identical data and
// a wall test that varies from cell to cell. A side of 16 gives 768 cells.
HGridData paintedGrid(int n)
{
    HGridData g(n, n, 3);
    for (std::size_t i = 0; i < g.data.size(); ++i) {
        g.data[i] = static_cast<GridCellType>(i % 11);
    }
    return g;
}

void BM_GridScan_HGridData(benchmark::State& state)
{
    const HGridData g = paintedGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int walls = 0;
        for (int f = 0; f < g.getFloors(); ++f) {
            for (int y = 0; y < g.h; ++y) {
                for (int x = 0; x < g.w; ++x) {
                    walls += g.get(x, y, f) == GridCellType::Wall ? 1 : 0;
                }
            }
        }
        benchmark::DoNotOptimize(walls);
    }
    // The rate is per cell visited, not per wall found.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g.data.size()));
}

/// Baseline: the same scan indexing the array directly, unchecked.
void BM_GridScan_PlainIndex(benchmark::State& state)
{
    const HGridData g = paintedGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int walls = 0;
        const std::size_t w = static_cast<std::size_t>(g.w);
        const std::size_t h = static_cast<std::size_t>(g.h);
        for (std::size_t f = 0; f < static_cast<std::size_t>(g.floors); ++f) {
            for (std::size_t y = 0; y < h; ++y) {
                for (std::size_t x = 0; x < w; ++x) {
                    // Cells are stored with x running fastest, then y, then the floor. In a 16 x
                    // 16 grid, x = 3, y = 2, f = 1 gives 3 + 16 * (2 + 16) = 291.
                    walls += g.data[x + w * (y + f * h)] == GridCellType::Wall ? 1 : 0;
                }
            }
        }
        benchmark::DoNotOptimize(walls);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g.data.size()));
}

// --- house build by stage, on walled grids of rooms with doors and windows ----------------------

HouseGrid* blocksHouse(const benchmark::State& state)
{
    // Each benchmark starts from an empty scene. The returned component lives in that scene, so
    // callers read their counters first and reset the engine last.
    engine::Engine::reset();
    auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    hg->step = 0.5f;
    hg->grid = houseGridPresetBlocks(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)),
                                     static_cast<int>(state.range(1)));
    return hg;
}

/// Rectangle decomposition (pass B over every floor) and the floods: O((w h)^2) per floor.
void BM_HouseDecompositionAndFloods(benchmark::State& state)
{
    HouseGrid* hg = blocksHouse(state);
    std::size_t rects = 0;
    for (auto _ : state) {
        // Only single stages run here, not createHouse, so the grid the floods work on is supplied
        // by hand, as a fresh copy for every pass.
        hg->gridWithStairsReplaced = std::make_shared<HGridData>(*hg->grid);
        hg->generateGridFloods();
        // The decomposition gets its own copy, which keeps hg->grid the same for each pass. The
        // copying is part of the measured time.
        HGridData work = *hg->grid;
        std::vector<NodeGroup> out;
        for (int f = 0; f < work.getFloors(); ++f) {
            // The third argument is the cell count of one floor, 900 for 30 x 30. Results from all
            // floors gather in one list, so the rectangle counter is a total for the house.
            hg->decomposeFloor(
                work, f, work.w * work.h, [](GridCellType t) { return t != GridCellType::Forbidden; }, out);
        }
        rects = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["rectangles"] = static_cast<double>(rects);
    engine::Engine::reset();
}

/// The whole build, then the CSG and BSP stages again on the lists it left.
void BM_HouseFullBuild(benchmark::State& state)
{
    HouseGrid* hg = blocksHouse(state);
    for (auto _ : state) {
        hg->createHouse();
    }
    state.counters["boxes"] = static_cast<double>(hg->rooms.size() + hg->doors.size() + hg->windows.size());
    state.counters["wallBrushes"] = static_cast<double>(hg->walls.size());
    state.counters["rooms"] = static_cast<double>(hg->hRooms.size());
    state.counters["portals"] = static_cast<double>(hg->portals.size());
    engine::Engine::reset();
}

void BM_HouseCsgStage(benchmark::State& state)
{
    HouseGrid* hg = blocksHouse(state);
    // One full build outside the timed loop fills the brush lists that the cuts below read.
    hg->createHouse();
    std::size_t out = 0;
    for (auto _ : state) {
        // Cutting starts from the single main brush, and each list cuts what the previous one
        // left. The order is outsides, rooms, doors, windows, and the cutter lists themselves are
        // only read.
        BrushList walls{hg->mainBrush};
        for (const BrushList* cutters : {&hg->outsides, &hg->rooms, &hg->doors, &hg->windows}) {
            walls = Test_CSGRoomSimple::cutBrushListFromBrushList(walls, *cutters);
        }
        out = walls.size();
    }
    state.counters["brushes"] = static_cast<double>(out);
    engine::Engine::reset();
}

void BM_HouseBspStage(benchmark::State& state)
{
    HouseGrid* hg = blocksHouse(state);
    hg->createHouse();
    std::size_t faces = 0;
    for (auto _ : state) {
        // The tree is freed at the end of each pass, so the time covers building it, collecting
        // its faces and destroying it.
        const std::unique_ptr<dBSPSimple> bsp = dBSPSimple::buildBSP(hg->walls, hg->bAlwaysSplitWinding);
        faces = bsp->getAllGeometry().size();
    }
    state.counters["faces"] = static_cast<double>(faces);
    engine::Engine::reset();
}

} // namespace

// The argument is the number of portals. Both chain benchmarks need the same values for their
// rates to be comparable.
BENCHMARK(BM_PortalChain_Frustum2Pool)->Arg(4)->Arg(16);
BENCHMARK(BM_PortalChain_KernelWindings)->Arg(4)->Arg(16);
BENCHMARK(BM_GridScan_HGridData)->Arg(16)->Arg(64);
BENCHMARK(BM_GridScan_PlainIndex)->Arg(16)->Arg(64);
// Grids of 10 x 10 x 1, 30 x 30 x 2 and 60 x 60 x 3 cells.
BENCHMARK(BM_HouseDecompositionAndFloods)->Args({10, 1})->Args({30, 2})->Args({60, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HouseFullBuild)->Args({10, 1})->Args({30, 2})->Args({60, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HouseCsgStage)->Args({10, 1})->Args({30, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HouseBspStage)->Args({10, 1})->Args({30, 2})->Unit(benchmark::kMillisecond);
