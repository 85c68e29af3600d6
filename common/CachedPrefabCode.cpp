/*
 * Turns template save codes into text through one constant table that pairs each enumerator with
 * its spelling. Both functions only read that table: toString asks nameOf first and falls back to
 * the decimal number when the answer is empty. An empty view is therefore the signal for an
 * unknown code, and no row may carry an empty name.
 */
#include "common/CachedPrefabCode.h"

#include <array>
#include <utility>

namespace {

// One row of the table. The name views a string literal, so it stays valid for the whole run and
// can be returned without a copy.
struct NamedCode {
    CachedPrefabCode code;
    std::string_view name;
};

// The rows repeat the enum by hand, group markers included. A new enumerator needs its row here
// and a larger array size: a row beyond the size does not compile, but a forgotten row does, and
// that code is then written as a number.
constexpr std::array<NamedCode, 65> NAMES = {{
    {CachedPrefabCode::NotSet, "NotSet"},
    {CachedPrefabCode::CardboardBox, "CardboardBox"},
    {CachedPrefabCode::BirdNest, "BirdNest"},
    {CachedPrefabCode::RustyBarrel, "RustyBarrel"},
    {CachedPrefabCode::TrashBag, "TrashBag"},
    {CachedPrefabCode::RustyBarrelBlue, "RustyBarrelBlue"},
    {CachedPrefabCode::RustyBarrelHeavyWorn, "RustyBarrelHeavyWorn"},
    {CachedPrefabCode::StorageCardboard, "StorageCardboard"},
    {CachedPrefabCode::StorageChest1, "StorageChest1"},
    {CachedPrefabCode::StorageChest2, "StorageChest2"},
    {CachedPrefabCode::StorageChest3, "StorageChest3"},
    {CachedPrefabCode::StorageChest4, "StorageChest4"},
    {CachedPrefabCode::CrateBigFlat, "CrateBigFlat"},
    {CachedPrefabCode::CrateSmall, "CrateSmall"},
    {CachedPrefabCode::Pipe, "Pipe"},
    {CachedPrefabCode::CachedPrefabOfs_FurnitureStorages, "CachedPrefabOfs_FurnitureStorages"},
    {CachedPrefabCode::OfficeDesk, "OfficeDesk"},
    {CachedPrefabCode::FillingCabinet, "FillingCabinet"},
    {CachedPrefabCode::Locker, "Locker"},
    {CachedPrefabCode::OldDesk, "OldDesk"},
    {CachedPrefabCode::FridgeHigh, "FridgeHigh"},
    {CachedPrefabCode::FridgeLow, "FridgeLow"},
    {CachedPrefabCode::WashingMachine, "WashingMachine"},
    {CachedPrefabCode::CabinetForTV_Lower, "CabinetForTV_Lower"},
    {CachedPrefabCode::OldCabinet, "OldCabinet"},
    {CachedPrefabCode::OldCupboard, "OldCupboard"},
    {CachedPrefabCode::OldWardrobe, "OldWardrobe"},
    {CachedPrefabCode::Toilet2Fixed, "Toilet2Fixed"},
    {CachedPrefabCode::DirtyToiletFixed, "DirtyToiletFixed"},
    {CachedPrefabCode::Toilet3Fixed, "Toilet3Fixed"},
    {CachedPrefabCode::Toilet, "Toilet"},
    {CachedPrefabCode::Bookshelf, "Bookshelf"},
    {CachedPrefabCode::BedSingle, "BedSingle"},
    {CachedPrefabCode::DeskFixed, "DeskFixed"},
    {CachedPrefabCode::ChairModelFixed, "ChairModelFixed"},
    {CachedPrefabCode::SofaFixed, "SofaFixed"},
    {CachedPrefabCode::CeilingLamp_ShortCable_body, "CeilingLamp_ShortCable_body"},
    {CachedPrefabCode::SnackMachine, "SnackMachine"},
    {CachedPrefabCode::DrinkMachine, "DrinkMachine"},
    {CachedPrefabCode::IndustrialSink, "IndustrialSink"},
    {CachedPrefabCode::FlatTV, "FlatTV"},
    {CachedPrefabCode::CabinetForTV_Upper, "CabinetForTV_Upper"},
    {CachedPrefabCode::ChairLight, "ChairLight"},
    {CachedPrefabCode::TableLight, "TableLight"},
    {CachedPrefabCode::Bathtub2, "Bathtub2"},
    {CachedPrefabCode::Sink, "Sink"},
    {CachedPrefabCode::CeilingLamp_ShortCable_sepBulb, "CeilingLamp_ShortCable_sepBulb"},
    {CachedPrefabCode::RustyCar, "RustyCar"},
    {CachedPrefabCode::RustyCarCrushed, "RustyCarCrushed"},
    {CachedPrefabCode::RustyPickup, "RustyPickup"},
    {CachedPrefabCode::GarbageHeap3, "GarbageHeap3"},
    {CachedPrefabCode::CachedPrefabOfs_Animals, "CachedPrefabOfs_Animals"},
    {CachedPrefabCode::Chicken, "Chicken"},
    {CachedPrefabCode::Deer, "Deer"},
    {CachedPrefabCode::PbSpider, "PbSpider"},
    {CachedPrefabCode::Rabbit, "Rabbit"},
    {CachedPrefabCode::Wolf, "Wolf"},
    {CachedPrefabCode::SpiderGreen, "SpiderGreen"},
    {CachedPrefabCode::Rooster, "Rooster"},
    {CachedPrefabCode::CachedPrefabOfs_Humanoids, "CachedPrefabOfs_Humanoids"},
    {CachedPrefabCode::Bogmaw, "Bogmaw"},
    {CachedPrefabCode::NewHumanoidal_Tiger, "NewHumanoidal_Tiger"},
    {CachedPrefabCode::NewHumanoidal_Elephant, "NewHumanoidal_Elephant"},
    {CachedPrefabCode::CachedPrefabOfs_Items, "CachedPrefabOfs_Items"},
    {CachedPrefabCode::Plank, "Plank"},
}};

} // namespace

// Scans the table from the front and returns the first match. The codes have gaps (14 is followed
// by 1000), so a code cannot serve as an index into the rows.
std::string_view CachedPrefabCodeNames::nameOf(CachedPrefabCode code)
{
    for (const NamedCode& entry : NAMES) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    // Reached by integers that were cast to the enum without matching an enumerator, such as 15 or
    // 1036.
    return {};
}

std::string CachedPrefabCodeNames::toString(CachedPrefabCode code)
{
    // For example, 1002 gives "FillingCabinet", while 1036 has no row and gives "1036". The number
    // keeps an unknown code identifiable in a log line.
    const std::string_view name = nameOf(code);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(code)) : std::string(name);
}
