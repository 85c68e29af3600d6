// The parent of the scattered bird nests; loaded nests return under it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StorageInventory;

class BirdNestsManager : public engine::Component {
public:
    static inline engine::Ref<BirdNestsManager> Singleton;

    void Awake() override { Singleton = engine::Ref<BirdNestsManager>(this); }
    /// Makes the nest a child of the manager's object, keeping its world placement.
    static void registerLoadedNest(StorageInventory& si);
};
