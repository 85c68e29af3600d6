/*
 * Runs the trees and fruit plants: chopping, growth, crops and their block in the save file. Blows
 * arrive at onAttack and, through damage and onHealthReached0, step a tree through its damage
 * stages until it is removed. Time arrives through callAllTreeUpdates, which lets a plant first
 * grow, then bear fruit and ripen it, crop after crop. Updates, searches and saving share the
 * static list trees, which Awake adds to and OnDestroy removes from. A tree's place in that list
 * is also the index by which saved fruit finds its owner, so loading must rebuild the same order.
 */
#include "world/Tree.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "common/Stats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "items/HarvestRatios.h"
#include "items/ItemWorldHooks.h"
#include "player/PlayerInventory.h"
#include "world/CommonPrefabs.h"
#include "world/MeshFXHelper.h"
#include "world/PickUpItem.h"
#include "world/SeasonalReskinner.h"
#include "world/TreeBillboard.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace {

// Kept in the order of TreeType: nameOf uses the enum value as an index, and the reflected
// treeType takes its names from the same list.
constexpr std::array<std::string_view, 7> TREE_TYPE_NAMES = {"Default", "BananaTree", "TomatoTree", "BaumLD0",
                                                             "BaumLD1", "BaumLD2",    "PotatoTree"};

const auto treeDamageMeshType = engine::reflectAsset<TreeDamageMesh>("TreeDamageMesh")
                                    .field("pfb", &TreeDamageMesh::pfb)
                                    .field("totalHealth", &TreeDamageMesh::totalHealth);
const auto treeType = engine::reflectComponent<Tree>("Tree")
                          .base<HarvestObjectBase>()
                          .field("treeType", &Tree::treeType, {TREE_TYPE_NAMES.begin(), TREE_TYPE_NAMES.end()})
                          .field("stages", &Tree::stages)
                          .field("stage", &Tree::stage)
                          .field("SetupHasNoLeaves", &Tree::SetupHasNoLeaves);

// The trees belong to the scenes that were cleared.
const engine::StaticReset staticReset{[] { Tree::trees.clear(); }};

// Indexed by stage. A tree with more than three stages reaches the later ones without an event.
constexpr std::array<const char*, 3> STAGE_EVENTS = {"OnTreeReachedStage0", "OnTreeReachedStage1",
                                                     "OnTreeReachedStage2"};

engine::GameObject* playerObject(const PlayerInventory* pi)
{
    return pi != nullptr ? &pi->gameObject() : nullptr;
}

/// The direct children named as fruit points.
std::vector<engine::Transform*> fruitPoints(const engine::Transform& t)
{
    std::vector<engine::Transform*> points;
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* child = t.getChild(i);
        if (child != nullptr && child->gameObject().name() == Tree::FRUIT_POINT) {
            points.push_back(child);
        }
    }
    return points;
}

} // namespace

std::string TreeTypeNames::nameOf(TreeType t)
{
    // A negative value turns into a huge index and so takes the number branch: -1 gives "-1". An
    // unknown type read from a save can thus still be logged.
    const auto index = static_cast<std::size_t>(t);
    return index < TREE_TYPE_NAMES.size() ? std::string(TREE_TYPE_NAMES[index])
                                          : std::to_string(static_cast<std::int32_t>(t));
}

void Tree::Awake()
{
    trees.push_back(this);
}

void Tree::Start()
{
    SeasonalReskinner::reskinSafe(&gameObject());
    // Taken before initHarvestableBase, so nothing that call does to totalHealth can lose the
    // value setupStage gave a restored tree.
    const std::int32_t restoredHealth = totalHealth;
    initHarvestableBase();
    totalFruitGrowTime = FRUIT_GROW_TIME;
    // A tree read from a save keeps the health of the stage it was saved in.
    totalHealth = bRestoredFromSave && stage >= 0 ? restoredHealth : LEAFY_HEALTH;
    // Fruit on an authored plant is a placeholder; the plant grows its own.
    for (engine::Transform* point : fruitPoints(transform())) {
        for (int i = point->childCount() - 1; i >= 0; --i) {
            engine::Object::destroy(&point->getChild(i)->gameObject());
        }
    }
    if (isTree() && stage >= 0) {
        return;
    }
    // A tree removed in the frame it was made takes no component.
    if (auto* billboard = engine::addComponentBy<Tree, TreeBillboard>(gameObject())) {
        billboard->treeType = treeType;
        billboardPlugin = engine::Ref<TreeBillboard>(billboard);
    }
}

