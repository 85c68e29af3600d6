// One room of a built house: the room boxes of one flood of Empty (or EmptyNoCeiling) cells that
// does not reach the grid edge. The face BSP fills the part it shares with the kernel (BspRoom:
// `brushes`, the volume it filters, and `geometry`, the wall surfaces that bound the room); the
// finishing splits those surfaces into walls, floors and ceilings, finds the wall corners, and
// later lists the furniture placed in the room and the holes that open from it.
//
// Brush side normals point into the solid, so a floor surface's normal points down (its plane
// isUpFacing: the face looks up) and a ceiling's points up. setDownFacingSidesMat paints the
// floors and setUpFacingSidesMat the ceilings: named by the normal, unlike the kernel's Brush.
#pragma once

#include "engine/core/Ref.h"
#include "geometry/kernel/Brush.h"
#include "geometry/kernel/BspRoom.h"
#include "geometry/kernel/dBounds.h"
#include "geometry/kernel/dVec3.h"
#include "houses/HouseEnums.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
}
class HouseGrid;
class RoomDef;

struct HouseGridRoom : BspRoom {
    /// registerCorner: a corner closer than this (squared, in XZ, single precision) to an existing
    /// one is the same corner. [Units: m²; about 0.316 m]
    static constexpr float CORNER_MERGE_DIST_SQ = 0.1f;
    /// detectCornersForList: two windings share a point closer than this. [Units: m]
    static constexpr double COMMON_VERTEX_EPSILON = 0.001;
    /// isConnectedByStraightWall: the walk has arrived within this squared XZ distance. [Units: m²]
    static constexpr double STRAIGHT_WALL_ARRIVE_XZ_SQ = 0.001;
    /// isConnectedByStraightWall gives up after this many moves (a wall of 100 pieces is far more
    /// than a room of a house grid makes).
    static constexpr int STRAIGHT_WALL_MAX_MOVES = 100;

    std::int32_t roomIndex = 0;                 ///< its index in HouseGrid::hRooms
    std::vector<std::int32_t> portals;          ///< into HouseGrid::portals, one per entry of holes
    std::vector<engine::Ref<RoomDef>> roomDefs; ///< distinct markers of its boxes, first seen first
    BrushSideList gWalls;                       ///< geometry's vertical surfaces
    BrushSideList gFloor;                       ///< geometry's surfaces that look up
    BrushSideList gCeiling;                     ///< geometry's surfaces that look down
    std::vector<dVec3> corners;                 ///< wall corners at y = 0, in house space
    std::vector<engine::Ref<engine::GameObject>> furniture;
    std::int32_t floorIndex = 0;     ///< storey of its first box
    std::vector<std::int32_t> holes; ///< into HouseGrid::doorInfos, each once
    std::int32_t visFlood = 0;       ///< visibility stamp

    /// Adds h to holes unless listed.
    void registerHole(int h);
    /// The type of roomDefs[0]; Default without markers (or when that marker is gone).
    RoomType getFirstRoomType() const;
    /// roomDefs[0]; null without markers.
    RoomDef* getFirstRoomDef() const;

    /// Appends geometry's surfaces, in order, to gWalls, gFloor and gCeiling by their planes (other
    /// slopes go nowhere), then detectCorners.
    void detectWallsFloorAndCeiling();
    /// Corners of gWalls, then of the wall sides of each of brushes; logs the count and each corner.
    void detectCorners();
    /// Registers the shared points of every pair of sides whose planes differ. A side without a
    /// winding is logged and skipped.
    void detectCornersForList(const BrushSideList& corSources);
    /// Appends (c.x, 0, c.z) unless an existing corner lies within CORNER_MERGE_DIST_SQ of it.
    void registerCorner(const dVec3& c);

    /// Material of every wall surface.
    void setWallSidesMaterial(const MaterialRef& wallMat);
    /// Material of every ceiling surface (normals up).
    void setUpFacingSidesMat(const MaterialRef& m);
    /// Material of every floor surface (normals down).
    void setDownFacingSidesMat(const MaterialRef& m);

    /// The first wall winding (gWalls in order) with a step from pos along dir
    /// (dWinding::findVertexAndMove); none when no wall has one.
    std::optional<dVec3> findVertexAndMove(const dVec3& pos, const dVec3& dir) const;
    /// A straight run of wall vertices leads from a to b, found in at most STRAIGHT_WALL_MAX_MOVES.
    bool isConnectedByStraightWall(const dVec3& a, const dVec3& b) const;
    /// Every winding point of every brush into bb.
    void addBrushWindingPointsToBounds(dBounds& bb) const;

    /// Activates or deactivates every furniture object still there.
    void setFurnitureVisibility(bool bVisible) const;
    /// Tags inst with this room's index (FurnitureRoomIndex), lists it, then tells hg's plugin
    /// (onFurnitureAdded) when one is set. [inst: null is refused with a logged error]
    void addToFurnitureList(HouseGrid& hg, engine::GameObject* inst);
};
