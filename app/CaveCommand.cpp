#include "app/CaveCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshExport.h"
#include "procmesh/CaveGraph.h"
#include "procmesh/CaveGraphGen.h"

#include <iostream>
#include <string>

namespace {

constexpr int WRITE_ERROR = 1;

} // namespace

int runCaveCommand(const CaveOptions& options)
{
    engine::GameObject* root = engine::GameObject::create("Cave");
    auto* gen = root->addComponent<CaveGraphGen>();
    gen->caveMat = std::make_shared<engine::Material>();
    gen->caveMat->name = "CaveRock";
    options.example == 1 ? gen->setupStepsExample1() : gen->setupStepsExample2();
    gen->doGeneration();
    const CaveGraph* graph = gen->g.get();
    int status = graph != nullptr && !graph->tunnels.empty() ? 0 : WRITE_ERROR;
    const std::vector<engine::ExportMesh> meshes = engine::MeshExport::collect(*root, false, options.bLods);
    const int vertices = engine::MeshExport::writtenVertexCount(meshes);
    int triangles = 0;
    for (const engine::ExportMesh& m : meshes) {
        triangles += m.mesh->triangleCount();
    }
    for (const auto& [path, bGltf] : {std::pair{options.objPath, false}, std::pair{options.gltfPath, true}}) {
        const bool bWritten =
            bGltf ? engine::MeshExport::writeGlb(meshes, path) : engine::MeshExport::writeObj(meshes, path);
        if (!bWritten) {
            std::cerr << "cave: could not write " << path << "\n";
            status = WRITE_ERROR;
            continue;
        }
        std::cout << "cave: wrote " << path << " (example " << options.example << ", "
                  << (graph ? graph->nodes.size() : 0) << " nodes, " << (graph ? graph->tunnels.size() : 0)
                  << " tunnels, " << (graph ? graph->connections.size() : 0) << " junctions, " << meshes.size()
                  << " meshes, " << vertices << " vertices, " << triangles << " triangles)\n";
    }
    engine::Engine::reset();
    return status;
}
