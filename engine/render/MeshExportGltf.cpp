// The binary glTF writer and reader of MeshExport; the only user of the glTF library.
#include "engine/render/MeshExport.h"

#include "engine/core/Log.h"
#include "engine/render/ExportGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <tiny_gltf.h>

#include <cstring>
#include <fstream>
#include <limits>

namespace engine {
namespace {

// Appends raw values to the single buffer, aligned to 4 bytes, and returns the new buffer view.
template <typename T>
int addView(tinygltf::Model& model, const std::vector<T>& values, int target) {
    std::vector<unsigned char>& data = model.buffers[0].data;
    while (data.size() % 4 != 0) {
        data.push_back(0);
    }
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    view.target = target;
    const std::size_t start = data.size();
    data.resize(start + view.byteLength);
    std::memcpy(data.data() + start, values.data(), view.byteLength);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size()) - 1;
}

template <std::size_t N>
int addFloatAccessor(tinygltf::Model& model, const std::vector<std::array<float, N>>& values, int type,
                     bool withBounds) {
    tinygltf::Accessor accessor;
    accessor.bufferView = addView(model, values, TINYGLTF_TARGET_ARRAY_BUFFER);
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.count = values.size();
    accessor.type = type;
    if (withBounds) {
        accessor.minValues.assign(N, std::numeric_limits<double>::max());
        accessor.maxValues.assign(N, std::numeric_limits<double>::lowest());
        for (const auto& v : values) {
            for (std::size_t c = 0; c < N; ++c) {
                accessor.minValues[c] = std::min(accessor.minValues[c], static_cast<double>(v[c]));
                accessor.maxValues[c] = std::max(accessor.maxValues[c], static_cast<double>(v[c]));
            }
        }
    }
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

int addIndexAccessor(tinygltf::Model& model, const std::vector<int>& indices) {
    std::vector<std::uint32_t> values(indices.begin(), indices.end());
    tinygltf::Accessor accessor;
    accessor.bufferView = addView(model, values, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    accessor.count = values.size();
    accessor.type = TINYGLTF_TYPE_SCALAR;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

void addMaterials(tinygltf::Model& model, const ExportMaterials& materials) {
    for (std::size_t i = 0; i < materials.materials.size(); ++i) {
        const Material* source = materials.materials[i];
        const Color c = source != nullptr ? source->color() : Color{1.0f, 1.0f, 1.0f, 1.0f};
        tinygltf::Material material;
        material.name = materials.names[i];
        material.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.doubleSided = false;
        if (c.a < 1.0f) {
            material.alphaMode = "BLEND";
        }
        model.materials.push_back(material);
    }
}

// Adds the mesh and its node; false when it has nothing drawable (glTF forbids empty primitives).
bool addMesh(tinygltf::Model& model, const ExportMesh& item, const std::vector<int>& slots) {
    const ExportGeometry g = ExportGeometry::bake(item);
    if (g.positions.empty()) {
        return false;
    }
    tinygltf::Mesh mesh;
    mesh.name = item.name;
    const int position = addFloatAccessor(model, g.positions, TINYGLTF_TYPE_VEC3, true);
    const int normal = g.normals.empty() ? -1 : addFloatAccessor(model, g.normals, TINYGLTF_TYPE_VEC3, false);
    const int uv = g.uvs.empty() ? -1 : addFloatAccessor(model, g.uvs, TINYGLTF_TYPE_VEC2, false);
    for (std::size_t k = 0; k < g.submeshes.size(); ++k) {
        if (g.submeshes[k].empty()) {
            continue;
        }
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes["POSITION"] = position;
        if (normal >= 0) {
            primitive.attributes["NORMAL"] = normal;
        }
        if (uv >= 0) {
            primitive.attributes["TEXCOORD_0"] = uv;
        }
        primitive.indices = addIndexAccessor(model, g.submeshes[k]);
        primitive.material = slots[k];
        mesh.primitives.push_back(primitive);
    }
    if (mesh.primitives.empty()) {
        return false;
    }
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = item.name;
    node.mesh = static_cast<int>(model.meshes.size()) - 1;
    model.nodes.push_back(node);
    model.scenes[0].nodes.push_back(static_cast<int>(model.nodes.size()) - 1);
    return true;
}

// Element count of an accessor; 0 for an index a malformed file got wrong.
int accessorCount(const tinygltf::Model& model, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        return 0;
    }
    return static_cast<int>(model.accessors[static_cast<std::size_t>(index)].count);
}

} // namespace

bool MeshExport::writeGlb(std::span<const ExportMesh> meshes, const std::string& path) {
    if (path.empty()) {
        Log::error("MeshExport::writeGlb: empty path");
        return false;
    }
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Vellamoor mesh export";
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    model.defaultScene = 0;
    const ExportMaterials materials = ExportMaterials::gather(meshes);
    addMaterials(model, materials);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].mesh != nullptr) {
            addMesh(model, meshes[i], materials.materialIndex[i]);
        }
    }
    if (model.buffers[0].data.empty()) {
        model.buffers.clear();   // a buffer of length 0 is not valid glTF
    }
    // Our own stream, so a file that cannot be opened or written is noticed.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Log::error("MeshExport::writeGlb: cannot open '" + path + "'");
        return false;
    }
    tinygltf::TinyGLTF writer;
    const bool ok = writer.WriteGltfSceneToStream(&model, file, false, true);
    file.close();
    if (!ok || !file) {
        Log::error("MeshExport::writeGlb: failed writing '" + path + "'");
        return false;
    }
    return true;
}

GltfSummary MeshExport::inspectGltf(const std::string& path) {
    GltfSummary summary;
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error;
    std::string warning;
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                           : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    if (!ok) {
        Log::error("MeshExport::inspectGltf: cannot load '" + path + "': " + error);
        return summary;
    }
    summary.bLoaded = true;
    summary.meshCount = static_cast<int>(model.meshes.size());
    for (const tinygltf::Mesh& mesh : model.meshes) {
        summary.meshNames.push_back(mesh.name);
        if (!mesh.primitives.empty()) {
            const auto position = mesh.primitives.front().attributes.find("POSITION");
            if (position != mesh.primitives.front().attributes.end()) {
                summary.vertexCount += accessorCount(model, position->second);
            }
        }
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            ++summary.primitiveCount;
            summary.indexCount += accessorCount(model, primitive.indices);
        }
    }
    for (const tinygltf::Material& material : model.materials) {
        summary.materialNames.push_back(material.name);
    }
    return summary;
}

} // namespace engine
