/*
 * Generates one house in a freshly reset engine, prints its layout, exports its meshes, then runs
 * the portal visibility pass from a few fixed viewpoints and can draw the result as a plan. The
 * engine's objects hold the house between the two resets in runHouseCommand, and the helpers
 * borrow it by pointer or reference. One list of views feeds both the printed visibility and the
 * plan, so the red marks in the picture stand where the printed views were taken.
 */
#include "app/HouseCommand.h"

#include "app/PlanPicture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshExport.h"
#include "geometry/scene/BrushObjects.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridPresets.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseGridSettings.h"
#include "houses/HouseMarkers.h"
#include "houses/HouseMaterials.h"
#include "houses/HouseVisManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int WRITE_ERROR = 1;
/// Cell edge of the two-storey preset: large enough for a flight of stairs in a few cells.
constexpr float TWO_STOREY_STEP = 0.5f;

/// One colour per surface kind, so a viewer tells walls, floors, openings and roof apart.
void addMaterials()
{
    // The component is filled before makeHouse and createHouse run, so the colours exist by the
    // time the house is generated.
    auto* t = engine::GameObject::create(TestHouseMaterials::OBJECT_NAME)->addComponent<TestHouseMaterials>();
    t->bricks1 = BrushObjects::getMatforColor(engine::Color(0.75f, 0.45f, 0.35f, 1.0f));
    t->woodenFloor = BrushObjects::getMatforColor(engine::Color(0.55f, 0.38f, 0.2f, 1.0f));
    t->ceiling = BrushObjects::getMatforColor(engine::Color(0.95f, 0.95f, 0.92f, 1.0f));
    t->tapestry = BrushObjects::getMatforColor(engine::Color(0.8f, 0.8f, 0.6f, 1.0f));
    t->concreteBareDirty = BrushObjects::getMatforColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    t->concreteMats = {BrushObjects::getMatforColor(engine::Color(0.65f, 0.65f, 0.65f, 1.0f))};
    t->entranceDoorMaterials = {BrushObjects::getMatforColor(engine::Color(0.4f, 0.25f, 0.1f, 1.0f))};
    // Glass is the one colour with an alpha below 1; the other surfaces are opaque.
    t->glassMaterials = {BrushObjects::getMatforColor(engine::Color(0.6f, 0.8f, 0.95f, 0.4f))};
    t->roofMaterials = {BrushObjects::getMatforColor(engine::Color(0.5f, 0.15f, 0.1f, 1.0f))};
    t->underRoofMaterials = {BrushObjects::getMatforColor(engine::Color(0.6f, 0.5f, 0.4f, 1.0f))};
}

// Sets up the grid and the seed but generates nothing: the caller still has to call createHouse.
// Any preset name other than "two-storey" gets the default grid here, without an error. The
// returned pointer belongs to the "House" object, not to the caller.
HouseGrid* makeHouse(const HouseOptions& options)
{
    engine::GameObject* go = engine::GameObject::create("House");
    auto* hg = go->addComponent<HouseGrid>();
    if (options.preset == "two-storey") {
        hg->step = TWO_STOREY_STEP;
        hg->grid = houseGridPresetTwoStorey();
        hg->bLastFloorIsRoof = true;
        hg->lastFloorRoofType = RoofType::ShapeV;
        auto* settings = go->addComponent<HouseGridSettings>();
        settings->defaultStyleWindows->bAddGlass = true;
        settings->defaultStyleWindows->baseType = WindowType::FrameExceptDownAndWindowsil;
        settings->defaultStyleDoors->baseType = WindowType::FrameExceptDown_Door;
    } else {
        hg->allocGridIfNeeded();
    }
    // The house draws from its own generator, apart from the global one that runHouseCommand seeds
    // with the same number. A negative seed wraps in the cast, so -1 becomes 2^64 - 1 and is still
    // a distinct, repeatable seed.
    hg->buildRandom = engine::SeededRandom(static_cast<std::uint64_t>(options.seed));
    return hg;
}

