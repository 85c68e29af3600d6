// Level-of-detail switching: an object keeps several renderer sets and draws the one whose
// screen-relative height threshold its current on-screen size reaches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Renderer;

/// One level: drawn while the object's height on screen, as a fraction of the screen height, is
/// at least `screenRelativeTransitionHeight` (and below the previous level's).
struct LOD {
    float screenRelativeTransitionHeight = 0.0f; ///< [Limit: 0..1, decreasing from level to level]
    /// Cross-fade band at the low end of this level, as a fraction of its height range (from its
    /// threshold up to the previous level's, or 1 for level 0). [Limit: 0..1]
    float fadeTransitionWidth = 0.0f;
    std::vector<Ref<Renderer>> renderers;
};

/// None switches levels outright; the other modes cross-fade over each level's band.
enum class LODFadeMode { None, CrossFade, Dithered };

class LODGroup : public Component {
public:
    /// Level index meaning "nothing drawn" (the object is smaller than the last threshold).
    static constexpr int CULLED = -1;

    /// Replaces the levels. Thresholds that do not decrease are logged (a warning) and kept.
    void setLODs(std::vector<LOD> levels);
    const std::vector<LOD>& getLODs() const { return lods; }
    int lodCount() const { return static_cast<int>(lods.size()); }

    /// The object's size and centre in its own space; recalculateBounds sets both from the renderers.
    float size = 1.0f;
    Vector3 localReferencePoint{0.0f, 0.0f, 0.0f};
    LODFadeMode fadeMode = LODFadeMode::None;
    /// Kept for callers; fades here always follow the height band, never a timer.
    bool animateCrossFading = false;
    /// Largest side of the box around every level's renderers, in local space; 1 without renderers.
    void recalculateBounds();

    /// Forces a level (CULLED-1 or below is refused); -1 returns to automatic choice.
    void forceLOD(int index);
    int forcedLOD() const { return forced; }

    /// The level `camera` would draw now (forced level first), or CULLED.
    int selectLevel(const Camera& camera) const;
    /// The object's height on `camera`'s screen as a fraction of the screen height, times the
    /// quality LOD bias: what levels are chosen by.
    float screenRelativeHeight(const Camera& camera) const;
    /// Selects for `camera` and sets which renderers draw and their lodFade. Without fading (or
    /// with a forced level) only the chosen level draws, at 1. With fading, inside the chosen
    /// level's band it fades out towards its threshold while the next level, if any, fades in
    /// (the two factors sum to 1), and both draw. A renderer in several levels takes the largest.
    int apply(const Camera& camera);
    /// The level last applied (CULLED before any).
    int currentLevel() const { return current; }

    /// Height on screen as a fraction of the screen height of something `worldSize` tall at
    /// `distance`, for a perspective camera of vertical `fieldOfView`; 1e30 at distance 0.
    /// [Units: m, m, degrees]
    static float relativeHeight(float worldSize, float distance, float fieldOfView);
    /// The first level (from `firstLevel`) whose threshold `height` × `lodBias` reaches, or CULLED.
    static int selectLevel(std::span<const LOD> levels, float height, float lodBias = 1.0f, int firstLevel = 0);
    /// Cross-fade factor of `level` at the biased `height` (levels chosen from `firstLevel`): for
    /// the chosen level s with threshold h and band b = width × (upper - h), clamp01((height - h) / b)
    /// (1 when b is 0); for level s + 1 one minus that; 0 for every other level and when culled.
    static float crossFade(std::span<const LOD> levels, int level, float height, int firstLevel = 0);

    /// Applies the levels for the main camera each frame.
    void LateUpdate() override;
    void remapReferences(const CloneMap& map) override;

private:
    // The world size and centre follow only this object's pose, its size and its reference point,
    // and the view angle's tangent only the field of view: each is kept until what it follows changes,
    // since every group measures itself every frame.
    struct Measure {
        const Transform* pose = nullptr;
        std::uint64_t poseVersion = 0;
        float size = 0.0f;
        Vector3 reference{0.0f, 0.0f, 0.0f};
        float worldSize = 0.0f;
        Vector3 centre{0.0f, 0.0f, 0.0f};
        bool bValid = false;
    };
    const Measure& measure() const;
    float halfAngleTangent(float fieldOfView) const;

    // Everything a choice is made from. While none of it changes, and no other group writes to
    // these renderers, the frame's choice would set the same visibility and fades again.
    struct Inputs {
        const LODGroup* group = nullptr;
        const Camera* camera = nullptr;
        const Transform* cameraPose = nullptr;
        std::uint64_t cameraVersion = 0;
        float fieldOfView = 0.0f;
        float orthographicSize = 0.0f;
        bool bOrthographic = false;
        const Transform* pose = nullptr;
        std::uint64_t poseVersion = 0;
        float size = 0.0f;
        Vector3 reference{0.0f, 0.0f, 0.0f};
        float lodBias = 0.0f;
        int maximumLODLevel = 0;
        int forced = 0;
        LODFadeMode fadeMode = LODFadeMode::None;
        std::uint64_t levelsVersion = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs inputsFor(const Camera& camera) const;

    std::vector<LOD> lods;
    int forced = -1;
    int current = CULLED;
    std::uint64_t levelsVersion = 0;
    /// Grows whenever any group finds a renderer another group wrote last: while renderers are
    /// shared, which group writes last decides, so no group skips a choice.
    static inline std::uint64_t sharedWrites = 0;
    friend struct LODGroupStatics;
    std::uint64_t appliedSharedWrites = 0;
    Inputs applied;
    bool bAppliedValid = false;
    bool bSharesRenderers = false;
    mutable Measure measured;
    mutable float tangentFov = 0.0f;
    mutable float tangent = 0.0f;
    mutable bool bTangentValid = false;
};

} // namespace engine
