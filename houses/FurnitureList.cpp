/*
 * Picks furniture templates by random draw and, for lamps, clones the pick into the world. All
 * picks go through getRandomPrefab, which takes at most one number from the caller's generator.
 * Results therefore depend on the seed, the order of calls and the contents of the lists: swapping
 * two calls or adding an entry can change the pieces chosen afterwards. The getters hand back the
 * template itself, whereas instantiateRandomPrefab and spawnRandomLampAt return a new object.
 */
#include "houses/FurnitureList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Reflect.h"

namespace {

// Runs during static initialisation, with no explicit call. Each string is tied to its member by
// hand: renaming a member does not rename its key, and a new list or reference in the class needs
// its own entry to be known to reflection.
const auto furnitureListType = engine::reflectComponent<FurnitureList>("FurnitureList")
                                   .field("def_ceilingLamps", &FurnitureList::def_ceilingLamps)
                                   .field("bathroomToiletPrefabs", &FurnitureList::bathroomToiletPrefabs)
                                   .field("bathroomSinkPrefabs", &FurnitureList::bathroomSinkPrefabs)
                                   .field("tvSetupPrefabs", &FurnitureList::tvSetupPrefabs)
                                   .field("centerTables", &FurnitureList::centerTables)
                                   .field("onlyTables", &FurnitureList::onlyTables)
                                   .field("cabinets", &FurnitureList::cabinets)
                                   .field("fridges", &FurnitureList::fridges)
                                   .field("washingMachines", &FurnitureList::washingMachines)
                                   .field("storageRoomObjects", &FurnitureList::storageRoomObjects)
                                   .field("trashcans", &FurnitureList::trashcans)
                                   .field("workRoomObjects", &FurnitureList::workRoomObjects)
                                   .field("bed", &FurnitureList::bed)
                                   .field("sofa", &FurnitureList::sofa)
                                   .field("desk", &FurnitureList::desk)
                                   .field("industrialSink", &FurnitureList::industrialSink)
                                   .field("bathtub", &FurnitureList::bathtub)
                                   .field("simplestBookshelf", &FurnitureList::simplestBookshelf)
                                   .field("lockers", &FurnitureList::lockers)
                                   .field("officeDesk", &FurnitureList::officeDesk)
                                   .field("fillingCabinet", &FurnitureList::fillingCabinet)
                                   .field("vendingMachineSnacks", &FurnitureList::vendingMachineSnacks)
                                   .field("vendingMachineDrinks", &FurnitureList::vendingMachineDrinks)
                                   .field("oldArmchairs", &FurnitureList::oldArmchairs)
                                   .field("officeDeskSetups", &FurnitureList::officeDeskSetups);

} // namespace

// Defined where GameObject.h is included, since the class header just forward-declares the type
// its references point to.
FurnitureList::~FurnitureList() = default;

// Returns a non-owning pointer to the shared template. Changes made through it would show in later
// clones, so clone it before placing or altering it.
engine::GameObject* FurnitureList::getRandomPrefab(const TemplateList& ar, engine::SeededRandom& rng)
{
    // Must come before the modulo, which is undefined for a count of 0. It also means that an
    // empty list leaves the generator's sequence untouched.
    if (ar.empty()) {
        return nullptr;
    }
    // With 7 entries, r = 12345 gives 12345 % 7 = 4. The spread is almost even: 100000 leaves a
    // remainder of 5, so entries 0 to 4 have 14286 draws each and the last two 14285.
    const int r = rng.next(0, PICK_RANGE);
    return ar[static_cast<std::size_t>(r) % ar.size()].get();
}

engine::GameObject* FurnitureList::instantiateRandomPrefab(const TemplateList& ar, const engine::Vector3& center,
                                                           engine::SeededRandom& rng)
{
    const engine::GameObject* pfb = getRandomPrefab(ar, rng);
    // Covers an empty list and also a picked entry whose reference yields null.
    if (pfb == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = engine::Object::instantiate(pfb);
    // Activates the clone explicitly, so a template kept inactive still gives an active piece.
    // Position alone is set here; rotation and scale are left to the caller.
    go->setActive(true);
    go->transform().setPosition(center);
    return go;
}

// Callers must accept null, the result when no lamps are listed.
engine::GameObject* FurnitureList::spawnRandomLampAt(const engine::Vector3& center, engine::SeededRandom& rng) const
{
    return instantiateRandomPrefab(def_ceilingLamps, center, rng);
}

// clang-format off
engine::GameObject* FurnitureList::getRandomToiletPrefab(engine::SeededRandom& rng) const { return getRandomPrefab(bathroomToiletPrefabs, rng); }
// These getters share one pattern: one draw on a filled list, or null and no draw on an empty one.
engine::GameObject* FurnitureList::getRandomSinkPrefab(engine::SeededRandom& rng) const { return getRandomPrefab(bathroomSinkPrefabs, rng); }
engine::GameObject* FurnitureList::getRandomTVSetupPrefab(engine::SeededRandom& rng) const { return getRandomPrefab(tvSetupPrefabs, rng); }
// Table setups come from centerTables, and the next getter's plain tables from onlyTables; the two
// lists are separate.
engine::GameObject* FurnitureList::getRandomTableSetupPrefab(engine::SeededRandom& rng) const { return getRandomPrefab(centerTables, rng); }
engine::GameObject* FurnitureList::getRandomTablePrefab(engine::SeededRandom& rng) const { return getRandomPrefab(onlyTables, rng); }
engine::GameObject* FurnitureList::getRandomCabinetPrefab(engine::SeededRandom& rng) const { return getRandomPrefab(cabinets, rng); }
engine::GameObject* FurnitureList::getRandomFridgePrefab(engine::SeededRandom& rng) const { return getRandomPrefab(fridges, rng); }
engine::GameObject* FurnitureList::getRandomWashingMachine(engine::SeededRandom& rng) const { return getRandomPrefab(washingMachines, rng); }
engine::GameObject* FurnitureList::getRandomStorageRoomPrefab(engine::SeededRandom& rng) const { return getRandomPrefab(storageRoomObjects, rng); }
engine::GameObject* FurnitureList::getRandomTrashcanPrefab(engine::SeededRandom& rng) const { return getRandomPrefab(trashcans, rng); }
engine::GameObject* FurnitureList::getRandomWorkRoomObject(engine::SeededRandom& rng) const { return getRandomPrefab(workRoomObjects, rng); }
engine::GameObject* FurnitureList::getRandomLockerPrefab(engine::SeededRandom& rng) const { return getRandomPrefab(lockers, rng); }
// Reads the officeDeskSetups list, not the single officeDesk reference.
engine::GameObject* FurnitureList::getRandomOfficeDeskSetup(engine::SeededRandom& rng) const { return getRandomPrefab(officeDeskSetups, rng); }
// clang-format on
