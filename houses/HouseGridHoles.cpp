// Holes (doors, windows, stairs openings) paired with the rooms beside them, and the portal
// polygons through which each room looks into its holes.
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseMarkers.h"

#include <array>
#include <cmath>

namespace {

// Appends one hole per brush. holeIndex is the list size before the push, so it equals the hole's
// position in the list, and generatePortalsFromFoundHoles indexes doorInfos by it. With two doors
// already added, the first window gets index 2.
void addHoles(std::vector<HouseHoleInfo>& out, const BrushList& brushes, HoleType type)
{
    for (const BrushPtr& br : brushes) {
        HouseHoleInfo h;
        h.holeIndex = static_cast<std::int32_t>(out.size());
        h.type = type;
        h.brush = br;
        out.push_back(std::move(h));
    }
}

} // namespace

// Rebuilds doorInfos, then pairs holes with rooms storey by storey. hRooms and both grids must be
// filled beforehand, since pairing finds a room through the flood index of a cell.
void HouseGrid::floodFindDoorsAndWindows()
{
    doorInfos.clear();
    // All three lists go in before the scan starts, because the scan works with pointers into
    // doorInfos that a later push_back could invalidate.
    addHoles(doorInfos, doors, HoleType::Door);
    addHoles(doorInfos, windows, HoleType::Window);
    addHoles(doorInfos, stairsUps, HoleType::Stairs);
    const int floors = grid ? grid->getFloors() : 1;
    for (int lvl = 0; lvl < floors; ++lvl) {
        floodFindDoorsAndWindows_lvl(lvl);
    }
}

void HouseGrid::floodFindDoorsAndWindows_lvl(int lvl)
{
    if (gridFloods == nullptr) {
        return;
    }
    for (int x = 0; x < gridFloods->w; ++x) {
        for (int y = 0; y < gridFloods->h; ++y) {
            const GridCellType t = getCellTypeSafe(x, y, lvl);
            if (t == GridCellType::Door || t == GridCellType::Window) {
                // A hole covering several cells comes here once per cell and may collect its two
                // rooms from different cells. A flood without a hole gives null, which
                // findHoleNeighbours ignores.
                findHoleNeighbours(findDoorInfoForFlood(getFloodIndexSafe(x, y, lvl)), x, y, lvl);
            } else if (t == GridCellType::StairsUp) {
                if (HouseHoleInfo* h = findDoorInfoForFlood(getFloodIndexSafe(x, y, lvl))) {
                    findStairsNeighbours(h, x, y, lvl);
                }
            }
        }
    }
}

void HouseGrid::findHoleNeighbours(HouseHoleInfo* h, int i, int j, int lvl)
{
    if (h == nullptr) {
        return;
    }
    for (std::size_t k = 0; k < n_ofsX.size(); ++k) {
        const int x = i + n_ofsX[k];
        const int y = j + n_ofsY[k];
        const int flood = getFloodIndexSafe(x, y, lvl);
        // -1 stands for cells off the grid as well as cells without a flood. The type test also
        // rejects cells of other holes, which have a flood but belong to no room.
        if (flood == -1 || getCellTypeSafe(x, y, lvl) != GridCellType::Empty) {
            continue;
        }
        HouseGridRoom* r = findHouseGridRoomForFlood(flood);
        if (r == nullptr || h->hasRoom(r->roomIndex)) {
            continue;
        }
        if (h->roomA == -1) {
            h->roomA = r->roomIndex;
            // The room's cell is stored, not the hole's: portal generation compares these cells to
            // tell which side of the hole a room is on.
            h->roomAX = x;
            h->roomAY = y;
        } else if (h->roomB == -1) {
            h->roomB = r->roomIndex;
            h->roomBX = x;
            h->roomBY = y;
        } else {
            // Leaving before registerHole matters: portal generation takes a listed room that is
            // not room A for room B, so a third room would overwrite portalB.
            continue; // a third room
        }
        r->registerHole(h->holeIndex);
    }
}