void Tree::OnDestroy()
{
    // Later trees move up one place, so treeIndex values hold just until the next removal.
    std::erase(trees, this);
}

void Tree::remapReferences(const engine::CloneMap& map)
{
    for (engine::Ref<engine::GameObject>& fruit : fruits) {
        fruit = map.map(fruit);
    }
    billboardPlugin = map.map(billboardPlugin);
}

void Tree::onAttack(PlayerInventory* pi, const engine::RaycastHit& h, ItemType t)
{
    // Asks for a value between half the harvest ratio, rounded down, and the ratio itself: a ratio
    // of 15 gives the bounds 7 and 15.
    const auto ratioDamage = [t] {
        const std::int32_t r = HarvestRatios::getHarvestRatioForItem_Tree(t);
        return engine::Random::range(r / 2, r);
    };
    HarvestNotice success = HarvestNotice::AxeHitTree_Success;
    HarvestNotice noResult = HarvestNotice::AxeHitTree_NoResult;
    std::int32_t dmg = 0;
    switch (t) {
    case ItemType::None:
        dmg = pi != nullptr && pi->shouldHaveHandsAttackBoost() ? HANDS_BOOST_DAMAGE : 1;
        success = HarvestNotice::HandsHitTree_Success;
        noResult = HarvestNotice::HandsHitTree;
        break;
    case ItemType::Rock:
        dmg = ratioDamage();
        success = HarvestNotice::RockHitTree_Success;
        noResult = HarvestNotice::RockHitTree_NoResult;
        break;
    case ItemType::Pick:
    case ItemType::Pick_Primitive:
        dmg = ratioDamage();
        noResult = HarvestNotice::PickHitTree_NoResult;
        break;
    case ItemType::Axe_Primitive:
    case ItemType::Axe:
    case ItemType::Axe_Improved:
        dmg = ratioDamage();
        break;
    default:
        // Other items have no effect at all: no damage, no game event and no notice.
        return;
    }
    engine::GameObject& self = gameObject();
    if (PickUpItem* spawned = damageAndSpawn(dmg, pi, h)) {
        HarvestHooks::post(success, pi, &self, 1, spawned);
    } else {
        HarvestHooks::post(noResult, pi, &self);
    }
}

PickUpItem* Tree::damageAndSpawn(std::int32_t dmg, PlayerInventory* pi, const engine::RaycastHit& h)
{
    // Sent before the damage, so listeners also hear of blows that yield nothing, and see the tree
    // in the stage it had before the blow.
    ItemWorldHooks::gameEvent("OnPlayerHitTree", &gameObject(), playerObject(pi));
    if (applyDmg(dmg, pi, h) == 0) {
        return nullptr;
    }
    // applyDmg may have lifted the stage from -1 to 0 by now, and then the blow gives a log
    // whatever the roll.
    const int roll = engine::Random::range(0, 100);
    // One item however many spawns the damage caused; the stage may have just changed.
    const ItemType type = stage < 0 && roll > LEAVES_ROLL_ABOVE ? ItemType::Leaves : ItemType::BigLog;
    return spawnLoot(pi, h, type);
}

