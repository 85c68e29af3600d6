// Trees, rocks and scrap heaps under hits, growth and fruit, and the trees block.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "items/HarvestRatios.h"
#include "items/ItemDataBaseList.h"
#include "items/ItemWorldHooks.h"
#include "items/ItemsDBAccessor.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "world/CommonPrefabs.h"
#include "world/PickUpItem.h"
#include "world/Rock.h"
#include "world/ScrapHarvestingSource.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Filled by the hooks that SetUp installs and cleared there for each test. They live outside the
// fixture so that the lambdas need no capture.
std::vector<std::string> events;
std::vector<std::pair<HarvestNotice, int>> notices;

// Builds a small world for each test: an item database, an inventory and recording hooks in place
// of the game's. Components are started by calling Start directly, so a test controls exactly when
// a tree or rock begins and how much time it sees.
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, so that objects and registries left by an earlier test cannot leak into
        // this one.
        engine::Engine::reset();
        model = engine::GameObject::create("Model");
        model->setActive(false);
        auto database = std::make_shared<ItemDataBaseList>();
        int id = 1;
        // The four item types that trees, rocks and scrap can drop in these tests. They get the
        // ids 1 to 4 in this order and share one inactive model.
        for (const ItemType type : {ItemType::BigLog, ItemType::Leaves, ItemType::Rock, ItemType::MetalScrap}) {
            auto item = std::make_shared<Item>();
            item->itemID = id++;
            item->itemType = type;
            item->maxStack = 10;
            item->itemModel = model;
            database->itemList.push_back(item);
        }
        ItemsDBAccessor::setList(database);
        pi = engine::GameObject::create("Hub")->addComponent<PlayerInventory>();
        // The hooks are global, so the functions found here are kept and put back in TearDown;
        // otherwise later tests would go on recording into these lists.
        previousEvent = ItemWorldHooks::raiseGameEvent.function();
        previousNotice = HarvestHooks::notice.function();
        ItemWorldHooks::raiseGameEvent = [](const std::string& name, engine::GameObject*, engine::GameObject*) {
            events.push_back(name);
        };
        HarvestHooks::notice = [](HarvestNotice kind, const PlayerInventory*, const engine::GameObject*, int count,
                                  const PickUpItem*) { notices.emplace_back(kind, count); };
        events.clear();
        notices.clear();
        hit.point = {1.0f, 2.0f, 3.0f};
    }
    void TearDown() override
    {
        ItemWorldHooks::raiseGameEvent = previousEvent;
        HarvestHooks::notice = previousNotice;
        engine::Engine::reset();
        ItemsDBAccessor::forceRefresh();
    }

    /// A stage template: one capsule and a material of its own.
    engine::GameObject* stageTemplate(const char* name, float height)
    {
        engine::GameObject* t = engine::GameObject::create(name);
        // Inactive, so the template serves only as a source to copy from and takes no part in the
        // scene.
        t->setActive(false);
        auto* capsule = t->addComponent<engine::CapsuleCollider>();
        capsule->setHeight(height);
        capsule->setRadius(0.3f);
        t->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::make_shared<engine::Material>());
        return t;
    }

    /// A started forest tree with two stages of 2 spawns each.
    Tree* forestTree(int stage = -2)
    {
        // The object gets a capsule of its own, which setting up a stage has to replace, and the
        // "Tree" tag, by which the melee hook recognises it. No billboard is added here, although
        // a started tree has one.
        engine::GameObject* go = engine::GameObject::create("Baum");
        go->setTag("Tree");
        go->addComponent<engine::CapsuleCollider>();
        auto* tree = go->addComponent<Tree>();
        tree->treeType = TreeType::BaumLD0;
        tree->stage = stage;
        for (const char* name : {"Trunk", "Stump"}) {
            auto entry = std::make_shared<TreeDamageMesh>();
            entry->pfb = stageTemplate(name, 2.0f);
            entry->totalHealth = 2;
            tree->stages.push_back(entry);
        }
        // Type, stage and damage stages must be set before this call, because starting the tree
        // works from them.
        tree->Start();
        return tree;
    }

    // Lets a test compare a hit that dropped nothing in the same way as one that did.
    ItemType typeOf(const PickUpItem* p) const { return p != nullptr ? p->getItemType() : ItemType::None; }

    engine::GameObject* model = nullptr;
    PlayerInventory* pi = nullptr;
    engine::RaycastHit hit;
    decltype(ItemWorldHooks::raiseGameEvent)::Function previousEvent;
    decltype(HarvestHooks::notice)::Function previousNotice;
};

