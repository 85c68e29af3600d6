// The loot rules of StorageInventory: fixed percentage rolls, draws from the static tables and
// the painting roll, by storageType. A roll is an integer in [0, 100) that fires below its
// percentage; a count a..b is drawn as [a, b + 1). Rolls are drawn in the listed order, also
// when the storage is already full, so one random sequence always gives the same loot.
#include "items/StorageInventory.h"

#include "engine/core/Log.h"
#include "items/ItemsDBAccessor.h"

namespace {

constexpr int PERCENT = 100;
constexpr int PAINTING_ROLL = 95; // a roll at or above it adds a painting
// The entry count up to which a fridge may still roll for the extra vegetables and fruit.
constexpr int SMALL_FRIDGE_ENTRIES = 2;

using T = ItemType;

} // namespace

const std::array<ItemAndCount, 5> StorageInventory::buildableItems = {{
    {T::MetalScrap, 5, 20},
    {T::Plank, 5, 10},
    {T::Rope, 5, 25},
    {T::BigLog, 5, 5},
    {T::Peg, 5, 5},
}};

// Repeating a row raises its odds, because rows are drawn evenly by index: MetalScrap holds four
// of the 43. The size must match the list, as too few rows would leave value-initialized ones at
// the end that still get drawn. Reordering rows changes the loot a given random sequence yields.
const std::array<ItemAndCount, 43> StorageInventory::allowedItems = {{
    {T::MetalScrap, 3, 20},
    {T::MetalScrap, 3, 20},
    {T::MetalScrap, 3, 20},
    {T::MetalScrap, 3, 20},
    {T::EmptyMug, 1, 25},
    {T::EmptyMug, 3, 15},
    {T::EmptyMug, 3, 15},
    {T::Plank, 3, 20},
    {T::Plank, 3, 20},
    {T::Plank, 3, 20},
    {T::Rope, 3, 15},
    {T::Rope, 3, 15},
    {T::Rope, 3, 15},
    {T::Knife, 1, 10},
    {T::Lightbulb, 1, 5},
    {T::Battery, 1, 5},
    {T::Potato, 5, 15},
    {T::IceAxe, 1, 5},
    {T::EmptyMug, 3, 15},
    {T::EmptyBottle, 3, 15},
    {T::BottleBeer, 4, 5},
    {T::CanOfMinestroneSoup, 3, 15},
    {T::CanOfPeaStew, 3, 15},
    {T::CanOfTomatoSoup, 3, 15},
    {T::CanOfMinestroneSoup, 3, 15},
    {T::CanOfPeaStew, 3, 15},
    {T::CanOfTomatoSoup, 3, 15},
    {T::Pot, 1, 5},
    {T::Book, 2, 15},
    {T::PotatoChips, 2, 5},
    {T::Hammer, 1, 2},
    {T::Shovel, 1, 5},
    {T::Wire, 1, 1},
    {T::FishingRod, 1, 1},
    {T::OilBottle, 1, 1},
    {T::OilCanister, 1, 1},
    {T::Trap, 1, 1},
    {T::Pliers, 1, 1},
    {T::TreeSeed, 1, 1},
    {T::HeavyWrench, 1, 1},
    {T::Bread, 1, 1},
    {T::Sausage, 1, 1},
    {T::Corn, 1, 1},
}};

const std::array<ItemAndCount, 6> StorageInventory::trashItems = {{
    {T::MetalScrap, 3, 60},
    {T::Bone, 3, 60},
    {T::EmptyMug, 1, 25},
    {T::EmptyMug, 3, 15},
    {T::Plank, 3, 20},
    {T::EmptyBottle, 3, 15},
}};

const std::array<ItemAndCount, 4> StorageInventory::nestItems = {{
    {T::ChickenEgg, 4, 60},
    {T::BirdWing, 1, 15},
    {T::Feather, 15, 80},
    {T::Bone, 1, 5},
}};

