// The binary glTF writer and reader of MeshExport; the only user of the glTF library.
#include "engine/render/MeshExport.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/ExportGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// Buffer views of images bind to no vertex or index target.
constexpr int NO_TARGET = 0;
// The key is needed twice, on the texture info that carries the transform and in the model's list
// of used extensions, and both must be spelled alike for a viewer to apply it.
constexpr const char* TEXTURE_TRANSFORM = "KHR_texture_transform";

// Appends raw values to the single buffer, aligned to 4 bytes, and returns the new buffer view.
template <typename T>
int addView(tinygltf::Model& model, const std::vector<T>& values, int target)
{
    // Needs model.buffers[0] to exist, which writeGlb sees to before anything is added. The
    // reference stays valid here because no buffer is added while it is held.
    std::vector<unsigned char>& data = model.buffers[0].data;
    // Float and 32-bit index data must start at a multiple of 4, but an embedded PNG can end
    // anywhere. With 10 bytes in the buffer, two zeros are added and the new view starts at 12.
    while (data.size() % 4 != 0) {
        data.push_back(0);
    }
    tinygltf::BufferView view;
    view.buffer = 0;
    // Taken after the padding, so the padding bytes belong to no view.
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    view.target = target;
    const std::size_t start = data.size();
    data.resize(start + view.byteLength);
    std::memcpy(data.data() + start, values.data(), view.byteLength);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size()) - 1;
}