PickUpItem* Tree::spawnLoot(PlayerInventory* pi, const engine::RaycastHit& h, ItemType type)
{
    if (pi == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = pi->spawnItem(type, h.point);
    return object != nullptr ? object->getComponent<PickUpItem>() : nullptr;
}

void Tree::onHealthReached0()
{
    // Negative stages are counted through without a change of look. With stage -2 and three
    // entries in stages, successive calls give -1, then 0, 1 and 2 with their setup, and the call
    // that reaches 3 fells the tree. A plant with no entries is removed as soon as it reaches 0.
    ++stage;
    if (stage < 0) {
        return;
    }
    if (stage < static_cast<std::int32_t>(stages.size())) {
        setupStage(stage);
        return;
    }
    ItemWorldHooks::gameEvent("OnTreeTotallyCutDown", &gameObject(), nullptr);
    engine::Object::destroy(&gameObject());
    Stats::onTreeCutDown();
}

void Tree::setupStage(int newStage)
{
    // A stage outside the list, or one without a template, leaves the tree as it is.
    // ReadAllTreesFrom counts on this when it passes a negative saved stage.
    if (newStage < 0 || newStage >= static_cast<int>(stages.size())) {
        return;
    }
    const std::shared_ptr<TreeDamageMesh>& entry = stages[static_cast<std::size_t>(newStage)];
    if (entry == nullptr || entry->pfb.get() == nullptr) {
        return;
    }
    const engine::GameObject& pfb = *entry->pfb.get();
    stage = newStage;
    engine::GameObject& self = gameObject();
    if (const auto* collider = self.getComponent<engine::Collider>()) {
        // Must be read before the old colliders are destroyed below. The new capsules get this
        // material, not the one of the stage template.
        savedWoodMaterial = collider->material();
    }
    const auto* stageFilter = pfb.getComponent<engine::MeshFilter>();
    auto* filter = self.getComponent<engine::MeshFilter>();
    if (stageFilter != nullptr) {
        if (filter == nullptr) {
            filter = self.addComponent<engine::MeshFilter>();
        }
        filter->setSharedMesh(stageFilter->sharedMesh());
    }
    // Destroyed immediately, so the old shape is gone before the new capsules are added.
    for (engine::Collider* old : self.getComponents<engine::Collider>()) {
        engine::Object::destroyImmediate(old);
    }
    for (const engine::Collider* shape : pfb.getComponents<engine::Collider>()) {
        const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(shape);
        if (capsule == nullptr) {
            engine::Log::error("Tree:: collider type not handled");
            continue;
        }
        auto* made = self.addComponent<engine::CapsuleCollider>();
        made->setRadius(capsule->radius());
        made->setHeight(capsule->height());
        made->setCenter(capsule->center());
        made->setDirection(capsule->direction());
        made->setMaterial(savedWoodMaterial);
    }
    if (const auto* stageRenderer = pfb.getComponent<engine::MeshRenderer>()) {
        auto* renderer = self.getComponent<engine::MeshRenderer>();
        if (renderer == nullptr) {
            renderer = self.addComponent<engine::MeshRenderer>();
        }
        renderer->setSharedMaterials(stageRenderer->sharedMaterials());
    }
    totalHealth = entry->totalHealth;
    // From the first damage stage on, a tree has no billboard; Start likewise adds none to a tree
    // restored in such a stage. Clearing the reference lets later stages skip this step.
    if (billboardPlugin.get() != nullptr && isTree() && stage >= 0) {
        engine::Object::destroy(billboardPlugin.get());
        billboardPlugin = {};
    }
    if (stage < static_cast<int>(STAGE_EVENTS.size())) {
        ItemWorldHooks::gameEvent(STAGE_EVENTS[static_cast<std::size_t>(stage)], &self, nullptr);
    }
}

void Tree::startGrowing(float startScale)
{
    bIsGrowing = true;
    totalGrowTime = isTree() ? FOREST_GROW_TIME : PLANT_GROW_TIME;
    // Growth can start part way: a startScale of 0.25 sets a quarter of the total time, and
    // refreshGrowScale turns that back into a scale of 0.25.
    curGrowtime = totalGrowTime * startScale;
    refreshGrowScale();
}

void Tree::refreshGrowScale()
{
    float q = 1.0f;
    // Guards the division: with a total near zero the tree simply stands at full size.
    if (std::abs(totalGrowTime) >= MIN_GROW_TIME) {
        q = curGrowtime / totalGrowTime;
        if (q > 1.0f) {
            q = 1.0f;
            bIsGrowing = false;
        }
    }
    const float c = engine::Mathf::clamp01(q);
    transform().setLocalScale({c, q, c});
}

// Does one thing per call: grow, else ripen the crop, else start a new one. Fresh fruit therefore
// stays at scale 0 until the next call, and a new crop waits until growFruits has dropped the last
// fruit of the old one.
void Tree::myUpdate(float dt)
{
    if (bIsGrowing) {
        curGrowtime += dt;
        refreshGrowScale();
        return;
    }
    if (!fruits.empty()) {
        growFruits(dt);
    } else {
        spawnFruits();
    }
}

void Tree::spawnFruits()
{
    if (CommonPrefabs::Singleton.get() == nullptr || treeType == TreeType::Default || isTree()) {
        return;
    }
    // Tested between crops alone, so a plant may pass the limit within a crop; it dies once that
    // crop is gone.
    if (totalFruitsSpawned > MAX_FRUITS_BEFORE_DYING) {
        AssetRef_WoodDebrisEmitter::spawnFXDebrisFor_r(&gameObject(), 1);
        engine::Object::destroy(&gameObject());
        return;
    }
    if (treeType == TreeType::BananaTree) {
        spawnBananas();
    } else if (treeType == TreeType::TomatoTree || treeType == TreeType::PotatoTree) {
        spawnFruitsAtPoints();
    }
}

void Tree::spawnBananas()
{
    engine::Transform* point = transform().find(FRUIT_POINT);
    if (point == nullptr) {
        return;
    }
    fruits.clear();
    const engine::GameObject* fruitPrefab = CommonPrefabs::Singleton->pfbBananaForTree.get();
    if (fruitPrefab == nullptr) {
        engine::Log::error("spawnFruitsInternal_BANANAS: fruitPrefab is null!");
        return;
    }
    curFruitGrowTime = 0.0f;
    const int n = engine::Random::range(3, 8);
    const float base = engine::Random::range(0.0f, 360.0f);
    // The fruits stand 360 / n degrees apart, and each may stray by an eighth of that step. With n
    // = 5 the step is 72 and the stray at most 9, so neighbours stay at least 54 degrees apart
    // while the ring still looks uneven.
    const float spread = 45.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float jitter = engine::Random::range(-spread, spread);
        engine::GameObject* fruit = engine::Object::instantiate(fruitPrefab);
        if (fruit == nullptr) {
            engine::Log::error("spawnFruitsInternal_BANANAS: instantiat somhow returned null!");
            continue;
        }
        ++totalFruitsSpawned;
        fruit->transform().setPosition(point->position());
        const float tilt = engine::Random::range(90.0f, 120.0f);
        const float yaw = base + static_cast<float>(i) / static_cast<float>(n) * 360.0f + jitter;
        fruit->transform().setRotation(engine::Quaternion::euler(0.0f, yaw, tilt));
        if (auto* pickup = fruit->getComponent<PickUpItem>()) {
            pickup->ownerTree = engine::Ref<Tree>(this);
            pickup->itemState = ItemState::Growing;
        }
        fruit->transform().setLocalScale(engine::Vector3::zero());
        fruits.emplace_back(fruit);
    }
}