TEST_F(TreeTest, DamageCountsIntoSpawnsFirstAfterAQuarterThenEveryFullStep)
{
    struct Case {
        int damage;
        int spawns;
        int healthLeft;
        int dmgLeft;
    };
    // A fresh object has 5 health and needs 25 damage for its first spawn, then 100 for each
    // further one. 125 is 25 + 100, so two spawns and a full 100 to go. 300 is 25 + 100 + 100 with
    // 75 left over, so three spawns and 25 to go.
    const Case cases[] = {{24, 0, 5, 1}, {25, 1, 4, 100}, {125, 2, 3, 100}, {300, 3, 2, 25}};
    for (const Case& c : cases) {
        auto* base = engine::GameObject::create("Heap")->addComponent<HarvestObjectBase>();
        base->initHarvestableBase();
        EXPECT_EQ(base->applyDmg(c.damage, pi, hit), c.spawns) << c.damage;
        EXPECT_EQ(base->totalHealth, c.healthLeft) << c.damage;
        EXPECT_EQ(base->dmgUntilNextSpawn, c.dmgLeft) << c.damage;
    }
    // Five spawns in all: 25 + 4 x 100 exhausts the object.
    auto* base = engine::GameObject::create("Heap")->addComponent<HarvestObjectBase>();
    base->initHarvestableBase();
    // By damage alone 10000 would make 100 spawns, one for the first 25 and 99 for the rest; the
    // health of 5 caps it. The object is only marked for destruction, so it can still be examined
    // on the next line.
    EXPECT_EQ(base->applyDmg(10000, pi, hit), 5);
    EXPECT_TRUE(base->gameObject().isDestroyPending());
}

TEST_F(TreeTest, ARockHitSpanningSpawnsNoticesTheWholeCountAndNeverRunsOut)
{
    engine::GameObject* go = engine::GameObject::create("Boulder");
    auto* rock = go->addComponent<Rock>();
    rock->Start();
    // The tag is set by starting the rock, not by the test; the melee test further down relies on
    // the same thing.
    EXPECT_EQ(go->tag(), "Rock");
    EXPECT_EQ(rock->totalHealth, Rock::ROCK_HEALTH);
    // 325 is 25 + 3 x 100, hence four spawns.
    EXPECT_EQ(rock->applyDmg(325, pi, hit), 4);
    engine::Random::initState(3);
    const int r = HarvestRatios::getHarvestRatioForItem_Rock(ItemType::Pick);
    // The damage is random from half the ratio, rounded down, up to but not including the ratio: a
    // ratio of 41 would give 20 to 40. Fixing the seed makes the fifty draws repeatable.
    for (int i = 0; i < 50; ++i) {
        const int dmg = Rock::getRockDamageForItemType(pi, ItemType::Pick);
        EXPECT_GE(dmg, r / 2);
        EXPECT_LT(dmg, r);
    }
    // With nothing left to the next spawn, the hit succeeds whatever damage is rolled.
    rock->dmgUntilNextSpawn = 0;
    rock->onAttack(pi, hit, ItemType::IceAxe);
    // Exactly one notice, although applyDmg ran earlier: notices come from onAttack, not from
    // applying damage. An ice axe is reported on a rock as a hit by hand.
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].first, HarvestNotice::HandsHitRock_Success);
    EXPECT_GE(notices[0].second, 1);

    auto* scrap = engine::GameObject::create("Scrap")->addComponent<ScrapHarvestingSource>();
    scrap->Start();
    // A spear does no damage to scrap, yet the attack still raises a notice, and it is the one for
    // a rock hitting metal.
    EXPECT_EQ(ScrapHarvestingSource::getRockDamageForItemType(pi, ItemType::Spear), 0);
    scrap->onAttack(pi, hit, ItemType::Spear);
    EXPECT_EQ(notices.back().first, HarvestNotice::RockHitMetal_NoResult);
    // Puts the next spawn out of reach of a single axe hit, so the result does not depend on the
    // random damage.
    scrap->dmgUntilNextSpawn = 1000;
    scrap->onAttack(pi, hit, ItemType::Axe);
    EXPECT_EQ(notices.back().first, HarvestNotice::AxeHitMetal_NoResult);
}

