// The frame styles of a house's openings: one HouseGridHoleSettings per kind of hole, and the
// component on the house that holds the door and window styles.
#pragma once

#include "engine/core/Component.h"
#include "houses/HouseEnums.h"

#include <memory>

class HouseGridHoleSettings {
public:
    WindowType baseType = WindowType::SimplestFrame;
    WindowFillType fillType = WindowFillType::None;
    bool bAddGlass = false;
    double extendFrameAfterWall = 0.0;         ///< [Units: m]
    double outsideDoorPostStairDistance = 0.0; ///< [Units: m]

    /// baseType = FrameExceptDown; nothing else changes.
    void initDefaultDoorSettings() { baseType = WindowType::FrameExceptDown; }

    friend bool operator==(const HouseGridHoleSettings&, const HouseGridHoleSettings&) = default;
};

class HouseGridSettings : public engine::Component {
public:
    std::shared_ptr<HouseGridHoleSettings> defaultStyleDoors;   ///< [opt until Awake]
    std::shared_ptr<HouseGridHoleSettings> defaultStyleWindows; ///< [opt until Awake]

    HouseGridSettings() = default;
    HouseGridSettings(const HouseGridSettings& other);
    ~HouseGridSettings() override;
    /// Each missing style becomes a new all-default HouseGridHoleSettings.
    void Awake() override;
};