void Tree::spawnFruitsAtPoints()
{
    fruits.clear();
    const engine::GameObject* fruitPrefab = CommonPrefabs::Singleton->selectFruitForTree(treeType);
    for (engine::Transform* point : fruitPoints(transform())) {
        curFruitGrowTime = 0.0f;
        // A roll of 8 or more leaves this point empty for the crop. If no point gets a fruit, the
        // list stays empty and the next update tries again.
        if (engine::Random::range(0, 10) > 7 || fruitPrefab == nullptr) {
            continue;
        }
        engine::GameObject* fruit = engine::Object::instantiate(fruitPrefab);
        if (fruit == nullptr) {
            continue;
        }
        ++totalFruitsSpawned;
        if (auto* body = fruit->getComponent<engine::RigidBody>()) {
            // Keeps the hanging fruit from falling, since gravity does not move a kinematic body.
            body->setIsKinematic(true);
        }
        fruit->transform().setPosition(point->position());
        if (treeType == TreeType::TomatoTree) {
            fruit->transform().setRotation(
                engine::Quaternion::euler(0.0f, static_cast<float>(engine::Random::range(0, 360)), 0.0f));
        } else {
            fruit->transform().setRotation(point->rotation());
        }
        if (auto* pickup = fruit->getComponent<PickUpItem>()) {
            pickup->ownerTree = engine::Ref<Tree>(this);
            pickup->itemState = ItemState::Growing;
        }
        fruit->transform().setLocalScale(engine::Vector3::zero());
        fruits.emplace_back(fruit);
    }
}

void Tree::growFruits(float dt)
{
    curFruitGrowTime += dt;
    // One clock serves the whole crop: half the time gives each fruit a scale of 0.5, and all
    // ripen in the same call. A total of 0 counts as ripe.
    const float q = totalFruitGrowTime != 0.0f ? curFruitGrowTime / totalFruitGrowTime : 1.0f;
    // Must come before the loop below, which follows the references without a test. Emptying the
    // list here is also what lets myUpdate start the next crop.
    std::erase_if(fruits, [](const engine::Ref<engine::GameObject>& fruit) {
        const engine::GameObject* object = fruit.get();
        return object == nullptr || object->isDestroyPending();
    });
    const float s = engine::Mathf::clamp01(q);
    for (const engine::Ref<engine::GameObject>& fruit : fruits) {
        fruit->transform().setLocalScale({s, s, s});
        // A ripe fruit can be picked.
        PickUpItem* pickup = fruit->getComponent<PickUpItem>();
        if (q >= 1.0f && pickup != nullptr && pickup->itemState == ItemState::Growing) {
            pickup->itemState = ItemState::Default;
        }
    }
}

