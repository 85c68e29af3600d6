// One step of a cave's step script: grow the current tunnel, start a side tunnel that runs its
// own sub-script, or grow with an end cap at every grown node.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Material;
}

enum class CaveStepType { Normal = 0, Split = 1, Cap = 2 };
/// The side of a Split: Positive along dir x up, Negative the other way.
enum class CaveDir { Positive = 0, Negative = 1 };

class CaveDefStep {
public:
    CaveStepType type = CaveStepType::Normal;
    int numSteps = 0;        ///< one-unit advances (nodes)
    float yOfs = 0.0f;       ///< height change over the whole step [Units: world units]
    float stepRotYaw = 0.0f; ///< turn about the world up after each advance [Units: degrees]
    float noiseScale = 2.0f;
    float radius = 1.0f;
    float sideScale = 1.0f;
    std::vector<CaveDefStep> children; ///< sub-script of a Split
    CaveDir splitDir = CaveDir::Positive;
    bool bShown = false; ///< read by nothing
    float capTexTileSize = 2.0f;
    float capSteepness = 2.0f;
    float capNoiseFrequency = 0.15f;
    float capNoiseAmplitude = 5.0f;
    float capUpOfs = 0.0f;
    float capEdgeLen = 0.25f;
    std::shared_ptr<engine::Material> capMaterial; ///< [opt] none: the tunnel material
};
