// Culls the generated houses every frame: the house the camera stands in runs its portal pass and
// hides the furniture of rooms it does not see; the frusta that leave it through outside openings
// decide which other houses stay active. The mode says what happens when the camera is in no house.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "houses/Frustum2.h"
#include "houses/HouseEnums.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

class HouseGrid;

class HouseVisManager : public engine::Component {
public:
    FrustumAllocator allocatorShared;
    FrustumAllocator allocatorCamHouse;
    HouseGrid* camHouse = nullptr; ///< this frame's [opt, not owned]
    VisType visType = VisType::OnlyCurrentHouseAndOthersWhileInside;
    engine::Vector3 v3FrontTopLeft;
    engine::Vector3 v3FrontTopRight;
    engine::Vector3 v3FrontBottomLeft;
    engine::Vector3 v3FrontBottomRight;
    engine::Vector3 v3BackTopLeft;
    engine::Vector3 v3BackTopRight;
    engine::Vector3 v3BackBottomLeft;
    engine::Vector3 v3BackBottomRight;
    std::int32_t markCount = 0;

    HouseVisManager() = default;
    HouseVisManager(const HouseVisManager& other);
    ~HouseVisManager() override;

    /// Key V cycles the mode; then runFrame from the main camera (nothing without one).
    void Update() override;
    /// One frame from a camera at camPos whose far-plane corners (bottom-left, top-left, top-right,
    /// bottom-right) are given in world space.
    void runFrame(const engine::Vector3& camPos, std::span<const engine::Vector3, 4> corners);
    /// "Vis mode: " and the mode's name.
    std::string debugLabel() const;

    void showAllHousesExceptCamHouse();
    void hideEverythingOutside();
    void callRunVis_seeThroughHousePortals();
    /// Every house but camHouse runs its pass from outside; houses with visibility off are left as
    /// they are, since nothing prepared them this frame.
    void callRunVis_outsideAllHouses();
    /// Keeps the box's corners for inspection.
    void debugDrawBounds(const engine::Bounds& b, const engine::Color& c, float t);
};