TEST_F(TreeTest, APrimitivePickOnlyRaisesTheHitAndAnIceAxeDoesNothing)
{
    Tree* tree = forestTree();
    // Unlike on a rock, an ice axe on a tree is ignored completely: no event, no notice and no
    // progress towards a spawn.
    tree->onAttack(pi, hit, ItemType::IceAxe);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(tree->dmgUntilNextSpawn, 25);

    for (int i = 0; i < 20; ++i) {
        tree->onAttack(pi, hit, ItemType::Pick_Primitive);
    }
    // Each hit raises the event even though the primitive pick does no damage; the 25 to the first
    // spawn stay untouched after twenty hits.
    EXPECT_EQ(events, std::vector<std::string>(20, "OnPlayerHitTree"));
    EXPECT_EQ(tree->dmgUntilNextSpawn, 25);
    EXPECT_EQ(tree->totalHealth, Tree::LEAFY_HEALTH);
    EXPECT_EQ(notices.back().first, HarvestNotice::PickHitTree_NoResult);
}

TEST_F(TreeTest, ALeafyTreesLastSpawnSetsUpStageZeroAndDropsABigLog)
{
    // Starts at -1, the last leafy stage, so that using up the leafy health leads straight to
    // stage 0. From the default -2 it would lead to -1 first.
    Tree* tree = forestTree(-1);
    ASSERT_NE(tree->billboardPlugin.get(), nullptr);
    // 25 + 2 x 100 makes the three spawns of the leafy form in one hit: one item for all of them.
    PickUpItem* spawned = tree->damageAndSpawn(225, pi, hit);
    EXPECT_EQ(typeOf(spawned), ItemType::BigLog);
    EXPECT_EQ(tree->stage, 0);
    // The health now comes from the stage's entry, which forestTree sets to 2, and no longer from
    // LEAFY_HEALTH.
    EXPECT_EQ(tree->totalHealth, 2);
    EXPECT_FALSE(tree->hasLeaves());
    EXPECT_EQ(tree->billboardPlugin.get(), nullptr); // a leafless tree has no billboard
    // The hit is raised before its damage is applied, so it precedes the stage event.
    EXPECT_EQ(events, (std::vector<std::string>{"OnPlayerHitTree", "OnTreeReachedStage0"}));
    const auto capsules = tree->gameObject().getComponents<engine::CapsuleCollider>();
    // One capsule means that the tree's original collider is already gone when the hit returns,
    // not merely waiting for destruction.
    ASSERT_EQ(capsules.size(), 1U);
    EXPECT_FLOAT_EQ(capsules[0]->height(), 2.0f);

    // Stage 1, then cut down totally.
    tree->damageAndSpawn(200, pi, hit);
    EXPECT_EQ(tree->stage, 1);
    tree->damageAndSpawn(200, pi, hit);
    EXPECT_EQ(events.back(), "OnTreeTotallyCutDown");
    EXPECT_TRUE(tree->gameObject().isDestroyPending());
}

TEST_F(TreeTest, ALeafyTreeDropsLeavesAboutEightyFivePercentOfTheTime)
{
    Tree* tree = forestTree(-1);
    // Enough health to keep the tree leafy through all hits; a stripped tree would drop logs only
    // and spoil the count.
    tree->totalHealth = 100000;
    engine::Random::initState(11);
    int leaves = 0;
    constexpr int HITS = 400;
    for (int i = 0; i < HITS; ++i) {
        // Each hit of 100 makes exactly one spawn: the first uses 25 and puts 75 towards the next,
        // which leaves 25 again for the following hit.
        leaves += typeOf(tree->damageAndSpawn(100, pi, hit)) == ItemType::Leaves ? 1 : 0;
    }
    // Rolls of 15 to 99 give leaves, 85 of 100 values, so about 340 of 400 hits. The limits of 300
    // and 380 leave wide room for chance while still catching a reversed comparison.
    EXPECT_GT(leaves, HITS * 75 / 100);
    EXPECT_LT(leaves, HITS * 95 / 100);
}

