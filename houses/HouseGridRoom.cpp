/*
 * Sorts a room's surfaces by the way they face, finds its wall corners, paints the sorted surfaces
 * and walks along the walls. detectWallsFloorAndCeiling needs geometry to be filled already; the
 * painting and walking methods read the lists it fills and have no effect or find nothing while
 * those are empty. Corner candidates from surfaces and brushes all pass through registerCorner,
 * which merges near duplicates.
 */
#include "houses/HouseGridRoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGrid_Plugin.h"
#include "houses/HouseMarkers.h"

#include <algorithm>
#include <string>

// A hole with this same room on both sides is still listed once.
void HouseGridRoom::registerHole(int h)
{
    if (std::find(holes.begin(), holes.end(), h) == holes.end()) {
        holes.push_back(h);
    }
}

RoomDef* HouseGridRoom::getFirstRoomDef() const
{
    return roomDefs.empty() ? nullptr : roomDefs.front().get();
}

RoomType HouseGridRoom::getFirstRoomType() const
{
    const RoomDef* d = getFirstRoomDef();
    return d != nullptr ? d->type : RoomType::Default;
}

void HouseGridRoom::detectWallsFloorAndCeiling()
{
    // The lists are appended to and not cleared, so a second run would enter every surface twice.
    for (const BrushSidePtr& s : geometry) {
        if (s == nullptr) {
            continue;
        }
        if (s->plane.isWallPlane()) {
            gWalls.push_back(s);
        } else if (s->plane.isUpFacing()) {
            gFloor.push_back(s);
        } else if (s->plane.isDownFacing()) {
            gCeiling.push_back(s);
        }
    }
    detectCorners();
}

void HouseGridRoom::detectCorners()
{
    detectCornersForList(gWalls);
    // The brushes come after gWalls because registerCorner keeps the first of two close points: a
    // surface's corner wins over a brush side's.
    for (const BrushPtr& b : brushes) {
        if (b != nullptr) {
            detectCornersForList(b->getWallSides());
        }
    }
    const std::string count = std::to_string(corners.size());
    engine::Log::info("Room " + std::to_string(roomIndex) + " Found " + count + " corners!");
    for (std::size_t k = 0; k < corners.size(); ++k) {
        engine::Log::info("[R" + std::to_string(roomIndex) + "] Corner " + std::to_string(k) + " of " + count + " " +
                          corners[k].toString());
    }
}

void HouseGridRoom::detectCornersForList(const BrushSideList& corSources)
{
    // The inner loop checks too, so a side without a winding is logged once on its own turn and
    // again for each side that has one.
    const auto hasWinding = [&corSources](std::size_t i) {
        if (corSources[i] == nullptr || !corSources[i]->winding) {
            engine::Log::info("detectCornersForList: Side " + std::to_string(i) + " has null winding.");
            return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < corSources.size(); ++i) {
        if (!hasWinding(i)) {
            continue;
        }
        const BrushSide& a = *corSources[i];
        // Each pair comes up in both orders; registerCorner drops the repeats. Walls that touch
        // without a shared winding point give no corner.
        for (std::size_t j = 0; j < corSources.size(); ++j) {
            if (j == i || !hasWinding(j)) {
                continue;
            }
            const BrushSide& b = *corSources[j];
            // Two pieces of one wall plane meet along a seam, not a corner.
            if (a.plane.comparePlaneTo(b.plane)) {
                continue;
            }
            if (const std::optional<dVec3> common =
                    a.winding->findFirstCommonVertex(*b.winding, COMMON_VERTEX_EPSILON)) {
                registerCorner(*common);
            }
        }
    }
}

// Height is dropped so that the top and bottom of one vertical edge count as one corner. With a
// corner at (2, 0, 0), the point (2.2, 3, 0.2) is 0.04 + 0.04 = 0.08 away squared and is dropped,
// while (2.3, 3, 0.2) at 0.13 is added.
void HouseGridRoom::registerCorner(const dVec3& c)
{
    const engine::Vector3 candidate(static_cast<float>(c.x), 0.0f, static_cast<float>(c.z));
    for (const dVec3& k : corners) {
        const engine::Vector3 d = static_cast<engine::Vector3>(k) - candidate;
        if (engine::Vector3::dot(d, d) < CORNER_MERGE_DIST_SQ) {
            return;
        }
    }
    corners.emplace_back(c.x, 0.0, c.z);
}

void HouseGridRoom::setWallSidesMaterial(const MaterialRef& wallMat)
{
    // Entries are used without a null check, here and in the two methods below;
    // detectWallsFloorAndCeiling keeps nulls out of these lists.
    for (const BrushSidePtr& s : gWalls) {
        s->material = wallMat;
    }
}

void HouseGridRoom::setUpFacingSidesMat(const MaterialRef& m)
{
    for (const BrushSidePtr& s : gCeiling) {
        s->material = m;
    }
}

void HouseGridRoom::setDownFacingSidesMat(const MaterialRef& m)
{
    for (const BrushSidePtr& s : gFloor) {
        s->material = m;
    }
}

std::optional<dVec3> HouseGridRoom::findVertexAndMove(const dVec3& pos, const dVec3& dir) const
{
    for (const BrushSidePtr& s : gWalls) {
        if (s != nullptr && s->winding) {
            if (std::optional<dVec3> res = s->winding->findVertexAndMove(pos, dir)) {
                return res;
            }
        }
    }
    return std::nullopt;
}

// The direction is flattened and arrival is measured in XZ, so a height difference between a and b
// does not matter. On a wall of three unit pieces from x = 0 to 3, the walk visits 1, 2 and 3 and
// arrives on the third move. It fails at once when a is not a wall vertex with a step that way.
bool HouseGridRoom::isConnectedByStraightWall(const dVec3& a, const dVec3& b) const
{
    dVec3 dir = b - a;
    dir.y = 0.0;
    dir.normalize();
    std::optional<dVec3> res = findVertexAndMove(a, dir);
    for (int moves = 1; res; ++moves) {
        if (res->distanceXZSq(b) < STRAIGHT_WALL_ARRIVE_XZ_SQ) {
            return true;
        }
        // Arrival is tested before the limit, so a target reached on move 100 still counts and one
        // needing 101 does not.
        if (moves == STRAIGHT_WALL_MAX_MOVES) {
            return false;
        }
        res = findVertexAndMove(*res, dir);
    }
    return false;
}

void HouseGridRoom::addBrushWindingPointsToBounds(dBounds& bb) const
{
    for (const BrushPtr& b : brushes) {
        if (b != nullptr) {
            b->addWindingPointsToBounds(bb);
        }
    }
}

void HouseGridRoom::setFurnitureVisibility(bool bVisible) const
{
    for (const engine::Ref<engine::GameObject>& f : furniture) {
        if (f != nullptr) {
            f->setActive(bVisible);
        }
    }
}

void HouseGridRoom::addToFurnitureList(HouseGrid& hg, engine::GameObject* inst)
{
    if (inst == nullptr) {
        engine::Log::error("HouseGridRoom::addToFurnitureList: no object for room " + std::to_string(roomIndex));
        return;
    }
    // The tag and the list entry come before the plugin call, so onFurnitureAdded finds the object
    // already assigned to its room. Unlike registerHole, this does not look for duplicates: adding
    // an object twice lists it twice.
    engine::addComponentBy<HouseGrid, FurnitureRoomIndex>(*inst)->hRoomIndex = roomIndex;
    furniture.emplace_back(inst);
    if (hg.plugin != nullptr) {
        hg.plugin->onFurnitureAdded(hg, *inst);
    }
}
