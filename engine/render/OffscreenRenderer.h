// Draws a camera's view into pixels on Mesa's software OpenGL, without a display or GPU.
#pragma once

#include "engine/render/PngCodec.h"

#include <filesystem>
#include <optional>

namespace engine {

class Camera;

/// What is drawn: every enabled mesh renderer (its filter's mesh, submesh k with material k, the
/// last material for submeshes past the list) that its level-of-detail group lets through, every
/// line renderer (a ribbon facing the camera, in its colours, unlit) and every terrain's heights,
/// on objects active in the hierarchy and in a layer of the camera's culling mask. Surfaces take
/// their material's colour times its main texture (with tiling) times the mesh's vertex colours,
/// lit by the ambient light plus the enabled lights as plain diffuse light from both sides; shaders
/// named "Unlit/..." skip the lighting. Materials with alpha below 1 or a transparent render queue
/// are blended after the opaque ones, farthest first. Depth-tested, no culling, no shadows or fog.
/// A solid-colour camera clears to its background colour, a skybox one to the fog colour (no
/// sky is drawn), the others to black.
///
/// Each call makes its own context and frees it before it returns, so nothing lives between calls.
/// llvmpipe uses every core unless LP_NUM_THREADS says otherwise.
class OffscreenRenderer {
public:
    /// Largest side drawn. [Units: pixels]
    static constexpr int MAX_SIDE = 8192;
    /// Lights beyond this many (in scene order) are left out.
    static constexpr int MAX_LIGHTS = 8;
    /// Terrain heightmaps are thinned to at most this many quads per side.
    static constexpr int MAX_TERRAIN_QUADS = 256;
    /// Render queue from which materials are blended.
    static constexpr int TRANSPARENT_QUEUE = 3000;

    /// width × height pixels of what `camera` sees (aspect width / height), rows top first as the
    /// PNG codec takes them. Nothing, and one error line, for a side outside 1..MAX_SIDE or when
    /// no context can be made.
    static std::optional<RgbaImage> render(const Camera& camera, int width, int height);
    /// Renders and writes a PNG at `path` (atomically; the parent folder must exist). False, and
    /// an error line, when either fails.
    static bool writePng(const Camera& camera, int width, int height, const std::filesystem::path& path);
};

} // namespace engine
