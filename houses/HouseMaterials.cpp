/*
 * Picks house materials from lists, either at random or by a repeatable seed, and finds the entry
 * that serves a room kind. A caller asks a RoomTypeDefs for the entry of a kind, then takes a
 * wall, floor or ceiling material from it by seed; the scene defaults draw from the engine's
 * shared random generator instead. Both steps can give null, so the entry and the material each
 * need a check. The classes are also registered for reflection here.
 */
#include "houses/HouseMaterials.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace {

const auto houseMatsOverrideType = engine::reflectComponent<HouseMatsOverride>("HouseMatsOverride")
                                       .field("mat_roof", &HouseMatsOverride::mat_roof)
                                       .field("mat_glass", &HouseMatsOverride::mat_glass)
                                       .field("mat_underRoof", &HouseMatsOverride::mat_underRoof)
                                       .field("mat_clearConcretee", &HouseMatsOverride::mat_clearConcretee)
                                       .field("mat_bareDirtConcretee", &HouseMatsOverride::mat_bareDirtConcretee)
                                       .field("mat_wood", &HouseMatsOverride::mat_wood)
                                       .field("mat_door", &HouseMatsOverride::mat_door)
                                       .field("mat_wall", &HouseMatsOverride::mat_wall)
                                       .field("mat_foundation", &HouseMatsOverride::mat_foundation)
                                       .field("mat_woodenFloor", &HouseMatsOverride::mat_woodenFloor)
                                       .field("mat_ceiling", &HouseMatsOverride::mat_ceiling)
                                       .field("mat_tapestry", &HouseMatsOverride::mat_tapestry)
                                       .field("mat_concrete", &HouseMatsOverride::mat_concrete);

const auto testHouseMaterialsType = engine::reflectComponent<TestHouseMaterials>("TestHouseMaterials")
                                        .field("woodenFloor", &TestHouseMaterials::woodenFloor)
                                        .field("bricks1", &TestHouseMaterials::bricks1)
                                        .field("ceiling", &TestHouseMaterials::ceiling)
                                        .field("tapestry", &TestHouseMaterials::tapestry)
                                        .field("concreteBareDirty", &TestHouseMaterials::concreteBareDirty)
                                        .field("socket", &TestHouseMaterials::socket)
                                        .field("white", &TestHouseMaterials::white)
                                        .field("black", &TestHouseMaterials::black)
                                        .field("entranceDoorMaterials", &TestHouseMaterials::entranceDoorMaterials)
                                        .field("glassMaterials", &TestHouseMaterials::glassMaterials)
                                        .field("concreteMats", &TestHouseMaterials::concreteMats)
                                        .field("roofMaterials", &TestHouseMaterials::roofMaterials)
                                        .field("underRoofMaterials", &TestHouseMaterials::underRoofMaterials);

// The list of alternative kinds uses the same name table as the single kind, so both spell a
// RoomType alike.
const auto roomTypeDefType =
    engine::reflectAsset<RoomTypeDef>("RoomTypeDef")
        .field("type", &RoomTypeDef::type, house_enum_names::roomType())
        .field("alternativeTypes", &RoomTypeDef::alternativeTypes, house_enum_names::roomType())
        .field("wallMats", &RoomTypeDef::wallMats)
        .field("floorMats", &RoomTypeDef::floorMats)
        .field("ceilingMats", &RoomTypeDef::ceilingMats);

const auto roomTypeDefsType =
    engine::reflectComponent<RoomTypeDefs>("RoomTypeDefs").field("typedefs", &RoomTypeDefs::typedefs);

// The Singleton is a static raw pointer, so without this reset it could outlive the component it
// points to.
const engine::StaticReset staticReset{[] { RoomTypeDefs::Singleton = nullptr; }};

} // namespace

HouseMatsOverride::~HouseMatsOverride() = default;
TestHouseMaterials::~TestHouseMaterials() = default;
RoomTypeDefs::~RoomTypeDefs() = default;

MaterialRef TestHouseMaterials::getRandomMat(std::span<const MaterialRef> list)
{
    if (list.empty()) {
        return nullptr;
    }
    // The upper bound is exclusive: with three materials the draw gives 0, 1 or 2. The empty case
    // has to return earlier, as a range from 0 to 0 holds no index, and it leaves the random
    // sequence untouched.
    return list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}

MaterialRef RoomTypeDef::getRandomWallMaterial(std::span<const MaterialRef> materials, int seed)
{
    if (materials.empty()) {
        return nullptr;
    }
    // A negative seed still picks inside the array: the non-negative remainder.
    const long long n = static_cast<long long>(materials.size());
    // In C++ the remainder takes the sign of the seed, so n is added before the second modulo.
    // With n = 3, seed -5 gives -2, then 1, then 1; seed 5 gives 2, then 5, then 2. Without this,
    // a negative value cast to size_t would index far past the end.
    const long long i = ((static_cast<long long>(seed) % n) + n) % n;
    return materials[static_cast<std::size_t>(i)];
}

bool RoomTypeDef::matches(RoomType t) const
{
    return type == t || std::find(alternativeTypes.begin(), alternativeTypes.end(), t) != alternativeTypes.end();
}

void RoomTypeDefs::OnDestroy()
{
    // If A wakes and then B, destroying A must leave B in place. Destroying B clears the pointer
    // and does not bring A back.
    if (Singleton == this) {
        Singleton = nullptr;
    }
}

// The result is borrowed from a shared_ptr in typedefs, so it must not be used after that entry is
// released.
const RoomTypeDef* RoomTypeDefs::findDefForType(RoomType t) const
{
    for (const std::shared_ptr<RoomTypeDef>& d : typedefs) {
        if (d != nullptr && d->matches(t)) {
            return d.get();
        }
    }
    return nullptr;
}
