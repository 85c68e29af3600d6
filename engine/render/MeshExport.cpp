// The OBJ writer of MeshExport.
#include "engine/render/MeshExport.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/ExportGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <sstream>

namespace engine {
namespace {

// Significant digits of written numbers: float positions survive the text round trip.
constexpr int OBJ_DIGITS = 9;

// Only the last extension is replaced: "ship.v2.obj" gives "ship.v2.mtl". A path without an
// extension gets ".mtl" added.
std::string mtlPathFor(const std::string& objPath)
{
    return std::filesystem::path(objPath).replace_extension(".mtl").string();
}

// The main texture's tiling as map options: "-o" shifts and "-s" scales the lookup, as the material does.
std::string textureOptions(const Material& material)
{
    std::ostringstream out;
    // A new stream starts with six digits and does not take over the precision of the stream its
    // text ends up in.
    out.precision(OBJ_DIGITS);
    const Vector2 offset = material.mainTextureOffset();
    const Vector2 scale = material.mainTextureScale();
    // Default tiling writes nothing, so the result may be empty. Otherwise it starts with a blank
    // and can directly follow the map keyword: offset (0.5, 0) with scale (2, 2) gives " -o 0.5 0
    // 0 -s 2 2 1".
    if (offset.x != 0.0f || offset.y != 0.0f) {
        out << " -o " << offset.x << " " << offset.y << " 0";
    }
    if (scale.x != 1.0f || scale.y != 1.0f) {
        out << " -s " << scale.x << " " << scale.y << " 1";
    }
    return out.str();
}

// Materials, names and texture indices are parallel lists, all read with the same i. The names
// written here must be the ones the OBJ text uses in its usemtl lines, so both take them from the
// same ExportMaterials.
void writeMtl(std::ostream& out, const ExportMaterials& materials, const std::vector<std::string>& textureFiles)
{
    out << "# materials\n";
    for (std::size_t i = 0; i < materials.materials.size(); ++i) {
        const Material* material = materials.materials[i];
        // A null entry still gets a material block, in opaque white, so faces that refer to its
        // name find a definition.
        const Color c = material != nullptr ? material->color() : Color{1.0f, 1.0f, 1.0f, 1.0f};
        out << "newmtl " << materials.names[i] << "\n";
        out << "Kd " << c.r << " " << c.g << " " << c.b << "\n";
        out << "d " << c.a << "\n";
        // Two lookups lead to the file: material to texture, then texture to image. A negative
        // index means no texture. A null material must have a negative index, because the branch
        // below dereferences the material.
        const int texture = materials.textureIndex[i];
        if (texture >= 0) {
            const int image = materials.textureImage[static_cast<std::size_t>(texture)];
            out << "map_Kd" << textureOptions(*material) << " " << textureFiles[static_cast<std::size_t>(image)]
                << "\n";
        }
        out << "\n";
    }
}

// One face corner as "v", "v/t", "v//n" or "v/t/n" with 1-based file-wide indices.
void writeCorner(std::ostream& out, int index, int base, bool hasUv, bool hasNormal)
{
    // With base 24, index 0 becomes 25. One number serves position, uv and normal, which holds
    // because non-empty streams have one entry per position and are written in the same order.
    const int id = base + index + 1;
    out << id;
    if (hasUv && hasNormal) {
        out << "/" << id << "/" << id;
    } else if (hasUv) {
        out << "/" << id;
    } else if (hasNormal) {
        out << "//" << id;
    }
}

// Object and group names end at white space in the format, so blanks become '_'.
std::string oneWord(const std::string& name)
{
    // An empty name would leave the "o" line without a word, so a fixed one takes its place.
    std::string out = name.empty() ? std::string("Mesh") : name;
    for (char& c : out) {
        // isspace is undefined for negative values, and a char above 127 may be negative, as in
        // UTF-8 names; hence the cast.
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            c = '_';
        }
    }
    return out;
}

// Writes one object: its vertex data first, then its faces. `base` is the number of positions
// written for earlier objects, and `slots` needs an entry for each submesh, naming the material it
// uses.
void writeObjMesh(std::ostream& out, const std::string& name, const ExportGeometry& g, const std::vector<int>& slots,
                  const ExportMaterials& materials, int base)
{
    out << "o " << name << "\n";
    for (const auto& p : g.positions) {
        out << "v " << p[0] << " " << p[1] << " " << p[2] << "\n";
    }
    for (const auto& t : g.uvs) {
        out << "vt " << t[0] << " " << t[1] << "\n";
    }
    for (const auto& n : g.normals) {
        out << "vn " << n[0] << " " << n[1] << " " << n[2] << "\n";
    }
    const bool hasUv = !g.uvs.empty();
    const bool hasNormal = !g.normals.empty();
    for (std::size_t k = 0; k < g.submeshes.size(); ++k) {
        // The submesh number keeps groups of one object apart, such as "Cube_0" and "Cube_1". A
        // submesh without triangles still gets its group and material lines.
        out << "g " << name << "_" << k << "\n";
        out << "usemtl " << materials.names[static_cast<std::size_t>(slots[k])] << "\n";
        const std::vector<int>& indices = g.submeshes[k];
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            out << "f ";
            writeCorner(out, indices[t], base, hasUv, hasNormal);
            out << " ";
            writeCorner(out, indices[t + 1], base, hasUv, hasNormal);
            out << " ";
            writeCorner(out, indices[t + 2], base, hasUv, hasNormal);
            out << "\n";
        }
    }
}

