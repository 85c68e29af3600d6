/*
 * Registers the house marker and tag components with the reflection system while static
 * initialisation runs, and gives each class its destructor. Enum fields are registered together
 * with a table of names, while integer and bool fields need just the member pointer.
 */
#include "houses/HouseMarkers.h"

#include "engine/reflect/Reflect.h"

namespace {

const auto roomDefType =
    engine::reflectComponent<RoomDef>("RoomDef").field("type", &RoomDef::type, house_enum_names::roomType());
const auto stairsDefType = engine::reflectComponent<StairsDef>("StairsDef")
                               .field("style", &StairsDef::style, house_enum_names::stairStyle())
                               .field("bReverseDirection", &StairsDef::bReverseDirection);
const auto doorType =
    engine::reflectComponent<Door>("Door").field("doorIndex", &Door::doorIndex).field("floodIndex", &Door::floodIndex);
const auto procHouseDoorType = engine::reflectComponent<ProcHouseDoor>("ProcHouseDoor");
const auto houseRoomType = engine::reflectComponent<HouseRoom>("HouseRoom").usedBy(engine::TypeUse::KernelTest);
const auto houseShellType = engine::reflectComponent<HouseShell>("HouseShell").usedBy(engine::TypeUse::KernelTest);
const auto furnitureRoomIndexType = engine::reflectComponent<FurnitureRoomIndex>("FurnitureRoomIndex")
                                        .field("hRoomIndex", &FurnitureRoomIndex::hRoomIndex);

} // namespace

// The virtual destructors are defined out of line, which on common ABIs lets the compiler emit
// each class's vtable in this one object file.
RoomDef::~RoomDef() = default;
StairsDef::~StairsDef() = default;
Door::~Door() = default;
ProcHouseDoor::~ProcHouseDoor() = default;
HouseRoom::~HouseRoom() = default;
HouseShell::~HouseShell() = default;
FurnitureRoomIndex::~FurnitureRoomIndex() = default;
