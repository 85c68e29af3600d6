// Planting: what grows from a seed, which ground takes it, and the tinted material cache.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/ArmsWorldHooks.h"
#include "player/PlacingHooks.h"
#include "player/PlayerHooks.h"
#include "terrain/GrassTestScene.h"
#include "world/CommonPrefabs.h"
#include "world/Rock.h"
#include "world/TreePlanter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Each test starts from an empty engine with four templates whose tree types all differ, so the
// type found on a grown plant tells which template it was copied from.
class CommonPrefabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting before the scene is built as well as after it keeps counts such as the size of
        // Tree::trees independent of what ran earlier in the process.
        engine::Engine::reset();
        common = engine::GameObject::create("Common")->addComponent<CommonPrefabs>();
        common->pfbBananaTree = plantTemplate("BananaTree", TreeType::BananaTree);
        common->pfbTomatoPlant = plantTemplate("TomatoPlant", TreeType::TomatoTree);
        common->pfbPotatoPlant = plantTemplate("PotatoPlant", TreeType::PotatoTree);
        common->trees.emplace_back(plantTemplate("Baum", TreeType::BaumLD1));
        // Called by hand because this is what sets Singleton, which the static planting calls need
        // to find these templates. It comes last, when the templates are in place.
        common->Start();
    }
    void TearDown() override { engine::Engine::reset(); }

    static engine::GameObject* plantTemplate(const char* name, TreeType type)
    {
        engine::GameObject* t = engine::GameObject::create(name);
        // Inactive, the template is a pattern to copy and not a plant of the scene; the tree count
        // in the first test relies on templates staying out of it.
        t->setActive(false);
        t->addComponent<Tree>()->treeType = type;
        return t;
    }
    // Default stands for both a missing plant and a plant without a Tree. No template here has
    // that type, so either failure shows up as a mismatch and not as a crash.
    static TreeType grown(ItemType seed)
    {
        engine::GameObject* plant = CommonPrefabs::instantiatePlantableForSeed(seed);
        const Tree* tree = plant != nullptr ? plant->getComponent<Tree>() : nullptr;
        return tree != nullptr ? tree->treeType : TreeType::Default;
    }

    CommonPrefabs* common = nullptr;
};

TEST_F(CommonPrefabsTest, EachSeedGrowsItsPlantAndAnyOtherABananaTree)
{
    EXPECT_EQ(grown(ItemType::Tomato), TreeType::TomatoTree);
    EXPECT_EQ(grown(ItemType::Potato), TreeType::PotatoTree);
    // Corn and Apple have no plant template of their own, so both take the fallback branch.
    EXPECT_EQ(grown(ItemType::Corn), TreeType::BananaTree);
    EXPECT_EQ(grown(ItemType::Apple), TreeType::BananaTree);

    // The forest list holds a single template, which makes the random choice predictable: the copy
    // has to be BaumLD1.
    engine::GameObject* forest = CommonPrefabs::instantiateRandomTree();
    ASSERT_NE(forest, nullptr);
    const Tree* tree = forest->getComponent<Tree>();
    EXPECT_EQ(tree->treeType, TreeType::BaumLD1);
    EXPECT_TRUE(tree->isGrowing());
    EXPECT_FLOAT_EQ(forest->transform().localScale().y, 0.0f);
    // Four plants from the seeds above plus this forest tree make 5; the four inactive templates
    // are not counted.
    EXPECT_EQ(Tree::trees.size(), 5U);

    // A saved Default tree finds a template only among the forest trees.
    EXPECT_EQ(common->getTreePrefabForType(TreeType::Default), nullptr);
    // The lookup hands back the template itself, not a copy, hence the comparison of pointers.
    EXPECT_EQ(common->getTreePrefabForType(TreeType::BaumLD1), common->trees[0].get());
}