const std::array<ItemType, 8> StorageInventory::PaintingTypes = {
    T::Painting3x4_2_Skull,         T::Painting4x3_1_DesertBuilding, T::Painting4x3_2_WaterMill,
    T::Painting4x3_3_RomanColumns,  T::Painting4x3_4_Crab,           T::Painting4x3_5_CastleChamberWithChest,
    T::Painting4x3_6_SkullAndGlobe, T::Painting6x4_2_OceanStorm,
};

// With p = 25 the rolls 0 to 24 fire. A lower count of 0 makes the real odds smaller than p: 50%
// with a count of 0 to 1 adds something only a quarter of the time.
void StorageInventory::chance(int p, ItemType type, int a, int b)
{
    if (roll(0, PERCENT) >= p) {
        return;
    }
    // A fixed count takes no second roll, so turning 1..1 into a range also shifts every later
    // draw.
    if (a == b) {
        addItemToStorage(type, a);
    } else {
        // The callee excludes its upper bound, hence the + 1: 1..3 becomes [1, 4).
        addRandomItemToStorage(type, a, b + 1);
    }
}

// Picks by rejection: an even draw of a row, then that row's own chance, repeated until one
// passes. Chances therefore act as weights against each other, so a row of 60 is taken four times
// as often as one of 15. A pick that fails every try adds nothing.
void StorageInventory::setupRandomConents(std::span<const ItemAndCount> table, int min, int max)
{
    if (table.empty()) {
        return;
    }
    const int n = roll(min, max);
    for (int pick = 0; pick < n; ++pick) {
        for (int attempt = 0; attempt < MAX_PICK_TRIES; ++attempt) {
            const ItemAndCount& row = table[static_cast<std::size_t>(roll(0, static_cast<int>(table.size())))];
            if (roll(0, PERCENT) < row.chance) {
                // A row with count 3 adds 1 to 3. The pick is spent even if the storage is full or
                // the item stacks onto an earlier one, so the entries can be fewer than the picks.
                addItemToStorage(row.type, roll(1, row.count + 1));
                break;
            }
        }
    }
}

void StorageInventory::addRandomPaintingToStorage()
{
    // Fires on the high end, unlike chance: 95 to 99, or 5%. Each of the eight paintings then has
    // an equal share, about 0.6%.
    if (roll(0, PERCENT) >= PAINTING_ROLL) {
        addItemToStorage(PaintingTypes[static_cast<std::size_t>(roll(0, static_cast<int>(PaintingTypes.size())))], 1);
    }
}

void StorageInventory::setupTVStyleCabinetContents()
{
    chance(25, T::Book, 1, 1);
    chance(10, T::Plank, 1, 1);
    chance(10, T::Lightbulb, 1, 1);
    chance(15, T::Rope, 0, 3);
    chance(5, T::Battery, 1, 1);
    // Depends on the rolls above, so the order matters. A cabinet still empty gets a bottle from
    // this roll or the next in about 29% of cases, any other in 5%.
    if (storageItems.empty()) {
        chance(25, T::EmptyBottle, 1, 1);
    }
    chance(5, T::EmptyBottle, 1, 1);
}

// Repeats the whole list of rolls, keeping what earlier passes added, until the fridge holds more
// entries than a fresh draw of 1 to 3. A normal finish therefore has at least two entries.
void StorageInventory::fillFridge()
{
    for (int pass = 0;; ++pass) {
        if (pass == MAX_FRIDGE_PASSES) {
            engine::Log::warning("StorageInventory::fillFridge: stopped after " + std::to_string(MAX_FRIDGE_PASSES) +
                                 " passes with " + std::to_string(storageItems.size()) + " entries");
            return;
        }
        chance(25, T::MilkCarton, 1, 3);
        chance(15, T::Corn, 1, 1);
        chance(15, T::Sausage, 1, 1);
        chance(15, T::Bread, 1, 1);
        chance(15, T::Cheese, 1, 3);
        chance(25, T::BottleBeer, 1, 3);
        chance(25, T::CanOfMinestroneSoup, 1, 2);
        chance(25, T::CanOfPeaStew, 1, 2);
        chance(25, T::CanOfTomatoSoup, 1, 2);
        chance(25, T::EmptyBottle, 1, 2);
        chance(10, T::Mug_DrinkableWater, 1, 2);
        chance(10, T::EmptyMug, 1, 1);
        chance(10, T::PotatoChips, 1, 1);
        // The second roll is drawn only when the first test holds, so the length of the random
        // sequence depends on the contents so far.
        if (static_cast<int>(storageItems.size()) <= SMALL_FRIDGE_ENTRIES && roll(0, PERCENT) < 50) {
            chance(10, T::Potato, 1, 4);
            chance(10, T::Tomato, 1, 4);
            chance(10, T::Banana, 1, 4);
        }
        chance(10, T::Apple, 1, 4);
        chance(5, T::Knife, 1, 1);
        // Drawn again in each pass: three entries end the fill on a 1 or 2 but go round once more
        // on a 3.
        const int n = roll(1, 4);
        if (static_cast<int>(storageItems.size()) > n) {
            return;
        }
    }
}

