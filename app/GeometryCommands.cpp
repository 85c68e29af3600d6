#include "app/GeometryCommands.h"

#include "app/OutputPaths.h"
#include "engine/render/Material.h"
#include "engine/render/MeshExport.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/mesh/BrushMesh.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr float MIN_ROOM_SIZE = 1.0f; // [Units: world units]
constexpr float MAX_ROOM_SIZE = 100.0f;
constexpr int USAGE_ERROR = 2;
constexpr int WRITE_ERROR = 1;

struct CsgRoomOptions {
    std::string objPath = "csg_room.obj";
    std::string gltfPath = "csg_room.glb";
    float sizeX = 5.0f;
    float sizeZ = 10.0f;
    bool bWindows = true;
};

std::optional<float> parseSize(std::string_view text)
{
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= MIN_ROOM_SIZE && v <= MAX_ROOM_SIZE)) {
        return std::nullopt;
    }
    return v;
}

// Reads the options after the command name; a message on stderr and none for bad ones.
std::optional<CsgRoomOptions> parseOptions(int argc, char** argv)
{
    CsgRoomOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-windows") {
            options.bWindows = false;
        } else if ((arg == "--obj" || arg == "--gltf") && hasValue) {
            (arg == "--obj" ? options.objPath : options.gltfPath) = argv[++i];
        } else if ((arg == "--size-x" || arg == "--size-z") && hasValue) {
            const std::optional<float> size = parseSize(argv[++i]);
            if (!size) {
                std::cerr << "csg-room: " << arg << " wants a number from 1 to 100, got '" << argv[i] << "'\n";
                return std::nullopt;
            }
            (arg == "--size-x" ? options.sizeX : options.sizeZ) = *size;
        } else {
            std::cerr << "csg-room: unknown option or missing value: '" << arg << "'\n";
            return std::nullopt;
        }
    }
    if (output_paths::objAndGltfClash("csg-room", options.objPath, options.gltfPath)) {
        return std::nullopt;
    }
    return options;
}

MaterialRef namedMaterial(const char* name)
{
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

} // namespace

int runCsgRoomCommand(int argc, char** argv)
{
    const std::optional<CsgRoomOptions> options = parseOptions(argc, argv);
    if (!options) {
        return USAGE_ERROR;
    }
    Test_CSGRoomSimple room;
    room.sizeX = options->sizeX;
    room.sizeZ = options->sizeZ;
    room.bAddWindows = options->bWindows;
    room.testMat = namedMaterial("Wall");
    room.testMat2 = namedMaterial("Cut");
    room.matWood = namedMaterial("Wood");
    room.matPlaster = namedMaterial("Plaster");
    room.matConcrete = namedMaterial("Concrete");
    room.resetScene();
    const auto bsp = room.buildBSP();
    BrushSideList faces = bsp->getAllGeometry();
    std::vector<MaterialRef> mats;
    const engine::Mesh mesh = BrushMesh::convertBrushSidesToMesh(faces, mats);

    engine::ExportMesh item;
    item.name = "CSGRoom";
    item.mesh = &mesh;
    for (const MaterialRef& m : mats) {
        item.materials.push_back(m.get());
    }
    const std::span<const engine::ExportMesh> items(&item, 1);
    int status = 0;
    for (const auto& [path, bGltf] : {std::pair{options->objPath, false}, std::pair{options->gltfPath, true}}) {
        const bool bWritten =
            bGltf ? engine::MeshExport::writeGlb(items, path) : engine::MeshExport::writeObj(items, path);
        if (!bWritten) {
            std::cerr << "csg-room: could not write " << path << "\n";
            status = WRITE_ERROR;
            continue;
        }
        std::cout << "csg-room: wrote " << path << " (" << room.walls.size() << " wall pieces, " << faces.size()
                  << " faces, " << mesh.vertexCount() << " vertices, " << mesh.triangleCount() << " triangles, "
                  << mesh.subMeshCount() << " materials)\n";
    }
    return status;
}