// The switch has no default, so a compiler can warn when a new hole type is left out. Bad, and a
// value outside the enum, both reach the final return.
const char* holeTypeName(HoleType t)
{
    switch (t) {
    case HoleType::Door:
        return "door";
    case HoleType::Window:
        return "window";
    case HoleType::Stairs:
        return "stairs";
    case HoleType::Bad:
        break;
    }
    return "bad";
}

void printHouse(const HouseGrid& hg)
{
    // HouseCommand_test.cpp matches the beginning of this line, so a change of wording has to be
    // made there too.
    std::cout << "house: " << hg.hRooms.size() << " rooms, " << hg.doorInfos.size() << " holes, " << hg.portals.size()
              << " portals\n";
    for (const auto& hr : hg.hRooms) {
        std::cout << "  room " << hr->roomIndex << ": floor " << hr->floorIndex << ", " << hr->brushes.size()
                  << " boxes, " << hr->corners.size() << " corners, " << hr->holes.size() << " holes\n";
    }
    for (const HouseHoleInfo& h : hg.doorInfos) {
        std::cout << "  hole " << h.holeIndex << ": " << holeTypeName(h.type) << ", rooms " << h.roomA << " and "
                  << h.roomB << ", portals " << h.portalA << " and " << h.portalB << "\n";
    }
}

// Both members are points in world space: `to` is the spot looked at, not a direction.
struct View {
    engine::Vector3 from;
    engine::Vector3 to;
};

/// A fixed walk: in front of the house, through the ground floor, then (with an upper storey) both
/// sides of the upper floor.
std::vector<View> cameraPath(const HouseGrid& hg)
{
    // The width runs along x and the depth along z, starting at the origin. Positions are
    // fractions of the two, so the walk fits a grid of another size or step; just the first view
    // stands outside, 3 units in front of the z = 0 side.
    const float w = static_cast<float>(hg.grid->w) * hg.step;
    const float d = static_cast<float>(hg.grid->h) * hg.step;
    const float eye = 1.5f;
    const float upper = static_cast<float>(HouseGrid::STOREY_HEIGHT) + eye;
    std::vector<View> path = {{{0.5f * w, eye, -3.0f}, {0.5f * w, eye, 0.5f * d}},
                              {{0.3f * w, eye, 0.5f * d}, {w, eye, 0.5f * d}},
                              {{0.5f * w, eye, 0.5f * d}, {0.5f * w, eye, -100.0f}}};
    // A total of 2 floors still counts as having no upper storey to walk through; the two extra
    // views appear from 3 on.
    if (hg.getTotalFloors() > 2) {
        path.push_back({{0.25f * w, upper, 0.5f * d}, {w, upper, 0.5f * d}});
        path.push_back({{0.7f * w, upper, 0.5f * d}, {0.0f, upper, 0.5f * d}});
    }
    return path;
}

/// Prints the rooms the portal pass sees from each view of the path.
void printCameraPath(HouseGrid& hg, const std::vector<View>& path)
{
    auto* vm = engine::GameObject::create("HouseVis")->addComponent<HouseVisManager>();
    vm->visType = VisType::AllHousesButOnlyBounds;
    auto* cam = engine::GameObject::create("Camera")->addComponent<engine::Camera>();
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The camera must be moved and aimed before its far corners are read, because the eye
        // point and those four corners are what the visibility pass is given.
        cam->transform().setPosition(path[i].from);
        cam->transform().lookAt(path[i].to);
        const std::array<engine::Vector3, 4> corners = cam->farPlaneCorners();
        vm->runFrame(path[i].from, corners);
        std::cout << "  view " << i << " at (" << path[i].from.x << ", " << path[i].from.y << ", " << path[i].from.z
                  << "), " << (vm->camHouse == &hg ? "inside" : "outside") << ", rooms seen:";
        for (const auto& hr : hg.hRooms) {
            // A room counts as seen when its flood number equals the house's current one, so no
            // seen flags are cleared between views.
            if (hr->visFlood == hg.visFlood) {
                std::cout << " " << hr->roomIndex;
            }
        }
        std::cout << "\n";
    }
}

