/*
 * Bakes a content mesh into levels of detail and writes them to one glTF binary file. It sets up a
 * temporary object with the mesh and a material, lets the LOD tool build the levels on it, then
 * compacts, reports and lays out each level it finds in the resulting group. The export list
 * points into meshes owned by those objects, so the engine is reset only after the file is
 * written. The name helpers define which mesh names count as plain and list those the content
 * folder offers.
 */
#include "app/LodCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshExport.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "meshtools/LODTool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Returned for failures while running; the command's tests expect 2 for arguments that are
// refused.
constexpr int RUN_ERROR = 1;
/// Gap between the levels laid out in the file, as a share of the mesh's width.
constexpr float LAYOUT_SPACING = 1.5f;

int bake(const LodOptions& options)
{
    const std::shared_ptr<engine::Mesh> source = engine::Resources::load<engine::Mesh>("meshes/" + options.mesh);
    if (!source) {
        std::cerr << "lod: no mesh 'meshes/" << options.mesh << "' in the content\n";
        return RUN_ERROR;
    }
    // Works on a copy, so the new normals and bounds do not alter the mesh object that the
    // resource loader handed out.
    auto mesh = std::make_shared<engine::Mesh>(*source);
    if (mesh->normals().empty()) {
        mesh->recalculateNormals(engine::Mesh::DEFAULT_SMOOTHING_ANGLE);
    }
    // Must come before the layout step is computed, which reads the width from these bounds.
    mesh->recalculateBounds();
    engine::GameObject* root = engine::GameObject::create(options.mesh);
    root->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto material = std::make_shared<engine::Material>();
    material->name = options.mesh;
    root->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    auto* tool = root->addComponent<NewLODTool>();
    // Adds the reduced levels; the full mesh comes on top, so 3 here gives four meshes in the
    // file.
    for (int i = 0; i < options.levels; ++i) {
        tool->addLOD();
    }
    if (!tool->buildLODs()) {
        std::cerr << "lod: the levels of " << options.mesh << " could not be built\n";
        return RUN_ERROR;
    }
    // Each level beside the last, so a viewer shows them all at once.
    const float step = std::max(mesh->bounds().size().x, 1.0f) * LAYOUT_SPACING;
    // Nothing in this function adds an LODGroup; it comes from the tool, so it is read after
    // buildLODs has succeeded.
    const std::vector<engine::LOD>& lods = root->getComponent<engine::LODGroup>()->getLODs();
    std::vector<engine::ExportMesh> meshes;
    // -1 marks that no level has been seen yet, so the first one is not compared with anything.
    int previousTriangles = -1;
    for (std::size_t i = 0; i < lods.size(); ++i) {
        for (const engine::Ref<engine::Renderer>& renderer : lods[i].renderers) {
            auto* filter = renderer ? renderer->gameObject().getComponent<engine::MeshFilter>() : nullptr;
            if (filter == nullptr || !filter->sharedMesh()) {
                continue;
            }
            engine::Mesh& level = *filter->sharedMesh();
            // A baked level keeps every vertex of the full mesh; only those its triangles use count.
            level.compactVertices();
            const std::string name = options.mesh + "/" + renderer->gameObject().name();
            std::cout << "lod: " << name << ": " << level.vertexCount() << " vertices, " << level.triangleCount()
                      << " triangles, shown above " << lods[i].screenRelativeTransitionHeight << " of the screen\n";
            // An equal count also warns: 12 triangles after 12 means the extra level saves
            // nothing. The level is still exported.
            if (previousTriangles >= 0 && level.triangleCount() >= previousTriangles) {
                engine::Log::warning("lod: " + name + " is no smaller than the level before it (" +
                                     std::to_string(level.triangleCount()) + " triangles)");
            }
            previousTriangles = level.triangleCount();
            std::vector<const engine::Material*> materials;
            for (const auto& m : renderer->sharedMaterials()) {
                materials.push_back(m.get());
            }
            // The entry keeps a bare pointer to the level, which its MeshFilter keeps alive. The
            // shift stands left of the object's own matrix, so it runs along world x: a mesh 4
            // wide gives a step of 6 and levels at 0, 6 and 12, while one 0.2 wide is treated as 1
            // wide and gets 1.5.
            meshes.push_back({name, &level, std::move(materials),
                              engine::Matrix4x4::translate({step * static_cast<float>(i), 0.0f, 0.0f}) *
                                  renderer->gameObject().transform().localToWorldMatrix()});
        }
    }
    if (!engine::MeshExport::writeGlb(meshes, options.gltfPath)) {
        std::cerr << "lod: could not write " << options.gltfPath << "\n";
        return RUN_ERROR;
    }
    std::cout << "lod: wrote " << options.gltfPath << " (" << meshes.size() << " levels of " << options.mesh << ")\n";
    return 0;
}

} // namespace

bool isPlainMeshName(std::string_view s)
{
    // "../scenes/Menu" fails on its first character, since neither '.' nor '/' is accepted. The
    // cast matters because isalnum is undefined for the negative values a plain char may hold.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

std::vector<std::string> contentMeshNames()
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code given, a missing folder yields an empty list instead of an exception.
    // Subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::contentPath() / "meshes", ec)) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file(ec) && path.extension() == ".json" && isPlainMeshName(path.stem().string())) {
            names.push_back(path.stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

int runLodCommand(const LodOptions& options)
{
    // The status is kept so that the reset runs after failures as well as success, clearing the
    // objects bake created.
    const int status = bake(options);
    engine::Engine::reset();
    return status;
}
