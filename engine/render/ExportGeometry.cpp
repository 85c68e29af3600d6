/*
 * Turns meshes and their materials into the plain arrays that file writers use. bake handles the
 * geometry of one mesh, mirroring x to change handedness and dropping unused vertices. gather
 * walks a whole set of meshes, numbers their materials, then their textures, then the distinct PNG
 * images, linking each stage to the next by index. Names are first reduced to file-safe characters
 * and then claimed through ExportNames, in that order, because two different names can become
 * equal once cleaned.
 */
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

// Scales to unit length and mirrors x in one step, so the result must not go through mirrored()
// again. The negated test also turns a length that is not a number into the zero vector.
std::array<float, 3> unitOrZero(const Vector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 0.0f)) {
        return {0.0f, 0.0f, 0.0f};
    }
    return {-v.x / length, v.y / length, v.z / length};
}

// Replaces each character outside letters, digits, '_', '-' and '.' with '_': "Red Brick/2"
// becomes "Red_Brick_2". The cast to unsigned char is needed because isalnum is undefined for
// negative values.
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

// Pushes exactly one textureIndex entry per material, including -1 for none, so that list stays
// parallel to out.materials. Textures are matched by pointer first, so one shared by several
// materials is encoded once.
void gatherTextures(ExportMaterials& out)
{
    ExportNames imageNames;
    for (const Material* material : out.materials) {
        const Texture2D* texture = exportableTexture(material);
        if (texture == nullptr) {
            out.textureIndex.push_back(-1);
            continue;
        }
        auto found = std::find(out.textures.begin(), out.textures.end(), texture);
        if (found == out.textures.end()) {
            out.textures.push_back(texture);
            // push_back may have moved the storage, so the iterator is taken again from the new
            // end.
            found = out.textures.end() - 1;
            // Tiles and copies often carry the very same pixels: their file holds them once.
            std::vector<std::uint8_t> png = texture->encodeToPNG();
            auto image = std::find(out.images.begin(), out.images.end(), png);
            // An empty result means encoding failed. Such textures each get their own empty image,
            // since matching them would make unrelated failures look like one picture.
            if (png.empty() || image == out.images.end()) {
                out.images.push_back(std::move(png));
                out.imageNames.push_back(imageNames.claim(fileSafe(texture->name, "Texture")));
                image = out.images.end() - 1;
            }
            out.textureImage.push_back(static_cast<int>(image - out.images.begin()));
        }
        out.textureIndex.push_back(static_cast<int>(found - out.textures.begin()));
    }
}

} // namespace

// Needs a non-null item.mesh, unlike gather and writtenVertexCount, which accept null.
ExportGeometry ExportGeometry::bake(const ExportMesh& item)
{
    ExportGeometry out;
    const Mesh& mesh = *item.mesh;
    // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
    const Matrix4x4 normalMatrix = item.localToWorld.inverse().transpose();
    out.positions.reserve(mesh.vertices().size());
    // A vertex no triangle uses is left out; the others keep their order.
    std::vector<int> newIndex(mesh.vertices().size(), -1);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        for (int index : mesh.getTriangles(s)) {
            newIndex[static_cast<std::size_t>(index)] = 0;
        }
    }
    // Marks become consecutive indices: of five vertices with 0, 2 and 4 in use, newIndex ends as
    // 0, -1, 1, -1, 2.
    int kept = 0;
    for (int& index : newIndex) {
        index = index < 0 ? -1 : kept++;
    }
    const bool bNormals = !mesh.normals().empty();
    const bool bUvs = !mesh.uv().empty();
    for (std::size_t v = 0; v < newIndex.size(); ++v) {
        if (newIndex[v] < 0) {
            continue;
        }
        out.positions.push_back(mirrored(item.localToWorld.multiplyPoint3x4(mesh.vertices()[v])));
        if (bNormals) {
            out.normals.push_back(unitOrZero(normalMatrix.multiplyVector(mesh.normals()[v])));
        }
        if (bUvs) {
            out.uvs.push_back({mesh.uv()[v].x, mesh.uv()[v].y});
        }
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        std::vector<int> indices = mesh.getTriangles(s);
        for (int& index : indices) {
            index = newIndex[static_cast<std::size_t>(index)];
        }
        // Mirroring one axis reverses the winding, so triangle (0, 1, 2) is written as (0, 2, 1)
        // to keep its front face. Indices left over after the last full triple stay in place.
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
            // A submesh beyond the end of the material list counts as having a null material,
            // which gets an entry of its own like any other.
            const Material* material =
                k < static_cast<int>(item.materials.size()) ? item.materials[static_cast<std::size_t>(k)] : nullptr;
            auto found = std::find(out.materials.begin(), out.materials.end(), material);
            if (found == out.materials.end()) {
                out.materials.push_back(material);
                found = out.materials.end() - 1;
            }
            slots.push_back(static_cast<int>(found - out.materials.begin()));
        }
        // A mesh that is null still adds an empty row, which keeps materialIndex aligned with the
        // input.
        out.materialIndex.push_back(std::move(slots));
    }
    out.names = MeshExport::uniqueMaterialNames(out.materials);
    gatherTextures(out);
    return out;
}

std::vector<std::string> MeshExport::uniqueMaterialNames(std::span<const Material* const> materials)
{
    ExportNames taken;
    std::vector<std::string> names;
    for (const Material* material : materials) {
        names.push_back(
            taken.claim(material != nullptr ? fileSafe(material->name, "Material") : std::string("Default")));
    }
    return names;
}

// Counts a vertex once per mesh however many triangles share it, by the same rule bake uses to
// keep vertices, so the two must change together.
int MeshExport::writtenVertexCount(std::span<const ExportMesh> meshes)
{
    int count = 0;
    for (const ExportMesh& item : meshes) {
        if (item.mesh == nullptr) {
            continue;
        }
        std::vector<bool> used(item.mesh->vertices().size(), false);
        for (int s = 0; s < item.mesh->subMeshCount(); ++s) {
            for (int index : item.mesh->getTriangles(s)) {
                used[static_cast<std::size_t>(index)] = true;
            }
        }
        count += static_cast<int>(std::count(used.begin(), used.end(), true));
    }
    return count;
}

// Claiming "A", "A" and "A_2" in turn yields "A", "A_2" and "A_2_2", since generated names are
// taken as well. The next suffix is remembered per base, so many repeats do not search again from
// 2.
std::string ExportNames::claim(const std::string& base)
{
    std::string candidate = base;
    if (taken.contains(candidate)) {
        int& suffix = nextSuffix.try_emplace(base, 2).first->second;
        do {
            candidate = base + "_" + std::to_string(suffix++);
        } while (taken.contains(candidate));
    }
    taken.insert(candidate);
    return candidate;
}

} // namespace engine