/// The storey a height belongs to. [Units: m]
int storeyOf(double y)
{
    // The 0.01 lets a height a hair under a floor level, such as 2.995 for a floor at 3, count as
    // that upper storey. floor() rounds down rather than towards zero, so a height clearly below
    // ground gives a negative storey, which the plan's panel lookup clamps to 0.
    return static_cast<int>(std::floor((y + 0.01) / HouseGrid::STOREY_HEIGHT));
}

/// The plan of every storey side by side (ground floor on the left): each room's boxes in its own
/// colour, the holes (doors white, windows cyan, stairs magenta), the portals in yellow and the
/// camera path in red with a tick towards where each view looks.
bool writePlan(const HouseGrid& hg, const std::vector<View>& path, const std::string& pngPath)
{
    const float w = static_cast<float>(hg.grid->w) * hg.step;
    const float d = static_cast<float>(hg.grid->h) * hg.step;
    // Starts at 1 so that the clamp in `panel` keeps a valid range even for a house without rooms.
    int storeys = 1;
    for (const auto& hr : hg.hRooms) {
        storeys = std::max(storeys, hr->floorIndex + 1);
    }
    // With w = 10 the gap is 2.5, so the panel of storey 1 begins at x = 12.5 and that of storey 2
    // at x = 25.
    const float gap = 0.15f * w + 1.0f;
    // A longer side of 16 gives a unit of 1 and a side of 8 gives 0.5, which halves the line
    // widths and markers as well.
    const float unit = std::max(w, d) / 16.0f; // marks keep their size relative to the house
    // Storeys are clamped, so something higher than the top floor with rooms, such as an opening
    // at roof level, is drawn on the last panel instead of outside the picture.
    const auto panel = [&](int storey) {
        return engine::Vector3(static_cast<float>(std::clamp(storey, 0, storeys - 1)) * (w + gap), 0.0f, 0.0f);
    };
    // The point's own height picks the panel and is then replaced by the drawing height y. Boxes
    // lie at 0, holes at 0.2, portals at 0.3 and the camera path at 0.4, so the layers do not
    // share a plane.
    const auto flat = [&](const engine::Vector3& p, float y) {
        return engine::Vector3(p.x, y, p.z) + panel(storeyOf(p.y));
    };
    PlanPicture plan;
    for (int s = 0; s < storeys; ++s) {
        const engine::Vector3 o = panel(s);
        plan.line({o, o + engine::Vector3(w, 0, 0), o + engine::Vector3(w, 0, d), o + engine::Vector3(0, 0, d)},
                  0.13f * unit, engine::Color(0.6f, 0.6f, 0.6f, 1.0f), true);
    }
    for (const auto& hr : hg.hRooms) {
        for (const BrushPtr& box : hr->brushes) {
            const dBounds bb = box->getBounds();
            // Rooms are placed by their floor index, whereas holes, portals and views have their
            // panel worked out from their height.
            const engine::Vector3 o = panel(hr->floorIndex);
            plan.fill(engine::Vector3(static_cast<float>(bb.mins.x), 0, static_cast<float>(bb.mins.z)) + o,
                      engine::Vector3(static_cast<float>(bb.maxs.x), 0, static_cast<float>(bb.maxs.z)) + o, 0.0f,
                      PlanPicture::palette(hr->roomIndex));
        }
    }
    for (const HouseHoleInfo& h : hg.doorInfos) {
        if (h.brush == nullptr) {
            continue;
        }
        const dBounds bb = h.brush->getBounds();
        const engine::Color color = h.type == HoleType::Window   ? engine::Color(0.3f, 0.9f, 1.0f, 1.0f)
                                    : h.type == HoleType::Stairs ? engine::Color(1.0f, 0.3f, 0.85f, 1.0f)
                                                                 : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        const engine::Vector3 low(static_cast<float>(bb.mins.x), static_cast<float>(bb.mins.y),
                                  static_cast<float>(bb.mins.z));
        // The bottom height is used for this corner too. With maxs.y, a stairs box reaching into
        // the next storey would have its two corners on different panels and be filled across the
        // gap.
        const engine::Vector3 high(static_cast<float>(bb.maxs.x), static_cast<float>(bb.mins.y),
                                   static_cast<float>(bb.maxs.z));
        plan.fill(flat(low, 0.0f), flat(high, 0.0f), 0.2f, color);
    }
    for (const HouseGridPortal& p : hg.portals) {
        if (p.bsWindingAsArray.size() < 2) {
            continue;
        }
        // All points take the height of the lowest one, so a tall portal stays on the panel of the
        // storey it starts on. Flattened this way, an upright portal shows as a line in the plan.
        float lowest = p.bsWindingAsArray.front().y;
        for (const engine::Vector3& q : p.bsWindingAsArray) {
            lowest = std::min(lowest, q.y);
        }
        std::vector<engine::Vector3> points;
        for (const engine::Vector3& q : p.bsWindingAsArray) {
            points.push_back(flat(engine::Vector3(q.x, lowest, q.z), 0.3f));
        }
        plan.line(std::move(points), 0.27f * unit, engine::Color(1.0f, 0.9f, 0.1f, 1.0f), true);
    }
    const engine::Color pathColor(0.95f, 0.15f, 0.1f, 1.0f);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const engine::Vector3 at = flat(path[i].from, 0.4f);
        plan.marker(at, 0.9f * unit, pathColor);
        // The height difference is dropped before normalizing, so the tick is 2 units long in the
        // plan however steeply the view looks.
        const engine::Vector3 look = engine::Vector3(path[i].to.x - path[i].from.x, 0, path[i].to.z - path[i].from.z);
        plan.line({at, at + look.normalized() * (2.0f * unit)}, 0.2f * unit, pathColor);
        // Successive views are joined only within one storey; a line from the ground floor to the
        // upper one would run across the gap between the panels.
        if (i + 1 < path.size() && storeyOf(path[i + 1].from.y) == storeyOf(path[i].from.y)) {
            plan.line({at, flat(path[i + 1].from, 0.4f)}, 0.13f * unit, pathColor);
        }
    }
    return plan.write("house", pngPath, true);
}

} // namespace

