#include "engine/render/ExportGeometry.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

std::array<float, 3> mirrored(const Vector3& v)
{
    return {-v.x, v.y, v.z};
}

std::array<float, 3> unitOrZero(const Vector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 0.0f)) {
        return {0.0f, 0.0f, 0.0f};
    }
    return {-v.x / length, v.y / length, v.z / length};
}

std::string fileSafe(const std::string& name, const char* fallback)
{
    std::string out = name.empty() ? std::string(fallback) : name;
    for (char& c : out) {
        const bool keep = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
        if (!keep) {
            c = '_';
        }
    }
    return out;
}

// `base`, or base_2, base_3... for the first one not in `taken`.
std::string unused(const std::string& base, const std::vector<std::string>& taken)
{
    std::string candidate = base;
    for (int suffix = 2; std::find(taken.begin(), taken.end(), candidate) != taken.end(); ++suffix) {
        candidate = base + "_" + std::to_string(suffix);
    }
    return candidate;
}

// Only textures with readable pixels can be written out.
const Texture2D* exportableTexture(const Material* material)
{
    if (material == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<Texture> texture = material->mainTexture();
    const auto* pixels = dynamic_cast<const Texture2D*>(texture.get());
    return pixels != nullptr && pixels->width() > 0 && pixels->height() > 0 ? pixels : nullptr;
}

void gatherTextures(ExportMaterials& out)
{
    for (const Material* material : out.materials) {
        const Texture2D* texture = exportableTexture(material);
        if (texture == nullptr) {
            out.textureIndex.push_back(-1);
            continue;
        }
        auto found = std::find(out.textures.begin(), out.textures.end(), texture);
        if (found == out.textures.end()) {
            out.textures.push_back(texture);
            out.textureNames.push_back(unused(fileSafe(texture->name, "Texture"), out.textureNames));
            found = out.textures.end() - 1;
        }
        out.textureIndex.push_back(static_cast<int>(found - out.textures.begin()));
    }
}

} // namespace

ExportGeometry ExportGeometry::bake(const ExportMesh& item)
{
    ExportGeometry out;
    const Mesh& mesh = *item.mesh;
    // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
    const Matrix4x4 normalMatrix = item.localToWorld.inverse().transpose();
    out.positions.reserve(mesh.vertices().size());
    for (const Vector3& p : mesh.vertices()) {
        out.positions.push_back(mirrored(item.localToWorld.multiplyPoint3x4(p)));
    }
    for (const Vector3& n : mesh.normals()) {
        out.normals.push_back(unitOrZero(normalMatrix.multiplyVector(n)));
    }
    for (const Vector2& uv : mesh.uv()) {
        out.uvs.push_back({uv.x, uv.y});
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        std::vector<int> indices = mesh.getTriangles(s);
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::swap(indices[t + 1], indices[t + 2]);
        }
        out.submeshes.push_back(std::move(indices));
    }
    return out;
}

ExportMaterials ExportMaterials::gather(std::span<const ExportMesh> meshes)
{
    ExportMaterials out;
    for (const ExportMesh& item : meshes) {
        std::vector<int> slots;
        const int submeshCount = item.mesh != nullptr ? item.mesh->subMeshCount() : 0;
        for (int k = 0; k < submeshCount; ++k) {
            const Material* material =
                k < static_cast<int>(item.materials.size()) ? item.materials[static_cast<std::size_t>(k)] : nullptr;
            auto found = std::find(out.materials.begin(), out.materials.end(), material);
            if (found == out.materials.end()) {
                out.materials.push_back(material);
                found = out.materials.end() - 1;
            }
            slots.push_back(static_cast<int>(found - out.materials.begin()));
        }
        out.materialIndex.push_back(std::move(slots));
    }
    out.names = MeshExport::uniqueMaterialNames(out.materials);
    gatherTextures(out);
    return out;
}

std::vector<std::string> MeshExport::uniqueMaterialNames(std::span<const Material* const> materials)
{
    std::vector<std::string> names;
    for (const Material* material : materials) {
        const std::string base = material != nullptr ? fileSafe(material->name, "Material") : std::string("Default");
        names.push_back(unused(base, names));
    }
    return names;
}

} // namespace engine
