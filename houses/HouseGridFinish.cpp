// House finishing: the wall brushes become BSP meshes at two levels of detail, every room gets the
// surfaces that bound it with wall texture coordinates anchored at its corners, doors hinge on a
// kinematic house body, and a three-level LOD group switches between the meshes.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "geometry/kernel/dBSPSimple.h"
#include "geometry/kernel/dPlane.h"
#include "geometry/kernel/dWinding.h"
#include "geometry/scene/BrushObjects.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseGrid_Plugin.h"
#include "houses/HouseMarkers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

/// The object from sides under parent, static; nothing when there are no sides or the conversion
/// gives none (an empty mesh collider is refused by physics on every rebuild of the house's body).
engine::GameObject* sidesObject(BrushSideList& sides, const std::string& name, bool bCollision,
                                engine::Transform* parent)
{
    if (sides.empty()) {
        return nullptr;
    }
    engine::GameObject* go = BrushObjects::convertBrushSidesToGameObject(sides, name, bCollision);
    if (go == nullptr) {
        return nullptr;
    }
    go->transform().setParent(parent, false);
    go->setStatic(true);
    return go;
}

} // namespace

// Made from the block brushes without rooms and without collision; the main mesh from
// finishCreatingHouse() is the one to collide with.
void HouseGrid::buildLOD1()
{
    std::unique_ptr<dBSPSimple> lodBsp = dBSPSimple::buildBSP(lod1walls, bAlwaysSplitWinding);
    BrushSideList sides = lodBsp->getAllGeometry();
    if (bMergePolys) {
        Brush::mergeBrushSides(sides);
    }
    sidesObject(sides, MAIN_HOUSE_LOD1_NAME, false, lod1Transform.get());
}

// Puts the room's corners in order around the room, then anchors the texture of each wall at the
// corner where that wall begins. The order is written back to hr.corners, which spawnRoomLamps()
// later uses as the room's outline, so this has to run first.
void HouseGrid::calcRoomTexCoords(HouseGridRoom& hr)
{
    if (bReapplyRoomMaterials) {
        reapplyRoomMaterials(hr);
    }
    std::vector<dVec3>& c = hr.corners;
    if (c.empty() || hr.brushes.empty()) {
        return;
    }
    // With few corners the angle around their mean gives the loop. In larger, folded rooms that
    // order can jump across the room, so there the walls themselves are followed.
    if (c.size() < CORNER_CHAIN_MIN) {
        dVec3 mean(0.0, 0.0, 0.0);
        for (const dVec3& p : c) {
            mean = mean + p;
        }
        // Set before the sort, because the comparison captures nothing and reads the centre from
        // here.
        lastCenter = mean / static_cast<double>(c.size());
        // Stable, so equal angles keep their order on every platform.
        std::stable_sort(c.begin(), c.end(), [](const dVec3& a, const dVec3& b) {
            // Descending angles: for corners at plus and minus 1 around the centre the order in
            // (x, z) is (1, -1), (1, 1), (-1, 1), (-1, -1), at 135, 45, -45 and -135 degrees.
            return std::atan2(a.x - lastCenter.x, a.z - lastCenter.z) >
                   std::atan2(b.x - lastCenter.x, b.z - lastCenter.z);
        });
    } else {
        std::vector<dVec3> chain{c.front()};
        std::vector<bool> used(c.size(), false);
        used[0] = true;
        // A pass adds at most one corner, the first unused one joined to the end of the chain by a
        // straight wall. After size - 1 passes there is nothing left to add; corners that were not
        // reached are not in the result.
        for (std::size_t pass = 1; pass < c.size(); ++pass) {
            for (std::size_t k = 0; k < c.size(); ++k) {
                if (!used[k] && hr.isConnectedByStraightWall(c[k], chain.back())) {
                    used[k] = true;
                    chain.push_back(c[k]);
                    break;
                }
            }
        }
        std::reverse(chain.begin(), chain.end());
        c = chain;
    }
    // Textures start at the floor of the room's storey, for example at 3.2 on floor 1.
    const double roomTexY = static_cast<double>(hr.brushes.front()->floorIndex) * STOREY_HEIGHT;
    engine::Log::info("[Room" + std::to_string(hr.roomIndex) + "] roomTexY: " + std::to_string(roomTexY));
    for (std::size_t k = 0; k < c.size(); ++k) {
        const dVec3& a = c[k];
        const dVec3& next = c[(k + 1) % c.size()];
        // The third point lies straight above the second, which makes the plane vertical. The
        // room's wall pieces lying on it belong to this stretch of wall and share one anchor, so
        // the texture runs on across them.
        const dPlane pl(a, next, next + dVec3(0.0, 1000.0, 0.0));
        for (const BrushSidePtr& s : hr.gWalls) {
            if (s->winding && s->winding->onPlaneSide(pl, TEX_PLANE_EPSILON) == dWinding::SIDE_ON) {
                Brush::calcTexCoords2(*s, dVec3(a.x, roomTexY, a.z), 0.0);
            }
        }
    }
}

