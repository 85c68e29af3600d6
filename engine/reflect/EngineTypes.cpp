// The core and render types as content files and scripts see them.
#include "engine/reflect/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Every entry here is a property, so reads and writes go through Transform's own getters and
// setters and never touch a member directly. The parent entry wraps setParent in a lambda that
// passes the new parent and nothing else, which gives it the plain (object, value) shape the other
// setters have.
void registerTransform()
{
    // Transform is registered as a type that can be looked up but not added: content finds it by
    // name, while every object already has its own.
    reflectComponent<Transform>("engine.Transform")
        .builtIn()
        .property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property("localScale", &Transform::localScale, &Transform::setLocalScale)
        .property("position", &Transform::position, &Transform::setPosition)
        .property("rotation", &Transform::rotation, &Transform::setRotation)
        .property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
        .property("parent", &Transform::parent, [](Transform& t, Transform* p) { t.setParent(p); });
}

// Registers the types that content refers to or loads as assets rather than adds to an object. Two
// binding forms are mixed: field takes a pointer to a public member and reads and writes it as it
// is, while property takes a getter and, optionally, a setter that may return false to refuse a
// value.
void registerAssets()
{
    // Enum fields carry a list of names with no numbers beside them, so a name's place in the list
    // is all that ties it to an enumerator. Keep the order when adding one. Width and height have
    // no setter and can only be read.
    reflectAsset<Texture>("engine.Texture")
        .field("name", &Texture::name)
        .field("wrapMode", &Texture::wrapMode, {"Repeat", "Clamp"})
        .field("filterMode", &Texture::filterMode, {"Point", "Bilinear", "Trilinear"})
        .property("width", &Texture::width)
        .property("height", &Texture::height);
    // Adds nothing of its own; name, wrap mode, filter mode and size come from the Texture entry
    // above, which is registered first.
    reflectAsset<Texture2D>("engine.Texture2D").base<Texture>();
    // Made by cameras and code at a size; content only refers to one.
    reflectAsset<RenderTexture>("engine.RenderTexture").base<Texture>().property("depth", &RenderTexture::depth);
    // Cut from a texture by code; content names one (the UI keeps sprites by name).
    reflectAsset<Sprite>("engine.Sprite")
        .field("name", &Sprite::name)
        .property("texture", &Sprite::texture)
        .property("pivot", &Sprite::pivot)
        .property("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .property("worldSize", &Sprite::worldSize);
    // The order of the entries matters for a mesh read from content: vertices come ahead of
    // triangles, and triangles ahead of subMeshStarts, because each later step works on what the
    // earlier ones stored.
    reflectAsset<Mesh>("engine.Mesh")
        .field("name", &Mesh::name)
        .property("vertices", &Mesh::vertices, &Mesh::setVertices)
        .property("normals", &Mesh::normals, &Mesh::setNormals)
        .property("uv", &Mesh::uv, &Mesh::setUv)
        .property("colors", &Mesh::colors, &Mesh::setColors)
        .property("triangles", &Mesh::triangles,
                  [](Mesh& m, std::vector<int> t) {
                      // A mesh read from content is complete once its triangles are in: its
                      // renderers' bounds must not stay the empty box.
                      const bool ok = m.setTriangles(std::move(t));
                      // Bounds are computed from the vertices, so they must be in place by now. A
                      // refused triangle list skips this and leaves the bounds as they were.
                      if (ok) {
                          m.recalculateBounds();
                      }
                      // Passes a refusal on to whoever set the property, instead of hiding it
                      // behind the lambda.
                      return ok;
                  })
        // Meshes whose parts take different materials: where in "triangles" each submesh after
        // the first begins (ascending multiples of 3). Applied after "triangles".
        .property(
            "subMeshStarts",
            [](const Mesh& m) {
                // Starts are rebuilt from the index counts as a running sum. Submeshes of 6, 3 and
                // 3 indices give {6, 9}: the first start is always 0 and is left out, so a mesh
                // with one submesh reads back as an empty list.
                std::vector<int> starts;
                int at = 0;
                for (int s = 1; s < m.subMeshCount(); ++s) {
                    at += m.getIndexCount(s - 1);
                    starts.push_back(at);
                }
                return starts;
            },
            [](Mesh& m, const std::vector<int>& starts) {
                // This has to be a copy taken before anything changes: the calls below rewrite the
                // mesh's submeshes, and each range is cut from this full list.
                std::vector<int> all = m.triangles();
                // Starting at 0 makes the first comparison refuse a negative start too.
                int prev = 0;
                for (const int at : starts) {
                    // The whole list is checked before the mesh is touched, so a bad entry late in
                    // the list can't leave it half split. Equal neighbours pass and give an empty
                    // submesh, as does a start equal to the index count. The multiple of 3 keeps a
                    // triangle from being cut in two.
                    if (at < prev || at % 3 != 0 || at > static_cast<int>(all.size())) {
                        return false; // logged by the reader; the mesh keeps one submesh
                    }
                    prev = at;
                }
                // N starts make N + 1 submeshes, and the slots must exist before setTriangles is
                // given their numbers.
                m.setSubMeshCount(static_cast<int>(starts.size()) + 1);
                // Runs once more than there are starts, for the range after the last one. With 12
                // indices and starts {6, 9} the ranges are [0, 6), [6, 9) and [9, 12); with no
                // starts the single range is the whole list.
                for (std::size_t s = 0; s <= starts.size(); ++s) {
                    const int from = s == 0 ? 0 : starts[s - 1];
                    const int to = s == starts.size() ? static_cast<int>(all.size()) : starts[s];
                    m.setTriangles(std::vector<int>(all.begin() + from, all.begin() + to), static_cast<int>(s));
                }
                return true;
            })
        .method("recalculateNormals", [](Mesh& m) { m.recalculateNormals(); })
        .method("recalculateBounds", &Mesh::recalculateBounds);
    // The shader is exposed by name, not as an asset reference, so a material in content stays
    // plain text. A material without a shader reads back as an empty name. Color is set through a
    // lambda that calls setColor with the colour alone.
    reflectAsset<Material>("engine.Material")
        .field("name", &Material::name)
        .property(
            "shader", [](const Material& m) { return m.shader() != nullptr ? m.shader()->name() : std::string(); },
            [](Material& m, const std::string& shaderName) {
                Shader* shader = Shader::find(shaderName);
                // Runs before the result is checked, so an unknown name hands setShader a null
                // pointer as well as making the property return false.
                m.setShader(shader);
                return shader != nullptr;
            })
        .field("renderQueue", &Material::renderQueue)
        .property("color", &Material::color, [](Material& m, const Color& c) { m.setColor(c); })
        .property("mainTexture", &Material::mainTexture, &Material::setMainTexture)
        .property("mainTextureScale", &Material::mainTextureScale, &Material::setMainTextureScale)
        .property("mainTextureOffset", &Material::mainTextureOffset, &Material::setMainTextureOffset);
}

// Several TerrainData setters take more than one value or don't report a refusal, so the lambdas
// here adapt them to one value in, accepted or not out.
void registerTerrainData()
{
    // The two detail properties share one setter that wants both numbers, so each passes the
    // current value of the other. Setting 16 per patch and then a resolution of 64 ends as the
    // pair (64, 16), not with the patch size lost.
    reflectAsset<TerrainData>("engine.TerrainData")
        .field("name", &TerrainData::name)
        .property("heightmapResolution", &TerrainData::heightmapResolution, &TerrainData::setHeightmapResolution)
        .property("alphamapResolution", &TerrainData::alphamapResolution, &TerrainData::setAlphamapResolution)
        .property(
            "detailResolution", &TerrainData::detailResolution,
            [](TerrainData& d, int resolution) { d.setDetailResolution(resolution, d.detailResolutionPerPatch()); })
        .property("detailResolutionPerPatch", &TerrainData::detailResolutionPerPatch,
                  [](TerrainData& d, int perPatch) { d.setDetailResolution(d.detailResolution(), perPatch); })
        .property("size", &TerrainData::size,
                  [](TerrainData& d, const Vector3& size) {
                      d.setSize(size);
                      // setSize's outcome is judged by reading the size back. After (10, 20, 30),
                      // an attempt at (-1, 1, 1) leaves the old size, the comparison fails, and
                      // the property reports false.
                      return d.size() == size; // a bad size is logged and left out
                  })
        .property("alphamapLayers", &TerrainData::alphamapLayers)
        // One splat layer per texture, named after it; the weights follow setTerrainLayers.
        .property(
            "splatTextures",
            [](const TerrainData& d) {
                // One entry per layer, in layer order. A layer without a texture gives a null
                // entry, so positions in the list still match layer numbers.
                std::vector<std::shared_ptr<Texture2D>> textures;
                for (const TerrainLayer& layer : d.terrainLayers()) {
                    textures.push_back(layer.diffuseTexture);
                }
                return textures;
            },
            [](TerrainData& d, const std::vector<std::shared_ptr<Texture2D>>& textures) {
                // The layers are built afresh, not edited in place: only the texture and the name
                // are filled in, and anything else in a TerrainLayer starts from its default, even
                // for a texture that was there before.
                std::vector<TerrainLayer> layers;
                for (const std::shared_ptr<Texture2D>& texture : textures) {
                    TerrainLayer layer;
                    layer.diffuseTexture = texture;
                    // A null texture still makes a layer, with an empty name, so the layers after
                    // it keep their numbers.
                    layer.name = texture != nullptr ? texture->name : std::string();
                    layers.push_back(std::move(layer));
                }
                d.setTerrainLayers(std::move(layers));
            });
}

// Renderer comes first because MeshRenderer and LineRenderer name it as their base here, and
// SkinnedMeshRenderer does in the next group.
void registerRenderComponents()
{
    // What is registered here reaches the derived renderers through base, so they don't repeat
    // "enabled", the materials or the shadow settings. A new setting common to all renderers
    // belongs in this entry.
    reflectComponent<Renderer>("engine.Renderer")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::setSharedMaterials)
        .property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial)
        .field("shadowCastingMode", &Renderer::shadowCastingMode, {"Off", "On", "TwoSided", "ShadowsOnly"})
        .field("receiveShadows", &Renderer::receiveShadows);
    reflectComponent<MeshRenderer>("engine.MeshRenderer").builtIn().base<Renderer>();
    reflectComponent<MeshFilter>("engine.MeshFilter")
        .builtIn()
        .property("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::setSharedMesh);
    // Camera has no registered base, so it lists "enabled" itself, bound to Component's accessors.
    // The rest are plain members written directly, with no range check at this level.
    reflectComponent<Camera>("engine.Camera")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("targetTexture", &Camera::targetTexture)
        .field("clearFlags", &Camera::clearFlags, {"Skybox", "SolidColor", "Depth", "Nothing"})
        .field("cullingMask", &Camera::cullingMask);
    reflectComponent<Light>("engine.Light")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("type", &Light::type, {"Spot", "Directional", "Point", "Area"})
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows, {"None", "Hard", "Soft"})
        .field("shadowStrength", &Light::shadowStrength)
        .field("cullingMask", &Light::cullingMask);
    // Only the line's own settings are listed; its materials and "enabled" come from Renderer.
    reflectComponent<LineRenderer>("engine.LineRenderer")
        .builtIn()
        .base<Renderer>()
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("widthMultiplier", &LineRenderer::widthMultiplier)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor);
}

