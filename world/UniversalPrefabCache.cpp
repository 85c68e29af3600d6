/*
 * Maps prefab codes to template objects and makes active copies of them on request. Templates come
 * from ManualPrefabCache entries, which win, and from the cache list that registerPrefab fills,
 * partly from storages as they start. The instantiate methods look a template up, copy it at the
 * template's own position and rotation, and hand back the component the caller asked for. Animals
 * differ in that the spawn zones are asked before either cache.
 */
#include "world/UniversalPrefabCache.h"

#include "creatures/AnimalBase.h"
#include "creatures/GameZone.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "items/StorageInventory.h"
#include "world/FurnitureObject.h"

#include <algorithm>

namespace {

const auto universalPrefabCacheType =
    engine::reflectComponent<UniversalPrefabCache>("UniversalPrefabCache")
        .field("bcacheAllStoragesOnCurrentScene", &UniversalPrefabCache::bcacheAllStoragesOnCurrentScene);
const auto manualPrefabCacheType = engine::reflectComponent<ManualPrefabCache>("ManualPrefabCache")
                                       .field("code", &ManualPrefabCache::code)
                                       .field("pfb_ref", &ManualPrefabCache::pfb_ref);

// The entries belong to the scenes that were cleared.
const engine::StaticReset staticReset{[] { ManualPrefabCache::man_cache.clear(); }};

} // namespace

void ManualPrefabCache::OnDestroy()
{
    // man_cache holds plain pointers, so an entry must leave before its component is gone, or
    // findPrefabForCode would read a dead object. Erasing does nothing if the list was already
    // cleared.
    std::erase(man_cache, this);
}

engine::GameObject* ManualPrefabCache::findPrefabForCode(CachedPrefabCode code)
{
    const auto it = std::find_if(man_cache.begin(), man_cache.end(),
                                 [code](const ManualPrefabCache* entry) { return entry->code == code; });
    // The first entry with the code decides: if its pfb_ref is empty the answer is null, even when
    // a later entry has the same code.
    return it != man_cache.end() ? (*it)->pfb_ref.get() : nullptr;
}

const CachedPrefabPair* UniversalPrefabCache::findPairForModel(CachedPrefabCode re) const
{
    const auto it =
        std::find_if(cache.begin(), cache.end(), [re](const CachedPrefabPair& pair) { return pair.model == re; });
    // The result points into cache itself, so use it at once and do not keep it across a
    // registerPrefab call.
    return it != cache.end() ? &*it : nullptr;
}

engine::GameObject* UniversalPrefabCache::findGOForModel(CachedPrefabCode re) const
{
    // A manual entry without a live prefab gives null and so does not block the lookup in cache.
    if (engine::GameObject* manual = ManualPrefabCache::findPrefabForCode(re)) {
        return manual;
    }
    const CachedPrefabPair* pair = findPairForModel(re);
    return pair != nullptr ? pair->prefab.get() : nullptr;
}

void UniversalPrefabCache::registerPrefab(CachedPrefabCode renderModel, engine::GameObject* pfb, CacheSource src)
{
    if (pfb == nullptr) {
        return;
    }
    // NotSet is also what getRenderModel answers for unknown components, so it cannot serve as a
    // key.
    if (renderModel == CachedPrefabCode::NotSet) {
        engine::Log::error("registerPrefab: tried to register prefab with NotSet renderModel - " + pfb->name());
        return;
    }
    for (const CachedPrefabPair& pair : cache) {
        if (pair.source == src && pair.prefab.get() == pfb && pair.model == renderModel) {
            engine::Log::info("registerPrefab: " + CachedPrefabCodeNames::toString(renderModel) +
                              " already registered.");
            return;
        }
    }
    CachedPrefabPair pair{renderModel, pfb, src};
    // An AssetsPrefab is stored as it is. Other sources are copied under this object, so the
    // template does not depend on the original staying in the scene.
    if (src != CacheSource::AssetsPrefab) {
        engine::GameObject* copy = engine::Object::instantiate(pfb, &transform());
        // The copy is a child of this object, so its world position and rotation are set
        // explicitly to match the original's.
        copy->transform().setPosition(pfb->transform().position());
        copy->transform().setRotation(pfb->transform().rotation());
        // Templates stay inactive, which is why the instantiate methods must activate each copy
        // they make.
        copy->setActive(false);
        pair.prefab = copy;
    }
    cache.push_back(pair);
}

