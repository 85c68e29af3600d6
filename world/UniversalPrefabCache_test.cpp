// The template-object cache: codes to templates, hand-set entries first, and the copies it makes.
#include "creatures/AnimalBase.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "items/StorageInventory.h"
#include "world/FurnitureObject.h"
#include "world/UniversalPrefabCache.h"

#include <gtest/gtest.h>

namespace {

// The cache pointer is borrowed: it belongs to the "Cache" object and holds good until that object
// is destroyed or the engine is reset, so SetUp makes a new one after its reset.
class UniversalPrefabCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        cache = engine::GameObject::create("Cache")->addComponent<UniversalPrefabCache>();
    }
    void TearDown() override { engine::Engine::reset(); }

    static engine::GameObject* templateObject(const char* name)
    {
        engine::GameObject* t = engine::GameObject::create(name);
        // Switched off before it is returned, so a component a test adds later, such as the wolf's
        // AnimalBase, lands on an inactive object.
        t->setActive(false);
        return t;
    }

    UniversalPrefabCache* cache = nullptr;
};

TEST_F(UniversalPrefabCacheTest, ManualEntriesWinAndOnlyListedPairsCountAsCached)
{
    engine::GameObject* listed = templateObject("ListedDesk");
    engine::GameObject* manual = templateObject("ManualDesk");
    cache->registerPrefab(CachedPrefabCode::OfficeDesk, listed, CacheSource::AssetsPrefab);
    auto* entry = engine::GameObject::create("Entry")->addComponent<ManualPrefabCache>();
    entry->code = CachedPrefabCode::OfficeDesk;
    entry->pfb_ref = manual;
    // OfficeDesk now has both a pair and a hand-set entry, so getting the manual object back
    // proves the order of the lookup.
    EXPECT_EQ(cache->findGOForModel(CachedPrefabCode::OfficeDesk), manual);

    // Changing the code moves the same entry to Locker. hasCachedModel looks at the pairs alone
    // and stays false, while findGOForModel still reaches the hand-set object.
    entry->code = CachedPrefabCode::Locker;
    EXPECT_FALSE(cache->hasCachedModel(CachedPrefabCode::Locker));
    EXPECT_EQ(cache->findGOForModel(CachedPrefabCode::Locker), manual);
    EXPECT_EQ(cache->findGOForModel(CachedPrefabCode::Wolf), nullptr);
    EXPECT_EQ(cache->instantiatePrefab(CachedPrefabCode::Wolf), nullptr);

    engine::LogCapture capture;
    // Code, object and source all equal the first registration, which makes this the identical
    // pair that is refused; the list must stay at one.
    cache->registerPrefab(CachedPrefabCode::OfficeDesk, listed, CacheSource::AssetsPrefab);
    cache->registerPrefab(CachedPrefabCode::NotSet, listed, CacheSource::AssetsPrefab);
    EXPECT_EQ(cache->cache.size(), 1U);
    EXPECT_TRUE(capture.contains("registerPrefab: OfficeDesk already registered."));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "registerPrefab: tried to register prefab with NotSet"));
}

