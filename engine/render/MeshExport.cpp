// The OBJ writer of MeshExport.
#include "engine/render/MeshExport.h"

#include "engine/core/Log.h"
#include "engine/render/ExportGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Significant digits of written numbers: float positions survive the text round trip.
constexpr int OBJ_DIGITS = 9;

std::string mtlPathFor(const std::string& objPath) {
    return std::filesystem::path(objPath).replace_extension(".mtl").string();
}

void writeMtl(std::ostream& out, const ExportMaterials& materials) {
    out << "# materials\n";
    for (std::size_t i = 0; i < materials.materials.size(); ++i) {
        const Material* material = materials.materials[i];
        const Color c = material != nullptr ? material->color() : Color{1.0f, 1.0f, 1.0f, 1.0f};
        out << "newmtl " << materials.names[i] << "\n";
        out << "Kd " << c.r << " " << c.g << " " << c.b << "\n";
        out << "d " << c.a << "\n\n";
    }
}

// One face corner as "v", "v/t", "v//n" or "v/t/n" with 1-based file-wide indices.
void writeCorner(std::ostream& out, int index, int base, bool hasUv, bool hasNormal) {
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
std::string oneWord(const std::string& name) {
    std::string out = name.empty() ? std::string("Mesh") : name;
    for (char& c : out) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            c = '_';
        }
    }
    return out;
}

void writeObjMesh(std::ostream& out, const ExportMesh& item, const ExportGeometry& g,
                  const std::vector<int>& slots, const ExportMaterials& materials, int base) {
    const std::string name = oneWord(item.name);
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

bool writeText(const std::string& path, const std::string& text, const char* what) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Log::error(std::string("MeshExport::writeObj: cannot open ") + what + " file '" + path + "'");
        return false;
    }
    file << text;
    file.close();
    if (!file) {
        Log::error(std::string("MeshExport::writeObj: failed writing ") + what + " file '" + path + "'");
        return false;
    }
    return true;
}

} // namespace

bool MeshExport::writeObj(std::span<const ExportMesh> meshes, const std::string& path) {
    if (path.empty()) {
        Log::error("MeshExport::writeObj: empty path");
        return false;
    }
    const ExportMaterials materials = ExportMaterials::gather(meshes);
    const std::string mtlPath = mtlPathFor(path);
    std::ostringstream obj;
    obj.precision(OBJ_DIGITS);
    obj << "# exported meshes: " << meshes.size() << "\n";
    obj << "mtllib " << std::filesystem::path(mtlPath).filename().string() << "\n";
    int base = 0;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].mesh == nullptr) {
            continue;
        }
        const ExportGeometry geometry = ExportGeometry::bake(meshes[i]);
        writeObjMesh(obj, meshes[i], geometry, materials.materialIndex[i], materials, base);
        base += static_cast<int>(geometry.positions.size());
    }
    std::ostringstream mtl;
    writeMtl(mtl, materials);
    return writeText(path, obj.str(), "OBJ") && writeText(mtlPath, mtl.str(), "MTL");
}

} // namespace engine