TEST_F(TreeTest, TheDefaultStageNeedsOneSpawnMoreThanItsHealth)
{
    Tree* tree = forestTree(-2);
    // Three spawns use up the leafy health of 3 but only move the tree from -2 to -1, where it
    // keeps its leaves. One more spawn, the fourth, brings stage 0.
    tree->damageAndSpawn(225, pi, hit);
    EXPECT_EQ(tree->stage, -1);
    EXPECT_TRUE(tree->hasLeaves());
    tree->damageAndSpawn(100, pi, hit);
    EXPECT_EQ(tree->stage, 0);
}

TEST_F(TreeTest, GrowthScalesTheTreeAndAnUnderTenthSecondGrowthNeverEnds)
{
    Tree* tree = forestTree();
    tree->startGrowing(0.5f);
    EXPECT_FLOAT_EQ(tree->totalGrowTime, Tree::FOREST_GROW_TIME);
    EXPECT_FLOAT_EQ(tree->transform().localScale().y, 0.5f);
    // Growth began at half of the 360 s, so a further 360 s overshoots the end; the scale must
    // stop at 1 instead of passing it.
    tree->myUpdate(Tree::FOREST_GROW_TIME);
    EXPECT_FALSE(tree->isGrowing());
    EXPECT_FLOAT_EQ(tree->transform().localScale().x, 1.0f);

    // A banana tree whose growth is under 0.1 s: full size, still growing, so no fruit.
    engine::GameObject* bananaFruit = engine::GameObject::create("Banana");
    bananaFruit->setActive(false);
    auto* common = engine::GameObject::create("Common")->addComponent<CommonPrefabs>();
    common->pfbBananaForTree = bananaFruit;
    common->Start();
    engine::GameObject* plant = engine::GameObject::create("BananaPlant");
    // A fruit template and a fruit point are both present, so the missing fruit below can only
    // come from the tree still growing.
    engine::GameObject::create(Tree::FRUIT_POINT, &plant->transform());
    auto* banana = plant->addComponent<Tree>();
    banana->treeType = TreeType::BananaTree;
    banana->Start();
    // Set by hand, because startGrowing would put in the plant's usual 60 s. 0.05 s is below
    // MIN_GROW_TIME, which makes refreshGrowScale show full size at once.
    banana->bIsGrowing = true;
    banana->totalGrowTime = 0.05f;
    banana->refreshGrowScale();
    EXPECT_FLOAT_EQ(plant->transform().localScale().y, 1.0f);
    for (int i = 0; i < 10; ++i) {
        banana->myUpdate(1.0f);
    }
    EXPECT_TRUE(banana->isGrowing());
    EXPECT_TRUE(banana->fruits.empty());
}

TEST_F(TreeTest, BananasGrowInThirtySecondsAndThePlantDiesOnceThemAllArePicked)
{
    engine::GameObject* bananaFruit = engine::GameObject::create("Banana");
    bananaFruit->addComponent<PickUpItem>();
    bananaFruit->setActive(false);
    auto* common = engine::GameObject::create("Common")->addComponent<CommonPrefabs>();
    common->pfbBananaForTree = bananaFruit;
    common->Start();
    engine::GameObject* plant = engine::GameObject::create("BananaPlant");
    engine::GameObject::create(Tree::FRUIT_POINT, &plant->transform());
    auto* banana = plant->addComponent<Tree>();
    banana->treeType = TreeType::BananaTree;
    banana->Start();

    // The first update of a full-grown plant hangs between three and seven bananas. They are still
    // at scale 0 afterwards, since the update that spawns them does not grow them.
    banana->myUpdate(0.1f);
    ASSERT_GE(banana->fruits.size(), 3U);
    ASSERT_LE(banana->fruits.size(), 7U);
    EXPECT_EQ(banana->totalFruitsSpawned, static_cast<int>(banana->fruits.size()));
    engine::GameObject* first = banana->fruits[0].get();
    EXPECT_EQ(first->getComponent<PickUpItem>()->ownerTree.get(), banana);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 0.0f);
    // 15 s of the 30 s fruit time gives a scale of 0.5. The next 30 s make 45 in all, which is
    // held at scale 1 and turns the fruit from growing into an ordinary item.
    banana->myUpdate(15.0f);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 0.5f);
    EXPECT_EQ(first->getComponent<PickUpItem>()->itemState, ItemState::Growing);
    banana->myUpdate(30.0f);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 1.0f);
    EXPECT_EQ(first->getComponent<PickUpItem>()->itemState, ItemState::Default);

    // Stands in for picking: the destroyed fruits read null, but their entries stay in the list
    // until the tree's next update.
    for (const auto& fruit : banana->fruits) {
        engine::Object::destroyImmediate(fruit.get());
    }
    // Dying takes two updates. This one clears out the null entries; the next finds the list empty
    // with at least three fruits spawned, above MAX_FRUITS_BEFORE_DYING, and destroys the plant.
    banana->myUpdate(0.1f);
    EXPECT_TRUE(banana->fruits.empty());
    EXPECT_FALSE(plant->isDestroyPending());
    banana->myUpdate(0.1f);
    EXPECT_TRUE(plant->isDestroyPending());
}

