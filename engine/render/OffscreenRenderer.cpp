/*
 * Renders one camera view into a memory buffer and hands it back as an image, or encodes and saves
 * it. A call makes a GL context, then a Frame that owns its GL objects; drawScene sets the shared
 * uniforms, gathers the scene into draw items and issues them, opaque ones first and see-through
 * ones after, from far to near. Draw items point into the Frame, and the Frame needs its context
 * current, so they must be released in that order: items, Frame, context. One shader program
 * serves meshes, terrain and lines, switched by uniforms that are set before each draw.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"

// Must come before the GL headers: glext.h declares entry points such as glCreateShader only when
// this is defined, and they are called here directly, with no loader.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Mesa's off-screen driver keeps a few small buffers of each context for the life of the process;
// the leak checker ignores what that library allocates, and nothing else.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the sanitizer's own hook
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa.so\n";
}
#endif

namespace engine {
namespace {

// The stride and attribute offsets in upload and the twelve values appended per vertex for meshes,
// lines and terrain all rely on this layout, so they must change together.
constexpr int FLOATS_PER_VERTEX = 12; // position 3, normal 3, uv 2, colour 4

// The attribute locations 0 to 3 match the order of the table in upload. The interpolated normal
// is not unit length, so the fragment stage normalises it. Texture coordinates are scaled first
// and offset after: u = 0.5 with scale 2 and offset 0.25 gives 1.25.
const char* const VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Without mesh normals the screen derivatives of the world position give one flat normal per
// triangle; its sign does not matter, because the normal is turned towards the eye anyway, which
// is also what lights both sides. Point and spot light fades as the square of what is left of the
// range: at distance 5 with range 10, reach is 0.5 * 0.5 = 0.25, and at the range or beyond it is
// 0. A spot's edge is hard: outside the cone, reach drops to 0. The light arrays hold 8 entries,
// which MAX_LIGHTS must not exceed.
const char* const FRAGMENT_SHADER = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform bool uLit;
uniform bool uHasNormals;
uniform bool uOrthographic;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightKind[8];     // 0 directional, 1 point, 2 spot
uniform vec3 uLightColor[8];   // colour times intensity
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform float uLightRange[8];
uniform float uLightCosHalfAngle[8];
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uTextured) {
        base *= texture(uTexture, vUv);
    }
    if (!uLit) {
        fragColor = base;
        return;
    }
    vec3 n = uHasNormals ? vNormal : cross(dFdx(vWorld), dFdy(vWorld));
    n = length(n) > 0.0 ? normalize(n) : vec3(0.0, 1.0, 0.0);
    vec3 toEye = uOrthographic ? -uCameraForward : uCameraPosition - vWorld;
    if (dot(n, toEye) < 0.0) {
        n = -n;
    }
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float reach = 1.0;
        if (uLightKind[i] == 0) {
            l = -uLightDirection[i];
        } else {
            vec3 d = uLightPosition[i] - vWorld;
            float distance = length(d);
            l = distance > 0.0 ? d / distance : n;
            float fall = clamp(1.0 - distance / max(uLightRange[i], 1e-4), 0.0, 1.0);
            reach = fall * fall;
            if (uLightKind[i] == 2 && dot(-l, uLightDirection[i]) < uLightCosHalfAngle[i]) {
                reach = 0.0;
            }
        }
        light += uLightColor[i] * max(dot(n, l), 0.0) * reach;
    }
    fragColor = vec4(base.rgb * light, base.a);
}
)";

/// GL takes offsets into the bound buffer in place of pointers.
const void* bufferOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr): GL's offset form
}

std::string sideText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

/// One mesh's vertices in GL, drawn submesh by submesh.
struct GpuMesh {
    // Zero means not yet made; GL's delete calls ignore the name 0.
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // Empty submeshes keep an entry too, so position s here is submesh s of the source mesh.
    std::vector<std::pair<int, int>> submeshRanges; // first index, index count
    bool bHasNormals = false;
};

/// One draw: a submesh (or a whole line/terrain mesh) with its material at its pose.
struct DrawItem {
    // Not owned: it points into Frame::meshes and is valid only while that Frame lives.
    const GpuMesh* mesh = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
    // Stays identity for lines and terrain, whose vertices are already in world space.
    Matrix4x4 model = Matrix4x4::identity();
    // May be null, which draws as opaque, lit, untextured white.
    const Material* material = nullptr;
    bool bLine = false; ///< unlit, and both sides even when blended
    // Distance along the camera's forward axis, not straight-line distance; used only to order
    // blended items.
    float viewDepth = 0.0f;
};

/// Everything GL that one render call makes; freed as a whole at the end of the call.
class Frame {
public:
    Frame() = default;
    // Copying is barred because two copies would delete the same GL names.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Has to run while the context that made these names is still current, which is why render
    // closes the Frame's scope before it destroys the context.
    ~Frame()
    {
        for (auto& mesh : meshes) {
            glDeleteVertexArrays(1, &mesh.vertexArray);
            glDeleteBuffers(1, &mesh.vertexBuffer);
            glDeleteBuffers(1, &mesh.indexBuffer);
        }
        for (const auto& [texture, name] : textures) {
            (void)texture;
            glDeleteTextures(1, &name);
        }
        if (program != 0) {
            glDeleteProgram(program);
        }
    }

    bool buildProgram()
    {
        const GLuint vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
        // One of the two may have compiled; deleting both is fine, as glDeleteShader ignores 0.
        if (vs == 0 || fs == 0) {
            glDeleteShader(vs);
            glDeleteShader(fs);
            return false;
        }
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // An attached shader is only marked for deletion here and goes away with the program, so
        // no shader names need to be kept.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        // On a failed link the program name stays set, and the destructor deletes it.
        if (ok == 0) {
            Log::error("OffscreenRenderer: shader program does not link");
            return false;
        }
        // glUniform calls act on the program in use, so this must come before any uniform is set;
        // no other program is bound during the frame.
        glUseProgram(program);
        return true;
    }

    // Gives -1 for a name the linked program does not use, and glUniform calls silently ignore -1,
    // so a misspelt name shows up as a wrong picture and not as an error.
    GLint uniform(const char* name) const { return glGetUniformLocation(program, name); }

    /// Uploads `vertices` (FLOATS_PER_VERTEX each) and `indices`; the list keeps it until the end.
    const GpuMesh* upload(const std::vector<float>& vertices, const std::vector<GLuint>& indices,
                          std::vector<std::pair<int, int>> ranges, bool bHasNormals)
    {
        GpuMesh& mesh = meshes.emplace_back();
        mesh.submeshRanges = std::move(ranges);
        mesh.bHasNormals = bHasNormals;
        glGenVertexArrays(1, &mesh.vertexArray);
        // The vertex array is bound first because it records the index buffer binding and the
        // attribute pointers that follow; draw then needs to bind only the vertex array.
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(1, &mesh.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        // glBufferData copies the data, so callers may clear or reuse their vectors as soon as
        // upload returns.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        constexpr GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
        // Pairs of component count and first float, indexed by shader location. Colour is location
        // 3: 4 floats from float 8, so byte 32 of a 48-byte vertex.
        const std::array<std::pair<int, int>, 4> attributes{{{3, 0}, {3, 3}, {2, 6}, {4, 8}}};
        for (GLuint a = 0; a < attributes.size(); ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, attributes[a].first, GL_FLOAT, GL_FALSE, stride,
                                  bufferOffset(attributes[a].second * sizeof(float)));
        }
        return &mesh;
    }

    /// The GL copy of an engine mesh, made once per call however many renderers share it.
    const GpuMesh* meshFor(const Mesh& source)
    {
        // Keyed by address, so a mesh must neither change nor be freed while the Frame is in use;
        // a change made after the first lookup would not be seen.
        if (const auto it = byMesh.find(&source); it != byMesh.end()) {
            return it->second;
        }
        const auto& positions = source.vertices();
        const auto& normals = source.normals();
        const auto& uvs = source.uv();
        const auto& colors = source.colors();
        std::vector<float> vertices;
        vertices.reserve(positions.size() * FLOATS_PER_VERTEX);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Lists the mesh lacks get neutral values: white leaves the material colour as it is,
            // and the zero normal is not read, since bHasNormals tells the shader to derive one. A
            // list that is present is indexed by vertex, so it must be as long as the positions.
            const Vector3 n = normals.empty() ? Vector3(0.0f, 0.0f, 0.0f) : normals[i];
            const Vector2 uv = uvs.empty() ? Vector2(0.0f, 0.0f) : uvs[i];
            const Color c = colors.empty() ? Color(1.0f, 1.0f, 1.0f, 1.0f) : colors[i];
            vertices.insert(vertices.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, uv.x, uv.y,
                                             c.r, c.g, c.b, c.a});
        }
        std::vector<GLuint> indices;
        std::vector<std::pair<int, int>> ranges;
        // All submeshes share one index buffer, back to back: with 6 and then 3 indices the ranges
        // are (0, 6) and (6, 3). Indices need no rebasing, as the submeshes also share the
        // vertices.
        for (int s = 0; s < source.subMeshCount(); ++s) {
            const std::vector<int>& tris = source.getTriangles(s);
            ranges.emplace_back(static_cast<int>(indices.size()), static_cast<int>(tris.size()));
            indices.insert(indices.end(), tris.begin(), tris.end());
        }
        const GpuMesh* uploaded = upload(vertices, indices, std::move(ranges), !normals.empty());
        byMesh.emplace(&source, uploaded);
        return uploaded;
    }

    /// The GL texture of a readable texture; 0 for other kinds or an empty one.
    GLuint textureFor(const Texture* texture)
    {
        // The cast also gives null for a null texture, so a material without one ends up at 0 and
        // is drawn untextured.
        const auto* readable = dynamic_cast<const Texture2D*>(texture);
        if (readable == nullptr || readable->width() == 0 || readable->height() == 0) {
            return 0;
        }
        if (const auto it = textures.find(readable); it != textures.end()) {
            return it->second;
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Bottom row first on both sides, so texture coordinates agree without a flip.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, readable->width(), readable->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     readable->getPixels32().data());
        const GLint wrap = readable->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        // Anything other than Point is sampled linearly, just as any wrap mode other than Clamp
        // repeats.
        const GLint filter = readable->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Only level 0 is uploaded, so the filter must be one without mipmaps; GL's default
        // minifying filter expects a full chain and would treat the texture as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        textures.emplace(readable, name);
        return name;
    }

private:
    static GLuint compile(GLenum kind, const char* text)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok == 0) {
            // A longer compiler log is cut to 1023 characters plus the terminating zero.
            std::array<char, 1024> info{};
            glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
            Log::error(std::string("OffscreenRenderer: shader does not compile: ") + info.data());
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    GLuint program = 0;
    std::deque<GpuMesh> meshes; // a deque: draw items keep pointers into it
    // Points into meshes and owns nothing.
    std::map<const Mesh*, const GpuMesh*> byMesh;
    // Owns the GL names, which the destructor deletes; a texture shared by several materials is
    // uploaded once.
    std::map<const Texture2D*, GLuint> textures;
};

// Layer n is bit n of the mask: layer 5 is tested against 32, and a mask of -1 passes every layer.
// The layer must lie in 0..31 for the shift to be defined; the unsigned casts keep layer 31 off
// the sign bit.
bool inMask(const GameObject& object, int cullingMask)
{
    return (static_cast<unsigned>(cullingMask) & (1u << static_cast<unsigned>(object.layer()))) != 0;
}

// Looks only at the material's own alpha and queue. A texture with see-through texels does not
// make a material transparent by itself: with alpha 1 and a queue below 3000 it is drawn opaque.
bool isTransparent(const Material* material)
{
    return material != nullptr &&
           (material->color().a < 1.0f || material->renderQueue >= OffscreenRenderer::TRANSPARENT_QUEUE);
}

bool isUnlit(const Material* material)
{
    // A missing material or shader counts as lit.
    if (material == nullptr || material->shader() == nullptr) {
        return false;
    }
    return material->shader()->name().starts_with("Unlit/");
}

/// The ribbon of a line renderer in world space, each segment widened across the view.
void appendLine(const LineRenderer& line, const CameraProjection& view, std::vector<float>& vertices,
                std::vector<GLuint>& indices)
{
    // Works on its own copy, since the points may be moved to world space and a closing point
    // added.
    std::vector<Vector3> points = line.getPositions();
    if (!line.useWorldSpace) {
        for (Vector3& p : points) {
            p = line.transform().transformPoint(p);
        }
    }
    // Closing needs at least three points; a two-point loop would only lay a second ribbon over
    // the first.
    if (line.loop && points.size() > 2) {
        points.push_back(points.front());
    }
    if (points.size() < 2) {
        return;
    }
    // Running length up to each point, so width and colour follow distance and not point number.
    // Points 3 and then 1 apart give 0, 3, 4, and so t = 0, 0.75, 1.
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + Vector3::distance(points[i], points[i - 1]);
    }
    // When all points coincide the length is 0, and 1 stands in to keep the division for t
    // defined.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    const Vector3 forward = view.forward();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 a = points[i];
        const Vector3 b = points[i + 1];
        // The direction from the camera to the segment's middle; under an orthographic view all
        // sight lines are parallel, so the forward axis serves for every segment.
        const Vector3 eye = view.bOrthographic ? forward : (0.5f * (a + b) - view.position);
        // Perpendicular to both the segment and the line of sight, so the ribbon turns its flat
        // side to the camera.
        Vector3 side = Vector3::cross(b - a, eye).normalized();
        // A segment of no length, or one seen end-on, has no sideways direction and adds no quad.
        // The segments around it are unaffected, because base is counted from the vertices really
        // written.
        if (side.sqrMagnitude() == 0.0f) {
            continue;
        }
        // Each segment has four vertices of its own, as its side differs from its neighbours'. The
        // buffer may already hold earlier segments: 96 floats are 8 vertices, so the next quad
        // starts at index 8.
        const auto base = static_cast<GLuint>(vertices.size() / FLOATS_PER_VERTEX);
        for (const std::size_t k : {i, i + 1}) {
            const float t = along[k] / total;
            const float half = 0.5f * line.widthAt(t) * line.widthMultiplier;
            const Color c = Color::lerp(line.startColor, line.endColor, t);
            for (const float s : {-1.0f, 1.0f}) {
                const Vector3 p = points[k] + side * (s * half);
                // Texture u runs along the line from 0 to 1, and v is 0 on one edge and 1 on the
                // other.
                vertices.insert(vertices.end(),
                                {p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, t, 0.5f + 0.5f * s, c.r, c.g, c.b, c.a});
            }
        }
        // base and base + 1 are the two edges at the near end of the segment's run, base + 2 and
        // base + 3 those at its far end; the two triangles share the diagonal from base + 1 to
        // base + 2.
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
}

/// The terrain's heights as a grid of world-space triangles, thinned to MAX_TERRAIN_QUADS a side.
const GpuMesh* terrainMesh(const Terrain& terrain, Frame& frame)
{
    // Dereferenced without a check: the caller must make sure that the terrain has data, as
    // collectDraws does.
    const TerrainData& data = *terrain.terrainData;
    const int resolution = data.heightmapResolution();
    const std::vector<float>& heights = data.heightSamples();
    // Below two samples a side there is no quad, and last further down would be 0 and a divisor.
    if (resolution < 2 || heights.size() < static_cast<std::size_t>(resolution) * resolution) {
        return nullptr;
    }
    // Rounds the division up so that the quad limit holds. Resolution 257 has 256 quads and keeps
    // stride 1; resolution 300 has 299, giving (299 + 255) / 256 = 2.
    const int stride =
        std::max(1, (resolution - 1 + OffscreenRenderer::MAX_TERRAIN_QUADS - 1) / OffscreenRenderer::MAX_TERRAIN_QUADS);
    std::vector<int> samples;
    for (int i = 0; i < resolution - 1; i += stride) {
        samples.push_back(i);
    }
    // The far edge is added whatever the stride, so the terrain keeps its full extent. At
    // resolution 300 the steps end at 298 and this adds 299, which makes the last row of quads
    // narrower than the others.
    samples.push_back(resolution - 1);
    const Vector3 origin = terrain.getPosition();
    const Vector3 size = data.size();
    const float last = static_cast<float>(resolution - 1);
    std::vector<float> vertices;
    for (const int z : samples) {
        for (const int x : samples) {
            // Fractions come from the full resolution and not from the thinned grid, so a kept
            // sample stays where it belongs. They serve as position, normal lookup and texture
            // coordinates alike.
            const float u = static_cast<float>(x) / last;
            const float v = static_cast<float>(z) / last;
            const float h = heights[static_cast<std::size_t>(z) * resolution + x];
            const Vector3 n = data.getInterpolatedNormal(u, v);
            vertices.insert(vertices.end(), {origin.x + u * size.x, origin.y + h * size.y, origin.z + v * size.z, n.x,
                                             n.y, n.z, u, v, 1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    const auto side = static_cast<GLuint>(samples.size());
    std::vector<GLuint> indices;
    for (GLuint z = 0; z + 1 < side; ++z) {
        for (GLuint x = 0; x + 1 < side; ++x) {
            const GLuint a = z * side + x;
            // a + side is the same column one row further in z. This order winds clockwise seen
            // from above, which draw takes as the front when the terrain's material is blended.
            indices.insert(indices.end(), {a, a + side, a + 1, a + 1, a + side, a + side + 1});
        }
    }
    return frame.upload(vertices, indices, {{0, static_cast<int>(indices.size())}}, true);
}

Matrix4x4 projectionOf(const CameraProjection& p)
{
    if (p.bOrthographic) {
        const float halfHeight = p.orthographicSize;
        // orthographicSize is half the view's height: size 5 with aspect 2 spans -5..5 by -10..10.
        const float halfWidth = halfHeight * p.aspect;
        return Matrix4x4::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, p.nearClipPlane, p.farClipPlane);
    }
    return Matrix4x4::perspective(p.fieldOfView, p.aspect, p.nearClipPlane, p.farClipPlane);
}

void setLights(const Frame& frame)
{
    const Color ambient = RenderSettings::ambientLight;
    const float strength = RenderSettings::ambientIntensity;
    glUniform3f(frame.uniform("uAmbient"), ambient.r * strength, ambient.g * strength, ambient.b * strength);
    int count = 0;
    for (Light* light : GameObject::findObjectsOfType<Light>()) {
        // Skipped lights do not advance count, so the array entries in use are contiguous from 0
        // and the shader can loop up to uLightCount.
        if (!light->isEnabled() || count == OffscreenRenderer::MAX_LIGHTS) {
            continue;
        }
        const std::string at = "[" + std::to_string(count) + "]";
        // These numbers are the ones the fragment shader tests; any type other than Directional or
        // Spot is treated as a point light.
        const int kind = light->type == LightType::Directional ? 0 : (light->type == LightType::Spot ? 2 : 1);
        const Vector3 position = light->transform().position();
        const Vector3 direction = light->transform().forward();
        glUniform1i(frame.uniform(("uLightKind" + at).c_str()), kind);
        glUniform3f(frame.uniform(("uLightColor" + at).c_str()), light->color.r * light->intensity,
                    light->color.g * light->intensity, light->color.b * light->intensity);
        glUniform3f(frame.uniform(("uLightPosition" + at).c_str()), position.x, position.y, position.z);
        glUniform3f(frame.uniform(("uLightDirection" + at).c_str()), direction.x, direction.y, direction.z);
        glUniform1f(frame.uniform(("uLightRange" + at).c_str()), light->range);
        // spotAngle is the full cone, so half of it is compared. 60 degrees gives cos 30 = about
        // 0.866, and a direction with a smaller cosine lies outside the cone.
        glUniform1f(frame.uniform(("uLightCosHalfAngle" + at).c_str()),
                    std::cos(0.5f * light->spotAngle * Mathf::Deg2Rad));
        ++count;
    }
    glUniform1i(frame.uniform("uLightCount"), count);
}

/// Every draw of the scene as `view` sees it; GL meshes are uploaded into `frame` on the way.
std::vector<DrawItem> collectDraws(const Camera& camera, const CameraProjection& view, Frame& frame)
{
    std::vector<DrawItem> items;
    std::vector<float> lineVertices;
    std::vector<GLuint> lineIndices;
    std::vector<const LineRenderer*> lines;
    // Mesh and terrain items are added as objects are met, while lines are held back and follow
    // after all of them.
    for (GameObject* object : GameObject::allGameObjects()) {
        if (!object->activeInHierarchy() || !inMask(*object, camera.cullingMask)) {
            continue;
        }
        if (auto* renderer = object->getComponent<MeshRenderer>(); renderer != nullptr && renderer->isVisible()) {
            auto* filter = object->getComponent<MeshFilter>();
            const Mesh* mesh = filter != nullptr ? filter->sharedMesh().get() : nullptr;
            if (mesh != nullptr && mesh->vertexCount() > 0) {
                const GpuMesh* gpu = frame.meshFor(*mesh);
                const auto& materials = renderer->sharedMaterials();
                for (int s = 0; s < mesh->subMeshCount(); ++s) {
                    const auto [first, count] = gpu->submeshRanges[static_cast<std::size_t>(s)];
                    if (count == 0) {
                        continue;
                    }
                    DrawItem item;
                    item.mesh = gpu;
                    item.firstIndex = first;
                    item.indexCount = count;
                    item.model = object->transform().localToWorldMatrix();
                    if (!materials.empty()) {
                        // The last material covers the submeshes past the list: with two
                        // materials, submeshes 0, 1, 2 take 0, 1, 1. An empty list leaves the
                        // item's material null.
                        item.material =
                            materials[std::min<std::size_t>(static_cast<std::size_t>(s), materials.size() - 1)].get();
                    }
                    // Uses the bounds of the whole renderer, so all submeshes of one object get
                    // the same depth.
                    item.viewDepth = Vector3::dot(renderer->bounds().center - view.position, view.forward());
                    items.push_back(item);
                }
            }
        }
        if (auto* terrain = object->getComponent<Terrain>();
            terrain != nullptr && terrain->isEnabled() && terrain->drawHeightmap && terrain->terrainData) {
            if (const GpuMesh* gpu = terrainMesh(*terrain, frame)) {
                DrawItem item;
                item.mesh = gpu;
                item.indexCount = gpu->submeshRanges.front().second;
                item.material = terrain->materialTemplate.get();
                items.push_back(item);
            }
        }
        if (auto* line = object->getComponent<LineRenderer>(); line != nullptr && line->isVisible()) {
            lines.push_back(line);
        }
    }
    // Lines are drawn one by one, so each keeps its own material.
    for (const LineRenderer* line : lines) {
        lineVertices.clear();
        lineIndices.clear();
        appendLine(*line, view, lineVertices, lineIndices);
        // Nothing to draw, for example with fewer than two points or with each segment seen
        // end-on.
        if (lineIndices.empty()) {
            continue;
        }
        const GpuMesh* gpu =
            frame.upload(lineVertices, lineIndices, {{0, static_cast<int>(lineIndices.size())}}, false);
        DrawItem item;
        item.mesh = gpu;
        item.indexCount = gpu->submeshRanges.front().second;
        item.material = line->sharedMaterial().get();
        item.bLine = true;
        item.viewDepth = Vector3::dot(line->bounds().center - view.position, view.forward());
        items.push_back(item);
    }
    return items;
}

// Sets each per-item uniform and the culling state anew, whichever branch is taken, so nothing
// carries over from the item drawn before. The program and the camera and light uniforms must
// already be set.
void draw(const DrawItem& item, Frame& frame, bool bBlended)
{
    const Material* material = item.material;
    const Color color = material != nullptr ? material->color() : Color(1.0f, 1.0f, 1.0f, 1.0f);
    glUniform4f(frame.uniform("uColor"), color.r, color.g, color.b, color.a);
    GLuint texture = 0;
    if (material != nullptr) {
        texture = frame.textureFor(material->mainTexture().get());
        const Vector2 scale = material->mainTextureScale();
        const Vector2 offset = material->mainTextureOffset();
        glUniform4f(frame.uniform("uUvScaleOffset"), scale.x, scale.y, offset.x, offset.y);
    } else {
        glUniform4f(frame.uniform("uUvScaleOffset"), 1.0f, 1.0f, 0.0f, 0.0f);
    }
    // With 0 the shader skips sampling, so a texture left bound by an earlier item has no effect.
    glUniform1i(frame.uniform("uTextured"), texture != 0 ? 1 : 0);
    if (texture != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(frame.uniform("uTexture"), 0);
    }
    glUniform1i(frame.uniform("uLit"), item.bLine || isUnlit(material) ? 0 : 1);
    glUniform1i(frame.uniform("uHasNormals"), item.mesh->bHasNormals ? 1 : 0);
    if (bBlended && !item.bLine) {
        // A see-through surface shows only its front: its back would blend in a second time.
        // Front faces wind clockwise on screen (left-handed view), counter-clockwise when mirrored.
        glEnable(GL_CULL_FACE);
        // A negative determinant means the model matrix mirrors the mesh, which reverses its
        // winding on screen.
        glFrontFace(item.model.determinant() < 0.0f ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glUniformMatrix4fv(frame.uniform("uModel"), 1, GL_FALSE, item.model.m);
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly. Scaling x
    // by 2 turns the tangent (1, -1, 0) into (2, -1, 0); the normal (1, 1, 0) becomes (0.5, 1, 0),
    // and their dot product is still 0.
    const Matrix4x4 normalMatrix = item.model.inverse().transpose();
    glUniformMatrix4fv(frame.uniform("uNormalMatrix"), 1, GL_FALSE, normalMatrix.m);
    glBindVertexArray(item.mesh->vertexArray);
    // The offset is in bytes: a submesh that starts at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                   bufferOffset(static_cast<std::size_t>(item.firstIndex) * sizeof(GLuint)));
}

void drawScene(const Camera& camera, const CameraProjection& view, Frame& frame)
{
    // No sky is drawn: a skybox camera clears to the fog colour, which the game keeps at the
    // horizon's colour through the day.
    Color clear(0.0f, 0.0f, 0.0f, 1.0f);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        clear = camera.backgroundColor;
    } else if (camera.clearFlags == CameraClearFlags::Skybox) {
        clear = RenderSettings::fogColor;
    }
    // Alpha is forced to 1, so the background is opaque in the image whatever alpha the chosen
    // colour has.
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);

    // View space is the camera's own frame (left-handed, looking along +z), which the engine's
    // projections map straight to clip space.
    const Matrix4x4 viewMatrix = Matrix4x4::trs(view.position, view.rotation, Vector3(1.0f, 1.0f, 1.0f)).inverse();
    const Matrix4x4 viewProjection = projectionOf(view) * viewMatrix;
    glUniformMatrix4fv(frame.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform1i(frame.uniform("uOrthographic"), view.bOrthographic ? 1 : 0);
    const Vector3 forward = view.forward();
    glUniform3f(frame.uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
    glUniform3f(frame.uniform("uCameraForward"), forward.x, forward.y, forward.z);
    setLights(frame);

    // All uploads happen here, before the first draw. They leave the last vertex array bound,
    // which does no harm, as draw binds its own.
    std::vector<DrawItem> items = collectDraws(camera, view, frame);
    std::vector<DrawItem> blended;
    for (const DrawItem& item : items) {
        if (isTransparent(item.material)) {
            blended.push_back(item);
        } else {
            draw(item, frame, false);
        }
    }
    // Farthest first, so nearer surfaces blend over those behind them. The sort is stable: items
    // of equal depth, such as the submeshes of one object, keep their order from frame to frame.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel leaves it opaque: source
    // alpha 0.3 over 1 gives 0.3 + 0.7 = 1, where the colour factors would give 0.09 + 0.7 = 0.79.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque surfaces hide blended ones, but blended ones do not write
    // it and cannot hide each other. It is turned back on below because glClear also obeys this
    // mask.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : blended) {
        draw(item, frame, true);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Waits until all drawing has landed in the caller's buffer, which render reads directly.
    glFinish();
}

} // namespace

std::optional<RgbaImage> OffscreenRenderer::render(const Camera& camera, int width, int height)
{
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        Log::error("OffscreenRenderer::render: bad size " + sideText(width, height));
        return std::nullopt;
    }
    // Key and value pairs ended by zeros. The 3.3 core profile is what the shaders' "#version 330
    // core" needs.
    const std::array<int, 13> attributes{OSMESA_FORMAT,
                                         OSMESA_RGBA,
                                         OSMESA_DEPTH_BITS,
                                         24,
                                         OSMESA_PROFILE,
                                         OSMESA_CORE_PROFILE,
                                         OSMESA_CONTEXT_MAJOR_VERSION,
                                         3,
                                         OSMESA_CONTEXT_MINOR_VERSION,
                                         3,
                                         0,
                                         0,
                                         0};
    OSMesaContext context = OSMesaCreateContextAttribs(attributes.data(), nullptr);
    if (context == nullptr) {
        Log::error("OffscreenRenderer::render: no off-screen OpenGL 3.3 context");
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // GL draws straight into this memory, so it must neither move nor be freed while the context
    // is current; it lives until the function returns, after the context is destroyed. At the
    // largest size it takes 8192 * 8192 * 4 = 268,435,456 bytes.
    std::vector<std::uint8_t> buffer(rowBytes * static_cast<std::size_t>(height));
    std::optional<RgbaImage> result;
    // A failure here does not return at once: it falls through to the destroy call below with
    // result still empty.
    if (OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, width, height) == 0) {
        Log::error("OffscreenRenderer::render: cannot draw into a " + sideText(width, height) + " buffer");
    } else {
        glViewport(0, 0, width, height);
        bool bDrawn = false;
        {
            // The inner scope ends the Frame, and with it the GL objects, before the context goes.
            Frame frame;
            if (frame.buildProgram()) {
                CameraProjection view = camera.projection();
                // Replaces the camera's own aspect, so the picture is not stretched when the image
                // has other proportions.
                view.aspect = static_cast<float>(width) / static_cast<float>(height);
                drawScene(camera, view, frame);
                bDrawn = true;
            }
        }
        if (bDrawn) {
            // GL's row 0 is the bottom one; the image's is the top one.
            RgbaImage image;
            image.width = width;
            image.height = height;
            image.rgba.resize(buffer.size());
            for (int row = 0; row < height; ++row) {
                // Copies rows in reverse order: with height 3, image row 0 comes from buffer row 2
                // and row 2 from buffer row 0.
                std::memcpy(image.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                            buffer.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
            }
            result = std::move(image);
        }
    }
    OSMesaDestroyContext(context);
    return result;
}

bool OffscreenRenderer::writePng(const Camera& camera, int width, int height, const std::filesystem::path& path)
{
    const std::optional<RgbaImage> image = render(camera, width, height);
    // render has already logged its reason, so no second error line is added.
    if (!image) {
        return false;
    }
    const std::vector<std::uint8_t> png = PngCodec::encode(*image);
    // An empty result from the encoder counts as a failure, and then no file is written.
    if (png.empty() || !Files::writeAtomically(path, png)) {
        Log::error("OffscreenRenderer::writePng: could not write " + path.string());
        return false;
    }
    return true;
}

} // namespace engine
