#include "app/CaveCommand.h"

#include "app/OutputPaths.h"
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
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int USAGE_ERROR = 2;
constexpr int WRITE_ERROR = 1;

struct CaveOptions {
    int example = 1;
    std::string objPath = "cave.obj";
    std::string gltfPath = "cave.glb";
    bool bLods = false; ///< also the coarser levels of detail, beside the cave
};

std::optional<CaveOptions> parseOptions(int argc, char** argv)
{
    CaveOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--example" && hasValue) {
            const std::string_view value = argv[++i];
            if (value != "1" && value != "2") {
                std::cerr << "cave: --example wants 1 or 2, got '" << value << "'\n";
                return std::nullopt;
            }
            options.example = value == "1" ? 1 : 2;
        } else if ((arg == "--obj" || arg == "--gltf") && hasValue) {
            (arg == "--obj" ? options.objPath : options.gltfPath) = argv[++i];
        } else if (arg == "--lods") {
            options.bLods = true;
        } else {
            std::cerr << "cave: unknown option or missing value: '" << arg << "'\n";
            return std::nullopt;
        }
    }
    if (output_paths::objAndGltfClash("cave", options.objPath, options.gltfPath)) {
        return std::nullopt;
    }
    return options;
}

} // namespace

int runCaveCommand(int argc, char** argv)
{
    const std::optional<CaveOptions> options = parseOptions(argc, argv);
    if (!options) {
        return USAGE_ERROR;
    }
    // The generator's per-junction info lines are for the editor; warnings and errors are shown.
    engine::Log::setConsoleEnabled(false);
    engine::Log::addSink([](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Info) {
            std::cerr << "[" << engine::Log::levelName(level) << "] " << message << "\n";
        }
    });
    engine::GameObject* root = engine::GameObject::create("Cave");
    auto* gen = root->addComponent<CaveGraphGen>();
    gen->caveMat = std::make_shared<engine::Material>();
    gen->caveMat->name = "CaveRock";
    options->example == 1 ? gen->setupStepsExample1() : gen->setupStepsExample2();
    gen->doGeneration();
    const CaveGraph* graph = gen->g.get();
    int status = graph != nullptr && !graph->tunnels.empty() ? 0 : WRITE_ERROR;
    const std::vector<engine::ExportMesh> meshes = engine::MeshExport::collect(*root, false, options->bLods);
    const int vertices = engine::MeshExport::writtenVertexCount(meshes);
    int triangles = 0;
    for (const engine::ExportMesh& m : meshes) {
        triangles += m.mesh->triangleCount();
    }
    for (const auto& [path, bGltf] : {std::pair{options->objPath, false}, std::pair{options->gltfPath, true}}) {
        const bool bWritten =
            bGltf ? engine::MeshExport::writeGlb(meshes, path) : engine::MeshExport::writeObj(meshes, path);
        if (!bWritten) {
            std::cerr << "cave: could not write " << path << "\n";
            status = WRITE_ERROR;
            continue;
        }
        std::cout << "cave: wrote " << path << " (example " << options->example << ", "
                  << (graph ? graph->nodes.size() : 0) << " nodes, " << (graph ? graph->tunnels.size() : 0)
                  << " tunnels, " << (graph ? graph->connections.size() : 0) << " junctions, " << meshes.size()
                  << " meshes, " << vertices << " vertices, " << triangles << " triangles)\n";
    }
    engine::Engine::reset();
    return status;
}
