// A house's material lookups and its point tests against the cutter brushes. Each lookup takes the
// house's override when set, else the scene's default from the "TestHouseMaterials" object (found
// anew on every call), else nothing.
#include "engine/core/GameObject.h"
#include "houses/HouseGrid.h"
#include "houses/HouseMaterials.h"

// Null means either that no object has that name or that the object lacks the component;
// pickMaterial treats both alike.
TestHouseMaterials* HouseGrid::tryToFindTestHouseMats()
{
    engine::GameObject* go = engine::GameObject::find(TestHouseMaterials::OBJECT_NAME);
    return go != nullptr ? go->getComponent<TestHouseMaterials>() : nullptr;
}

// Shared path of the tryToFind methods. field names the override's slot and fallback reads the
// default. fallback is a plain function pointer, so the lambdas passed in cannot capture anything.
MaterialRef HouseGrid::pickMaterial(MaterialRef HouseMatsOverride::*field,
                                    MaterialRef (*fallback)(const TestHouseMaterials&)) const
{
    // An override object with an empty slot falls back for that slot alone; its other slots still
    // apply.
    if (const HouseMatsOverride* o = hmo.get(); o != nullptr && o->*field != nullptr) {
        return o->*field;
    }
    const TestHouseMaterials* defaults = tryToFindTestHouseMats();
    // fallback runs solely when the override gave nothing, so the getRandom getters are not called
    // for a house that sets its own material. Callers must be ready for null.
    return defaults != nullptr ? fallback(*defaults) : nullptr;
}

MaterialRef HouseGrid::tryToFindWallMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_wall, [](const TestHouseMaterials& t) { return t.bricks1; });
}

// Shares its default with the walls but has a slot of its own, so an override can set the two
// apart.
MaterialRef HouseGrid::tryToFindFoundationMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_foundation, [](const TestHouseMaterials& t) { return t.bricks1; });
}

MaterialRef HouseGrid::tryToFindWoodenFloorMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_woodenFloor, [](const TestHouseMaterials& t) { return t.woodenFloor; });
}

MaterialRef HouseGrid::tryToFindCeilingMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_ceiling, [](const TestHouseMaterials& t) { return t.ceiling; });
}

MaterialRef HouseGrid::tryToFindTapestryMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_tapestry, [](const TestHouseMaterials& t) { return t.tapestry; });
}

// The default comes from a random getter, so two calls may return different materials. Code that
// needs one look for a whole piece should fetch it once and reuse it.
MaterialRef HouseGrid::tryToFindConcreteMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_concrete,
                        [](const TestHouseMaterials& t) { return t.getRandomConcreteMat(); });
}

MaterialRef HouseGrid::tryToFindConcreteBareDirtyMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_bareDirtConcretee,
                        [](const TestHouseMaterials& t) { return t.concreteBareDirty; });
}

// Without an override, wood looks like the wooden floor.
MaterialRef HouseGrid::tryToFindWoodMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_wood, [](const TestHouseMaterials& t) { return t.woodenFloor; });
}

MaterialRef HouseGrid::tryToFindDoorMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_door, [](const TestHouseMaterials& t) { return t.getRandomDoorMat(); });
}

MaterialRef HouseGrid::tryToFindGlassMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_glass,
                        [](const TestHouseMaterials& t) { return t.getRandomGlassMat(); });
}

MaterialRef HouseGrid::tryToFindRoofMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_roof, [](const TestHouseMaterials& t) { return t.getRandomRoofMat(); });
}

MaterialRef HouseGrid::tryToFindUnderRoofMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_underRoof,
                        [](const TestHouseMaterials& t) { return t.getRandomUnderRoofMat(); });
}

// Falls back to the same getter as tryToFindConcreteMat. The storey trim uses this material and
// fetches it once per outline.
MaterialRef HouseGrid::tryToFindClearConcreteMat() const
{
    return pickMaterial(&HouseMatsOverride::mat_clearConcretee,
                        [](const TestHouseMaterials& t) { return t.getRandomConcreteMat(); });
}

// Uses the singleton when set, else looks for the object by name. What it finds is not stored in
// Singleton, so the search is repeated while that stays null. Null when no defs exist.
const RoomTypeDef* HouseGrid::findRoomTypeDef(RoomType type)
{
    const RoomTypeDefs* defs = RoomTypeDefs::Singleton;
    if (defs == nullptr) {
        engine::GameObject* go = engine::GameObject::find(RoomTypeDefs::OBJECT_NAME);
        defs = go != nullptr ? go->getComponent<RoomTypeDefs>() : nullptr;
    }
    return defs != nullptr ? defs->findDefForType(type) : nullptr;
}

bool HouseGrid::isPointIntersectingAnyCSGHole(const dVec3& point) const
{
    return Brush::isInsideAnyOf(cutterBrushes, point, 0.0);
}

// Stops at the first point inside a cutter brush; an empty span gives false.
bool HouseGrid::isAnyPointIntersectingAnyCSGHole(std::span<const dVec3> points) const
{
    for (const dVec3& p : points) {
        if (isPointIntersectingAnyCSGHole(p)) {
            return true;
        }
    }
    return false;
}

// offset is added to each point before the test, so a caller can probe beside its points without
// building a shifted copy. The brushes come from the caller, not from the house.
bool HouseGrid::isAnyPointInAnyBrush(std::span<const dVec3> points, const BrushList& brushes, const dVec3& offset)
{
    for (const dVec3& p : points) {
        if (Brush::isInsideAnyOf(brushes, p + offset, 0.0)) {
            return true;
        }
    }
    return false;
}

bool HouseGrid::isBBIntersectingAnyCSGHole(const dBounds& bb) const
{
    return Brush::listContainsAnyBBCorner(&cutterBrushes, bb);
}
