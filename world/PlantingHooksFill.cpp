// Fills what the player's arms and placing need of planting, plants and the common templates' tints.
#include "engine/core/GameObject.h"
#include "player/ArmsWorldHooks.h"
#include "player/PlacingHooks.h"
#include "world/CommonPrefabs.h"
#include "world/Tree.h"

namespace {

// Looks the singleton up on each call, because the hook is filled before anyone can know whether
// the templates will exist. Without them the object keeps its present tints.
void decolorize(engine::GameObject& go)
{
    if (const CommonPrefabs* common = CommonPrefabs::Singleton.get()) {
        common->decolorizeAllMaterials(go);
    }
}

// The constant exists so that its initialiser runs these assignments. Nothing here touches the
// singleton itself; the hooks that need it look it up when they are called.
const bool bArmsHooked = [] {
    ArmsWorldHooks::instantiatePlantableForSeed = &CommonPrefabs::instantiatePlantableForSeed;
    ArmsWorldHooks::checkPlantNormal = &CommonPrefabs::checkPlantNormal;
    ArmsWorldHooks::canPlantOnTerrainPoint = &CommonPrefabs::canPlantOnTerrainPoint;
    ArmsWorldHooks::isPlantableArea = [](const engine::GameObject& go) {
        return go.getComponent<PlantableArea>() != nullptr;
    };
    ArmsWorldHooks::decolorizeAllMaterials = &decolorize;
    // Having a Tree component is not enough: the component's own isTree() must agree as well, so a
    // plant can carry Tree and still answer false.
    ArmsWorldHooks::isTree = [](const engine::GameObject& plant) {
        const Tree* tree = plant.getComponent<Tree>();
        return tree != nullptr && tree->isTree();
    };
    // A plant without a Tree component is left at its current scale.
    ArmsWorldHooks::startGrowing = [](engine::GameObject& plant, float fromScale) {
        if (Tree* tree = plant.getComponent<Tree>()) {
            tree->startGrowing(fromScale);
        }
    };
    return true;
}();

const bool bPlacingHooked = [] {
    PlacingHooks::hasCommonPrefabs = [] { return CommonPrefabs::Singleton.get() != nullptr; };
    PlacingHooks::colorizeAllMaterials = [](engine::GameObject& go, const engine::Color& c) {
        if (CommonPrefabs* common = CommonPrefabs::Singleton.get()) {
            common->colorizeAllMaterials(go, c);
        }
    };
    // The caller gets a share in the material, so it stays alive while the caller keeps the
    // pointer. The pointer is empty when there are no templates.
    PlacingHooks::ropeMaterial = []() -> std::shared_ptr<engine::Material> {
        const CommonPrefabs* common = CommonPrefabs::Singleton.get();
        return common != nullptr ? common->mat_rope : nullptr;
    };
    return true;
}();

} // namespace