// Makes one fill attempt for the current type. It does not clear the list first, and fillOnStart
// calls it again while nothing was added.
void StorageInventory::autoAddItemsForCurrentStorageType()
{
    switch (storageType) {
    case StorageType::Barrel: {
        // One roll splits three ways: 0 to 4 gives 10 to 49 arrows, 5 to 50 (46%) the general
        // table and 51 to 99 (49%) the building materials.
        const int r = roll(0, PERCENT);
        if (r < 5) {
            addRandomItemToStorage(T::Arrow, 10, 50);
        } else if (r <= 50) {
            setupRandomConents(allowedItems, 1, 4);
        } else {
            setupRandomConents(buildableItems, 1, 4);
        }
        break;
    }
    case StorageType::WoodenBox:
        // Makes 1 to 6 picks, as the upper bound is excluded.
        setupRandomConents(allowedItems, 1, 7);
        addRandomPaintingToStorage();
        break;
    case StorageType::SmallCardboardPackage:
        setupRandomConents(allowedItems, 2, 6);
        addRandomPaintingToStorage();
        break;
    case StorageType::OfficeDesk:
        chance(25, T::Book, 1, 1);
        chance(10, T::Lightbulb, 1, 1);
        chance(10, T::Knife, 1, 1);
        chance(5, T::Pliers, 1, 1);
        chance(3, T::Painkillers_BerylliumConyxa, 1, 1);
        chance(3, T::Adrenaline_AntimonConyxa, 1, 1);
        chance(3, T::Battery, 1, 1);
        chance(10, T::Wire, 1, 5);
        break;
    case StorageType::OldDesk:
        chance(50, T::Book, 1, 1);
        chance(50, T::MetalScrap, 0, 1);
        chance(5, T::Knife, 1, 1);
        chance(5, T::Wire, 1, 5);
        break;
    case StorageType::OldCabinet:
        // Two separate rolls for the same item: about 44% of cabinets get at least one book and
        // about 6% get two.
        chance(25, T::Book, 1, 1);
        chance(25, T::Book, 1, 1);
        chance(10, T::Plank, 1, 1);
        chance(10, T::Wire, 1, 3);
        chance(3, T::Battery, 1, 1);
        if (storageItems.empty()) {
            chance(25, T::EmptyBottle, 1, 1);
        }
        break;
    case StorageType::FillingCabinet:
        chance(50, T::Book, 1, 1);
        chance(20, T::MetalScrap, 1, 1);
        chance(3, T::Battery, 1, 1);
        chance(10, T::Lightbulb, 1, 1);
        chance(3, T::Wire, 1, 5);
        break;
    case StorageType::OldWardrobe:
        chance(35, T::Plank, 1, 4);
        chance(15, T::MetalScrap, 1, 4);
        chance(3, T::Hammer, 1, 1);
        chance(3, T::Shovel, 1, 1);
        chance(15, T::Rope, 1, 3);
        chance(5, T::Wire, 1, 3);
        break;
    case StorageType::Locker:
        chance(25, T::Plank, 0, 3);
        chance(20, T::MetalScrap, 0, 1);
        chance(3, T::IceAxe, 1, 1);
        chance(3, T::Pick, 1, 1);
        chance(3, T::Shovel, 1, 1);
        break;
    case StorageType::Fridge:
        fillFridge();
        break;
    case StorageType::TVStyleCabinet_Lower:
    case StorageType::TVStyleCabinet_Upper:
        setupTVStyleCabinetContents();
        break;
    case StorageType::Toilet:
        chance(25, T::MetalScrap, 0, 3);
        break;
    case StorageType::WashingMachine:
        // No chance roll, so the first attempt normally leaves the storage with an entry.
        addItemToStorage(T::Rope, 1);
        break;
    case StorageType::StoragePipe: {
        // Shares are 5% building materials, 75% arrows and 20% the general table. The arrow case
        // adds both kinds, 3 to 49 plain and 3 to 19 sharp.
        const int r = roll(0, PERCENT);
        if (r < 5) {
            setupRandomConents(buildableItems, 1, 4);
        } else if (r < 80) {
            addRandomItemToStorage(T::Arrow, 3, 50);
            addRandomItemToStorage(T::SharpArrow, 3, 20);
        } else {
            setupRandomConents(allowedItems, 1, 4);
        }
        break;
    }
    case StorageType::TrashBag:
        setupRandomConents(trashItems, 1, 4);
        break;
    case StorageType::Nest:
        // The range [1, 2) allows only one pick, so a freshly filled nest holds a single kind of
        // item.
        setupRandomConents(nestItems, 1, 2);
        break;
    case StorageType::RustyCarGeneric: {
        // Gives 1 or 2 tires in 10% of cases, exactly one in 80% and none in the rest.
        const int r = roll(0, PERCENT);
        if (r < 10) {
            addRandomItemToStorage(T::Tire, 1, 3);
        } else if (r < 90) {
            addItemToStorage(T::Tire, 1);
        }
        // A separate roll, so scrap does not depend on the tires: 10% give 1 or 2, 60% give one
        // and 30% none.
        const int s = roll(0, PERCENT);
        if (s < 10) {
            addRandomItemToStorage(T::MetalScrap, 1, 3);
        } else if (s < 70) {
            addItemToStorage(T::MetalScrap, 1);
        }
        chance(50, T::OilCanister, 1, 1);
        setupRandomConents(allowedItems, 1, 4);
        break;
    }
    case StorageType::GarbageHeap3:
        chance(25, T::MetalScrap, 0, 3);
        setupRandomConents(allowedItems, 1, 3);
        addRandomPaintingToStorage();
        break;
    // These types have no loot: fillOnStart runs through its attempts without drawing a number,
    // and the storage stays empty.
    case StorageType::Unknown:
    case StorageType::AncientChest:
    default:
        break;
    }
}

