#include "app/HouseCommand.h"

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
    auto* t = engine::GameObject::create(TestHouseMaterials::OBJECT_NAME)->addComponent<TestHouseMaterials>();
    t->bricks1 = BrushObjects::getMatforColor(engine::Color(0.75f, 0.45f, 0.35f, 1.0f));
    t->woodenFloor = BrushObjects::getMatforColor(engine::Color(0.55f, 0.38f, 0.2f, 1.0f));
    t->ceiling = BrushObjects::getMatforColor(engine::Color(0.95f, 0.95f, 0.92f, 1.0f));
    t->tapestry = BrushObjects::getMatforColor(engine::Color(0.8f, 0.8f, 0.6f, 1.0f));
    t->concreteBareDirty = BrushObjects::getMatforColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    t->concreteMats = {BrushObjects::getMatforColor(engine::Color(0.65f, 0.65f, 0.65f, 1.0f))};
    t->entranceDoorMaterials = {BrushObjects::getMatforColor(engine::Color(0.4f, 0.25f, 0.1f, 1.0f))};
    t->glassMaterials = {BrushObjects::getMatforColor(engine::Color(0.6f, 0.8f, 0.95f, 0.4f))};
    t->roofMaterials = {BrushObjects::getMatforColor(engine::Color(0.5f, 0.15f, 0.1f, 1.0f))};
    t->underRoofMaterials = {BrushObjects::getMatforColor(engine::Color(0.6f, 0.5f, 0.4f, 1.0f))};
}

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
    hg->buildRandom = engine::SeededRandom(static_cast<std::uint64_t>(options.seed));
    return hg;
}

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

/// A fixed walk: in front of the house, through the ground floor, then (with an upper storey) both
/// sides of the upper floor; prints the rooms the portal pass sees from each view.
void printCameraPath(HouseGrid& hg)
{
    auto* vm = engine::GameObject::create("HouseVis")->addComponent<HouseVisManager>();
    vm->visType = VisType::AllHousesButOnlyBounds;
    auto* cam = engine::GameObject::create("Camera")->addComponent<engine::Camera>();
    const float w = static_cast<float>(hg.grid->w) * hg.step;
    const float d = static_cast<float>(hg.grid->h) * hg.step;
    const float eye = 1.5f;
    const float upper = static_cast<float>(HouseGrid::STOREY_HEIGHT) + eye;
    struct View {
        engine::Vector3 from;
        engine::Vector3 to;
    };
    std::vector<View> path = {{{0.5f * w, eye, -3.0f}, {0.5f * w, eye, 0.5f * d}},
                              {{0.3f * w, eye, 0.5f * d}, {w, eye, 0.5f * d}},
                              {{0.5f * w, eye, 0.5f * d}, {0.5f * w, eye, -100.0f}}};
    if (hg.getTotalFloors() > 2) {
        path.push_back({{0.25f * w, upper, 0.5f * d}, {w, upper, 0.5f * d}});
        path.push_back({{0.7f * w, upper, 0.5f * d}, {0.0f, upper, 0.5f * d}});
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        cam->transform().setPosition(path[i].from);
        cam->transform().lookAt(path[i].to);
        const std::array<engine::Vector3, 4> corners = cam->farPlaneCorners();
        vm->runFrame(path[i].from, corners);
        std::cout << "  view " << i << " at (" << path[i].from.x << ", " << path[i].from.y << ", " << path[i].from.z
                  << "), " << (vm->camHouse == &hg ? "inside" : "outside") << ", rooms seen:";
        for (const auto& hr : hg.hRooms) {
            if (hr->visFlood == hg.visFlood) {
                std::cout << " " << hr->roomIndex;
            }
        }
        std::cout << "\n";
    }
}

} // namespace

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
    printCameraPath(*hg);
    engine::Engine::reset();
    return status;
}