void Tree::attackPickupToTree(PickUpItem& it)
{
    fruits.emplace_back(&it.gameObject());
}

void Tree::fSetupHasNoLeaves()
{
    if (isTree()) {
        setupStage(0);
    }
}

void Tree::callAllTreeUpdates(float dt)
{
    // A tree may die in its update; the copy keeps the walk valid.
    const std::vector<Tree*> live = trees;
    for (Tree* tree : live) {
        // The pointer is looked up before use, because the update of an earlier tree may have
        // removed this one. Trees added during the walk wait for the next call.
        if (std::find(trees.begin(), trees.end(), tree) != trees.end()) {
            tree->myUpdate(dt);
        }
    }
}

// Links both ways: the pick-up learns its plant, and the plant counts it among its fruits. An
// index outside the list leaves the pick-up as it was.
void Tree::attackPickupToTree(PickUpItem* it, int ownerTreeIndex)
{
    Tree* tree = getTreeSafe(ownerTreeIndex);
    if (it == nullptr || tree == nullptr) {
        return;
    }
    it->ownerTree = engine::Ref<Tree>(tree);
    tree->attackPickupToTree(*it);
}

Tree* Tree::getTreeSafe(int idx)
{
    return idx >= 0 && idx < static_cast<int>(trees.size()) ? trees[static_cast<std::size_t>(idx)] : nullptr;
}

engine::GameObject* Tree::getTreeByIndex(int treeIndex)
{
    Tree* tree = getTreeSafe(treeIndex);
    if (tree == nullptr || tree->isDestroyPending()) {
        return nullptr;
    }
    return &tree->gameObject();
}

void Tree::assignTreeIndexes()
{
    // The index is the place in trees, and WriteAllTreesTo walks the same order, so on loading the
    // record at that place is the tree meant.
    for (std::size_t i = 0; i < trees.size(); ++i) {
        trees[i]->treeIndex = static_cast<std::int32_t>(i);
    }
}

void Tree::removeAllTrees()
{
    // The list is emptied first, so OnDestroy cannot change the vector being walked, and trees
    // loaded right afterwards are numbered from 0 even while old ones still await destruction. The
    // clear is there because a moved-from vector has unspecified content.
    const std::vector<Tree*> doomed = std::move(trees);
    trees.clear();
    for (Tree* tree : doomed) {
        engine::Object::destroy(&tree->gameObject());
    }
}

bool Tree::isAnyTreeWithinRangeXZ(const engine::Vector3& v, float range)
{
    return std::any_of(trees.begin(), trees.end(), [&v, range](const Tree* tree) {
        engine::Vector3 d = tree->transform().position() - v;
        d.y = 0.0f;
        return d.magnitude() < range;
    });
}

Tree* Tree::findNearestTree(const engine::Vector3& position, const std::vector<engine::GameObject*>* ignoreList)
{
    Tree* nearest = nullptr;
    // Infinity lets the first tree that is not ignored win; if there is none, the result is null.
    // Of two equally near trees the earlier in the list stays.
    float best = std::numeric_limits<float>::infinity();
    for (Tree* tree : trees) {
        if (ignoreList != nullptr &&
            std::find(ignoreList->begin(), ignoreList->end(), &tree->gameObject()) != ignoreList->end()) {
            continue;
        }
        const float d = engine::Vector3::distance(tree->transform().position(), position);
        if (d < best) {
            best = d;
            nearest = tree;
        }
    }
    return nearest;
}

void Tree::WriteAllTreesTo(engine::BinaryWriter& bw)
{
    engine::Log::info("WriteAllTreesTo: trees.Count " + std::to_string(trees.size()));
    bw.writeInt32(static_cast<std::int32_t>(trees.size()));
    // The order and width of these fields must match the reads in ReadAllTreesFrom, and their sum
    // must match RECORD_BYTES, which its check of the count relies on.
    for (const Tree* tree : trees) {
        SaveRecords::WriteTransform(bw, tree->transform());
        bw.writeInt32(static_cast<std::int32_t>(tree->treeType));
        bw.writeInt32(tree->stage);
        bw.writeByte(tree->bIsGrowing ? 1 : 0);
        bw.writeFloat(tree->totalGrowTime);
        bw.writeFloat(tree->curGrowtime);
        bw.writeFloat(tree->curFruitGrowTime);
        bw.writeFloat(tree->totalFruitGrowTime);
        bw.writeInt32(tree->totalFruitsSpawned);
    }
}