// Order matters here: the seed and the materials come before generation, the export before the
// visibility pass, and the last reset after the final use of hg. A failed write is remembered in
// the status but does not stop the later steps.
int runHouseCommand(const HouseOptions& options)
{
    engine::Engine::reset();
    engine::Random::initState(options.seed);
    addMaterials();
    HouseGrid* hg = makeHouse(options);
    hg->createHouse();
    printHouse(*hg);

    const std::vector<engine::ExportMesh> meshes = engine::MeshExport::collect(hg->gameObject(), false, options.bLods);
    const int vertices = engine::MeshExport::writtenVertexCount(meshes);
    int status = 0;
    // Both formats are written from the same collected meshes, so the two success lines report the
    // same counts. When the OBJ fails, the glTF is still tried.
    for (const auto& [path, bGltf] : {std::pair{options.objPath, false}, std::pair{options.gltfPath, true}}) {
        const bool bWritten =
            bGltf ? engine::MeshExport::writeGlb(meshes, path) : engine::MeshExport::writeObj(meshes, path);
        if (!bWritten) {
            std::cerr << "house: could not write " << path << "\n";
            status = WRITE_ERROR;
            continue;
        }
        std::cout << "house: wrote " << path << " (" << options.preset << ", " << meshes.size() << " meshes, "
                  << vertices << " vertices)\n";
    }
    // After writing: the pass hides the furniture of rooms it does not see.
    engine::Engine::step(0.0f); // starts the house, which joins the houses the portal pass looks at
    const std::vector<View> path = cameraPath(*hg);
    printCameraPath(*hg, path);
    // An empty PNG path skips the picture without touching the status, so an earlier write error
    // is still returned.
    if (!options.pngPath.empty() && !writePlan(*hg, path, options.pngPath)) {
        status = WRITE_ERROR;
    }
    engine::Engine::reset();
    return status;
}
