// Mushrooms that grow back inside an outlined zone: each kind keeps its count of live mushrooms,
// one more per pass, about every half second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
struct Vector3;
} // namespace engine

class Item;
class PickUpItem;
class Polyline;

/// One kind of mushroom of a zone.
class MushroomKind {
public:
    std::vector<engine::Ref<engine::GameObject>> instances;
    /// Templates, each normally carrying a pick-up.
    std::vector<engine::Ref<engine::GameObject>> prefabs;
    /// Live mushrooms of this kind to keep.
    int count = 0;
    float chanceOnGrass = 1.0f;
    float chanceOnRock = 0.2f;
    float chanceOnGround = 0.2f;
    float chanceOnSand = 0.0f;
    float minDot = 0.7f;

    /// Some template's pick-up has the item's id.
    bool hasItem(const Item& item) const;
    void removeNullInstances();
};

class MushroomsZone : public engine::Component {
public:
    /// Passes run at once when a new map starts (two per round).
    static constexpr int START_ROUNDS = 15;
    /// Probes per kind and pass.
    static constexpr int ATTEMPTS_PER_PASS = 10;
    static constexpr float PROBE_HEIGHT = 5000.0f; ///< [Units: m]

    static inline std::vector<MushroomsZone*> zones;

    std::vector<std::shared_ptr<MushroomKind>> kinds;
    engine::Ref<Polyline> pl;
    engine::Ray r;
    float delayBetweenUpdates = 0.5f; ///< [Units: s]
    float curDelay = 0.0f;            ///< [Units: s]

    void Awake() override { zones.push_back(this); }
    void Start() override;
    void Update() override;
    void OnDestroy() override { std::erase(zones, this); }

    void doUpdate(float deltaTime);
    void doUpdateKind(MushroomKind& k, float deltaTime);
    bool tryAddingItem(MushroomKind& k);
    bool containsPointWorldXZ(const engine::Vector3& p) const;
    static MushroomsZone* findPointZone(const engine::Vector3& p);
    /// A loaded mushroom goes to the first zone whose outline holds it.
    static void addLoadedMushroomItem(PickUpItem& pui);
    void addLoadedMushroomItem2(PickUpItem& pui);
};