// N and `type` describe the same thing twice and must agree: 3 with VEC3, 2 with VEC2. A mismatch
// would make readers step through the data with the wrong element size.
template <std::size_t N>
int addFloatAccessor(tinygltf::Model& model, const std::vector<std::array<float, N>>& values, int type, bool withBounds)
{
    tinygltf::Accessor accessor;
    accessor.bufferView = addView(model, values, TINYGLTF_TARGET_ARRAY_BUFFER);
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.count = values.size();
    accessor.type = type;
    // glTF requires min and max on POSITION accessors, so addMesh asks for bounds there and not
    // for normals or texture coordinates. summarizeNode later reads its box from these stored
    // values.
    if (withBounds) {
        // Starting from the opposite extremes lets the first value set both ends: (1, 5, 0) and
        // (-2, 3, 4) give min (-2, 3, 0) and max (1, 5, 4). An empty list would leave the extremes
        // in place, so addMesh returns before this for a mesh without positions.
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

// Indices are stored as 32-bit unsigned whatever the vertex count, so meshes beyond 65535 vertices
// need no other path. The input must hold no negative value, as the conversion would wrap it to a
// huge index.
int addIndexAccessor(tinygltf::Model& model, const std::vector<int>& indices)
{
    std::vector<std::uint32_t> values(indices.begin(), indices.end());
    tinygltf::Accessor accessor;
    accessor.bufferView = addView(model, values, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    accessor.count = values.size();
    accessor.type = TINYGLTF_TYPE_SCALAR;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

// Both axes share one wrap mode, and anything other than Clamp is written as repeat. Trilinear
// differs from the remaining smooth modes just in minification, where it blends between mip
// levels.
tinygltf::Sampler samplerFor(const Texture2D& texture)
{
    tinygltf::Sampler sampler;
    const int wrap =
        texture.wrapMode == TextureWrapMode::Clamp ? TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE : TINYGLTF_TEXTURE_WRAP_REPEAT;
    sampler.wrapS = wrap;
    sampler.wrapT = wrap;
    const bool bPoint = texture.filterMode == FilterMode::Point;
    sampler.magFilter = bPoint ? TINYGLTF_TEXTURE_FILTER_NEAREST : TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = bPoint                                        ? TINYGLTF_TEXTURE_FILTER_NEAREST
                        : texture.filterMode == FilterMode::Trilinear ? TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR
                                                                      : TINYGLTF_TEXTURE_FILTER_LINEAR;
    return sampler;
}

// Compares exactly the four fields samplerFor sets. A further field set there must be compared
// here too, or textures with different settings would end up sharing a sampler.
bool sameSampler(const tinygltf::Sampler& a, const tinygltf::Sampler& b)
{
    return a.wrapS == b.wrapS && a.wrapT == b.wrapT && a.magFilter == b.magFilter && a.minFilter == b.minFilter;
}

// One embedded PNG per distinct image, one sampler per distinct setting and one texture per pair
// in use; the glTF texture index of each exported texture, -1 where the pixels would not encode.
std::vector<int> addTextures(tinygltf::Model& model, const ExportMaterials& materials)
{
    // Maps positions in materials.images to positions in model.images. An image left out still
    // takes an entry, so textureImage values stay valid: for images A, (empty), C the map is 0,
    // -1, 1.
    std::vector<int> imageIndex;
    for (std::size_t i = 0; i < materials.images.size(); ++i) {
        if (materials.images[i].empty()) {
            Log::warning("MeshExport::writeGlb: texture '" + materials.imageNames[i] + "' left out");
            imageIndex.push_back(-1);
            continue;
        }
        tinygltf::Image image;
        image.name = materials.imageNames[i];
        image.mimeType = "image/png";
        image.bufferView = addView(model, materials.images[i], NO_TARGET);
        model.images.push_back(image);
        imageIndex.push_back(static_cast<int>(model.images.size()) - 1);
    }
    std::vector<int> indices;
    // Two textures with the same pixels but different wrap modes give one image, two samplers and
    // two glTF textures; with equal settings they share one glTF texture. The result has one entry
    // per exported texture, in the same order, which addMaterials relies on.
    for (std::size_t t = 0; t < materials.textures.size(); ++t) {
        const int source = imageIndex[static_cast<std::size_t>(materials.textureImage[t])];
        if (source < 0) {
            indices.push_back(-1);
            continue;
        }
        const tinygltf::Sampler wanted = samplerFor(*materials.textures[t]);
        auto sampler = std::find_if(model.samplers.begin(), model.samplers.end(),
                                    [&](const tinygltf::Sampler& s) { return sameSampler(s, wanted); });
        if (sampler == model.samplers.end()) {
            model.samplers.push_back(wanted);
            // push_back may move the vector's storage and invalidate the old iterator, so it is
            // taken again before the index is computed from it.
            sampler = model.samplers.end() - 1;
        }
        const int samplerIndex = static_cast<int>(sampler - model.samplers.begin());
        auto texture = std::find_if(model.textures.begin(), model.textures.end(), [&](const tinygltf::Texture& x) {
            return x.source == source && x.sampler == samplerIndex;
        });
        if (texture == model.textures.end()) {
            tinygltf::Texture added;
            added.source = source;
            added.sampler = samplerIndex;
            model.textures.push_back(added);
            texture = model.textures.end() - 1;
        }
        indices.push_back(static_cast<int>(texture - model.textures.begin()));
    }
    return indices;
}

// The material's tiling as a texture transform. Image rows run top down here and texture
// coordinates are written as (u, 1 - v), so v' = v·s + (1 - s - o) samples what the engine samples.
void addTiling(tinygltf::Model& model, tinygltf::TextureInfo& info, const Material& source)
{
    // Depends on flippedV: if the v flip there changes, the offset below must change with it.
    const Vector2 scale = source.mainTextureScale();
    const Vector2 offset = source.mainTextureOffset();
    // Tiling of scale 1 and offset 0 changes nothing, so such a material carries no extension and
    // a file with no other tiling does not list it.
    if (scale.x == 1.0f && scale.y == 1.0f && offset.x == 0.0f && offset.y == 0.0f) {
        return;
    }
    tinygltf::Value::Object transform;
    // Example with scale.y 2 and offset.y 0.25: the written offset is 1 - 2 - 0.25 = -1.25. Engine
    // v 0.5 samples 0.5 * 2 + 0.25 = 1.25, which is -0.25 counted from the top; file v 0.5 gives
    // 0.5 * 2 - 1.25 = -0.25 as well.
    transform["offset"] = tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(static_cast<double>(offset.x)),
                                                                 tinygltf::Value(1.0 - scale.y - offset.y)});
    transform["scale"] = tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(static_cast<double>(scale.x)),
                                                                tinygltf::Value(static_cast<double>(scale.y))});
    info.extensions[TEXTURE_TRANSFORM] = tinygltf::Value(transform);
    // The extension is listed once however many materials use it. It goes under used and not
    // required extensions, so a viewer without support may still open the file and show the
    // textures untiled.
    if (std::find(model.extensionsUsed.begin(), model.extensionsUsed.end(), TEXTURE_TRANSFORM) ==
        model.extensionsUsed.end()) {
        model.extensionsUsed.push_back(TEXTURE_TRANSFORM);
    }
}

