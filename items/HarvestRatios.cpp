/*
 * Answers questions about an item kind's effects from one constant table. Each public getter
 * passes the kind to rowOf, which scans the table and falls back to a shared default row, and then
 * returns a single column. The animal column is the exception: most rows hold a marker there,
 * which its getter replaces with the class's adjustable default at the time of the call. Nothing
 * is cached, so a new kind needs just a row, and a changed animal default takes effect on the next
 * call.
 */
#include "items/HarvestRatios.h"

#include <array>

namespace {

// Rows are filled by position, so the field order must match the table's columns. Most columns
// share one integer type, and two swapped numbers would still compile.
struct EffectRow {
    ItemType type;
    std::int32_t rock;
    std::int32_t tree;
    std::int32_t damage;
    std::int32_t food;
    std::int32_t water;
    std::int32_t health;
    std::int32_t sickness;
    std::int32_t animal; // filled from SMALL_DEFAULT_HARVEST_RATIO_ANIMAL where the row says DEFAULT_ANIMAL
    bool bReadable;
    bool bSharp;
};

// A marker is needed because the real default is a non-const static that can change at run time,
// while the table is constexpr. It also means that -1 cannot be used as a real animal value in a
// row.
constexpr std::int32_t DEFAULT_ANIMAL = -1; // marks "the class's default animal value"

using T = ItemType;
// clang-format off
constexpr std::array EFFECTS = {
    //        kind                              rock tree dmg food water heal sick animal          read   sharp
    EffectRow{T::None,                            10,   5,   5,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Rock,                            30,  20,  15,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Axe,                             30,  60,  60,   0,   0,   0,     0, 70,             false, false},
    EffectRow{T::BigLog,                           1,   1,  10,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Spear,                            1,   1,  50,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Fish,                             1,   1,   5,  10,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Knife,                            1,   1,  50,   0,   0,   0,     0, 90,             false, true},
    EffectRow{T::Pick,                           120,  25,  40,   0,   0,   0,     0, 30,             false, false},
    EffectRow{T::Club,                            25,  25,  40,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::BottleBeer,                       1,   1,   5,   0,  65,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Painkillers_BerylliumConyxa,      1,   1,   5, -25, -25, 100,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Antidote_Thorium_Cronyxa,         1,   1,   5,   0,   0,   0, -1000, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Apple,                            1,   1,   5,  28,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Strawberry,                       1,   1,   5,  14,   0,   7,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Banana,                           1,   1,   5,  25,   0,   8,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Pear,                             1,   1,   5,  22,   0,  10,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Tomato,                           1,   1,   5,  14,   0,   9,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Axe_Primitive,                   30,  40,  30,   0,   0,   0,     0, 50,             false, false},
    EffectRow{T::Pick_Primitive,                  60,   1,  30,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Meat,                             1,   1,   5,  10,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Mug_DrinkableWater,               1,   1,   5,   0,  45,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::CookedMeat,                       1,   1,   5,  40,   0,  20,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Potato,                           1,   1,   5,  30,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::CookedPotato,                     1,   1,   5,  30,   0,  10,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::CookedFish,                       1,   1,   5,  40,   0,  20,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::IceAxe,                           1,  80,  50,   0,   0,   0,     0, 70,             false, false},
    EffectRow{T::Shovel,                           1,   1,  10,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::CanOfPeaStew,                     1,   1,   5,  70,   0,  30,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::CanOfMinestroneSoup,              1,   1,   5,  70,   0,  30,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::CanOfTomatoSoup,                  1,   1,   5,  70,   0,  30,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Book,                             1,   1,   5,   0,   0,   0,     0, DEFAULT_ANIMAL, true,  false},
    EffectRow{T::PotatoChips,                      1,   1,   5,  30,   0,  10,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Axe_Improved,                    40, 120,  80,   0,   0,   0,     0, 80,             false, false},
    EffectRow{T::Saber,                            1,   1,  60,   0,   0,   0,     0, 50,             false, true},
    EffectRow{T::DoubleAxe,                        1,  80, 100,   0,   0,   0,     0, 70,             false, false},
    EffectRow{T::CookedBirdWing,                   1,   1,   5,  20,   0,  10,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::MilkCarton,                       1,   1,   5,   0,  85,  45,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::HeavyWrench,                      1,   1,  20,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Crowbar,                          1,   1,  30,   0,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Cheese,                           1,   1,   5,  55,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Bread,                            1,   1,   5,  80,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Sausage,                          1,   1,   5,  80,   0,   0,     0, DEFAULT_ANIMAL, false, false},
    EffectRow{T::Corn,                             1,   1,   5,  80,   0,   0,     0, DEFAULT_ANIMAL, false, false},
};
// clang-format on

// Every kind without a row of its own.
constexpr EffectRow OTHER_KINDS{T::None, 1, 1, 5, 0, 0, 0, 0, DEFAULT_ANIMAL, false, false};

// Linear search in table order, where the first match wins, so a second row for the same kind
// would have no effect. The result refers to constant static data and stays valid for the whole
// run.
const EffectRow& rowOf(ItemType type)
{
    for (const EffectRow& row : EFFECTS) {
        if (row.type == type) {
            return row;
        }
    }
    // The fallback row carries the type None whatever was asked, so a caller must not read the
    // kind back from it. None itself has a table row and does not get here: its rock value is 10,
    // where the fallback gives 1.
    return OTHER_KINDS;
}

} // namespace