// SkinnedMeshRenderer relies on Renderer having been registered by the group before this one. The
// other types here stand alone, and each name they answer to is in their own entry.
void registerEffectComponents()
{
    reflectComponent<SkinnedMeshRenderer>("engine.SkinnedMeshRenderer")
        .builtIn()
        .base<Renderer>()
        .field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .field("rootBone", &SkinnedMeshRenderer::rootBone)
        .field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
    // The methods are wrapped in lambdas that call with no argument, so that is the only form a
    // script can reach by these names.
    reflectComponent<ParticleSystem>("engine.ParticleSystem")
        .builtIn()
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .field("simulationSpace", &ParticleSystem::simulationSpace, {"Local", "World"})
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("shapeMesh", &ParticleSystem::shapeMesh)
        .method("play", [](ParticleSystem& p) { p.play(); })
        .method("stop", [](ParticleSystem& p) { p.stop(); })
        .method("pause", [](ParticleSystem& p) { p.pause(); })
        .method("clear", [](ParticleSystem& p) { p.clear(); });
    // Anchor names run row by row, three to a row, so place = row * 3 + column: MiddleRight is 1 *
    // 3 + 2 = 5. A name moved within the list would stand for a different corner.
    reflectComponent<TextMesh>("engine.TextMesh")
        .builtIn()
        .field("text", &TextMesh::text)
        .field("fontName", &TextMesh::fontName)
        .field("fontSize", &TextMesh::fontSize)
        .field("characterSize", &TextMesh::characterSize)
        .field("lineSpacing", &TextMesh::lineSpacing)
        .field("offsetZ", &TextMesh::offsetZ)
        .field("anchor", &TextMesh::anchor,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"})
        .field("alignment", &TextMesh::alignment, {"Left", "Center", "Right"})
        .field("color", &TextMesh::color)
        .field("richText", &TextMesh::richText);
    reflectComponent<LODGroup>("engine.LODGroup")
        .builtIn()
        .field("size", &LODGroup::size)
        .field("localReferencePoint", &LODGroup::localReferencePoint)
        .field("fadeMode", &LODGroup::fadeMode, {"None", "CrossFade", "Dithered"})
        .field("animateCrossFading", &LODGroup::animateCrossFading);
    reflectComponent<Terrain>("engine.Terrain")
        .builtIn()
        .field("terrainData", &Terrain::terrainData)
        .field("materialTemplate", &Terrain::materialTemplate)
        .field("drawHeightmap", &Terrain::drawHeightmap)
        .field("drawTreesAndFoliage", &Terrain::drawTreesAndFoliage)
        .field("detailObjectDistance", &Terrain::detailObjectDistance)
        .field("detailObjectDensity", &Terrain::detailObjectDensity)
        .field("treeDistance", &Terrain::treeDistance)
        .field("basemapDistance", &Terrain::basemapDistance)
        .field("heightmapPixelError", &Terrain::heightmapPixelError);
}

// The effects share no registered base, so each one binds "enabled" to Component's accessors for
// itself. A new effect has to do the same to be switched on and off from content.
void registerCameraEffectsAndSound()
{
    reflectComponent<BlurEffect>("engine.BlurEffect")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("iterations", &BlurEffect::iterations)
        .field("blurSpread", &BlurEffect::blurSpread);
    reflectComponent<FisheyeEffect>("engine.FisheyeEffect")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("strengthX", &FisheyeEffect::strengthX)
        .field("strengthY", &FisheyeEffect::strengthY);
    reflectComponent<EdgeDetectEffect>("engine.EdgeDetectEffect")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field(
            "mode", &EdgeDetectEffect::mode,
            {"TriangleDepthNormals", "RobertsCrossDepthNormals", "SobelDepth", "SobelDepthThin", "TriangleLuminance"})
        .field("lumThreshold", &EdgeDetectEffect::lumThreshold)
        .field("sampleDist", &EdgeDetectEffect::sampleDist)
        .field("edgesOnly", &EdgeDetectEffect::edgesOnly)
        .field("edgesOnlyBgColor", &EdgeDetectEffect::edgesOnlyBgColor);
    reflectComponent<VortexEffect>("engine.VortexEffect")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("radius", &VortexEffect::radius)
        .field("angle", &VortexEffect::angle)
        .field("center", &VortexEffect::center);
    reflectComponent<SunShaftsEffect>("engine.SunShaftsEffect")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("resolution", &SunShaftsEffect::resolution, {"Low", "Normal", "High"})
        .field("sunShaftIntensity", &SunShaftsEffect::sunShaftIntensity);
    reflectComponent<AudioSource>("engine.AudioSource")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("spatialBlend", &AudioSource::spatialBlend);
}

} // namespace

// The helpers above are local to this source, so this is the one way to reach them: a new helper
// must be called from here or its types stay unknown to the registry.
void registerEngineTypes()
{
    // The order keeps bases ahead of the types that name them, notably Renderer before
    // SkinnedMeshRenderer.
    registerTransform();
    registerAssets();
    registerTerrainData();
    registerRenderComponents();
    registerEffectComponents();
    registerCameraEffectsAndSound();
}

} // namespace engine
