// The template-object cache of a map scene: save codes mapped to template objects, from which the
// storages, furniture and animals blocks re-create what they saved. Every storage in the scene
// offers itself as the template of its code when it starts. Copies are made at the template's
// own placement; callers place them.
#pragma once

#include "common/CachedPrefabCode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class StorageInventory;

enum class CacheSource : std::int32_t { BadSource = 0, AssetsPrefab = 1, SceneObject = 2 };

struct CachedPrefabPair {
    CachedPrefabCode model = CachedPrefabCode::NotSet;
    engine::Ref<engine::GameObject> prefab;
    CacheSource source = CacheSource::BadSource;
};

class UniversalPrefabCache : public engine::Component {
public:
    static inline engine::Ref<UniversalPrefabCache> Singleton;

    std::vector<CachedPrefabPair> cache;

    void Awake() override { Singleton = engine::Ref<UniversalPrefabCache>(this); }
    void OnDestroy() override
    {
        if (Singleton.get() == this) {
            Singleton = {};
        }
    }

    /// The template of the first pair with that code; null when none.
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
};
