/*
 * Decides each frame which houses are shown, from the camera position and the corners of its far
 * plane. Update handles the mode key and hands the camera to runFrame, which looks for the house
 * the camera is in, runs that house's visibility pass, and then shows or hides the others by mode
 * and by the openings seen to the outside. The helpers read camHouse, so they must be called after
 * runFrame has settled it.
 */
#include "houses/HouseVisManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "houses/HouseGrid.h"

#include <string>
#include <vector>

namespace {
const auto houseVisManagerType = engine::reflectComponent<HouseVisManager>("HouseVisManager")
                                     .field("visType", &HouseVisManager::visType, house_enum_names::visType());
} // namespace

// The pools are per manager, never shared with a copy.
HouseVisManager::HouseVisManager(const HouseVisManager& other)
    : engine::Component(other), visType(other.visType), markCount(other.markCount)
{}

HouseVisManager::~HouseVisManager() = default;

std::string HouseVisManager::debugLabel() const
{
    return "Vis mode: " + house_enum_names::visType()[static_cast<std::size_t>(visType)];
}

void HouseVisManager::Update()
{
    if (engine::Input::getKeyDown(engine::KeyCode::V)) {
        // With MaxVisTypes at 4, mode 3 steps to (3 + 1) % 4 = 0, so the cycle wraps to the first
        // mode.
        visType = static_cast<VisType>((static_cast<int>(visType) + 1) % static_cast<int>(VisType::MaxVisTypes));
    }
    const engine::Camera* cam = engine::Camera::main();
    // Without a main camera the houses keep the visibility they last had, though a key press has
    // already changed the mode.
    if (cam == nullptr) {
        return;
    }
    const std::array<engine::Vector3, 4> corners = cam->farPlaneCorners();
    runFrame(cam->transform().position(), corners);
}

void HouseVisManager::runFrame(const engine::Vector3& camPos, std::span<const engine::Vector3, 4> corners)
{
    if (visType == VisType::None) {
        camHouse = nullptr;
        showAllHousesExceptCamHouse();
        return;
    }
    camHouse = nullptr;
    for (HouseGrid* hg : HouseGrid::allHouseGrids) {
        if (hg->isVisDisabledForThisHouse()) {
            continue;
        }
        // The && calls prepareVis before lastMinDistToBorder is read. The loop does not stop at a
        // match, so each house with vis enabled is prepared and the last one that qualifies
        // becomes camHouse.
        if (hg->prepareVis(camPos, corners) && hg->lastMinDistToBorder > HouseGrid::INSIDE_BORDER_CELLS) {
            camHouse = hg;
        }
    }
    if (camHouse != nullptr) {
        camHouse->setFrustumAllocator(&allocatorCamHouse);
        camHouse->runVis();
        // The count is read after runVis so that it reflects this frame's pass. At 0 the other
        // houses are hidden whatever the mode.
        if (camHouse->countOutsidePortalsVisible() == 0) {
            hideEverythingOutside();
        } else if (visType == VisType::OnlyCurrentHouse) {
            showAllHousesExceptCamHouse();
        } else {
            callRunVis_seeThroughHousePortals();
        }
        return;
    }
    if (visType == VisType::AllHousesButOnlyBounds) {
        callRunVis_outsideAllHouses();
    } else {
        showAllHousesExceptCamHouse();
    }
}

// With camHouse null no house is left out, so this shows them all.
void HouseVisManager::showAllHousesExceptCamHouse()
{
    for (HouseGrid* hg : HouseGrid::allHouseGrids) {
        if (hg != camHouse) {
            hg->setVisible(true);
            hg->setAllFurnitureVisible(true);
        }
    }
}

void HouseVisManager::hideEverythingOutside()
{
    for (HouseGrid* hg : HouseGrid::allHouseGrids) {
        if (hg != camHouse) {
            hg->setVisible(false);
        }
    }
}

void HouseVisManager::callRunVis_seeThroughHousePortals()
{
    // Raising the counter makes earlier marks stale at once, so no pass is needed to clear them.
    // The camera's house takes the new mark itself, or the last loop would hide it.
    ++markCount;
    camHouse->externalWorldMarkIndex = markCount;
    for (const std::int32_t hi : camHouse->outsidePortals) {
        if (hi < 0 || hi >= static_cast<int>(camHouse->doorInfos.size())) {
            continue;
        }
        HouseHoleInfo& h = camHouse->doorInfos[static_cast<std::size_t>(hi)];
        // A hole counts just when its visFlood equals the house's current one and it holds a
        // frustum.
        if (h.visFlood != camHouse->visFlood || h.lastFrustum == nullptr) {
            continue;
        }
        // The frustum goes through the house's transform before it is tested against the world
        // bounds of other houses.
        h.lastFrustum->transformFrustum(camHouse->transform());
        for (HouseGrid* other : HouseGrid::allHouseGrids) {
            if (other == camHouse) {
                continue;
            }
            if (h.lastFrustum->canSeeBounds(other->worldBounds)) {
                debugDrawBounds(other->worldBounds, engine::Color::green(), 0.1f);
                // One opening that sees the house is enough: a later one that does not see it
                // leaves the mark in place.
                other->externalWorldMarkIndex = markCount;
            } else {
                debugDrawBounds(other->worldBounds, engine::Color::red(), 0.1f);
            }
        }
    }
    for (HouseGrid* hg : HouseGrid::allHouseGrids) {
        hg->setVisible(hg->externalWorldMarkIndex == markCount);
    }
}

void HouseVisManager::callRunVis_outsideAllHouses()
{
    for (HouseGrid* hg : HouseGrid::allHouseGrids) {
        if (hg == camHouse || hg->isVisDisabledForThisHouse()) {
            continue;
        }
        hg->setFrustumAllocator(&allocatorShared);
        hg->setVisible(true);
        hg->runVis();
    }
}

void HouseVisManager::debugDrawBounds(const engine::Bounds& b, const engine::Color& /*c*/, float /*t*/)
{
    // Front is the face at the lower z and back the one at the higher z. A box from (0, 0, 0) to
    // (2, 3, 4) has its front top left at (0, 3, 0) and its back bottom right at (2, 0, 4).
    const engine::Vector3 lo = b.min();
    const engine::Vector3 hi = b.max();
    v3FrontTopLeft = {lo.x, hi.y, lo.z};
    v3FrontTopRight = {hi.x, hi.y, lo.z};
    v3FrontBottomLeft = {lo.x, lo.y, lo.z};
    v3FrontBottomRight = {hi.x, lo.y, lo.z};
    v3BackTopLeft = {lo.x, hi.y, hi.z};
    v3BackTopRight = {hi.x, hi.y, hi.z};
    v3BackBottomLeft = {lo.x, lo.y, hi.z};
    v3BackBottomRight = {hi.x, lo.y, hi.z};
}