void addMaterials(tinygltf::Model& model, const ExportMaterials& materials)
{
    // Textures come first because the materials store their final glTF indices.
    const std::vector<int> textures = addTextures(model, materials);
    // One glTF material is added per gathered entry, null ones included, so that position i in the
    // model equals position i in `materials`. The slots addMesh writes into its primitives depend
    // on that.
    for (std::size_t i = 0; i < materials.materials.size(); ++i) {
        const Material* source = materials.materials[i];
        // A missing material is drawn plain white, the neutral base colour.
        const Color c = source != nullptr ? source->color() : Color{1.0f, 1.0f, 1.0f, 1.0f};
        tinygltf::Material material;
        material.name = materials.names[i];
        material.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
        // glTF takes a missing metallic factor as 1, which would show the surfaces as metal, so 0
        // is set explicitly.
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.doubleSided = false;
        // The default alpha mode is opaque, which ignores alpha; without BLEND a colour with alpha
        // 0.5 would be drawn solid.
        if (c.a < 1.0f) {
            material.alphaMode = "BLEND";
        }
        const int texture = materials.textureIndex[i];
        // Two lookups, either of which can end in -1: the material may have no texture, or its
        // texture's image was left out. It then keeps its plain colour. A texture index of 0 or
        // more must come with a non-null source, because addTiling gets it dereferenced.
        if (texture >= 0 && textures[static_cast<std::size_t>(texture)] >= 0) {
            material.pbrMetallicRoughness.baseColorTexture.index = textures[static_cast<std::size_t>(texture)];
            addTiling(model, material.pbrMetallicRoughness.baseColorTexture, *source);
        }
        model.materials.push_back(material);
    }
}

// Texture coordinates start at the image's top-left in the file format, at its bottom-left here.
std::vector<std::array<float, 2>> flippedV(const std::vector<std::array<float, 2>>& uvs)
{
    std::vector<std::array<float, 2>> out;
    out.reserve(uvs.size());
    for (const auto& uv : uvs) {
        out.push_back({uv[0], 1.0f - uv[1]});
    }
    return out;
}

