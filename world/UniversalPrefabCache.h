// The template-object cache of a map scene: save codes mapped to template objects, from which the
// storages, furniture and animals blocks re-create what they saved. Hand-set entries of the scene
// (ManualPrefabCache) come first; every storage in the scene offers itself as the template of its
// code when it starts. Copies are made at the template's own placement; callers place them.
#pragma once

#include "common/CachedPrefabCode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class AnimalBase;
class FurnitureObject;
class StorageInventory;

enum class CacheSource : std::int32_t { BadSource = 0, AssetsPrefab = 1, SceneObject = 2 };

struct CachedPrefabPair {
    CachedPrefabCode model = CachedPrefabCode::NotSet;
    engine::Ref<engine::GameObject> prefab;
    CacheSource source = CacheSource::BadSource;
};

/// One hand-set template of a scene, for a code no scene object may offer (a map that starts
/// without any container still loads saved ones).
class ManualPrefabCache : public engine::Component {
public:
    CachedPrefabCode code = CachedPrefabCode::NotSet;
    engine::Ref<engine::GameObject> pfb_ref;

    /// Every live entry, in the order they woke.
    static inline std::vector<ManualPrefabCache*> man_cache;

    void Awake() override { man_cache.push_back(this); }
    void OnDestroy() override;

    /// The template of the first entry with that code; null when none.
    static engine::GameObject* findPrefabForCode(CachedPrefabCode code);
};

class UniversalPrefabCache : public engine::Component {
public:
    static inline engine::Ref<UniversalPrefabCache> Singleton;

    std::vector<CachedPrefabPair> cache;
    /// Authored; has no effect.
    bool bcacheAllStoragesOnCurrentScene = false;

    void Awake() override { Singleton = engine::Ref<UniversalPrefabCache>(this); }
    void OnDestroy() override
    {
        if (Singleton.get() == this) {
            Singleton = {};
        }
    }

    /// The hand-set template of that code, else the first pair's; null when none.
    engine::GameObject* findGOForModel(CachedPrefabCode re) const;
    const CachedPrefabPair* findPairForModel(CachedPrefabCode re) const;
    bool hasCachedModel(CachedPrefabCode eCode) const { return findPairForModel(eCode) != nullptr; }
    /// Adds a pair; a scene object is kept as an inactive copy under the cache. NotSet and an
    /// identical pair are refused (logged).
    void registerPrefab(CachedPrefabCode renderModel, engine::GameObject* pfb, CacheSource src);
    /// Keeps the starting storage's object as the template of its code unless the code has one.
    void onAnyStorageInventoryStart(StorageInventory& si);
    /// An active copy of the template; null without one.
    engine::GameObject* instantiatePrefab(CachedPrefabCode code) const;
    /// As instantiatePrefab, with its storage (one is added and set up when the copy has none).
    StorageInventory* instantiatePrefabForStorage(CachedPrefabCode code) const;
    /// As instantiatePrefab, with its furniture (one is added when the copy has none) set to the code.
    FurnitureObject* instantiatePrefabForFurnitureObject(CachedPrefabCode code) const;
    /// The animal template of that code in the spawning zones, in zone order; null when none.
    static engine::GameObject* findPrefabForAnimalInSpawnZones(CachedPrefabCode code);
    /// An active copy of the animal template of that code, from the spawning zones first, then
    /// the cache; null without a cache or a template.
    static AnimalBase* instantiatePrefabForAnimalSAFE(CachedPrefabCode e_renderModel);
    /// An active copy of the animal template of that code, from the spawning zones first, then
    /// this cache; null without a template or when the copy is no animal.
    AnimalBase* instantiatePrefabForAnimal(CachedPrefabCode e_renderModel) const;
    /// The save code the component's object was made from; NotSet for null or a kind without one.
    static CachedPrefabCode getRenderModel(const engine::Component* mb);
    /// Storages offer themselves when they start; nothing to do here.
    static void cacheAllStoragesOnCurrentScene() {}
};