TEST_F(TreeTest, TheMeleeHitReachesScrapRocksByTagAndTreesByTag)
{
    ASSERT_NE(PlayerHooks::onAttackWorldObject, nullptr);
    // The hook is given no inventory, so the attack has to find the player through the singleton.
    PlayerInventory::singleton = pi;
    engine::GameObject* boulder = engine::GameObject::create("Boulder");
    auto* rock = boulder->addComponent<Rock>();
    rock->Start();
    // Far more than one pick hit can do, so the notice is certain to be the one without a result.
    rock->dmgUntilNextSpawn = 1000;
    EXPECT_TRUE(PlayerHooks::onAttackWorldObject(hit, *boulder, ItemType::Pick));
    EXPECT_EQ(notices.back().first, HarvestNotice::PickHitRock_NoResult);
    EXPECT_TRUE(PlayerHooks::isRockOrTree(*boulder));

    // A tree without its tag is no tree to the hit.
    Tree* tree = forestTree();
    // The Tree component alone is not enough. The hook returns false and the tree hears nothing of
    // the hit, which is why just one event is recorded after both attacks.
    tree->gameObject().setTag("Untagged");
    EXPECT_FALSE(PlayerHooks::onAttackWorldObject(hit, tree->gameObject(), ItemType::Pick_Primitive));
    tree->gameObject().setTag("Tree");
    EXPECT_TRUE(PlayerHooks::onAttackWorldObject(hit, tree->gameObject(), ItemType::Pick_Primitive));
    EXPECT_EQ(events, std::vector<std::string>{"OnPlayerHitTree"});

    auto* scrap = engine::GameObject::create("Scrap")->addComponent<ScrapHarvestingSource>();
    scrap->Start();
    // Any hit now yields a spawn, so even bare hands, ItemType::None, report success.
    scrap->dmgUntilNextSpawn = 0;
    EXPECT_TRUE(PlayerHooks::onAttackWorldObject(hit, scrap->gameObject(), ItemType::None));
    EXPECT_EQ(notices.back().first, HarvestNotice::HandsHitMetal_Success);
}

TEST_F(TreeTest, ATomatoPlantWithoutFruitPointsNeverBears)
{
    // The fruit template exists, so it is the lack of a child named as FRUIT_POINT that keeps the
    // plant bare.
    engine::GameObject* tomato = engine::GameObject::create("Tomato");
    tomato->setActive(false);
    auto* common = engine::GameObject::create("Common")->addComponent<CommonPrefabs>();
    common->pfbTomatoForPlant = tomato;
    common->Start();
    auto* plant = engine::GameObject::create("TomatoPlant")->addComponent<Tree>();
    plant->treeType = TreeType::TomatoTree;
    plant->Start();
    for (int i = 0; i < 5; ++i) {
        plant->myUpdate(1.0f);
    }
    EXPECT_TRUE(plant->fruits.empty());
    EXPECT_EQ(plant->totalFruitsSpawned, 0);
    // An empty fruit list alone does not kill a plant. Nothing was ever spawned, so the count
    // stays below the limit that ended the banana plant.
    EXPECT_FALSE(plant->gameObject().isDestroyPending());
}

