// Screen effects a camera carries: components beside the camera that a renderer applies to the
// camera's picture, in component order, while each is enabled. They hold parameters only; nothing
// draws them headless, and the game sets and switches them.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

/// Box blur of the picture.
class BlurEffect : public Component {
public:
    int iterations = 3;      ///< passes [Limit: 0..10]
    float blurSpread = 0.6f; ///< sample offset per pass [Limit: 0..1]
};

/// Barrel distortion towards the edges.
class FisheyeEffect : public Component {
public:
    float strengthX = 0.05f; ///< [Limit: -1.5..1.5]
    float strengthY = 0.05f; ///< [Limit: -1.5..1.5]
};

enum class EdgeDetectMode : std::uint8_t {
    TriangleDepthNormals = 0,
    RobertsCrossDepthNormals = 1,
    SobelDepth = 2,
    SobelDepthThin = 3,
    TriangleLuminance = 4,
};

/// Outlines the picture's edges over a background colour.
class EdgeDetectEffect : public Component {
public:
    EdgeDetectMode mode = EdgeDetectMode::SobelDepthThin;
    float lumThreshold = 0.2f; ///< luminance difference that counts as an edge [Limit: 0..1]
    float sampleDist = 1.0f;   ///< [Units: pixels]
    float edgesOnly = 0.0f;    ///< 0 keeps the picture, 1 shows only edges over the background
    Color edgesOnlyBgColor{1.0f, 1.0f, 1.0f, 0.0f};
};

/// Swirls the picture about a centre.
class VortexEffect : public Component {
public:
    Vector2 radius{0.4f, 0.4f}; ///< [Units: viewport]
    float angle = 50.0f;        ///< [Units: degrees]
    Vector2 center{0.5f, 0.5f}; ///< [Units: viewport]
};

enum class SunShaftsResolution : std::uint8_t { Low = 0, Normal = 1, High = 2 };

/// Light shafts from the sun through the picture.
class SunShaftsEffect : public Component {
public:
    SunShaftsResolution resolution = SunShaftsResolution::Normal;
    float sunShaftIntensity = 1.15f; ///< [Limit: >= 0]
};

} // namespace engine