void HouseGrid::spawnHouseLamps()
{
    for (const std::shared_ptr<HouseGridRoom>& hr : hRooms) {
        spawnRoomLamps(*hr);
    }
}

// Gives the stairs the room whose flood fills this cell. If the cell is not painted Empty or its
// flood belongs to no room, the stairs are left unchanged and the caller can try another cell.
bool HouseGrid::tryToLinkRoomAt(Brush& st, int posX, int posY)
{
    if (grid == nullptr || grid->get(posX, posY, st.floorIndex) != GridCellType::Empty) {
        return false;
    }
    const HouseGridRoom* hr = findHouseGridRoomForFlood(getFloodIndexSafe(posX, posY, st.floorIndex));
    if (hr == nullptr) {
        return false;
    }
    st.roomIndex = hr->roomIndex;
    return true;
}

void HouseGrid::setupEngineLOD()
{
    // An existing group is reused, so building the same house again does not add a second one.
    engine::LODGroup* lg = gameObject().getComponent<engine::LODGroup>();
    if (lg == nullptr) {
        lg = engine::addComponentBy<HouseGrid, engine::LODGroup>(gameObject());
    }
    const auto level = [](engine::Transform* t, std::span<const std::string> skip, float height) {
        engine::LOD l;
        l.screenRelativeTransitionHeight = height;
        // A missing parent gives a level with no renderers.
        if (t != nullptr) {
            for (engine::MeshRenderer* r : getMeshRenderers_r(*t, skip)) {
                l.renderers.emplace_back(r);
            }
        }
        return l;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> lod1Skip = {"Window", "Outline"};
    std::vector<engine::LOD> levels;
    levels.push_back(level(lod0Transform.get(), none, LOD0_HEIGHT));
    // The first two levels show the same objects, but the second leaves out those with "Window" or
    // "Outline" in their name, along with their children. The third changes to the simple mesh.
    levels.push_back(level(lod0Transform.get(), lod1Skip, LOD1_HEIGHT));
    levels.push_back(level(lod1Transform.get(), none, LOD2_HEIGHT));
    lg->setLODs(std::move(levels));
}

// Stores indices into doorInfos, so it has to follow generatePortalsFromFoundHoles(), and the
// result holds as long as that list keeps its order.
void HouseGrid::findOutsidePortals()
{
    outsidePortals.clear();
    for (std::size_t i = 0; i < doorInfos.size(); ++i) {
        if (!doorInfos[i].hasTwoRooms()) {
            outsidePortals.push_back(static_cast<std::int32_t>(i));
        }
    }
}

void HouseGrid::recalcWorldBounds()
{
    worldBounds = calcWorldBoundsForAllChildren(gameObject());
}

// The order of steps carries the data: the BSP gives the rooms their surfaces, these give ordered
// corners, the corners place lamps and furniture, and portals, bounds and the LOD group are worked
// out from the objects then present.
void HouseGrid::finishCreatingHouse()
{
    buildLOD1();
    // Plain pointers for the BSP calls; hRooms keeps owning the rooms.
    std::vector<HouseGridRoom*> roomPtrs;
    for (const std::shared_ptr<HouseGridRoom>& hr : hRooms) {
        roomPtrs.push_back(hr.get());
    }
    BrushSideList mainSides;
    if (bBuildBSP) {
        bsp = dBSPSimple::buildBSP(walls, bAlwaysSplitWinding);
        bsp->paintMaterialsFrom(rooms);
        // The rooms need their surfaces before these can be sorted into walls, floor and ceiling,
        // and calcRoomTexCoords() further down reads the walls found here.
        bsp->filterRooms(roomPtrs);
        for (HouseGridRoom* hr : roomPtrs) {
            hr->detectWallsFloorAndCeiling();
        }
        if (bBuildDebugRoomShapes) {
            for (std::size_t i = 0; i < roomPtrs.size(); ++i) {
                // A copy of the list, because the conversion takes it by non-const reference and
                // the room still needs its own.
                BrushSideList g = roomPtrs[i]->geometry;
                engine::Log::info("Room " + std::to_string(i) + " has " + std::to_string(g.size()) + " surfaces.");
                if (engine::GameObject* go = BrushObjects::convertBrushSidesToGameObject(g, "SidesObject", true)) {
                    go->setName("DebugRoom" + std::to_string(i));
                    go->transform().setParent(lod0Transform.get(), false);
                }
            }
        }
        for (HouseGridRoom* hr : roomPtrs) {
            calcRoomTexCoords(*hr);
        }
        // Taken after the texture pass, so the mesh is made once the wall coordinates are set.
        mainSides = bsp->getAllGeometry();
    } else {
        // Without a BSP the brush sides are used as they are, and the room surfaces and texture
        // steps above are left out.
        mainSides = Brush::getAllSides(walls);
    }
    if (bMergePolys) {
        Brush::mergeBrushSides(mainSides);
    }
    sidesObject(mainSides, MAIN_HOUSE_NAME, true, lod0Transform.get());
    if (!bMergeWindowBrushesIntoBaseBSP) {
        BrushSideList ws = Brush::getAllSides(windowBrushes);
        sidesObject(ws, WINDOWS_OBJECT_NAME, true, lod0Transform.get());
    }
    {
        std::unique_ptr<dBSPSimple> outlineBsp = dBSPSimple::buildBSP(outlineBrushes, bAlwaysSplitWinding);
        BrushSideList os = outlineBsp->getAllGeometry();
        if (bMergePolys) {
            Brush::mergeBrushSides(os);
        }
        sidesObject(os, OUTLINE_OBJECT_NAME, true, lod0Transform.get());
    }
    // Also places furniture and sockets, so it must come before the loop below that goes through
    // each room's furniture.
    spawnHouseLamps();

    engine::RigidBody* body = gameObject().addComponent<engine::RigidBody>();
    if (body != nullptr) {
        body->setUseGravity(false);
        // A kinematic body is not pushed by forces or contacts, which gives the door hinges a
        // fixed anchor.
        body->setIsKinematic(true);
        for (Door* d : gameObject().getComponentsInChildren<Door>()) {
            if (engine::HingeJoint* hj = d->gameObject().getComponent<engine::HingeJoint>()) {
                hj->setConnectedBody(body);
            }
            // A closed leaf rests until something opens it: its foot reaches below the threshold,
            // and ground flush with that would otherwise lift and turn it.
            if (engine::RigidBody* leaf = d->gameObject().getComponent<engine::RigidBody>()) {
                leaf->sleep();
            }
        }
    }
    for (const std::shared_ptr<HouseGridRoom>& hr : hRooms) {
        for (const engine::Ref<engine::GameObject>& f : hr->furniture) {
            // A reference may have become empty since the piece was placed.
            if (f) {
                f->setStatic(false);
                f->transform().setParent(lod0Transform.get(), false);
            }
        }
    }
    for (const BrushPtr& st : stairsUps) {
        if (st->nodeGroup == nullptr) {
            continue;
        }
        const NodeGroup& g = *st->nodeGroup;
        // Goes along the width of the stairs and tries the cell beyond the high y end, then the
        // one before the low y end. The first cell that leads to a room decides.
        for (int i = 0; i < g.w; ++i) {
            if (tryToLinkRoomAt(*st, g.x + i, g.endY() + 1) || tryToLinkRoomAt(*st, g.x + i, g.y - 1)) {
                break;
            }
        }
    }
    floodFindDoorsAndWindows();
    generatePortalsFromFoundHoles();
    findOutsidePortals();
    recalcWorldBounds();
    matchDoorsToHoles();
    // Merges the stairs' flood into that of the linked room: with stairs in flood 7 and the room
    // in flood 3, cells of value 7 become 3. It comes after the linking above, which finds rooms
    // through the flood numbers. Stairs without a room have an index below 0 and are passed over.
    for (const BrushPtr& st : stairsUps) {
        if (st->roomIndex < 0 || st->roomIndex >= static_cast<int>(hRooms.size()) || gridFloods == nullptr) {
            continue;
        }
        const HouseGridRoom& hr = *hRooms[static_cast<std::size_t>(st->roomIndex)];
        if (!hr.brushes.empty() && hr.brushes.front()->floodIndex != st->floodIndex) {
            gridFloods->replaceValue(st->floodIndex, hr.brushes.front()->floodIndex);
        }
    }
    for (std::size_t i = 0; i < hRooms.size(); ++i) {
        for (const BrushPtr& br : hRooms[i]->brushes) {
            engine::Log::info("Room " + std::to_string(i) + " has brush with flood " + std::to_string(br->floodIndex));
        }
    }
    engine::Log::info("House has " + std::to_string(hRooms.size()) + " rooms.");
    // Collects the renderers that exist at this moment, so objects added later would not be
    // switched with the house.
    setupEngineLOD();
    gameObject().setStatic(true);
    engine::Log::info("Generated " + std::to_string(stat_rooms_bathroom) + " bathrooms, " +
                      std::to_string(stat_rooms_kitchen) + " kitchens, " + std::to_string(stat_rooms_livingRoom) +
                      " living rooms.");
    // The plugin is called last and sees the finished house.
    if (plugin) {
        plugin->onHouseReady(*this);
    }
}
