/*
 * Edits the terrain on the component's own object and answers which splat layer lies under a
 * point. The queries pass through TerrainHelpers, so both classes clamp and break ties alike. The
 * height actions share doHeightModInternal, which reads the whole heightmap, changes it sample by
 * sample and writes it back in one call. Tree removal uses the layer query to filter the painted
 * trees. The actions do nothing to the terrain data when the object has no terrain.
 */
#include "terrain/TerrainInspectorTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Noise.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "terrain/TerrainHelpers.h"

#include <string>

namespace {

// Runs during static initialisation and registers the fields and actions by name. The strings are
// lookup keys, so renaming a member here changes what the reflection system finds.
const auto terrainInspectorToolsType =
    engine::reflectComponent<TerrainInspectorTools>("TerrainInspectorTools")
        .usedBy(engine::TypeUse::Editor)
        .field("bZeroHeight", &TerrainInspectorTools::bZeroHeight)
        .field("noise1_perPreScale", &TerrainInspectorTools::noise1_perPreScale)
        .field("noise1_perPostScale", &TerrainInspectorTools::noise1_perPostScale)
        .field("bAddNoise1", &TerrainInspectorTools::bAddNoise1)
        .field("bSetNoise1", &TerrainInspectorTools::bSetNoise1)
        .field("bRemoveVegetationFromSplat1", &TerrainInspectorTools::bRemoveVegetationFromSplat1)
        .method("ZeroHeight", &TerrainInspectorTools::ZeroHeight)
        .method("AddNoise1", &TerrainInspectorTools::AddNoise1)
        .method("SetNoise1", &TerrainInspectorTools::SetNoise1)
        .method("RemoveVegetationFromSplat1", &TerrainInspectorTools::RemoveVegetationFromSplat1);

} // namespace

engine::Terrain* TerrainInspectorTools::ownTerrain() const
{
    return gameObject().getComponent<engine::Terrain>();
}

// Looks the terrain up on each call, so it follows a terrain that is added or removed later; -1
// means there is none.
int TerrainInspectorTools::GetMainTexture(const engine::Vector3& p) const
{
    const engine::Terrain* t = ownTerrain();
    return t != nullptr ? GetMainTexture(*t, p) : -1;
}

int TerrainInspectorTools::GetMainTexture(const engine::Terrain& t, const engine::Vector3& p)
{
    return TerrainHelpers::mainLayerOf(GetTextureMix(t, p));
}

std::vector<float> TerrainInspectorTools::GetTextureMix(const engine::Terrain& t, const engine::Vector3& p)
{
    // Clamped like the helper's: an unclamped index would read outside the splat map.
    return TerrainHelpers::GetTextureMix(p, t);
}

std::shared_ptr<engine::Texture2D> TerrainInspectorTools::GetMainTextureTex(const engine::Terrain& t,
                                                                            const engine::Vector3& p)
{
    const engine::TerrainData* data = t.terrainData.get();
    // This check must come before the index is used: with no layers GetMainTexture still returns
    // 0, and entry 0 would lie outside the empty list.
    if (data == nullptr || data->terrainLayers().empty()) {
        return nullptr;
    }
    const int main = GetMainTexture(t, p);
    return data->terrainLayers()[static_cast<std::size_t>(main)].diffuseTexture;
}

// Zero and Set give the same result when repeated with unchanged settings, while Add builds on the
// present heights and so piles up with each call.
void TerrainInspectorTools::doHeightModInternal(InspHeightModType type)
{
    engine::Terrain* t = ownTerrain();
    engine::TerrainData* data = t != nullptr ? t->terrainData.get() : nullptr;
    if (data == nullptr) {
        engine::Log::warning("TerrainInspectorTools::doHeightModInternal: no terrain on " + gameObject().name());
        return;
    }
    // Works on a grid of its own and stores it once after the loops, so the terrain is not updated
    // for each sample.
    engine::Grid2<float> heights = data->getHeights(0, 0, data->heightmapWidth(), data->heightmapHeight());
    const float pre = noise1_perPreScale;
    const engine::Vector3 size = data->size();
    for (int i = 0; i < heights.rows; ++i) {
        for (int j = 0; j < heights.columns; ++j) {
            // Coordinates are the fraction of the grid times the terrain size times pre, which
            // keeps the pattern's scale tied to metres and not to the heightmap resolution.
            // Halfway along a 100 m side with pre = 0.01 the coordinate is 0.5 * 100 * 0.01 = 0.5.
            const float noise =
                engine::Noise::perlin(static_cast<float>(i) / static_cast<float>(heights.rows) * size.x * pre,
                                      pre * static_cast<float>(j) / static_cast<float>(heights.columns) * size.z);
            float& h = heights.at(i, j);
            switch (type) {
            case InspHeightModType::Zero:
                h = 0.0f;
                break;
            case InspHeightModType::Add:
                h += noise * noise1_perPostScale;
                break;
            case InspHeightModType::Set:
                h = noise * noise1_perPostScale;
                break;
            }
        }
    }
    data->setHeights(0, 0, heights);
}

// Builds a list of the trees to keep and swaps it in at the end, so the list being walked is not
// changed during the loop. Without a terrain it returns silently.
void TerrainInspectorTools::RemoveVegetationFromSplat1()
{
    engine::Terrain* t = ownTerrain();
    engine::TerrainData* data = t != nullptr ? t->terrainData.get() : nullptr;
    if (data == nullptr) {
        return;
    }
    const engine::Vector3 size = data->size();
    const engine::Vector3 pos = t->getPosition();
    std::vector<engine::TreeInstance> kept;
    for (const engine::TreeInstance& tree : data->treeInstances) {
        // Tree positions are fractions of the terrain's size. At x = 0.5 on an 80 m terrain placed
        // at -40 the tree stands at 0.5 * 80 - 40 = 0 in the world, which is what the layer query
        // expects.
        const engine::Vector3 world(tree.position.x * size.x + pos.x, tree.position.y * size.y + pos.y,
                                    tree.position.z * size.z + pos.z);
        if (GetMainTexture(world) != 1) {
            kept.push_back(tree);
        }
    }
    // Counted before the move below, since kept must not be relied on for its size afterwards.
    const std::size_t removed = data->treeInstances.size() - kept.size();
    data->treeInstances = std::move(kept);
    engine::Log::info("Removed count: " + std::to_string(removed) + ", now trees " +
                      std::to_string(data->treeInstances.size()));
}