// Adds the tree templates that reading the trees block copies from, and a way to get a block's
// bytes.
class TreesBlockTest : public TreeTest {
protected:
    void SetUp() override
    {
        // Has to run first, because it resets the engine and would take the templates with it.
        TreeTest::SetUp();
        common = engine::GameObject::create("Common")->addComponent<CommonPrefabs>();
        // Templates sleep: inactive objects whose trees never join the registry.
        forestTemplate = engine::GameObject::create("BaumTemplate");
        forestTemplate->setActive(false);
        auto* t = forestTemplate->addComponent<Tree>();
        t->treeType = TreeType::BaumLD0;
        auto entry = std::make_shared<TreeDamageMesh>();
        entry->pfb = stageTemplate("Trunk", 2.0f);
        // Differs from LEAFY_HEALTH, so a loaded tree that wrongly took the leafy health would
        // show up.
        entry->totalHealth = 4;
        t->stages.push_back(entry);
        common->trees.emplace_back(forestTemplate);
        bananaTemplate = engine::GameObject::create("BananaTemplate");
        bananaTemplate->setActive(false);
        bananaTemplate->addComponent<Tree>()->treeType = TreeType::BananaTree;
        common->pfbBananaTree = bananaTemplate;
        common->Start();
    }

    // Saves every registered tree, so two results can be compared byte for byte.
    std::vector<std::uint8_t> write() const
    {
        engine::BinaryWriter bw;
        Tree::WriteAllTreesTo(bw);
        return bw.data();
    }

    CommonPrefabs* common = nullptr;
    engine::GameObject* forestTemplate = nullptr;
    engine::GameObject* bananaTemplate = nullptr;
};

TEST_F(TreesBlockTest, TreesRoundTripWithStageGrowthAndFruitAndKeepTheirStageHealth)
{
    Tree* baum = common->instantiateTreeForType(TreeType::BaumLD0)->getComponent<Tree>();
    baum->transform().setPosition({5.0f, 1.0f, -2.0f});
    // Strips the tree to its first damage stage, with health 4, before saving.
    baum->setupStage(0);
    Tree* banana = common->instantiateTreeForType(TreeType::BananaTree)->getComponent<Tree>();
    // A quarter of the 60 s plant growth, so 15 s are already behind it; the check after loading
    // expects that number.
    banana->startGrowing(0.25f);
    banana->curFruitGrowTime = 7.0f;
    banana->totalFruitGrowTime = 30.0f;
    banana->totalFruitsSpawned = 2;
    // Only the two copies count; the inactive templates are not in the registry and so are not
    // saved.
    ASSERT_EQ(Tree::trees.size(), 2U);

    const std::vector<std::uint8_t> bytes = write();
    // The 4-byte count and two 57-byte records make 118 bytes.
    ASSERT_EQ(bytes.size(), 4U + 2U * Tree::RECORD_BYTES);
    engine::BinaryReader br(bytes);
    EXPECT_FALSE(Tree::ReadAllTreesFrom(br));
    EXPECT_FALSE(br.failed());
    EXPECT_TRUE(br.atEnd());
    // Still two, not four: reading replaces the trees that were there. The order of the block is
    // kept, which the pick-ups and pots need, as they name trees by index.
    ASSERT_EQ(Tree::trees.size(), 2U);
    Tree* baum2 = Tree::trees[0];
    Tree* banana2 = Tree::trees[1];
    EXPECT_NE(baum2, baum);
    EXPECT_EQ(baum2->transform().position(), (engine::Vector3{5.0f, 1.0f, -2.0f}));
    EXPECT_EQ(baum2->stage, 0);
    EXPECT_EQ(banana2->treeType, TreeType::BananaTree);
    EXPECT_TRUE(banana2->isGrowing());
    EXPECT_FLOAT_EQ(banana2->curGrowtime, 15.0f);
    EXPECT_FLOAT_EQ(banana2->curFruitGrowTime, 7.0f);
    EXPECT_EQ(banana2->totalFruitsSpawned, 2);
    EXPECT_FLOAT_EQ(banana2->transform().localScale().y, 0.25f);

    // Starting does not put a stripped tree back to the leafy health.
    engine::Engine::step(0.02f);
    EXPECT_EQ(baum2->totalHealth, 4);
    // The valid indexes are 0 and 1; both neighbours outside that range give null instead of
    // failing.
    EXPECT_EQ(Tree::getTreeByIndex(1), &banana2->gameObject());
    EXPECT_EQ(Tree::getTreeByIndex(2), nullptr);
    EXPECT_EQ(Tree::getTreeByIndex(-1), nullptr);
}

