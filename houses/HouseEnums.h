// The enumerations of the house generator and its visibility pass, values in declaration order
// from 0 (the cell kinds are GridCellType, beside the grid). The spellings SimplestPlastform and
// FrameExceptDownAndWindowsil are the names scenes store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class RoofType : std::int32_t {
    None,
    ShapeV,
    ShapeVOnlyRight,
    ShapeVOnlyLeft,
    ShapeRight,
    ShapeLeft,
    ShapeRightHigh,
    ShapeLeftHigh
};

enum class WindowsType : std::int32_t { Default, CutCorners };

enum class WindowGenMode : std::int32_t { Mesh, Brush };

enum class HoleType : std::int32_t { Bad, Door, Window, Stairs };

enum class StairStyle : std::int32_t {
    SimplestPlastform,
    SimpleStairs,
    SingleBeamOnly,
    SingleBeamAndSteps,
    DoubleBeamOnly,
    DoubleBeamAndSteps,
    Ladder,
    OnlyHole
};

enum class WindowType : std::int32_t {
    SimplestFrame,
    FrameExceptDown,
    FrameExceptDownAndWindowsil,
    FrameExceptDown_Door,
    FrameExceptDown_Large_Door
};

enum class WindowFillType : std::int32_t {
    None,
    Cross_Half,
    Cross_UpperHalf,
    OnlyHorizontalLine_Upper,
    OnlyHorizontalLine
};

enum class RoomType : std::int32_t {
    Default,
    BathroomOrKitchen,
    LivingRoom,
    ModernOffice,
    LockerRoom,
    SnackMachinesRoom,
    Bathroom,
    Kitchen,
    Kitchen_NoTilesTexture,
    StorageRoom,
    WorkRoom,
    BedsRoom
};

/// Declared for scenes; nothing reads it.
enum class RoomSubType : std::int32_t {
    Default,
    ToiletOnly,
    ToiletAndBathtub,
    BathtubOnly,
    Kitchen,
    TVRoom,
    TableRoom,
    SleepingRoom
};

/// MaxVisTypes is the count of the others.
enum class VisType : std::int32_t {
    None,
    OnlyCurrentHouse,
    OnlyCurrentHouseAndOthersWhileInside,
    AllHousesButOnlyBounds,
    MaxVisTypes
};

/// The value names in order, for the reflection of fields of these types.
namespace house_enum_names {
const std::vector<std::string>& roofType();
const std::vector<std::string>& windowsType();
const std::vector<std::string>& windowGenMode();
const std::vector<std::string>& holeType();
const std::vector<std::string>& stairStyle();
const std::vector<std::string>& windowType();
const std::vector<std::string>& windowFillType();
const std::vector<std::string>& roomType();
const std::vector<std::string>& roomSubType();
const std::vector<std::string>& visType();
} // namespace house_enum_names
