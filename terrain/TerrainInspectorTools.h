// Editor actions on the terrain of the same object (height noise, removing trees from a layer) and
// the texture queries the grass generator uses.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Terrain;
class Texture2D;
} // namespace engine

enum class InspHeightModType : std::int32_t { Zero = 0, Add = 1, Set = 2 };

class TerrainInspectorTools : public engine::Component {
public:
    bool bZeroHeight = false;
    float noise1_perPreScale = 0.01f;
    float noise1_perPostScale = 0.05f;
    bool bAddNoise1 = false;
    bool bSetNoise1 = false;
    bool bRemoveVegetationFromSplat1 = false;

    /// Main layer of the terrain on this object; -1 without one.
    int GetMainTexture(const engine::Vector3& p) const;
    static int GetMainTexture(const engine::Terrain& t, const engine::Vector3& p);
    /// As TerrainHelpers::GetTextureMix (indices clamped at both ends, so a point off the terrain
    /// reads the edge instead of outside the map).
    static std::vector<float> GetTextureMix(const engine::Terrain& t, const engine::Vector3& p);
    /// The texture of the main layer under p; null without splat layers.
    static std::shared_ptr<engine::Texture2D> GetMainTextureTex(const engine::Terrain& t, const engine::Vector3& p);

    void ZeroHeight() { doHeightModInternal(InspHeightModType::Zero); }
    void AddNoise1() { doHeightModInternal(InspHeightModType::Add); }
    void SetNoise1() { doHeightModInternal(InspHeightModType::Set); }
    void doHeightModInternal(InspHeightModType type);
    /// Drops every painted tree standing on layer 1.
    void RemoveVegetationFromSplat1();

private:
    engine::Terrain* ownTerrain() const;
};
