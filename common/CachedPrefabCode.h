// The save code of a re-creatable template object (storage containers, furniture, animals,
// humanoid characters, the floating plank): the integer the save file stores and the template
// cache maps to a template. Group markers are codes of their own that nothing compares against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class CachedPrefabCode : std::int32_t {
    NotSet = 0,
    CardboardBox = 1,
    BirdNest = 2,
    RustyBarrel = 3,
    TrashBag = 4,
    RustyBarrelBlue = 5,
    RustyBarrelHeavyWorn = 6,
    StorageCardboard = 7,
    StorageChest1 = 8,
    StorageChest2 = 9,
    StorageChest3 = 10,
    StorageChest4 = 11,
    CrateBigFlat = 12,
    CrateSmall = 13,
    Pipe = 14,
    CachedPrefabOfs_FurnitureStorages = 1000,
    OfficeDesk = 1001,
    FillingCabinet = 1002,
    Locker = 1003,
    OldDesk = 1004,
    FridgeHigh = 1005,
    FridgeLow = 1006,
    WashingMachine = 1007,
    CabinetForTV_Lower = 1008,
    OldCabinet = 1009,
    OldCupboard = 1010,
    OldWardrobe = 1011,
    Toilet2Fixed = 1012,
    DirtyToiletFixed = 1013,
    Toilet3Fixed = 1014,
    Toilet = 1015,
    Bookshelf = 1016,
    BedSingle = 1017,
    DeskFixed = 1018,
    ChairModelFixed = 1019,
    SofaFixed = 1020,
    CeilingLamp_ShortCable_body = 1021,
    SnackMachine = 1022,
    DrinkMachine = 1023,
    IndustrialSink = 1024,
    FlatTV = 1025,
    CabinetForTV_Upper = 1026,
    ChairLight = 1027,
    TableLight = 1028,
    Bathtub2 = 1029,
    Sink = 1030,
    CeilingLamp_ShortCable_sepBulb = 1031,
    RustyCar = 1032,
    RustyCarCrushed = 1033,
    RustyPickup = 1034,
    GarbageHeap3 = 1035,
    CachedPrefabOfs_Animals = 2000,
    Chicken = 2001,
    Deer = 2002,
    PbSpider = 2003,
    Rabbit = 2004,
    Wolf = 2005,
    SpiderGreen = 2006,
    Rooster = 2007,
    CachedPrefabOfs_Humanoids = 3000,
    Bogmaw = 3001,
    NewHumanoidal_Tiger = 3002,
    NewHumanoidal_Elephant = 3003,
    CachedPrefabOfs_Items = 4000,
    Plank = 4001,
};

class CachedPrefabCodeNames {
public:
    /// The enumerator's name ("FillingCabinet"); empty for a value without one.
    static std::string_view nameOf(CachedPrefabCode code);
    /// The name as log lines write a code: the enumerator's name, else the number.
    static std::string toString(CachedPrefabCode code);
};