void HouseGrid::findStairsNeighbours(HouseHoleInfo* h, int i, int j, int lvl)
{
    if (h == nullptr || h->hasTwoRooms()) {
        return;
    }
    static constexpr std::array<std::array<int, 2>, 5> FOOT = {{{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}}};
    HouseGridRoom* lower = nullptr;
    for (const auto& o : FOOT) {
        lower = findHouseGridRoomForFlood(getFloodIndexSafe(i + o[0], j + o[1], lvl));
        if (lower != nullptr) {
            break;
        }
    }
    HouseGridRoom* upper = findHouseGridRoomForFlood(getFloodIndexSafe(i, j, lvl + 1));
    // Both rooms are set or neither, so a cell that lacks one leaves the hole free for a later
    // stairs cell to pair.
    if (lower == nullptr || upper == nullptr) {
        return;
    }
    h->setRoomA(*lower, i, j, lvl);
    h->setRoomB(*upper, i, j, lvl + 1);
}

void HouseGrid::generatePortalsFromFoundHoles()
{
    portals.clear();
    for (const std::shared_ptr<HouseGridRoom>& r : hRooms) {
        if (r != nullptr) {
            generatePortalsFromFoundHoles(*r);
        }
    }
}

// r.portals runs parallel to r.holes; an entry stays -1 where the hole index lies outside
// doorInfos.
void HouseGrid::generatePortalsFromFoundHoles(HouseGridRoom& r)
{
    r.portals.assign(r.holes.size(), -1);
    const engine::Color debugColor = g_colors[static_cast<std::size_t>(std::abs(r.roomIndex) % 4)];
    for (std::size_t k = 0; k < r.holes.size(); ++k) {
        const int holeIdx = r.holes[k];
        if (holeIdx < 0 || holeIdx >= static_cast<int>(doorInfos.size())) {
            continue;
        }
        HouseHoleInfo& h = doorInfos[static_cast<std::size_t>(holeIdx)];
        HouseGridPortal portal;
        // The index is the next free position in portals, so a path that continues from here must
        // push exactly one portal, even without a brush or a face.
        portal.portalIndex = static_cast<std::int32_t>(portals.size());
        portal.doorInfoIndex = holeIdx;
        r.portals[k] = portal.portalIndex;
        if (h.roomA == r.roomIndex) {
            h.portalA = portal.portalIndex;
        } else {
            h.portalB = portal.portalIndex;
        }
        fixNullOtherRoomOfs(h);
        if (h.brush == nullptr) {
            portals.push_back(std::move(portal));
            continue;
        }
        const dBounds b = h.brush->getBounds();
        dVec3 n;
        if (h.type == HoleType::Stairs) {
            n = dVec3(0, -1, 0);
        } else {
            const dVec3 size = b.getSizes();
            // A box longer in x sits in a wall along x, so its rooms face each other along z,
            // which is grid y. Otherwise x decides, also for a square box. With room cells at x 1
            // and 3, the room at 1 gets n = -x, and the lookup returns the face at the larger x,
            // the one nearer the other room.
            if (size.x > size.z) {
                n = dVec3(0, 0, h.getRoomY(r.roomIndex) < h.getOtherRoomY(r.roomIndex) ? -1 : 1);
            } else {
                n = dVec3(h.getRoomX(r.roomIndex) < h.getOtherRoomX(r.roomIndex) ? -1 : 1, 0, 0);
            }
        }
        if (h.roomB == -1) {
            // For an outside hole n has to point into the house. With step 0.25, a box centre at x
            // 0.625 and n = +x, three steps lead to 1.375, which is column 5.5 and rounds to 6. On
            // a three-column grid that is Forbidden, so n is turned round.
            const GridCellType t = sampleGridType(b.getCenter() + n * (OUTSIDE_SAMPLE_STEPS * step));
            if (t != GridCellType::Empty && t != GridCellType::Wall) {
                n = n * -1.0;
            }
        }
        BrushSidePtr face = h.brush->findFirstSideWithNormal(n);
        if (face != nullptr) {
            debugDrawSide(face.get(), debugColor);
            if (r.roomIndex != h.roomA && h.type == HoleType::Stairs && face->winding) {
                // Both stairs rooms use the same top face. The upper room gets a reversed copy,
                // because reversing in place would turn the brush's own side, which the lower
                // room's portal shares.
                dWinding w = face->winding->cloneWinding();
                w.reverse();
                face = std::make_shared<BrushSide>(std::move(w), face->material);
            }
            portal.bs = face;
            if (face->winding) {
                for (const dVec3& p : face->winding->p) {
                    portal.bsWindingAsArray.push_back(p);
                }
            }
            portal.bb = fBounds(face->calcBounds());
        }
        portals.push_back(std::move(portal));
    }
}

