/*
 * Builds a sample room and checks it at three stages: the cut wall brushes, the surface compiled
 * from the BSP, and the exported mesh. The expected numbers come from the room's dimensions, and
 * both walls and surface are measured against the same volume. Point and ray probes then show that
 * the openings are in the right places, which a volume alone cannot tell. Except for the window
 * layout, each test starts from a room with five named materials, so a face's origin can be read
 * from its material name.
 */
#include "geometry/kernel/Test_CSGRoomSimple.h"

#include "engine/io/ScratchFolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshExport.h"
#include "geometry/kernel/BrushTesting.h"
#include "geometry/mesh/BrushMesh.h"

#include <gtest/gtest.h>

using namespace brushtesting;

namespace {

MaterialRef namedMaterial(const std::string& name)
{
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

Test_CSGRoomSimple makeRoom()
{
    // The materials are assigned before resetScene so that they are in place when the scene is set
    // up.
    Test_CSGRoomSimple room;
    room.testMat = namedMaterial("testMat");
    room.testMat2 = namedMaterial("testMat2");
    room.matWood = namedMaterial("matWood");
    room.matPlaster = namedMaterial("matPlaster");
    room.matConcrete = namedMaterial("matConcrete");
    room.resetScene();
    return room;
}

// Wall shell 5 x 3 x 10 around a 4.6 x 2.6 x 9.6 room; four windows 0.2 x 1.4 x 1 and two passages
// 0.2 x 1.8 x 1 through the 0.2 thick side walls.
constexpr double SHELL_VOLUME = 5.0 * 3.0 * 10.0 - 4.6 * 2.6 * 9.6;
// Only the 0.2 of wall thickness counts for an opening: 4 * 0.28 + 2 * 0.36 = 1.84. The shell is
// 150 - 114.816 = 35.184, so 33.344 remains.
constexpr double OPENINGS_VOLUME = 4 * 0.2 * 1.4 * 1.0 + 2 * 0.2 * 1.8 * 1.0;
constexpr double VOLUME_EPSILON = 1e-4;

// A ray across the +x (or -x) wall at height y and depth z: does it pass through an opening?
bool seesThroughWall(const BrushList& walls, double side, double y, double z)
{
    // The wall lies between x = 2.3 and 2.5, so a segment from 2 to 3 starts inside the room and
    // ends outside. A side of -1 mirrors it.
    dRaycastHit tr{dVec3(side * 2.0, y, z), dVec3(side * 3.0, y, z), 0.0, 1.0};
    bool hit = false;
    for (const BrushPtr& b : walls) {
        // The cast stands left of the || so that it runs for each piece, even after an earlier
        // hit.
        hit = b->internalCast(tr) || hit;
    }
    return !hit;
}

} // namespace

TEST(Test_CSGRoomSimple, FourWindowsAtTheirPlaces)
{
    Test_CSGRoomSimple room;
    EXPECT_EQ(room.windowCount(), 4);
    const std::vector<float> z = {room.windowZ(0), room.windowZ(1), room.windowZ(2), room.windowZ(3)};
    EXPECT_EQ(z, (std::vector<float>{-4, -2, 0, 2}));
    // Turning the windows off takes their cutters away and leaves three, which fits the room and
    // its two passages.
    room.bAddWindows = false;
    EXPECT_EQ(room.windowCount(), 0);
    EXPECT_EQ(room.makeCutters().size(), 3u);
}

TEST(Test_CSGRoomSimple, WallsAreClosedPiecesWithTheOpeningsCut)
{
    const Test_CSGRoomSimple room = makeRoom();
    EXPECT_NEAR(totalVolume(room.walls), SHELL_VOLUME - OPENINGS_VOLUME, VOLUME_EPSILON);
    for (const BrushPtr& piece : room.walls) {
        EXPECT_TRUE(piece->isValidBrush());
        // The volume would not reveal a piece with a missing or unmatched face, so each piece is
        // also checked for closed edges.
        EXPECT_TRUE(everyEdgeShared(piece->sides));
    }
    for (const float z : {-4.0f, -2.0f, 0.0f, 2.0f}) {
        EXPECT_TRUE(seesThroughWall(room.walls, 1, 0.0, z)) << "window at z " << z;
        // Windows repeat every 2 units and are 1 deep, so one unit further along z the ray must
        // meet wall.
        EXPECT_FALSE(seesThroughWall(room.walls, 1, 0.0, z + 1.0)) << "wall between windows at z " << z + 1;
        EXPECT_FALSE(seesThroughWall(room.walls, 1, 1.0, z)) << "wall above the window at z " << z;
    }
    EXPECT_TRUE(seesThroughWall(room.walls, -1, -1.0, 0.0)) << "passage on -x";
    EXPECT_TRUE(seesThroughWall(room.walls, 1, -1.0, 4.0)) << "passage on +x";
    // The -x wall has no window at this spot, although the +x wall has one at the same height and
    // depth.
    EXPECT_FALSE(seesThroughWall(room.walls, -1, 0.0, 2.0));
}

TEST(Test_CSGRoomSimple, CompiledRoomIsAClosedSurfaceWithPaintedFloorsAndCeilings)
{
    const Test_CSGRoomSimple room = makeRoom();
    const auto bsp = room.buildBSP();
    const BrushSideList faces = bsp->getAllGeometry();
    EXPECT_NEAR(enclosedVolume(faces), SHELL_VOLUME - OPENINGS_VOLUME, VOLUME_EPSILON);
    EXPECT_TRUE(everyEdgeCovered(faces));
    for (const float z : {-4.0f, -2.0f, 0.0f, 2.0f}) {
        // x = 2.4 is the middle of the wall's thickness, so the point is empty only where a window
        // was cut. In the same way y = -1.4 is the middle of the floor slab, which spans -1.5 to
        // -1.3.
        EXPECT_FALSE(bsp->isInSolid(dVec3(2.4, 0.0, z))) << "window at z " << z;
        EXPECT_TRUE(bsp->isInSolid(dVec3(2.4, 0.0, z + 1.0)));
    }
    EXPECT_TRUE(bsp->isInSolid(dVec3(0, -1.4, 0))) << "floor slab";
    EXPECT_FALSE(bsp->isInSolid(dVec3(0, 0, 0))) << "inside the room";

    // The room cutter's faces give the faces left around it their materials.
    int floors = 0;
    for (const BrushSidePtr& f : faces) {
        const dPlane pl = f->winding->getPlane();
        if (std::abs(f->winding->getCenter().x) > 2.3) {
            continue; // passage floors take the passage cutters' material
        }
        // Plane normals point into the solid, so the floor at y = -1.3 has normal -y and dist 1.3,
        // and the ceiling at y = 1.3 has normal +y and also dist 1.3. The facing is therefore what
        // tells them apart.
        if (pl.isUpFacing() && std::abs(pl.dist - 1.3) < 1e-6) {
            ++floors;
            EXPECT_EQ(f->getMatName(), "matWood") << "the room's down-facing side paints the floor below it";
        }
        if (pl.isDownFacing() && std::abs(pl.dist - 1.3) < 1e-6) {
            EXPECT_EQ(f->getMatName(), "matConcrete");
        }
    }
    // Makes sure the loop met a floor at all; the number of pieces depends on how the surface was
    // divided.
    EXPECT_GT(floors, 0);
}

TEST(Test_CSGRoomSimple, RoomMeshWritesAsObjAndGltf)
{
    const Test_CSGRoomSimple room = makeRoom();
    const auto bsp = room.buildBSP();
    // A modifiable list is needed here because the conversion sorts it in place.
    BrushSideList faces = bsp->getAllGeometry();
    std::vector<MaterialRef> mats;
    const engine::Mesh mesh = BrushMesh::convertBrushSidesToMesh(faces, mats);
    // The counts are equal only if the last material run has triangles, and the export below pairs
    // materials with submeshes by position.
    ASSERT_EQ(mesh.subMeshCount(), static_cast<int>(mats.size()));
    std::vector<std::string> names;
    for (const MaterialRef& m : mats) {
        names.push_back(m->name);
    }
    // Alphabetical, because the faces were sorted by material name before the runs were formed.
    EXPECT_EQ(names, (std::vector<std::string>{"matConcrete", "matPlaster", "matWood", "testMat", "testMat2"}));

    engine::ExportMesh item;
    item.name = "CSGRoom";
    // The item holds plain pointers to the mesh and the materials, so mesh and mats must outlive
    // the export calls.
    item.mesh = &mesh;
    for (const MaterialRef& m : mats) {
        item.materials.push_back(m.get());
    }
    engine::ScratchFolder folder;
    const std::string glb = (folder / "room.glb").string();
    ASSERT_TRUE(engine::MeshExport::writeGlb(std::span<const engine::ExportMesh>(&item, 1), glb));
    ASSERT_TRUE(
        engine::MeshExport::writeObj(std::span<const engine::ExportMesh>(&item, 1), (folder / "room.obj").string()));
    // The glb is read back and compared with the mesh, one primitive per submesh; for the obj only
    // the success of writing is checked.
    const engine::GltfSummary summary = engine::MeshExport::inspectGltf(glb);
    EXPECT_TRUE(summary.bLoaded);
    EXPECT_EQ(summary.vertexCount, mesh.vertexCount());
    EXPECT_EQ(summary.primitiveCount, mesh.subMeshCount());
}
