// The template-object cache of a map scene, needed to re-create saved storages, furniture and
// animals. The level entry only checks that one exists.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UniversalPrefabCache : public engine::Component {
public:
    static inline engine::Ref<UniversalPrefabCache> Singleton;

    void Awake() override { Singleton = engine::Ref<UniversalPrefabCache>(this); }
    void OnDestroy() override
    {
        if (Singleton.get() == this) {
            Singleton = {};
        }
    }
};
