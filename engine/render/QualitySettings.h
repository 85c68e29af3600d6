// The rendering quality levels the options page lists and picks, and the values a level sets.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// The values one quality level carries.
struct QualityLevel {
    std::string name;
    float lodBias = 1.0f;         ///< multiplies LOD screen heights' reach
    int maximumLODLevel = 0;      ///< finest LOD level allowed
    float shadowDistance = 50.0f; ///< [Units: m]
    int pixelLightCount = 1;
    int antiAliasing = 0;
    bool softParticles = false;
};

class QualitySettings {
public:
    /// Names of the levels in their order (lowest first).
    static std::vector<std::string> names();
    static int levelCount();
    static int getQualityLevel();
    /// Applies level `index`'s values. `applyExpensiveChanges` is accepted for callers that pass it;
    /// headless every change applies at once. An index out of range logs an error and changes nothing.
    static void setQualityLevel(int index, bool applyExpensiveChanges = false);
    /// Replaces the level list (content); an empty list logs an error and keeps the old one.
    /// The current level is clamped into the new list.
    static void setLevels(std::vector<QualityLevel> levels);

    /// Current values; code may also change them directly between level switches.
    static float lodBias;
    static int maximumLODLevel;
    static float shadowDistance;
    static int pixelLightCount;
    static int antiAliasing;
    static bool softParticles;

    /// The default levels, level set to the default one.
    static void reset();
};

} // namespace engine
