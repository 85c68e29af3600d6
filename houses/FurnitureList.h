// The scene's catalogue of furniture templates: the house furnisher picks lamps and pieces from
// these lists and clones them into the rooms. Random picks draw from the caller's generator, so a
// house build with one seed picks the same pieces every time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
}

class FurnitureList : public engine::Component {
public:
    using TemplateRef = engine::Ref<engine::GameObject>;
    using TemplateList = std::vector<TemplateRef>;
    /// getRandomPrefab draws r from [0, PICK_RANGE) and takes entry r mod count.
    static constexpr int PICK_RANGE = 100000;

    TemplateList def_ceilingLamps;
    TemplateList bathroomToiletPrefabs;
    TemplateList bathroomSinkPrefabs;
    TemplateList tvSetupPrefabs;
    TemplateList centerTables;
    TemplateList onlyTables;
    TemplateList cabinets;
    TemplateList fridges;
    TemplateList washingMachines;
    TemplateList storageRoomObjects;
    TemplateList trashcans;
    TemplateList workRoomObjects;
    TemplateRef bed;
    TemplateRef sofa;
    TemplateRef desk;
    TemplateRef industrialSink;
    TemplateRef bathtub;
    TemplateRef simplestBookshelf;
    TemplateList lockers;
    TemplateRef officeDesk; ///< read by no routine
    TemplateRef fillingCabinet;
    TemplateRef vendingMachineSnacks;
    TemplateRef vendingMachineDrinks;
    TemplateList oldArmchairs; ///< read by no routine
    TemplateList officeDeskSetups;

    FurnitureList() = default;
    FurnitureList(const FurnitureList& other) = default;
    ~FurnitureList() override;

    /// Null for an empty list (a draw is made only when there is something to pick).
    static engine::GameObject* getRandomPrefab(const TemplateList& ar, engine::SeededRandom& rng);
    /// An active clone of a random entry at `center` (world); null for an empty list.
    static engine::GameObject* instantiateRandomPrefab(const TemplateList& ar, const engine::Vector3& center,
                                                       engine::SeededRandom& rng);
    engine::GameObject* spawnRandomLampAt(const engine::Vector3& center, engine::SeededRandom& rng) const;

    engine::GameObject* getRandomToiletPrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomSinkPrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomTVSetupPrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomTableSetupPrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomTablePrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomCabinetPrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomFridgePrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomWashingMachine(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomStorageRoomPrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomTrashcanPrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomWorkRoomObject(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomLockerPrefab(engine::SeededRandom& rng) const;
    engine::GameObject* getRandomOfficeDeskSetup(engine::SeededRandom& rng) const;
};
