#include "app/CaveCommand.h"

#include "app/OutputPaths.h"
#include "app/PlanPicture.h"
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
    std::string pngPath; ///< empty: no picture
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
        } else if (arg == "--png" && hasValue) {
            options.pngPath = argv[++i];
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

/// The tunnels from above, lit, with the graph over them: each tunnel's chain of nodes in its own
/// colour, every node a white square and the nodes where tunnels meet larger yellow ones.
bool writePicture(const engine::GameObject& root, const CaveGraph& graph, const std::string& pngPath)
{
    PlanPicture plan;
    plan.includeRenderers(root);
    const float top = plan.extent().max().y + 1.0f;
    const auto above = [top](const engine::Vector3& p, float lift) { return engine::Vector3(p.x, top + lift, p.z); };
    for (std::size_t t = 0; t < graph.tunnels.size(); ++t) {
        std::vector<engine::Vector3> chain;
        for (const engine::Ref<CaveGraphNode>& node : graph.tunnels[t]->nodes) {
            if (node) {
                chain.push_back(above(node->pos(), 0.0f));
            }
        }
        plan.line(std::move(chain), 0.4f, PlanPicture::palette(static_cast<int>(t)));
    }
    for (const engine::Ref<CaveGraphNode>& node : graph.nodes) {
        if (!node) {
            continue;
        }
        const bool bJunction = node->tunnels.size() > 1;
        plan.marker(above(node->pos(), bJunction ? 0.2f : 0.1f), bJunction ? 1.4f : 0.3f,
                    bJunction ? engine::Color(1.0f, 0.9f, 0.1f, 1.0f) : engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    return plan.write("cave", pngPath, false);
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
    const int sink = engine::Log::addSink([](engine::LogLevel level, std::string_view message) {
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
    for (const auto& [path, bGltf] : {std::pair{options->objPath, false}, std::pair{options->gltfPath, true}}) {
        const bool bWritten =
            bGltf ? engine::MeshExport::writeGlb(*root, path) : engine::MeshExport::writeObj(*root, path);
        if (!bWritten) {
            std::cerr << "cave: could not write " << path << "\n";
            status = WRITE_ERROR;
            continue;
        }
        const std::vector<engine::ExportMesh> meshes = engine::MeshExport::collect(*root);
        int vertices = 0;
        int triangles = 0;
        for (const engine::ExportMesh& m : meshes) {
            vertices += m.mesh->vertexCount();
            triangles += m.mesh->triangleCount();
        }
        std::cout << "cave: wrote " << path << " (example " << options->example << ", "
                  << (graph ? graph->nodes.size() : 0) << " nodes, " << (graph ? graph->tunnels.size() : 0)
                  << " tunnels, " << (graph ? graph->connections.size() : 0) << " junctions, " << meshes.size()
                  << " meshes, " << vertices << " vertices, " << triangles << " triangles)\n";
    }
    if (!options->pngPath.empty() && graph != nullptr && !writePicture(*root, *graph, options->pngPath)) {
        status = WRITE_ERROR;
    }
    engine::Engine::reset();
    engine::Log::removeSink(sink);
    engine::Log::setConsoleEnabled(true);
    return status;
}
