/*
 * Generates a cave from one of two example scripts, then exports its meshes as OBJ and GLB and, on
 * request, draws a plan picture. Generation fills both the object tree under the root, which
 * supplies the meshes, and the graph, which supplies the counts and the picture's overlay.
 * Failures are gathered in one status, so a failed output does not stop the others.
 */
#include "app/CaveCommand.h"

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
#include <string>

namespace {

constexpr int WRITE_ERROR = 1;

/// The tunnels from above, lit, with the graph over them: each tunnel's chain of nodes in its own
/// colour, every node a white square and the nodes where tunnels meet larger yellow ones.
bool writePicture(const engine::GameObject& root, const CaveGraph& graph, const std::string& pngPath)
{
    PlanPicture plan;
    plan.includeRenderers(root);
    // One unit over the highest point of the rendered tunnels, so that the overlay is not hidden
    // by rock when seen from above.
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
        // A node listed by two or more tunnels is a junction. Its marker is lifted 0.2, over plain
        // nodes at 0.1 and lines at 0, so it stays visible where they overlap.
        const bool bJunction = node->tunnels.size() > 1;
        plan.marker(above(node->pos(), bJunction ? 0.2f : 0.1f), bJunction ? 1.4f : 0.3f,
                    bJunction ? engine::Color(1.0f, 0.9f, 0.1f, 1.0f) : engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    return plan.write("cave", pngPath, false);
}

} // namespace

int runCaveCommand(const CaveOptions& options)
{
    engine::GameObject* root = engine::GameObject::create("Cave");
    auto* gen = root->addComponent<CaveGraphGen>();
    gen->caveMat = std::make_shared<engine::Material>();
    gen->caveMat->name = "CaveRock";
    // Any value other than 1 selects the second example; no range check happens here.
    options.example == 1 ? gen->setupStepsExample1() : gen->setupStepsExample2();
    gen->doGeneration();
    const CaveGraph* graph = gen->g.get();
    // An empty cave already counts as failure, yet the exports below still run and nothing later
    // sets the status back to 0.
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
        // The graph may be null here, in which case its counts print as 0.
        std::cout << "cave: wrote " << path << " (example " << options.example << ", "
                  << (graph ? graph->nodes.size() : 0) << " nodes, " << (graph ? graph->tunnels.size() : 0)
                  << " tunnels, " << (graph ? graph->connections.size() : 0) << " junctions, " << meshes.size()
                  << " meshes, " << vertices << " vertices, " << triangles << " triangles)\n";
    }
    // A null graph skips the picture without a message, as the status is already an error by then.
    if (!options.pngPath.empty() && graph != nullptr && !writePicture(*root, *graph, options.pngPath)) {
        status = WRITE_ERROR;
    }
    // Must follow the last use of root, gen and graph, which are raw pointers not owned here.
    engine::Engine::reset();
    return status;
}