void StorageInventory::setupTotallyRandomContents()
{
    const ItemList& rows = ItemsDBAccessor::getList().itemList;
    // Rows 1 to count - 2 are drawn: the first and the last never are.
    if (rows.size() <= 2) {
        engine::Log::warning("StorageInventory::setupTotallyRandomContents: the item database has " +
                             std::to_string(rows.size()) + " rows, none to draw from");
        return;
    }
    const int c = roll(5, itemAmount);
    // Makes one pick fewer than the number drawn: c = 8 gives seven.
    for (int i = 0; i < c - 1; ++i) {
        for (int attempt = 0; attempt < MAX_PICK_TRIES; ++attempt) {
            const ItemPtr& row = rows[static_cast<std::size_t>(roll(1, static_cast<int>(rows.size()) - 1))];
            // The roll is 1 to 99 and the row passes when its rarity is not below it, so a higher
            // rarity value means a more common item. A rarity of 30 passes on 30 of 99 rolls, 99
            // or more always and 0 never.
            if (row->rarity < roll(1, PERCENT)) {
                continue;
            }
            // Copied so that setting the count leaves the database row untouched.
            ItemPtr copy = row->getCopy();
            // The special case is needed because [1, 1) holds no number. Other items get less than
            // a full stack: maxStack 10 gives 1 to 9.
            copy->itemValue = copy->maxStack == 1 ? 1 : roll(1, copy->maxStack);
            // Appended directly, so the same item can fill several entries and
            // bWasModifiedFromScript stays as it was.
            storageItems.push_back(copy);
            break;
        }
    }
}
