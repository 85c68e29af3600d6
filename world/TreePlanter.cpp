/*
 * Scatters trees over the terrains by casting random downward rays, and adds missing rock
 * components to scenery. TreesDistributor passes its transform to TreePlanterHelpers, which takes
 * seed, count and templates from the first TreePlanterPrefabs found and tries rays until one lands
 * on suitable ground. The random generator is shared by all these steps, so the order of draws
 * decides the layout.
 */
#include "world/TreePlanter.h"

#include "common/BoundsExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Primitive.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Terrain.h"
#include "terrain/TerrainHelpers.h"
#include "world/Rock.h"
#include "world/Tree.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

const auto planterPrefabType =
    engine::reflectAsset<TreePlanterPrefab>("TreePlanterPrefab").field("pfb", &TreePlanterPrefab::pfb);
const auto planterPrefabsType = engine::reflectComponent<TreePlanterPrefabs>("TreePlanterPrefabs")
                                    .field("seed", &TreePlanterPrefabs::seed)
                                    .field("instancesCount", &TreePlanterPrefabs::instancesCount)
                                    .field("prefabs", &TreePlanterPrefabs::prefabs)
                                    .usedBy(engine::TypeUse::Editor);
const auto distributorType = engine::reflectComponent<TreesDistributor>("TreesDistributor")
                                 .method("plantTrees", &TreesDistributor::plantTrees)
                                 .method("removeAllTrees", &TreesDistributor::removeAllTrees);

const auto staticObjectsParentType = engine::reflectComponent<StaticObjectsParent>("StaticObjectsParent")
                                         .field("AddRockClasses", &StaticObjectsParent::AddRockClasses);

constexpr int DEFAULT_LAYER_MASK = 1;

} // namespace

// An empty list returns before drawing a number, and an entry that is null or has no template also
// gives null. The caller does not treat null as a failure: tryPlantingTree plants a plain sphere
// instead.
engine::GameObject* TreePlanterPrefabs::getRandomTree() const
{
    if (prefabs.empty()) {
        return nullptr;
    }
    const auto& entry = prefabs[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(prefabs.size())))];
    return entry != nullptr ? entry->pfb.get() : nullptr;
}

void TreesDistributor::plantTrees()
{
    TreePlanterHelpers::plantTrees(&transform());
}

void TreesDistributor::removeAllTrees()
{
    // Runs from the last child down because each destruction shortens the child list. Counting up
    // over three children, removing child 0 would move child 1 into its place and the loop would
    // pass over it.
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        engine::Object::destroyImmediate(&transform().getChild(i)->gameObject());
    }
}

void TreePlanterHelpers::plantTrees(engine::Transform* parentForAll)
{
    if (engine::Terrain::activeTerrain() == nullptr) {
        engine::Log::error("There are no terrains!");
        return;
    }
    const std::vector<TreePlanterPrefabs*> planters = engine::GameObject::findObjectsOfType<TreePlanterPrefabs>();
    if (planters.empty()) {
        engine::Log::error("There is no TreePlanterPrefabs in the scene!");
        return;
    }
    // Reported but not fatal: planting goes on with the first planter found.
    if (planters.size() > 1) {
        engine::Log::error("There is more than one TreePlanterPrefabs in the scene!");
    }
    const TreePlanterPrefabs& planter = *planters.front();
    const engine::Bounds bounds = TerrainHelpers::GetWholeTerrainBounds();
    // Must come before the first draw. Failed attempts use up random numbers too, so a changed
    // collider or ground texture can move every tree planted after it.
    engine::Random::initState(planter.seed);
    for (int n = 0; n < planter.instancesCount; ++n) {
        // A tree that finds no place in 100 attempts is dropped without a message, so fewer than
        // instancesCount may stand at the end.
        for (int attempt = 0; attempt < ATTEMPTS_PER_TREE; ++attempt) {
            // Drawn in a statement of its own, which fixes the order of ray before template; as
            // two arguments of one call their order would be unspecified.
            const engine::Ray ray = BoundsExt::GetRandomDownRay(bounds);
            if (tryPlantingTree(ray, planter.getRandomTree(), parentForAll)) {
                break;
            }
        }
    }
}

bool TreePlanterHelpers::tryPlantingTree(const engine::Ray& r, const engine::GameObject* pfb,
                                         engine::Transform* parentForAll)
{
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(r, hit, RAY_LENGTH, DEFAULT_LAYER_MASK)) {
        return false;
    }
    engine::GameObject* hitObject = hit.gameObject();
    const engine::Terrain* terrain = hitObject != nullptr ? hitObject->getComponent<engine::Terrain>() : nullptr;
    // The first thing hit must be the terrain itself, so a collider standing on the ground blocks
    // the spot beneath it.
    if (terrain == nullptr || TerrainHelpers::GetMainTexture(hit.point, *terrain) != 0) {
        return false;
    }
    engine::GameObject* copy = nullptr;
    if (pfb != nullptr) {
        copy = engine::Object::instantiate(pfb);
    } else {
        copy = engine::Primitive::create(engine::PrimitiveType::Sphere);
        copy->addComponent<Tree>();
    }
    if (copy == nullptr) {
        return false;
    }
    // Templates may be kept inactive, and a copy of one would stay asleep.
    copy->setActive(true);
    if (parentForAll != nullptr) {
        copy->transform().setParent(parentForAll);
    }
    // Placed after parenting, so that the hit point holds as a world position wherever the parent
    // stands.
    copy->transform().setPosition(hit.point);
    return true;
}

void TreePlanterHelpers::removeAllTrees()
{
    for (Tree* tree : engine::GameObject::findObjectsOfType<Tree>(true)) {
        engine::Object::destroyImmediate(&tree->gameObject());
    }
}

// Safe to repeat: with five matching children of which two already have a Rock, it finds five and
// adds three, and a second run finds five and adds none. Deeper descendants are not looked at.
int StaticObjectsParent::fAddRockClasses()
{
    int found = 0;
    int added = 0;
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().getChild(i)->gameObject();
        std::string lower = child.name();
        // Names are compared in lower case, so "Pfb_LOD_Rock_03" matches the prefix. The unsigned
        // char parameter matters, since std::tolower is undefined for negative values other than
        // EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!lower.starts_with(ROCK_PREFIX)) {
            continue;
        }
        ++found;
        if (child.getComponent<Rock>() == nullptr) {
            child.addComponent<Rock>();
            ++added;
        }
    }
    engine::Log::info("Found " + std::to_string(found) + " rock objjects, added " + std::to_string(added) +
                      " rock classes");
    return added;
}
