/*
 * Registers the two settings types and their fields with the engine's reflection, through
 * constants whose initialisers run at static initialisation, and gives the component its deep copy
 * and its fallback styles. The copy constructor and Awake work as a pair: a style that is null
 * when copied stays null in the copy, and Awake later fills it there.
 */
#include "houses/HouseGridSettings.h"

#include "engine/reflect/Reflect.h"

namespace {

const auto holeSettingsType =
    engine::reflectAsset<HouseGridHoleSettings>("HouseGridHoleSettings")
        .field("baseType", &HouseGridHoleSettings::baseType, house_enum_names::windowType())
        .field("fillType", &HouseGridHoleSettings::fillType, house_enum_names::windowFillType())
        .field("bAddGlass", &HouseGridHoleSettings::bAddGlass)
        .field("extendFrameAfterWall", &HouseGridHoleSettings::extendFrameAfterWall)
        .field("outsideDoorPostStairDistance", &HouseGridHoleSettings::outsideDoorPostStairDistance);

const auto houseGridSettingsType = engine::reflectComponent<HouseGridSettings>("HouseGridSettings")
                                       .field("defaultStyleDoors", &HouseGridSettings::defaultStyleDoors)
                                       .field("defaultStyleWindows", &HouseGridSettings::defaultStyleWindows);

// Null is passed through instead of dereferenced, so copying a component before its Awake is
// allowed.
std::shared_ptr<HouseGridHoleSettings> copyOf(const std::shared_ptr<HouseGridHoleSettings>& s)
{
    return s != nullptr ? std::make_shared<HouseGridHoleSettings>(*s) : nullptr;
}

} // namespace

// A copied house gets styles of its own, so restyling one never restyles the other.
HouseGridSettings::HouseGridSettings(const HouseGridSettings& other)
    : engine::Component(other), defaultStyleDoors(copyOf(other.defaultStyleDoors)),
      defaultStyleWindows(copyOf(other.defaultStyleWindows))
{}

HouseGridSettings::~HouseGridSettings() = default;

void HouseGridSettings::Awake()
{
    // The two styles are tested separately, so a style already set survives while the other is
    // filled.
    if (defaultStyleDoors == nullptr) {
        defaultStyleDoors = std::make_shared<HouseGridHoleSettings>();
    }
    if (defaultStyleWindows == nullptr) {
        defaultStyleWindows = std::make_shared<HouseGridHoleSettings>();
    }
}