TEST_F(TreesBlockTest, ATreeHitBeforeItsFirstDamageStageKeepsItsSavedStage)
{
    // Saved -1 on a template starting at -2: read back as -1, and the block writes again the same.
    // A stage below the template's own is not a stage a tree can reach: the template's is kept.
    struct Case {
        std::int32_t saved;
        std::int32_t loaded;
    };
    for (const Case c : {Case{-1, -1}, Case{-2, -2}, Case{-7, -2}}) {
        // Leaves each case with exactly one tree, the one it makes itself.
        Tree::removeAllTrees();
        forestTemplate->getComponent<Tree>()->stage = -2;
        Tree* baum = common->instantiateTreeForType(TreeType::BaumLD0)->getComponent<Tree>();
        baum->stage = c.saved;
        const std::vector<std::uint8_t> bytes = write();
        engine::BinaryReader br(bytes);
        ASSERT_FALSE(Tree::ReadAllTreesFrom(br));
        ASSERT_EQ(Tree::trees.size(), 1U);
        EXPECT_EQ(Tree::trees[0]->stage, c.loaded) << "saved " << c.saved;
        // The case of -7 is read back as -2, so writing it again cannot give the same bytes.
        if (c.saved == c.loaded) {
            EXPECT_EQ(write(), bytes) << "saved " << c.saved;
        }
    }
}

TEST_F(TreesBlockTest, EmptyTruncatedAndUnknownBlocks)
{
    // Gives the empty block something to remove: a count of zero must clear the registry, not
    // leave it as it was.
    common->instantiateTreeForType(TreeType::BaumLD0);
    {
        engine::BinaryWriter bw;
        bw.writeInt32(0);
        engine::BinaryReader br(bw.data());
        EXPECT_FALSE(Tree::ReadAllTreesFrom(br));
        EXPECT_TRUE(Tree::trees.empty());
    }
    {
        // A count past the end of the data makes nothing.
        engine::BinaryWriter bw;
        // A million records would need 57 million bytes, and the data ends right after the count.
        bw.writeInt32(1000000);
        engine::BinaryReader br(bw.data());
        engine::LogCapture capture;
        // Running out of data does not show in the return value, which stays false; callers have
        // to ask br.failed() as well.
        EXPECT_FALSE(Tree::ReadAllTreesFrom(br));
        EXPECT_TRUE(br.failed());
        EXPECT_TRUE(Tree::trees.empty());
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "ReadAllTreesFrom"));
    }
    {
        // The type is changed after the tree is made, because no template exists for Default. The
        // record is complete, but reading it cannot create a tree, and this is the failure that
        // the return value reports.
        common->instantiateTreeForType(TreeType::BaumLD0)->getComponent<Tree>()->treeType = TreeType::Default;
        const std::vector<std::uint8_t> bytes = write();
        engine::BinaryReader br(bytes);
        engine::LogCapture capture;
        EXPECT_TRUE(Tree::ReadAllTreesFrom(br));
        EXPECT_TRUE(
            capture.contains(engine::LogLevel::Error, "ReadAllTreesFrom: instantiateTreeForType faild for Default"));
    }
}

TEST_F(TreesBlockTest, LoadedFruitHangsOnTheTreeOfItsIndex)
{
    Tree* banana = common->instantiateTreeForType(TreeType::BananaTree)->getComponent<Tree>();
    auto* fruit = engine::GameObject::create("Banana")->addComponent<PickUpItem>();
    // Links both ways: the fruit learns its owner and the tree lists the fruit, so it grows and
    // counts as hanging there.
    Tree::attackPickupToTree(fruit, 0);
    EXPECT_EQ(fruit->ownerTree.get(), banana);
    ASSERT_EQ(banana->fruits.size(), 1U);
    auto* stray = engine::GameObject::create("Banana")->addComponent<PickUpItem>();
    // Only index 0 exists, so the pick-up is left without an owner and stays an ordinary item.
    Tree::attackPickupToTree(stray, 3);
    EXPECT_EQ(stray->ownerTree.get(), nullptr);
}

} // namespace
