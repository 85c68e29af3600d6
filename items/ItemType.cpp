/*
 * Translates item kinds to and from the names used in data texts. One table, indexed by the kind's
 * number, serves both directions, while SPECIAL_ThrownObject is handled apart from it in each
 * method. The three methods agree on which kinds exist: a number that isKind accepts is one nameOf
 * has an entry for, and fromName finds that name again.
 */
#include "items/ItemType.h"

#include <array>

namespace {

// The position of a name is its ItemType value: "None" is 0, "Rock" 2, "Rope" 10. Inserting,
// removing or reordering an entry renames the kinds after it, so the order must match the enum.
// Too many names fail to compile, but too few compile and leave empty names at the end.
constexpr std::array<std::string_view, ItemTypeNames::LAST_CONTIGUOUS + 1> KIND_NAMES = {
    "None",
    "Food",
    "Rock",
    "Axe",
    "Hammer",
    "BigLog",
    "Trap",
    "Spear",
    "Fish",
    "Knife",
    "Rope",
    "Pick",
    "Unused_WasSmallTrunk",
    "Leaves",
    "MetalScrap",
    "FishingRod",
    "EmptyMug",
    "EmptyBottle",
    "Club",
    "Weapon",
    "Quest",
    "Head",
    "Shoe",
    "Chest",
    "Trouser",
    "Earrings",
    "Necklace",
    "Ring",
    "Hands",
    "Blueprint",
    "Backpack",
    "Ammo",
    "Kit_Grenade",
    "Kit_Weapon",
    "Kit_Ammo",
    "BottleBeer",
    "BrownWhiteMushroom_Big_Ambrella",
    "Bow",
    "RedMushroom_Amanita",
    "BrownMushroom_Boletus",
    "SmallOrangeMushroom_Chantelerelles",
    "Mushroom_Morel",
    "RedMushroom_Russula",
    "CancellariaSimilis",
    "BayScaliop",
    "BroadPaperCockie",
    "Adrenaline_AntimonConyxa",
    "Painkillers_BerylliumConyxa",
    "Oxygen_Cronyxa",
    "Antidote_Thorium_Cronyxa",
    "Torch",
    "TreeSeed",
    "Apple",
    "Strawberry",
    "Banana",
    "Pear",
    "OilBottle",
    "OilCanister",
    "RustyOilCanister",
    "RoundOilCan",
    "Tomato",
    "Axe_Primitive",
    "Pick_Primitive",
    "CarryingObject",
    "Arrow",
    "SharpArrow",
    "FlamingArrow",
    "Bone",
    "crystal_01_small1",
    "crystal_01_small2",
    "crystal_01_small3",
    "Meat",
    "Mug_SaltWater",
    "Mug_DrinkableWater",
    "CampFire",
    "CookedMeat",
    "Potato",
    "CookedPotato",
    "Crossbow",
    "VultureBow",
    "Battery",
    "Pot",
    "Skull",
    "Shuriken",
    "CookedFish",
    "Lightbulb",
    "BirdWing",
    "IceAxe",
    "Sulfur",
    "ChickenEgg",
    "Binoculars",
    "Flashlight",
    "BoiledChickenEgg",
    "StandingTorch",
    "StandingLamp",
    "IronOre",
    "SaltOre",
    "Peg",
    "Plank",
    "Tire",
    "Ground",
    "TirePot",
    "Shovel",
    "Sand",
    "CanOfPeaStew",
    "CanOfMinestroneSoup",
    "CanOfTomatoSoup",
    "Book",
    "PotatoChips",
    "Wire",
    "PoisonedShuriken",
    "CampfireDistiller",
    "Feather",
    "HerbsWhite",
    "HerbsPurple",
    "HerbsYellow",
    "HerbsRainbow",
    "Compass",
    "SkullClub",
    "WallTorch",
    "Unused1",
    "Unused2",
    "Axe_Improved",
    "Pliers",
    "Painting3x4_2_Skull",
    "Painting4x3_1_DesertBuilding",
    "Painting4x3_2_WaterMill",
    "Painting4x3_3_RomanColumns",
    "Painting4x3_4_Crab",
    "Painting4x3_5_CastleChamberWithChest",
    "Painting4x3_6_SkullAndGlobe",
    "Painting6x4_2_OceanStorm",
    "Saw",
    "Saber",
    "DoubleAxe",
    "AncientSickle",
    "LongSword",
    "CookedBirdWing",
    "MilkCarton",
    "HeavyWrench",
    "Crowbar",
    "Cheese",
    "Bread",
    "Sausage",
    "SpiderFang",
    "Corn",
};

constexpr std::string_view THROWN_OBJECT_NAME = "SPECIAL_ThrownObject";

} // namespace

// The view points at string literals, so it stays valid for the whole run. A value that is no kind
// gives an empty view.
std::string_view ItemTypeNames::nameOf(ItemType type)
{
    const int value = static_cast<int>(type);
    if (value >= 0 && value <= LAST_CONTIGUOUS) {
        return KIND_NAMES[static_cast<std::size_t>(value)];
    }
    return type == ItemType::SPECIAL_ThrownObject ? THROWN_OBJECT_NAME : std::string_view{};
}

std::optional<ItemType> ItemTypeNames::fromName(std::string_view name)
{
    // The match is exact, case included: "Rope" gives kind 10, "rope" gives nullopt.
    for (std::size_t i = 0; i < KIND_NAMES.size(); ++i) {
        if (KIND_NAMES[i] == name) {
            return static_cast<ItemType>(i);
        }
    }
    if (name == THROWN_OBJECT_NAME) {
        return ItemType::SPECIAL_ThrownObject;
    }
    return std::nullopt;
}

// Takes a plain int so that a number read from data can be checked before it is cast to ItemType.
bool ItemTypeNames::isKind(int value)
{
    return (value >= 0 && value <= LAST_CONTIGUOUS) || value == static_cast<int>(ItemType::SPECIAL_ThrownObject);
}
