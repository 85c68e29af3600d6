// The small components of a house. Markers the level designer places under a house steer a build
// (RoomDef, StairsDef; the cutter marker CutMeFromParent lives with the scene brushes, which read
// it too); tags the generator or the game puts on its output name what a piece is (Door,
// ProcHouseDoor, FurnitureRoomIndex). HouseRoom and HouseShell carry nothing and are read nowhere.
#pragma once

#include "engine/core/Component.h"
#include "houses/HouseEnums.h"

#include <cstdint>

/// The kind of the room whose box holds this marker's local position.
class RoomDef : public engine::Component {
public:
    RoomType type = RoomType::Default;

    RoomDef() = default;
    RoomDef(const RoomDef& other) = default;
    ~RoomDef() override;
};

/// The style of the stairs whose box holds this marker's local position.
class StairsDef : public engine::Component {
public:
    StairStyle style = StairStyle::SimpleStairs;
    bool bReverseDirection = false;

    StairsDef() = default;
    StairsDef(const StairsDef& other) = default;
    ~StairsDef() override;
    /// Does nothing.
    void Start() override {}
};

/// A door leaf made by the generator.
class Door : public engine::Component {
public:
    /// Position among the house's door leaves; matched against HouseHoleInfo::doorIndex.
    std::int32_t doorIndex = 0;
    /// Flood of the door's cells.
    std::int32_t floodIndex = 0;

    Door() = default;
    Door(const Door& other) = default;
    ~Door() override;
    /// Does nothing.
    void Start() override {}
};

/// Marks a door leaf for the survival game.
class ProcHouseDoor : public engine::Component {
public:
    ProcHouseDoor() = default;
    ProcHouseDoor(const ProcHouseDoor& other) = default;
    ~ProcHouseDoor() override;
};

class HouseRoom : public engine::Component {
public:
    HouseRoom() = default;
    HouseRoom(const HouseRoom& other) = default;
    ~HouseRoom() override;
};

class HouseShell : public engine::Component {
public:
    HouseShell() = default;
    HouseShell(const HouseShell& other) = default;
    ~HouseShell() override;
};

/// On every lamp and piece of furniture placed in a room: that room's roomIndex.
class FurnitureRoomIndex : public engine::Component {
public:
    std::int32_t hRoomIndex = 0;

    FurnitureRoomIndex() = default;
    FurnitureRoomIndex(const FurnitureRoomIndex& other) = default;
    ~FurnitureRoomIndex() override;
};