// The result is at least 1 for any kind: Pick gives 120, a kind without a row gives 1.
std::int32_t HarvestRatios::getHarvestRatioForItem_Rock(ItemType tt)
{
    return rowOf(tt).rock;
}
// Not capped at 100: Axe_Improved gives 120, so a reader that takes it as a percentage must expect
// more than 100.
std::int32_t HarvestRatios::getHarvestRatioForItem_Tree(ItemType tt)
{
    return rowOf(tt).tree;
}
// No row goes below 5, so even food and kinds without a row deal some damage.
std::int32_t HarvestRatios::getDamage(ItemType t)
{
    return rowOf(t).damage;
}
// Can be negative: Painkillers_BerylliumConyxa gives -25, so adding the result may lower the bar.
std::int32_t HarvestRatios::getFood(ItemType t)
{
    return rowOf(t).food;
}
// Like food this can be negative, with -25 for Painkillers_BerylliumConyxa against 85 for
// MilkCarton.
std::int32_t HarvestRatios::getWater(ItemType t)
{
    return rowOf(t).water;
}
// No row holds a negative value, so using an item does not cost health through this column.
std::int32_t HarvestRatios::getHealth(ItemType t)
{
    return rowOf(t).health;
}
// Zero for every kind but Antidote_Thorium_Cronyxa, whose negative value lowers the bar.
std::int32_t HarvestRatios::getSickness(ItemType t)
{
    return rowOf(t).sickness;
}
// True for Book alone; the fallback row answers false.
bool HarvestRatios::isReadable(ItemType ai)
{
    return rowOf(ai).bReadable;
}
// True for Knife and Saber. The axes are not sharp in this sense, although their animal values are
// high.
bool HarvestRatios::isSharpItem(ItemType it)
{
    return rowOf(it).bSharp;
}

// The one getter that does not hand out its column as stored. Knife holds 90 and returns 90; Rope
// has no row, so the fallback's -1 is found and SMALL_DEFAULT_HARVEST_RATIO_ANIMAL is returned, 10
// unless it was changed.
std::int32_t HarvestRatios::getHarvestRatioForItem_Animal(ItemType itemType)
{
    const std::int32_t animal = rowOf(itemType).animal;
    return animal == DEFAULT_ANIMAL ? SMALL_DEFAULT_HARVEST_RATIO_ANIMAL : animal;
}
