// Which scatterer made a world object; saved with pick-ups (one byte) and storages (int32).
#pragma once

#include <cstdint>

enum class DistributorType : std::int32_t {
    BadDistributor = 0,
    DefaultItemSource = 1,
    StonesDistributor = 2,
    ShellsDistributor = 3,
    WaterItemsSpawner = 4,
    MushroomsZone = 5,
    Distribs_Storages = 100,
    BirdNestDistributor = 101,
    FloatingItems = 102,
    DefaultStorageSoruce = 103,
};
