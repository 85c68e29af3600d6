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
#include "tools/LODTool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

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
    auto mesh = std::make_shared<engine::Mesh>(*source);
    if (mesh->normals().empty()) {
        mesh->recalculateNormals(engine::Mesh::DEFAULT_SMOOTHING_ANGLE);
    }
    mesh->recalculateBounds();
    engine::GameObject* root = engine::GameObject::create(options.mesh);
    root->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto material = std::make_shared<engine::Material>();
    material->name = options.mesh;
    root->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    auto* tool = root->addComponent<NewLODTool>();
    for (int i = 0; i < options.levels; ++i) {
        tool->addLOD();
    }
    if (!tool->buildLODs()) {
        std::cerr << "lod: the levels of " << options.mesh << " could not be built\n";
        return RUN_ERROR;
    }
    // Each level beside the last, so a viewer shows them all at once.
    std::vector<engine::ExportMesh> meshes = engine::MeshExport::collect(*root);
    const float step = std::max(mesh->bounds().size().x, 1.0f) * LAYOUT_SPACING;
    const std::vector<engine::LOD>& lods = root->getComponent<engine::LODGroup>()->getLODs();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        meshes[i].localToWorld =
            engine::Matrix4x4::translate({step * static_cast<float>(i), 0.0f, 0.0f}) * meshes[i].localToWorld;
        const float height = i < lods.size() ? lods[i].screenRelativeTransitionHeight : 0.0f;
        std::cout << "lod: " << meshes[i].name << ": " << meshes[i].mesh->vertexCount() << " vertices, "
                  << meshes[i].mesh->triangleCount() << " triangles, shown above " << height << " of the screen\n";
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
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

std::vector<std::string> contentMeshNames()
{
    std::vector<std::string> names;
    std::error_code ec;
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
    const int status = bake(options);
    engine::Engine::reset();
    return status;
}