// Adds the mesh and its node under a name no other node has (a viewer may merge nodes of one
// name); false when it has nothing drawable (glTF forbids empty primitives).
bool addMesh(tinygltf::Model& model, const ExportMesh& item, const std::vector<int>& slots, ExportNames& names)
{
    // The node added below gets no transform, because the baked positions are already in world
    // space; giving it localToWorld would apply the placement twice.
    const ExportGeometry g = ExportGeometry::bake(item);
    if (g.positions.empty()) {
        return false;
    }
    tinygltf::Mesh mesh;
    // The vertex accessors are made once and shared by the mesh's primitives, which differ in
    // indices and material. inspectGltf and summarizeNode count on this when they take the
    // vertices from the first primitive alone.
    const int position = addFloatAccessor(model, g.positions, TINYGLTF_TYPE_VEC3, true);
    // -1 stands for an attribute the mesh lacks, and the primitive then omits it. An accessor with
    // no elements would not be valid glTF.
    const int normal = g.normals.empty() ? -1 : addFloatAccessor(model, g.normals, TINYGLTF_TYPE_VEC3, false);
    const int uv = g.uvs.empty() ? -1 : addFloatAccessor(model, flippedV(g.uvs), TINYGLTF_TYPE_VEC2, false);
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
        // k counts submeshes, not written primitives, so a skipped empty submesh does not shift
        // the materials of those after it. `slots` needs an entry for each non-empty submesh.
        primitive.material = slots[k];
        mesh.primitives.push_back(primitive);
    }
    if (mesh.primitives.empty()) {
        return false;
    }
    // The name is claimed after the last early return, so an item that is left out does not use
    // one up and push a later mesh of the same name to "_2".
    mesh.name = names.claim(item.name);
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = mesh.name;
    node.mesh = static_cast<int>(model.meshes.size()) - 1;
    model.nodes.push_back(node);
    // A node is shown when it can be reached from the scene, so it has to be listed here as well
    // as in model.nodes.
    model.scenes[0].nodes.push_back(static_cast<int>(model.nodes.size()) - 1);
    return true;
}

// Element count of an accessor; 0 for an index a malformed file got wrong.
int accessorCount(const tinygltf::Model& model, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        return 0;
    }
    return static_cast<int>(model.accessors[static_cast<std::size_t>(index)].count);
}

// The indices an accessor holds; empty for one a malformed file got wrong.
std::vector<std::uint32_t> readIndices(const tinygltf::Model& model, int index)
{
    // The loaded file may come from any tool, so the chain from accessor to view to buffer is
    // checked link by link before it is followed.
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        return {};
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
        return {};
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
        return {};
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    // Rejects the size reported for an unknown component type as well as 8-byte values, which
    // would not fit the 32-bit copy target below.
    if (size != 1 && size != 2 && size != 4) {
        return {};
    }
    const auto width = static_cast<std::size_t>(size);
    // A byteStride of 0 means tightly packed, so the step is then the element width.
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : width;
    // Every index inside the view and the view inside the buffer, without overflowing on the way.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset ||
        accessor.byteOffset > view.byteLength) {
        return {};
    }
    const std::size_t room = view.byteLength - accessor.byteOffset;
    // Room for the last element is set aside first, then the remaining steps are counted. With 12
    // bytes of room, width 2 and stride 2, (12 - 2) / 2 = 5 steps fit, so a count of 6 passes and
    // 7 fails. Dividing avoids the overflow that count * stride could have.
    if (accessor.count > 0 && (room < width || (accessor.count - 1) > (room - width) / stride)) {
        return {};
    }
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    std::vector<std::uint32_t> out;
    out.reserve(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        // Zeroed for each index because a 1- or 2-byte index fills just the low bytes.
        std::uint32_t value = 0;
        std::memcpy(&value, data.data() + start + i * stride, static_cast<std::size_t>(size)); // little-endian file
        out.push_back(value);
    }
    return out;
}

// Each early return hands back the name with zero counts and a zero box, which is also how a node
// without a mesh appears.
GltfNodeSummary summarizeNode(const tinygltf::Model& model, const tinygltf::Node& node)
{
    GltfNodeSummary out;
    out.name = node.name;
    if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= model.meshes.size()) {
        return out;
    }
    const tinygltf::Mesh& mesh = model.meshes[static_cast<std::size_t>(node.mesh)];
    if (mesh.primitives.empty()) {
        return out;
    }
    const auto position = mesh.primitives.front().attributes.find("POSITION");
    if (position == mesh.primitives.front().attributes.end() || position->second < 0 ||
        static_cast<std::size_t>(position->second) >= model.accessors.size()) {
        return out;
    }
    const tinygltf::Accessor& positions = model.accessors[static_cast<std::size_t>(position->second)];
    out.vertexCount = static_cast<int>(positions.count);
    // The box is what the file states, not recomputed from the vertices. A file with missing or
    // short bounds leaves the remaining axes at 0.
    for (std::size_t c = 0; c < 3 && c < positions.minValues.size() && c < positions.maxValues.size(); ++c) {
        out.min[c] = positions.minValues[c];
        out.max[c] = positions.maxValues[c];
    }
    // One flag per vertex, so a vertex shared by triangles or primitives counts once: four
    // vertices with indices 0 1 2 0 2 1 give 3 used. Indices past the end are ignored.
    std::vector<bool> used(positions.count, false);
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
        for (const std::uint32_t index : readIndices(model, primitive.indices)) {
            if (index < used.size()) {
                used[index] = true;
            }
        }
    }
    out.usedVertexCount = static_cast<int>(std::count(used.begin(), used.end(), true));
    return out;
}

} // namespace

