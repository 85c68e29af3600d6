// Scattering forest trees over the terrains with a fixed seed, an editor action: the same seed on
// the same terrains places the same trees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
struct Ray;
} // namespace engine

class TreePlanterPrefab {
public:
    engine::Ref<engine::GameObject> pfb;
};

class TreePlanterPrefabs : public engine::Component {
public:
    std::int32_t seed = 0;
    std::int32_t instancesCount = 100;
    std::vector<std::shared_ptr<TreePlanterPrefab>> prefabs;

    /// A template chosen uniformly; null for none.
    engine::GameObject* getRandomTree() const;
};

/// The parent of scattered trees.
class TreesDistributor : public engine::Component {
public:
    void plantTrees();
    /// Destroys all its children at once.
    void removeAllTrees();
};

/// The parent of a level's static scenery.
class StaticObjectsParent : public engine::Component {
public:
    static constexpr const char* ROCK_PREFIX = "pfb_lod_rock";

    /// Editor flag; nothing at run time.
    bool AddRockClasses = false;

    /// Gives a rock component to each direct child named as a rock that has none; returns how many it added.
    int fAddRockClasses();
};

class TreePlanterHelpers {
public:
    static constexpr int ATTEMPTS_PER_TREE = 100;
    static constexpr float RAY_LENGTH = 10000.0f; // [Units: m]

    static void plantTrees(engine::Transform* parentForAll);
    /// Plants a copy of pfb where the ray meets terrain of texture 0; false elsewhere.
    static bool tryPlantingTree(const engine::Ray& r, const engine::GameObject* pfb, engine::Transform* parentForAll);
    /// Destroys at once the object of every tree of the scene.
    static void removeAllTrees();
};