TEST_F(CommonPrefabsTest, PlantingNeedsFlatGroundOfTheFertileTexture)
{
    // The x part completes a unit normal: for an up part of 0.69 it is about 0.724, for 0.7 about
    // 0.714. The two normals straddle PLANT_NORMAL_MIN_UP, and the second shows that the limit
    // itself still counts as flat.
    const float below = std::sqrt(1.0f - 0.69f * 0.69f);
    const float at = std::sqrt(1.0f - 0.7f * 0.7f);
    EXPECT_FALSE(CommonPrefabs::checkPlantNormal({below, 0.69f, 0.0f}));
    EXPECT_TRUE(CommonPrefabs::checkPlantNormal({at, 0.7f, 0.0f}));

    // Column 0 (x -40..-30) is sand, the rest grass.
    engine::Terrain* terrain = grass_test::makeGrassTerrain({-40.0f, 0.0f, -40.0f}, 80.0f);
    // The terrain spans x -40 to 40. So -35 falls in the sand column, 0 in the grass and 500
    // beyond the edge, where the ground is neither plantable nor sand.
    const engine::Vector3 sand{-35.0f, 1.0f, 0.0f};
    const engine::Vector3 grass{0.0f, 1.0f, 0.0f};
    const engine::Vector3 offTerrain{500.0f, 1.0f, 0.0f};
    EXPECT_TRUE(CommonPrefabs::canPlantOnTerrainPoint(grass));
    EXPECT_FALSE(CommonPrefabs::canPlantOnTerrainPoint(sand));
    EXPECT_FALSE(CommonPrefabs::canPlantOnTerrainPoint(offTerrain));
    EXPECT_TRUE(CommonPrefabs::isSandOnTerrainPoint(sand));
    EXPECT_FALSE(CommonPrefabs::isSandOnTerrainPoint(grass));
    EXPECT_FALSE(CommonPrefabs::isSandOnTerrainPoint(offTerrain));
    // An assertion that ends the test, since the next line calls through this pointer.
    ASSERT_NE(PlayerHooks::isSandOnTerrainPoint, nullptr);
    EXPECT_TRUE(PlayerHooks::isSandOnTerrainPoint(sand));

    // With a fertility definition only its list counts, and nothing is sand.
    auto* def = terrain->gameObject().addComponent<TerrainFertilityDef>();
    // Index 1 is SAND_TEXTURE, so the answers for the two points swap compared with the checks
    // above.
    def->fertileIndices = {1};
    EXPECT_TRUE(CommonPrefabs::canPlantOnTerrainPoint(sand));
    EXPECT_FALSE(CommonPrefabs::canPlantOnTerrainPoint(grass));
    EXPECT_FALSE(CommonPrefabs::isSandOnTerrainPoint(sand));
    // With the list emptied, only the flag can still make the grass fertile.
    def->fertileIndices.clear();
    def->bAlwaysFertile = true;
    EXPECT_TRUE(CommonPrefabs::canPlantOnTerrainPoint(grass));
}

TEST_F(CommonPrefabsTest, TintingATintedCopyTintsItsSourceOncePerColour)
{
    auto source = std::make_shared<engine::Material>();
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    const auto redCopy = common->registerColoredMat(source, red);
    EXPECT_NE(redCopy, source);
    EXPECT_EQ(redCopy->color(), red);
    // The same source and colour must give the same pointer, not just an equal material; otherwise
    // repeated tinting would keep adding copies.
    EXPECT_EQ(common->registerColoredMat(source, red), redCopy);
    // The input is already a tinted copy, so it has to be traced back to its source first. The
    // cache then holds source with red and source with green, 2 entries, and undoing green leads
    // to the source instead of to the red copy.
    const auto greenCopy = common->registerColoredMat(redCopy, green);
    EXPECT_EQ(common->decolorizeMat(greenCopy), source);
    EXPECT_EQ(common->coloredMats.size(), 2U);

    engine::GameObject* go = engine::GameObject::create("Preview");
    // The renderer sits on a child while the calls below get the parent, so tinting has to reach
    // down the hierarchy.
    auto* renderer = engine::GameObject::create("Part", &go->transform())->addComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(source);
    common->colorizeAllMaterials(*go, red);
    EXPECT_EQ(renderer->sharedMaterial(), redCopy);
    common->decolorizeAllMaterials(*go);
    EXPECT_EQ(renderer->sharedMaterial(), source);
}

