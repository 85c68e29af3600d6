/*
 * Builds a room by solid geometry, turns its faces into one mesh and writes that mesh as both OBJ
 * and GLB. Sizes, the window switch and the materials are set on the room before its scene is
 * reset and the BSP built. Results go to standard output and write errors to standard error, with
 * the exit code telling whether both files were written.
 */
#include "app/GeometryCommands.h"

#include "engine/render/Material.h"
#include "engine/render/MeshExport.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/mesh/BrushMesh.h"

#include <iostream>
#include <span>
#include <string>

namespace {

constexpr int WRITE_ERROR = 1;

MaterialRef namedMaterial(const char* name)
{
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

} // namespace

int runCsgRoomCommand(const CsgRoomOptions& options)
{
    Test_CSGRoomSimple room;
    room.sizeX = options.sizeX;
    room.sizeZ = options.sizeZ;
    room.bAddWindows = options.bWindows;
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
    // The export item holds plain pointers to the mesh and the materials, so mesh and mats must
    // live until both writes are done.
    item.mesh = &mesh;
    for (const MaterialRef& m : mats) {
        item.materials.push_back(m.get());
    }
    const std::span<const engine::ExportMesh> items(&item, 1);
    int status = 0;
    for (const auto& [path, bGltf] : {std::pair{options.objPath, false}, std::pair{options.gltfPath, true}}) {
        const bool bWritten =
            bGltf ? engine::MeshExport::writeGlb(items, path) : engine::MeshExport::writeObj(items, path);
        if (!bWritten) {
            std::cerr << "csg-room: could not write " << path << "\n";
            // The other format is still tried after a failure. The status is not set back, so one
            // failed write of two returns 1.
            status = WRITE_ERROR;
            continue;
        }
        std::cout << "csg-room: wrote " << path << " (" << room.walls.size() << " wall pieces, " << faces.size()
                  << " faces, " << mesh.vertexCount() << " vertices, " << mesh.triangleCount() << " triangles, "
                  << mesh.subMeshCount() << " materials)\n";
    }
    return status;
}