// Materials are added first, then one mesh and node per drawable item, each appending to the one
// shared buffer; the model is then encoded and saved in one go.
bool MeshExport::writeGlb(std::span<const ExportMesh> meshes, const std::string& path)
{
    if (path.empty()) {
        Log::error("MeshExport::writeGlb: empty path");
        return false;
    }
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Vellamoor mesh export";
    // addView writes to buffers[0] and addMesh to scenes[0], so both must exist before the first
    // of those calls.
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    model.defaultScene = 0;
    const ExportMaterials materials = ExportMaterials::gather(meshes);
    addMaterials(model, materials);
    ExportNames names;
    // Null items are skipped here and not removed beforehand, because materialIndex is matched to
    // `meshes` by position. An item with nothing to draw is left out without failing the export.
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].mesh != nullptr) {
            addMesh(model, meshes[i], materials.materialIndex[i], names);
        }
    }
    if (model.buffers[0].data.empty()) {
        model.buffers.clear(); // a buffer of length 0 is not valid glTF
    }
    // Into memory, then through a temporary file renamed over the target: a failed write keeps the
    // previous file whole.
    std::ostringstream glb;
    tinygltf::TinyGLTF writer;
    // The two flags turn off pretty-printed JSON and choose the binary container.
    if (!writer.WriteGltfSceneToStream(&model, glb, false, true)) {
        Log::error("MeshExport::writeGlb: failed encoding '" + path + "'");
        return false;
    }
    const std::string bytes = glb.str();
    if (!Files::writeTextAtomically(path, bytes)) {
        Log::error("MeshExport::writeGlb: failed writing '" + path + "'");
        return false;
    }
    return true;
}

GltfSummary MeshExport::inspectGltf(const std::string& path)
{
    GltfSummary summary;
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error;
    std::string warning;
    // The extension alone picks the loader, and the comparison is case-sensitive, so a name ending
    // in ".GLB" goes to the text loader. The length test keeps size() - 4 from wrapping on short
    // paths.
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
                // Taken from the first primitive alone: adding up the primitives would count the
                // shared vertices once per submesh.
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
        summary.baseColorTextures.push_back(material.pbrMetallicRoughness.baseColorTexture.index);
    }
    summary.textureCount = static_cast<int>(model.textures.size());
    for (std::size_t i = 0; i < model.images.size(); ++i) {
        const tinygltf::Image& image = model.images[i];
        summary.imageSizes.push_back({image.width, image.height});
        // Compares with the earlier images, so the first of equal ones is counted and its repeats
        // are not: A, B, A gives 2. Cost grows with the square of the image count, with a full
        // pixel comparison where sizes match.
        const bool bSeen = std::any_of(model.images.begin(), model.images.begin() + static_cast<std::ptrdiff_t>(i),
                                       [&](const tinygltf::Image& earlier) {
                                           return earlier.width == image.width && earlier.height == image.height &&
                                                  earlier.component == image.component && earlier.image == image.image;
                                       });
        summary.distinctImageCount += bSeen ? 0 : 1;
    }
    for (const tinygltf::Node& node : model.nodes) {
        summary.nodes.push_back(summarizeNode(model, node));
    }
    return summary;
}

} // namespace engine