// Numbers the leaves in the order found, whether or not they match a hole. If several leaves carry
// the same flood, the last one's number stays in the hole. Needs doorInfos to be built.
void HouseGrid::matchDoorsToHoles()
{
    const std::vector<Door*> leaves = gameObject().getComponentsInChildren<Door>(true);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        leaves[i]->doorIndex = static_cast<std::int32_t>(i);
        if (HouseHoleInfo* h = findHoleForFloor(leaves[i]->floodIndex)) {
            h->doorIndex = static_cast<std::int32_t>(i);
        }
    }
}

// Compares flood indices and returns the first match. The pointer leads into doorInfos and is
// valid until that list is rebuilt.
HouseHoleInfo* HouseGrid::findHoleForFloor(int flood)
{
    for (HouseHoleInfo& h : doorInfos) {
        if (h.brush != nullptr && h.brush->floodIndex == flood) {
            return &h;
        }
    }
    return nullptr;
}

HouseHoleInfo* HouseGrid::findDoorInfoForFlood(int floodIndex)
{
    return findHoleForFloor(floodIndex);
}

// A room is recognised by the flood of its first brush; its other brushes are not looked at.
HouseGridRoom* HouseGrid::findHouseGridRoomForFlood(int checkFL) const
{
    for (const std::shared_ptr<HouseGridRoom>& r : hRooms) {
        if (r != nullptr && !r->brushes.empty() && r->brushes[0] != nullptr && r->brushes[0]->floodIndex == checkFL) {
            return r.get();
        }
    }
    return nullptr;
}

// A matching brush without a roomDef does not end the search, so a later brush of the same flood
// can still supply one.
RoomDef* HouseGrid::findRDforFlood(int floodIndex) const
{
    for (const BrushPtr& br : rooms) {
        if (br != nullptr && br->floodIndex == floodIndex && br->roomDef != nullptr) {
            return br->roomDef;
        }
    }
    return nullptr;
}

BrushPtr HouseGrid::findStairsBrushForFlood(int floodIndex) const
{
    for (const BrushPtr& br : stairsUps) {
        if (br != nullptr && br->floodIndex == floodIndex) {
            return br;
        }
    }
    return nullptr;
}

int HouseGrid::getFloodIndexSafe(int x, int y, int lvl) const
{
    if (gridFloods == nullptr || x < 0 || y < 0 || x >= gridFloods->w || y >= gridFloods->h) {
        return -1;
    }
    return gridFloods->get(x, y, lvl);
}

// The limits come from gridFloods while the value comes from grid, so both grids must have the
// same width and height.
GridCellType HouseGrid::getCellTypeSafe(int x, int y, int lvl) const
{
    if (grid == nullptr || gridFloods == nullptr || x < 0 || y < 0 || x >= gridFloods->w || y >= gridFloods->h) {
        return GridCellType::Forbidden;
    }
    return grid->get(x, y, lvl);
}

GridCellType HouseGrid::sampleGridType(const dVec3& pos) const
{
    const int x = engine::Mathf::roundToInt(static_cast<float>(pos.x / step));
    const int y = engine::Mathf::roundToInt(static_cast<float>(pos.z / step));
    // floor, not truncation, keeps points below the ground out of storey 0: a lifted height of
    // -0.75 gives storey -1, where truncation would give 0.
    const auto lvl = static_cast<int>(std::floor((pos.y + SAMPLE_STOREY_LIFT) / static_cast<double>(3.2f)));
    return getCellTypeSafe(x, y, lvl);
}

void HouseGrid::fixNullOtherRoomOfs(HouseHoleInfo& h)
{
    if (h.roomB == -1) {
        h.fixNullOtherRoomOfsOld();
    }
}
