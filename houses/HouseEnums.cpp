/*
 * Supplies the value names of the house enumerations as string lists, which the reflection of enum
 * fields takes beside the field itself. Each function builds its list once, on the first call, and
 * returns a reference to that same list afterwards, so callers may keep the reference. A name's
 * position is its enum value, so a change to an enumeration needs the same change at the same
 * place here.
 */
#include "houses/HouseEnums.h"

namespace house_enum_names {

const std::vector<std::string>& roofType()
{
    // ShapeVOnlyRight, for example, is at index 2 and has the value 2 in RoofType.
    static const std::vector<std::string> names = {"None",       "ShapeV",    "ShapeVOnlyRight", "ShapeVOnlyLeft",
                                                   "ShapeRight", "ShapeLeft", "ShapeRightHigh",  "ShapeLeftHigh"};
    return names;
}

const std::vector<std::string>& windowsType()
{
    static const std::vector<std::string> names = {"Default", "CutCorners"};
    return names;
}

const std::vector<std::string>& windowGenMode()
{
    static const std::vector<std::string> names = {"Mesh", "Brush"};
    return names;
}

const std::vector<std::string>& holeType()
{
    static const std::vector<std::string> names = {"Bad", "Door", "Window", "Stairs"};
    return names;
}

const std::vector<std::string>& stairStyle()
{
    // The spelling of the first name has to stay, since scenes store it.
    static const std::vector<std::string> names = {
        "SimplestPlastform", "SimpleStairs",       "SingleBeamOnly", "SingleBeamAndSteps",
        "DoubleBeamOnly",    "DoubleBeamAndSteps", "Ladder",         "OnlyHole"};
    return names;
}

const std::vector<std::string>& windowType()
{
    static const std::vector<std::string> names = {"SimplestFrame", "FrameExceptDown", "FrameExceptDownAndWindowsil",
                                                   "FrameExceptDown_Door", "FrameExceptDown_Large_Door"};
    return names;
}

const std::vector<std::string>& windowFillType()
{
    static const std::vector<std::string> names = {"None", "Cross_Half", "Cross_UpperHalf", "OnlyHorizontalLine_Upper",
                                                   "OnlyHorizontalLine"};
    return names;
}

const std::vector<std::string>& roomType()
{
    // Inserting a room type in the middle would shift the number of every later one; BedsRoom, for
    // instance, is 11. HouseGrid::writeToStream writes these numbers, so text copied earlier would
    // then mean other rooms.
    static const std::vector<std::string> names = {"Default",      "BathroomOrKitchen", "LivingRoom",
                                                   "ModernOffice", "LockerRoom",        "SnackMachinesRoom",
                                                   "Bathroom",     "Kitchen",           "Kitchen_NoTilesTexture",
                                                   "StorageRoom",  "WorkRoom",          "BedsRoom"};
    return names;
}

const std::vector<std::string>& roomSubType()
{
    static const std::vector<std::string> names = {"Default", "ToiletOnly", "ToiletAndBathtub", "BathtubOnly",
                                                   "Kitchen", "TVRoom",     "TableRoom",        "SleepingRoom"};
    return names;
}

const std::vector<std::string>& visType()
{
    // MaxVisTypes is listed too, at index 4, so the list is one longer than the number of real
    // choices.
    static const std::vector<std::string> names = {"None", "OnlyCurrentHouse", "OnlyCurrentHouseAndOthersWhileInside",
                                                   "AllHousesButOnlyBounds", "MaxVisTypes"};
    return names;
}

} // namespace house_enum_names