void UniversalPrefabCache::onAnyStorageInventoryStart(StorageInventory& si)
{
    // The first storage seen for a model becomes its template and later ones are ignored. Only
    // cache is checked, so a manual entry for the same code does not prevent this.
    if (findPairForModel(si.renderModel) != nullptr) {
        return;
    }
    registerPrefab(si.renderModel, &si.gameObject(), CacheSource::SceneObject);
    engine::Log::info("Automatically cached (on game start) object " + si.gameObject().name() + " for code " +
                      CachedPrefabCodeNames::toString(si.renderModel));
}

engine::GameObject* UniversalPrefabCache::instantiatePrefab(CachedPrefabCode code) const
{
    engine::GameObject* prefab = findGOForModel(code);
    if (prefab == nullptr) {
        return nullptr;
    }
    // The copy appears where the template stands, so a caller wanting it elsewhere has to move it.
    engine::GameObject* copy =
        engine::Object::instantiate(prefab, prefab->transform().position(), prefab->transform().rotation());
    copy->setActive(true);
    return copy;
}

engine::GameObject* UniversalPrefabCache::findPrefabForAnimalInSpawnZones(CachedPrefabCode code)
{
    return GameZone::findPrefabInAllZones(code);
}

AnimalBase* UniversalPrefabCache::instantiatePrefabForAnimalSAFE(CachedPrefabCode e_renderModel)
{
    // Without a live cache in Singleton the answer is null, and the spawn zones are not asked
    // either.
    const UniversalPrefabCache* cache = Singleton.get();
    return cache != nullptr ? cache->instantiatePrefabForAnimal(e_renderModel) : nullptr;
}

AnimalBase* UniversalPrefabCache::instantiatePrefabForAnimal(CachedPrefabCode e_renderModel) const
{
    // A zone's prefab takes priority; the manual and registered templates are only the fallback.
    engine::GameObject* prefab = findPrefabForAnimalInSpawnZones(e_renderModel);
    if (prefab == nullptr) {
        prefab = findGOForModel(e_renderModel);
    }
    if (prefab == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy =
        engine::Object::instantiate(prefab, prefab->transform().position(), prefab->transform().rotation());
    copy->setActive(true);
    auto* body = copy->getComponent<AnimalBase>();
    // An animal is not given a missing component, unlike storages and furniture. The useless copy
    // is destroyed so it does not stay in the scene, and the null body is returned.
    if (body == nullptr) {
        engine::Log::error("instantiatePrefabForAnimalSAFE: template of " +
                           CachedPrefabCodeNames::toString(e_renderModel) + " has no AnimalBase");
        engine::Object::destroy(copy);
    }
    return body;
}

CachedPrefabCode UniversalPrefabCache::getRenderModel(const engine::Component* mb)
{
    // dynamic_cast of a null pointer gives null, so a null mb passes through all three tests and
    // ends as NotSet.
    if (const auto* storage = dynamic_cast<const StorageInventory*>(mb)) {
        return storage->renderModel;
    }
    if (const auto* animal = dynamic_cast<const AnimalBase*>(mb)) {
        return animal->renderModel;
    }
    if (const auto* furniture = dynamic_cast<const FurnitureObject*>(mb)) {
        return furniture->renderModel;
    }
    return CachedPrefabCode::NotSet;
}

StorageInventory* UniversalPrefabCache::instantiatePrefabForStorage(CachedPrefabCode code) const
{
    engine::GameObject* copy = instantiatePrefab(code);
    if (copy == nullptr) {
        return nullptr;
    }
    // A storage that came with the template is returned with its own settings; setupStorageFor
    // runs only for one added here.
    if (auto* storage = copy->getComponent<StorageInventory>()) {
        return storage;
    }
    auto* storage = copy->addComponent<StorageInventory>();
    storage->setupStorageFor(code);
    return storage;
}

FurnitureObject* UniversalPrefabCache::instantiatePrefabForFurnitureObject(CachedPrefabCode code) const
{
    engine::GameObject* copy = instantiatePrefab(code);
    if (copy == nullptr) {
        return nullptr;
    }
    auto* furniture = copy->getComponent<FurnitureObject>();
    if (furniture == nullptr) {
        furniture = copy->addComponent<FurnitureObject>();
    }
    // Written for an existing component too, so the code asked for replaces whatever the template
    // carried.
    furniture->renderModel = code;
    return furniture;
}
