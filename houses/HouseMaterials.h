// Where a house build finds its materials: the house's own overrides (HouseMatsOverride), the
// scene's defaults on the object named "TestHouseMaterials", and the per-room-kind sets of
// RoomTypeDefs. The HouseGrid lookups (tryToFind...) combine them; every one may find nothing.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/BrushSide.h"
#include "houses/HouseEnums.h"

#include <memory>
#include <span>
#include <vector>

/// Materials the house itself asks for; each unset one falls back to the scene's defaults.
class HouseMatsOverride : public engine::Component {
public:
    MaterialRef mat_roof;
    MaterialRef mat_glass;
    MaterialRef mat_underRoof;
    MaterialRef mat_clearConcretee;
    MaterialRef mat_bareDirtConcretee;
    MaterialRef mat_wood;
    MaterialRef mat_door;
    MaterialRef mat_wall;
    MaterialRef mat_foundation;
    MaterialRef mat_woodenFloor;
    MaterialRef mat_ceiling;
    MaterialRef mat_tapestry;
    MaterialRef mat_concrete;

    HouseMatsOverride() = default;
    HouseMatsOverride(const HouseMatsOverride& other) = default;
    ~HouseMatsOverride() override;
};

/// The scene's default house materials, on the scene object named "TestHouseMaterials".
class TestHouseMaterials : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "TestHouseMaterials";

    MaterialRef woodenFloor;
    MaterialRef bricks1;
    MaterialRef ceiling;
    MaterialRef tapestry;
    MaterialRef concreteBareDirty;
    MaterialRef socket;
    MaterialRef white;
    MaterialRef black;
    std::vector<MaterialRef> entranceDoorMaterials;
    std::vector<MaterialRef> glassMaterials;
    std::vector<MaterialRef> concreteMats;
    std::vector<MaterialRef> roofMaterials;
    std::vector<MaterialRef> underRoofMaterials;

    TestHouseMaterials() = default;
    TestHouseMaterials(const TestHouseMaterials& other) = default;
    ~TestHouseMaterials() override;
    /// Does nothing.
    void Start() override {}

    /// Null for an empty list; else the element at a uniform random index in [0, count).
    static MaterialRef getRandomMat(std::span<const MaterialRef> list);
    MaterialRef getRandomRoofMat() const { return getRandomMat(roofMaterials); }
    MaterialRef getRandomUnderRoofMat() const { return getRandomMat(underRoofMaterials); }
    MaterialRef getRandomDoorMat() const { return getRandomMat(entranceDoorMaterials); }
    MaterialRef getRandomGlassMat() const { return getRandomMat(glassMaterials); }
    MaterialRef getRandomConcreteMat() const { return getRandomMat(concreteMats); }
};

/// The materials of one room kind (and of the kinds listed as its alternatives).
class RoomTypeDef {
public:
    RoomType type = RoomType::Default;
    /// Further kinds this entry serves; empty when there are none.
    std::vector<RoomType> alternativeTypes;
    std::vector<MaterialRef> wallMats;
    std::vector<MaterialRef> floorMats;
    std::vector<MaterialRef> ceilingMats;

    /// Null for an empty array; else the element at seed modulo its length, taken non-negative, so
    /// one seed (a room's index or flood) always picks the same material.
    static MaterialRef getRandomWallMaterial(std::span<const MaterialRef> materials, int seed);
    MaterialRef getRandomWallMaterial(int seed) const { return getRandomWallMaterial(wallMats, seed); }
    MaterialRef getRandomFloorMaterial(int seed) const { return getRandomWallMaterial(floorMats, seed); }
    MaterialRef getRandomCeilingMaterial(int seed) const { return getRandomWallMaterial(ceilingMats, seed); }
    /// type is t or alternativeTypes holds t.
    bool matches(RoomType t) const;
};

/// The scene's table of room kinds. The last one to wake is the Singleton.
class RoomTypeDefs : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "RoomTypeDefs";
    /// [opt, not owned] Cleared when that component is destroyed.
    static inline RoomTypeDefs* Singleton = nullptr;

    /// Entries in order; null entries are skipped.
    std::vector<std::shared_ptr<RoomTypeDef>> typedefs;

    RoomTypeDefs() = default;
    RoomTypeDefs(const RoomTypeDefs& other) = default;
    ~RoomTypeDefs() override;
    void Awake() override { Singleton = this; }
    void OnDestroy() override;

    /// The first entry, in array order, whose type or alternatives hold t; null when none.
    const RoomTypeDef* findDefForType(RoomType t) const;
};