TEST_F(UniversalPrefabCacheTest, StoragesOfferThemselvesOnceAndCopiesComeBackActive)
{
    engine::GameObject* first = engine::GameObject::create("Barrel A");
    auto* a = first->addComponent<StorageInventory>();
    a->renderModel = CachedPrefabCode::RustyBarrel;
    auto* b = engine::GameObject::create("Barrel B")->addComponent<StorageInventory>();
    b->renderModel = CachedPrefabCode::RustyBarrel;
    // No engine step runs in this test, so the start notice is given by hand. Barrel A claims the
    // code; Barrel B then finds it taken and adds nothing.
    cache->onAnyStorageInventoryStart(*a);
    cache->onAnyStorageInventoryStart(*b);
    ASSERT_EQ(cache->cache.size(), 1U);
    const engine::GameObject* kept = cache->cache[0].prefab.get();
    // The scene barrel itself stays in play; what the cache holds is a separate, inactive copy.
    EXPECT_NE(kept, first);
    EXPECT_FALSE(kept->activeSelf());

    StorageInventory* made = cache->instantiatePrefabForStorage(CachedPrefabCode::RustyBarrel);
    ASSERT_NE(made, nullptr);
    // The template is inactive, so an active result shows that the copy was switched on after it
    // was made.
    EXPECT_TRUE(made->gameObject().activeSelf());
    EXPECT_EQ(UniversalPrefabCache::getRenderModel(made), CachedPrefabCode::RustyBarrel);
    EXPECT_EQ(UniversalPrefabCache::getRenderModel(nullptr), CachedPrefabCode::NotSet);
    EXPECT_EQ(UniversalPrefabCache::getRenderModel(cache), CachedPrefabCode::NotSet);

    // A furniture code whose template has no furniture still gives furniture of that code.
    cache->registerPrefab(CachedPrefabCode::SofaFixed, templateObject("Sofa"), CacheSource::AssetsPrefab);
    FurnitureObject* sofa = cache->instantiatePrefabForFurnitureObject(CachedPrefabCode::SofaFixed);
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(UniversalPrefabCache::getRenderModel(sofa), CachedPrefabCode::SofaFixed);
    // BedSingle has neither a hand-set entry nor a pair. The missing component is added only to a
    // copy, so without a template the result is null.
    EXPECT_EQ(cache->instantiatePrefabForFurnitureObject(CachedPrefabCode::BedSingle), nullptr);
}

TEST_F(UniversalPrefabCacheTest, AnimalsNeedACache)
{
    engine::GameObject* wolf = templateObject("Wolf");
    wolf->addComponent<AnimalBase>()->renderModel = CachedPrefabCode::Wolf;
    cache->registerPrefab(CachedPrefabCode::Wolf, wolf, CacheSource::AssetsPrefab);
    AnimalBase* made = UniversalPrefabCache::instantiatePrefabForAnimalSAFE(CachedPrefabCode::Wolf);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(UniversalPrefabCache::getRenderModel(made), CachedPrefabCode::Wolf);
    // The immediate form runs OnDestroy before the next line, which clears Singleton; the static
    // call then has no cache to ask. The fixture's pointer must not be used after this.
    engine::Object::destroyImmediate(&cache->gameObject());
    EXPECT_EQ(UniversalPrefabCache::instantiatePrefabForAnimalSAFE(CachedPrefabCode::Wolf), nullptr);
}

TEST_F(UniversalPrefabCacheTest, TheCharacterModulesMakeTheBogmawTigerAndElephantByTheirCodes)
{
    // Every level loads these modules, so any level can make (and a spawner remake) the three.
    engine::LogCapture log;
    engine::Resources::registerContentScenes();
    for (const char* module : {"Module_Character_Bogmaw", "Module_Animal_Tiger", "Module_Animal_Elephant"}) {
        // Additive loading keeps the objects already present, among them the fixture's cache,
        // which the lookups below need.
        engine::SceneManager::loadScene(module, engine::LoadSceneMode::Additive);
    }
    engine::Engine::step(0.02f);
    for (const CachedPrefabCode code :
         {CachedPrefabCode::Bogmaw, CachedPrefabCode::NewHumanoidal_Tiger, CachedPrefabCode::NewHumanoidal_Elephant}) {
        engine::GameObject* copy = cache->instantiatePrefab(code);
        // The assertion stops the test at the first code without a template, before the copy is
        // dereferenced; the printed number tells which code it was.
        ASSERT_NE(copy, nullptr) << static_cast<int>(code);
        EXPECT_TRUE(copy->activeInHierarchy());
        const auto* body = copy->getComponent<SurThirdPersonControl>();
        ASSERT_NE(body, nullptr) << static_cast<int>(code);
        EXPECT_EQ(body->renderModel, code);
        EXPECT_NE(copy->getComponent<SurThirdPersonAI_New>(), nullptr) << static_cast<int>(code);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

} // namespace