// Through a temporary file renamed over the target, so a failed write keeps the previous file whole.
bool writeBytes(const std::string& path, const char* data, std::size_t size, const char* what)
{
    if (!Files::writeAtomically(path, {reinterpret_cast<const std::uint8_t*>(data), size})) {
        Log::error(std::string("MeshExport::writeObj: failed writing ") + what + " file '" + path + "'");
        return false;
    }
    return true;
}

bool writeText(const std::string& path, const std::string& text, const char* what)
{
    return writeBytes(path, text.data(), text.size(), what);
}

// "<obj name>_<image>.png" per image, so exports sharing a folder do not overwrite each other's.
std::vector<std::string> textureFilesFor(const std::string& objPath, const ExportMaterials& materials)
{
    // The stem goes into the MTL text as part of a file name, where a blank would split it. "my
    // ship.obj" with an image named "hull" gives "my_ship_hull.png".
    const std::string stem = oneWord(std::filesystem::path(objPath).stem().string());
    std::vector<std::string> files;
    // Keeps the order of the images, since both the MTL text and the texture writer pick a file
    // name by image index.
    for (const std::string& name : materials.imageNames) {
        files.push_back(stem + "_" + name + ".png");
    }
    return files;
}

bool writeTextures(const std::string& objPath, const ExportMaterials& materials, const std::vector<std::string>& files)
{
    // Empty for a bare file name, in which case the joined path is just the texture's name in the
    // current directory.
    const std::filesystem::path folder = std::filesystem::path(objPath).parent_path();
    for (std::size_t t = 0; t < materials.images.size(); ++t) {
        const std::vector<std::uint8_t>& png = materials.images[t];
        const std::string path = (folder / files[t]).string();
        if (!writeBytes(path, reinterpret_cast<const char*>(png.data()), png.size(), "texture")) {
            // Stops at the first failure; textures already written stay on disk.
            return false;
        }
    }
    return true;
}

} // namespace

// Builds the OBJ and MTL texts in memory before writing any file. The writes at the end are
// chained, so a failed texture or MTL write means the OBJ is not touched and the result is false.
bool MeshExport::writeObj(std::span<const ExportMesh> meshes, const std::string& path)
{
    if (path.empty()) {
        Log::error("MeshExport::writeObj: empty path");
        return false;
    }
    // Gathers from the whole span, null meshes included, because materialIndex is later read with
    // the mesh's position in that span.
    const ExportMaterials materials = ExportMaterials::gather(meshes);
    const std::string mtlPath = mtlPathFor(path);
    std::ostringstream obj;
    obj.precision(OBJ_DIGITS);
    obj << "# exported meshes: " << meshes.size() << "\n";
    // Only the file name is written, not the folder, so the two files can be moved together.
    obj << "mtllib " << std::filesystem::path(mtlPath).filename().string() << "\n";
    int base = 0;
    ExportNames names; // a reader may merge objects of one name
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        // Skipped meshes write no vertices and leave `base` as it is, though the count in the
        // header line includes them.
        if (meshes[i].mesh == nullptr) {
            continue;
        }
        const ExportGeometry geometry = ExportGeometry::bake(meshes[i]);
        // The blanks are replaced before the name is claimed, so "a b" and "a_b" are compared in
        // the form that reaches the file.
        writeObjMesh(obj, names.claim(oneWord(meshes[i].name)), geometry, materials.materialIndex[i], materials, base);
        // Indices run on through the whole file: after a first object of 24 positions, the next
        // one starts at 25.
        base += static_cast<int>(geometry.positions.size());
    }
    const std::vector<std::string> textureFiles = textureFilesFor(path, materials);
    std::ostringstream mtl;
    writeMtl(mtl, materials, textureFiles);
    // The OBJ last: it names the others, so it only changes once they are written.
    return writeTextures(path, materials, textureFiles) && writeText(mtlPath, mtl.str(), "MTL") &&
           writeText(path, obj.str(), "OBJ");
}

} // namespace engine