// Failure has two channels. A true result means that a tree could not be made or registered; bad
// data returns false but leaves the reader failed, so a caller must check both. The old trees are
// gone in either case, and trees made before the failure stay.
bool Tree::ReadAllTreesFrom(engine::BinaryReader& br)
{
    removeAllTrees();
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return false;
    }
    engine::Log::info("ReadAllTreesFrom: fileTreesCount: " + std::to_string(count));
    // A count the data cannot hold is a cut or corrupt file: nothing is made for it.
    if (count < 0 || count > br.remaining() / RECORD_BYTES) {
        engine::Log::error("ReadAllTreesFrom: " + std::to_string(count) + " trees do not fit in the data left");
        br.fail("the trees block holds more records than the data left");
        return false;
    }
    const CommonPrefabs* common = CommonPrefabs::Singleton.get();
    for (std::int32_t i = 0; i < count; ++i) {
        const engine::Vector3 position = SaveRecords::ReadVec3(br, "trees block: position");
        const engine::Quaternion rotation = SaveRecords::ReadQuat(br, "trees block: rotation");
        const auto type = static_cast<TreeType>(br.readInt32());
        const std::int32_t savedStage = br.readInt32();
        const bool bGrowing = br.readByte() != 0;
        const float totalGrow = SaveRecords::readFinite(br, "trees block: totalGrowTime");
        const float curGrow = SaveRecords::readFinite(br, "trees block: curGrowtime");
        const float curFruit = SaveRecords::readFinite(br, "trees block: curFruitGrowTime");
        const float totalFruit = SaveRecords::readFinite(br, "trees block: totalFruitGrowTime");
        const std::int32_t fruitsSpawned = SaveRecords::readCount(br, "trees block: totalFruitsSpawned");
        if (br.failed()) {
            return false;
        }
        engine::GameObject* object = common != nullptr ? common->instantiateTreeForType(type) : nullptr;
        Tree* tree = object != nullptr ? object->getComponent<Tree>() : nullptr;
        if (tree == nullptr) {
            engine::Log::error("ReadAllTreesFrom: instantiateTreeForType faild for " + TreeTypeNames::nameOf(type));
            if (object != nullptr) {
                engine::Object::destroy(object);
            }
            return true;
        }
        object->transform().setPosition(position);
        object->transform().setRotation(rotation);
        tree->setupStage(savedStage);
        // setupStage applies only the damage stages; a tree hit before them keeps its saved
        // negative stage instead of the template's, which is the lowest a tree starts from.
        if (savedStage < 0 && savedStage > tree->stage) {
            tree->stage = savedStage;
        }
        tree->totalGrowTime = totalGrow;
        tree->curGrowtime = curGrow;
        tree->curFruitGrowTime = curFruit;
        tree->totalFruitGrowTime = totalFruit;
        tree->bIsGrowing = bGrowing;
        tree->totalFruitsSpawned = fruitsSpawned;
        // Tells Start to keep the health of the damage stage; without it the tree would go back to
        // LEAFY_HEALTH.
        tree->bRestoredFromSave = true;
        // Needs the growth times set above, since the scale is worked out from them and not read
        // from the record.
        tree->refreshGrowScale();
        // Checks that Awake has added exactly this tree: after the third record, with i = 2, the
        // list must hold 3. Otherwise saved fruit indexes would lead to the wrong trees.
        if (static_cast<std::int32_t>(trees.size()) != i + 1) {
            engine::Log::error("Bad trees index?");
            return true;
        }
    }
    return false;
}

namespace {

/// The trees, then fruit pick-ups linked to their trees and one short update that settles them.
bool readTreesBlock(engine::BinaryReader& br)
{
    const bool bFailed = Tree::ReadAllTreesFrom(br);
    if (bFailed || br.failed()) {
        return bFailed;
    }
    // Attached before the update, because a grown plant with an empty list would start a new crop
    // beside its saved fruit. The update then gives the attached fruit the scale of the saved
    // ripening time.
    PickUpItem::attachPickupsToTrees();
    Tree::callAllTreeUpdates(Tree::LOAD_SETTLE_STEP);
    return false;
}

const SaveBlockRegistration treesBlock{{
    .slot = SaveBlockSlot::Trees,
    .name = "trees",
    .write = &Tree::WriteAllTreesTo,
    .read = &readTreesBlock,
    .error = LoadingGameError::Trees,
    // Fruit pick-ups name their tree by index in the pickups block, written before the trees.
    .beforeWrite = &Tree::assignTreeIndexes,
}};

} // namespace