TEST_F(CommonPrefabsTest, ScatteringWithTheSameSeedPlacesTheSameTreesOnTheFertileTexture)
{
    // Ground a metre up: the down rays reach 10000 m, from 10000 m high.
    grass_test::makeGrassTerrain({-40.0f, 1.0f, -40.0f}, 80.0f);
    auto* planter = engine::GameObject::create("Planter")->addComponent<TreePlanterPrefabs>();
    planter->seed = 7;
    planter->instancesCount = 12;
    auto entry = std::make_shared<TreePlanterPrefab>();
    entry->pfb = common->trees[0];
    planter->prefabs.push_back(entry);
    auto* distributor = engine::GameObject::create("Forest")->addComponent<TreesDistributor>();
    // One full round: plant, note the positions, remove. The positions must be read before the
    // removal, and the removal must leave no children behind, or the next round would return more
    // than 12 points.
    const auto placed = [distributor] {
        distributor->plantTrees();
        std::vector<engine::Vector3> at;
        for (int i = 0; i < distributor->transform().childCount(); ++i) {
            at.push_back(distributor->transform().getChild(i)->position());
        }
        distributor->removeAllTrees();
        return at;
    };
    const std::vector<engine::Vector3> first = placed();
    // All 12 requested trees must be there although part of the ground is sand.
    ASSERT_EQ(first.size(), 12U);
    for (const engine::Vector3& p : first) {
        EXPECT_GE(p.x, -30.0f); // never on the sand column
    }
    EXPECT_EQ(placed(), first);
    // A different seed has to move the trees; without this check a scatter that ignored its seed
    // would pass too.
    planter->seed = 8;
    EXPECT_NE(placed(), first);

    // Scenery rocks get their component once.
    auto* scenery = engine::GameObject::create("Static")->addComponent<StaticObjectsParent>();
    // Of the three children, this one has a rock name but no Rock, the second already has its Rock
    // and the bush is no rock. One component is therefore added on the first call and none on the
    // second.
    engine::GameObject::create("PFB_LOD_Rock (3)", &scenery->transform());
    engine::GameObject::create("pfb_lod_rock_big", &scenery->transform())->addComponent<Rock>();
    engine::GameObject::create("Bush", &scenery->transform());
    EXPECT_EQ(scenery->fAddRockClasses(), 1);
    EXPECT_EQ(scenery->fAddRockClasses(), 0);
}

TEST_F(CommonPrefabsTest, TheArmsAndPlacingReachPlantingAndTintsThroughTheirHooks)
{
    engine::GameObject* plant = ArmsWorldHooks::instantiatePlantableForSeedSafe(ItemType::Corn);
    ASSERT_NE(plant, nullptr);
    // The corn plant is a banana tree and does carry a Tree, yet the hook says no; the BaumLD2
    // sapling below gets a yes. The answer depends on the tree type, not on the component being
    // present.
    EXPECT_FALSE(ArmsWorldHooks::isTreeSafe(*plant));
    ArmsWorldHooks::startGrowingSafe(*plant, 0.05f);
    EXPECT_FLOAT_EQ(plant->getComponent<Tree>()->totalGrowTime, Tree::PLANT_GROW_TIME);

    engine::GameObject* bare = engine::GameObject::create("Sapling");
    EXPECT_TRUE(ArmsWorldHooks::ensureTreeSafe(*bare));
    EXPECT_NE(bare->getComponent<Tree>(), nullptr);
    bare->getComponent<Tree>()->treeType = TreeType::BaumLD2;
    EXPECT_TRUE(ArmsWorldHooks::isTreeSafe(*bare));
    EXPECT_TRUE(ArmsWorldHooks::checkPlantNormalSafe({0.0f, 1.0f, 0.0f}));
    bare->addComponent<PlantableArea>();
    EXPECT_TRUE(ArmsWorldHooks::isPlantableAreaSafe(*bare));

    auto source = std::make_shared<engine::Material>();
    auto* renderer = bare->addComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(source);
    ASSERT_TRUE(PlacingHooks::hasCommonPrefabsSafe());
    PlacingHooks::colorizeSafe(*bare, {1.0f, 0.0f, 0.0f, 1.0f});
    // Tinting swaps the shared material for a copy, and the last call must bring back the very
    // same source pointer.
    EXPECT_NE(renderer->sharedMaterial(), source);
    ArmsWorldHooks::decolorizeAllMaterialsSafe(*bare);
    EXPECT_EQ(renderer->sharedMaterial(), source);
}

} // namespace
