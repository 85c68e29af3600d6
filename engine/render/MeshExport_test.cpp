/*
 * Exports small hand-built meshes and scenes to OBJ and GLB files in a temporary directory, then
 * reads them back and compares counts, names and positions. The fixture supplies a cube with two
 * submeshes, a lone triangle and two materials, and items() turns these into an export list. OBJ
 * text goes back through the small parser readObj, GLB files through MeshExport::inspectGltf.
 * Tests that build GameObjects call Engine::reset as their last step, and the write-fault switch
 * in Files is global, so it has to be cleared after use.
 */
#include "engine/render/MeshExport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// What an OBJ file holds, counted the way a viewer reads it.
struct ObjCounts {
    int vertices = 0;
    int uvs = 0;
    int normals = 0;
    std::map<std::string, int> facesPerGroup;
    std::map<std::string, std::string> materialPerGroup;
    std::string mtllib;
    std::vector<std::array<int, 3>> faces; // position indices, 1-based
    std::vector<std::array<float, 3>> positions;
};

// Reads line by line and keeps the last `g` name as the current group, so `usemtl` and `f` lines
// count towards whichever group came before them. Unknown tags are skipped. A file that cannot be
// opened gives all-zero counts, which the callers' expectations then catch.
ObjCounts readObj(const fs::path& path)
{
    ObjCounts counts;
    std::ifstream file(path);
    std::string line;
    std::string group;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "v") {
            std::array<float, 3> p{};
            in >> p[0] >> p[1] >> p[2];
            counts.positions.push_back(p);
            ++counts.vertices;
        } else if (tag == "vt") {
            ++counts.uvs;
        } else if (tag == "vn") {
            ++counts.normals;
        } else if (tag == "g") {
            in >> group;
            // Indexing alone creates the entry with 0, so a group without faces still shows up in
            // the map.
            counts.facesPerGroup[group];
        } else if (tag == "usemtl") {
            in >> counts.materialPerGroup[group];
        } else if (tag == "mtllib") {
            in >> counts.mtllib;
        } else if (tag == "f") {
            std::array<int, 3> face{};
            for (int& corner : face) {
                std::string token;
                in >> token;
                // Keeps only the position index: "25/25/25" is cut at the first slash and gives
                // 25. Without a slash, find returns npos and the whole token is used. A face with
                // fewer than three corners makes stoi throw, which fails the test.
                corner = std::stoi(token.substr(0, token.find('/')));
            }
            counts.faces.push_back(face);
            ++counts.facesPerGroup[group];
        }
    }
    return counts;
}

class MeshExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture don't see each other's
        // files. Several tests count directory entries and depend on that.
        dir = fs::temp_directory_path() /
              ("render_export_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // A cube whose last two faces form a second submesh.
        cube = *PrimitiveMesh::build(PrimitiveType::Cube);
        // Copied before the submesh calls below, which rewrite the cube's index lists. Of its 36
        // indices the first 24 (8 triangles) go to submesh 0 and the other 12 (4 triangles) to
        // submesh 1.
        const std::vector<int> all = cube.triangles();
        cube.setSubMeshCount(2);
        cube.setTriangles(std::vector<int>(all.begin(), all.begin() + 24), 0);
        cube.setTriangles(std::vector<int>(all.begin() + 24, all.end()), 1);
        wood.name = "old wood";
        stone.name = "old wood"; // same name, different material
        // Faces +y by the engine's winding and gets neither UVs nor normals, so the exporter also
        // meets a mesh with missing streams.
        triangle.setVertices({Vector3{0, 0, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 0}});
        triangle.setTriangles({0, 1, 2});
    }
    void TearDown() override
    {
        // The fault setting outlives the fixture object. Clearing it here keeps a test that ended
        // early from breaking the writes of the next one.
        Files::failWriteStepForTests(std::nullopt);
        fs::remove_all(dir);
    }

    // The items point at the fixture's own meshes and materials, so a list must not outlive the
    // test. `wood` appears in both items, which lets tests check that a shared material is written
    // under one name.
    std::vector<ExportMesh> items()
    {
        ExportMesh first{"Box", &cube, {&wood, &stone}, Matrix4x4::identity()};
        ExportMesh second{"Tri angle", &triangle, {&wood}, Matrix4x4::identity()};
        return {first, second};
    }

    fs::path dir;
    Mesh cube;
    Mesh triangle;
    Material wood{"Standard"};
    Material stone{"Standard"};
};

TEST_F(MeshExportTest, ObjReadsBackWithOneGroupPerSubmesh)
{
    const std::vector<ExportMesh> meshes = items();
    ASSERT_TRUE(MeshExport::writeObj(meshes, (dir / "scene.obj").string()));
    ObjCounts obj = readObj(dir / "scene.obj");

    // Vertices of all items are numbered in one running sequence, here 24 from the cube and 3 from
    // the triangle.
    EXPECT_EQ(obj.vertices, 24 + 3);
    EXPECT_EQ(obj.uvs, 24); // the triangle has none
    EXPECT_EQ(obj.normals, 24);
    EXPECT_EQ(obj.mtllib, "scene.mtl");
    EXPECT_EQ(obj.facesPerGroup["Box_0"], 8);
    EXPECT_EQ(obj.facesPerGroup["Box_1"], 4);
    // The space in "Tri angle" becomes an underscore, as OBJ names end at whitespace. The number
    // after it is the submesh index.
    EXPECT_EQ(obj.facesPerGroup["Tri_angle_0"], 1);
    EXPECT_EQ(obj.materialPerGroup["Box_0"], "old_wood");
    // Two materials with equal names must stay apart, so the second gets a suffix. The triangle
    // uses `wood` again and therefore gets the first name, not a third one.
    EXPECT_EQ(obj.materialPerGroup["Box_1"], "old_wood_2");
    EXPECT_EQ(obj.materialPerGroup["Tri_angle_0"], "old_wood");
    // The triangle's indices continue after the cube's 24 vertices.
    EXPECT_EQ(obj.faces.back()[0], 25);

    std::ifstream mtl(dir / "scene.mtl");
    const std::string text((std::istreambuf_iterator<char>(mtl)), std::istreambuf_iterator<char>());
    // The newline belongs to the search text: without it, "old_wood" would also match the start of
    // "old_wood_2".
    EXPECT_NE(text.find("newmtl old_wood\n"), std::string::npos);
    EXPECT_NE(text.find("newmtl old_wood_2\n"), std::string::npos);
}

TEST_F(MeshExportTest, ObjMirrorsXAndFlipsWindingSoFacingSurvives)
{
    // An empty material list is allowed; the submesh then falls back to the material name
    // "Default".
    ExportMesh only{"T", &triangle, {}, Matrix4x4::identity()};
    ASSERT_TRUE(MeshExport::writeObj(std::span<const ExportMesh>(&only, 1), (dir / "t.obj").string()));
    ObjCounts obj = readObj(dir / "t.obj");
    ASSERT_EQ(obj.faces.size(), 1u);
    EXPECT_EQ(obj.materialPerGroup["T_0"], "Default");
    // Right-handed counter-clockwise facing of the written face must be the engine's +y.
    const auto& f = obj.faces[0];
    // OBJ indices start at 1, the vector at 0.
    const auto& a = obj.positions[static_cast<std::size_t>(f[0] - 1)];
    const auto& b = obj.positions[static_cast<std::size_t>(f[1] - 1)];
    const auto& c = obj.positions[static_cast<std::size_t>(f[2] - 1)];
    const float ux = b[0] - a[0], uz = b[2] - a[2], vx = c[0] - a[0], vz = c[2] - a[2];
    // Mirroring x alone would turn the face over. The written points are (0,0,0), (0,0,1),
    // (-1,0,0) and the face is 1 3 2, so u = (-1,0,0), v = (0,0,1) and the result is 0 * 0 - (-1)
    // * 1 = 1. With the old order 1 2 3 it would be -1.
    EXPECT_GT(uz * vx - ux * vz, 0.0f); // y of (b - a) x (c - a)
    EXPECT_EQ(obj.positions[2][0], -1.0f);
}

TEST_F(MeshExportTest, GlbReloadsWithEveryMeshAndSubmesh)
{
    const std::vector<ExportMesh> meshes = items();
    const std::string path = (dir / "scene.glb").string();
    ASSERT_TRUE(MeshExport::writeGlb(meshes, path));
    const GltfSummary summary = MeshExport::inspectGltf(path);
    ASSERT_TRUE(summary.bLoaded);
    EXPECT_EQ(summary.meshCount, 2);
    // One primitive per submesh: two from the cube, one from the triangle.
    EXPECT_EQ(summary.primitiveCount, 3);
    EXPECT_EQ(summary.vertexCount, 27);
    EXPECT_EQ(summary.indexCount, 36 + 3);
    // Mesh names keep their space in GLB, while material names get the same cleaned and unique
    // form as in the OBJ export.
    EXPECT_EQ(summary.meshNames, (std::vector<std::string>{"Box", "Tri angle"}));
    EXPECT_EQ(summary.materialNames, (std::vector<std::string>{"old_wood", "old_wood_2"}));
}

// Both materials share one 2 × 3 texture; the second tiles it. Every pixel differs.
std::shared_ptr<Texture2D> giveSharedTexture(Material& plain, Material& tiled)
{
    // Width and height differ, so swapping them anywhere on the way to the file shows up.
    auto bark = std::make_shared<Texture2D>(2, 3);
    bark->name = "bark tex";
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Red is 0 or 40 and green 0, 60 or 120, which gives six distinct colours. A flipped
            // or mirrored image therefore fails a pixel comparison.
            bark->setPixel(x, y, Color32{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 7, 255});
        }
    }
    plain.setMainTexture(bark);
    tiled.setMainTexture(bark);
    // Only the tiled material departs from the default scale and offset, so only its entry may
    // carry texture options.
    tiled.setMainTextureScale(Vector2(2, 3));
    tiled.setMainTextureOffset(Vector2(0.5f, 0));
    return bark;
}

TEST_F(MeshExportTest, ObjWritesEachTextureOnceBesideItAndReferencesIt)
{
    const std::shared_ptr<Texture2D> bark = giveSharedTexture(wood, stone);
    std::vector<ExportMesh> meshes = items();
    meshes.push_back({"Bare", &triangle, {}, Matrix4x4::identity()});
    ASSERT_TRUE(MeshExport::writeObj(meshes, (dir / "scene.obj").string()));

    std::ifstream mtl(dir / "scene.mtl");
    const std::string text((std::istreambuf_iterator<char>(mtl)), std::istreambuf_iterator<char>());
    // The texture file name is built from the OBJ's stem and the cleaned texture name. Default
    // scale and offset add no options to map_Kd.
    EXPECT_NE(text.find("newmtl old_wood\nKd 1 1 1\nd 1\nmap_Kd scene_bark_tex.png\n"), std::string::npos) << text;
    EXPECT_NE(text.find("newmtl old_wood_2\nKd 1 1 1\nd 1\nmap_Kd -o 0.5 0 0 -s 2 3 1 scene_bark_tex.png\n"),
              std::string::npos)
        << text;
    // The blank line straight after `d 1` proves that no map_Kd line was written for a material
    // without a texture.
    EXPECT_NE(text.find("newmtl Default\nKd 1 1 1\nd 1\n\n"), std::string::npos) << text;

    int pngs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        pngs += entry.path().extension() == ".png" ? 1 : 0;
    }
    // Two materials use the texture, yet it must be stored once.
    EXPECT_EQ(pngs, 1);
    std::ifstream png(dir / "scene_bark_tex.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    Texture2D reloaded;
    ASSERT_TRUE(reloaded.loadImage(bytes));
    // Compares every pixel in order, so this covers row order as well as colour values.
    EXPECT_EQ(reloaded.getPixels32(), bark->getPixels32());
}

TEST_F(MeshExportTest, GlbEmbedsTexturesThatReloadAsImages)
{
    giveSharedTexture(wood, stone);
    std::vector<ExportMesh> meshes = items();
    meshes.push_back({"Bare", &triangle, {}, Matrix4x4::identity()});
    const std::string path = (dir / "scene.glb").string();
    ASSERT_TRUE(MeshExport::writeGlb(meshes, path));
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_NE(entry.path().extension(), ".png") << "images belong inside the file";
    }

    const GltfSummary summary = MeshExport::inspectGltf(path);
    ASSERT_TRUE(summary.bLoaded);
    // Both materials use the same image with the same sampler, so they share texture 0.
    EXPECT_EQ(summary.textureCount, 1);
    EXPECT_EQ(summary.imageSizes, (std::vector<std::array<int, 2>>{{2, 3}}));
    EXPECT_EQ(summary.materialNames, (std::vector<std::string>{"old_wood", "old_wood_2", "Default"}));
    // Listed in material order; -1 stands for a material without a texture.
    EXPECT_EQ(summary.baseColorTextures, (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(summary.primitiveCount, 4);
}

TEST_F(MeshExportTest, EqualPixelsAreStoredOnceAndEqualNamesTwiceNever)
{
    // Three tiles of one name, each with a texture of its own; the first two hold the same pixels.
    const auto tile = [](std::uint8_t red) {
        auto t = std::make_shared<Texture2D>(2, 2);
        t->name = "tile";
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                t->setPixel(x, y, Color32{red, static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(y), 255});
            }
        }
        return t;
    };
    Material a{"Standard"};
    Material b{"Standard"};
    Material c{"Standard"};
    // Each call makes a new texture object, so the first two can only be recognised as equal by
    // their pixels, not by pointer.
    a.setMainTexture(tile(10));
    b.setMainTexture(tile(10));
    c.setMainTexture(tile(200));
    b.mainTexture()->filterMode = FilterMode::Point; // same pixels, another sampler
    const std::vector<ExportMesh> meshes = {{"Tile", &triangle, {&a}, Matrix4x4::identity()},
                                            {"Tile", &triangle, {&b}, Matrix4x4::identity()},
                                            {"Tile_2", &triangle, {&c}, Matrix4x4::identity()},
                                            {"Tile", &triangle, {&c}, Matrix4x4::identity()}};
    // Suffixes must avoid names already taken. The second "Tile" becomes "Tile_2", so the item
    // really named "Tile_2" moves to "Tile_2_2", and the last "Tile" finds _2 taken and gets
    // "Tile_3".
    const std::vector<std::string> unique = {"Tile", "Tile_2", "Tile_2_2", "Tile_3"};

    ASSERT_TRUE(MeshExport::writeGlb(meshes, (dir / "tiles.glb").string()));
    const GltfSummary summary = MeshExport::inspectGltf((dir / "tiles.glb").string());
    ASSERT_TRUE(summary.bLoaded);
    EXPECT_EQ(summary.imageSizes.size(), 2u);
    EXPECT_EQ(summary.distinctImageCount, 2);
    // Images and textures are counted apart: the pixels of `a` and `b` share one image, but their
    // filter modes differ, so they need two textures. `c` adds one of each.
    EXPECT_EQ(summary.textureCount, 3) << "one per image and sampler pair";
    EXPECT_EQ(summary.meshNames, unique);
    ASSERT_EQ(summary.nodes.size(), 4u);
    for (std::size_t i = 0; i < unique.size(); ++i) {
        EXPECT_EQ(summary.nodes[i].name, unique[i]);
    }

    ASSERT_TRUE(MeshExport::writeObj(meshes, (dir / "tiles.obj").string()));
    std::vector<std::string> pngs;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") {
            pngs.push_back(entry.path().filename().string());
        }
    }
    // Directory iteration has no fixed order, so the names are sorted before comparing.
    std::sort(pngs.begin(), pngs.end());
    EXPECT_EQ(pngs, (std::vector<std::string>{"tiles_tile.png", "tiles_tile_2.png"}));
    std::ifstream mtl(dir / "tiles.mtl");
    const std::string text((std::istreambuf_iterator<char>(mtl)), std::istreambuf_iterator<char>());
    // The second unnamed material points at the first one's PNG. The differing filter mode does
    // not lead to another file here.
    EXPECT_NE(text.find("newmtl Material_2\nKd 1 1 1\nd 1\nmap_Kd tiles_tile.png\n"), std::string::npos) << text;
    std::ifstream file(dir / "tiles.obj");
    std::vector<std::string> objects;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("o ")) {
            objects.push_back(line.substr(2));
        }
    }
    EXPECT_EQ(objects, unique);
}

TEST_F(MeshExportTest, OnlyVerticesATriangleUsesAreWritten)
{
    // Five vertices, of which the triangle uses 4, 1 and 3.
    Mesh sparse("sparse");
    // The unused vertices sit far out at 9, so any that slip into the output also spoil the bounds
    // checked below.
    sparse.setVertices({Vector3{9, 9, 9}, Vector3{0, 0, 1}, Vector3{9, 9, 9}, Vector3{1, 0, 0}, Vector3{0, 0, 0}});
    sparse.setUv({Vector2{9, 9}, Vector2{0, 1}, Vector2{9, 9}, Vector2{1, 0}, Vector2{0, 0}});
    sparse.setTriangles({4, 1, 3});
    const ExportMesh item{"Sparse", &sparse, {}, Matrix4x4::identity()};
    EXPECT_EQ(MeshExport::writtenVertexCount(std::span<const ExportMesh>(&item, 1)), 3);

    ASSERT_TRUE(MeshExport::writeObj(std::span<const ExportMesh>(&item, 1), (dir / "s.obj").string()));
    const ObjCounts obj = readObj(dir / "s.obj");
    EXPECT_EQ(obj.vertices, 3);
    EXPECT_EQ(obj.uvs, 3);
    ASSERT_EQ(obj.faces.size(), 1u);
    // Kept in the mesh's order (1, 3, 4), mirrored on x, the winding flipped: (4, 3, 1).
    EXPECT_EQ(obj.faces[0], (std::array<int, 3>{3, 2, 1}));
    // The second written position is original vertex 3, (1, 0, 0), with x negated.
    EXPECT_EQ(obj.positions[1], (std::array<float, 3>{-1, 0, 0}));

    ASSERT_TRUE(MeshExport::writeGlb(std::span<const ExportMesh>(&item, 1), (dir / "s.glb").string()));
    const GltfSummary summary = MeshExport::inspectGltf((dir / "s.glb").string());
    ASSERT_EQ(summary.nodes.size(), 1u);
    EXPECT_EQ(summary.nodes[0].vertexCount, 3);
    EXPECT_EQ(summary.nodes[0].usedVertexCount, 3);
    // Written x values are 0, -1 and 0, so the largest is 0. A leftover vertex at (9, 9, 9) would
    // raise y and z to 9.
    EXPECT_EQ(summary.nodes[0].max, (std::array<double, 3>{0, 0, 1})) << "the far vertices are gone";
}

TEST_F(MeshExportTest, CoarserLevelsOfDetailOnlyWhenAskedAndBesideTheFirst)
{
    // A group of width 1: level 0 draws Full; level 1 draws Full and Half; level 2 Low. Plain is
    // in no level and always drawn.
    GameObject* rock = GameObject::create("Rock");
    // Makes a named cube under `rock` and returns its renderer, which is what LOD levels refer to.
    const auto part = [&](const char* name) {
        GameObject* g = Primitive::create(PrimitiveType::Cube);
        g->setName(name);
        g->transform().setParent(&rock->transform());
        return g->getComponent<MeshRenderer>();
    };
    MeshRenderer* full = part("Full");
    MeshRenderer* half = part("Half");
    MeshRenderer* low = part("Low");
    part("Plain");
    auto* group = rock->addComponent<LODGroup>();
    group->setLODs({LOD{0.6f, 0.0f, {Ref<Renderer>(full)}}, LOD{0.3f, 0.0f, {Ref<Renderer>(full), Ref<Renderer>(half)}},
                    LOD{0.0f, 0.0f, {Ref<Renderer>(low)}}});

    const auto names = [](const std::vector<ExportMesh>& items) {
        std::vector<std::string> out;
        for (const ExportMesh& item : items) {
            out.push_back(item.name);
        }
        return out;
    };
    // By default a grouped renderer is collected only if level 0 lists it; renderers outside the
    // group are collected as well.
    EXPECT_EQ(names(MeshExport::collect(*rock)), (std::vector<std::string>{"Rock/Full", "Rock/Plain"}));
    // The last argument adds the coarser levels. "Full" is listed in levels 0 and 1 and so appears
    // twice, the second time under the LOD1 path.
    const std::vector<ExportMesh> all = MeshExport::collect(*rock, false, true);
    EXPECT_EQ(names(all), (std::vector<std::string>{"Rock/Full", "Rock/Plain", "Rock/LOD1/Full", "Rock/LOD1/Half",
                                                    "Rock/LOD2/Low"}));
    // The spacing is scaled by the group's width, which is 1 here.
    const float step = MeshExport::LOD_SPACING * 1.0f;
    // One shift per entry of `all`: level 0 and "Plain" stay in place, level 1 moves by one step
    // and level 2 by two, so the levels don't overlap.
    const float shifts[] = {0.0f, 0.0f, step, step, 2 * step};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_FLOAT_EQ(all[i].localToWorld.multiplyPoint3x4(Vector3::zero()).x, shifts[i]) << all[i].name;
    }
    Engine::reset();
}

TEST_F(MeshExportTest, FailuresAreReportedNotThrown)
{
    LogCapture capture;
    const std::vector<ExportMesh> meshes = items();
    // The parent directories don't exist and the writer is expected not to create them, which
    // makes the write fail.
    const std::string blocked = (dir / "missing" / "deeper" / "x.obj").string();
    EXPECT_FALSE(MeshExport::writeObj(meshes, blocked));
    EXPECT_FALSE(MeshExport::writeGlb(meshes, (dir / "missing" / "x.glb").string()));
    EXPECT_FALSE(MeshExport::inspectGltf((dir / "none.glb").string()).bLoaded);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "MeshExport::writeObj: failed writing"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "MeshExport::writeGlb"));

    // Nothing to draw still makes a valid, empty file.
    ASSERT_TRUE(MeshExport::writeGlb({}, (dir / "empty.glb").string()));
    EXPECT_EQ(MeshExport::inspectGltf((dir / "empty.glb").string()).meshCount, 0);
}

TEST_F(MeshExportTest, AWriteThatFailsAtAnyStepKeepsThePreviousFilesWhole)
{
    const std::vector<ExportMesh> meshes = items();
    const fs::path obj = dir / "scene.obj";
    const fs::path glb = dir / "scene.glb";
    ASSERT_TRUE(MeshExport::writeObj(meshes, obj.string()));
    ASSERT_TRUE(MeshExport::writeGlb(meshes, glb.string()));
    const auto contents = [&] {
        // A missing file reads as an empty optional, so a deleted file counts as a change just
        // like altered bytes.
        std::vector<std::optional<std::vector<std::uint8_t>>> all;
        for (const fs::path& p : {obj, dir / "scene.mtl", glb}) {
            all.push_back(Files::readAll(p, FileLimits::CONTENT_BYTES));
        }
        return all;
    };
    const auto before = contents();
    // Differs from the first export in mesh count and names, so a partial overwrite can't go
    // unnoticed.
    ExportMesh other{"T", &triangle, {}, Matrix4x4::identity()};
    for (const Files::WriteStep step :
         {Files::WriteStep::Open, Files::WriteStep::Write, Files::WriteStep::Sync, Files::WriteStep::Rename}) {
        // Adds the step's number to failure messages, since the same checks run for each of the
        // four steps.
        SCOPED_TRACE(static_cast<int>(step));
        Files::failWriteStepForTests(step);
        LogCapture capture;
        EXPECT_FALSE(MeshExport::writeObj(std::span<const ExportMesh>(&other, 1), obj.string()));
        EXPECT_FALSE(MeshExport::writeGlb(std::span<const ExportMesh>(&other, 1), glb.string()));
        // Cleared before the files are examined, so the fault covers just the two writes above.
        Files::failWriteStepForTests(std::nullopt);
        EXPECT_EQ(contents(), before);
        // The three are scene.obj, scene.mtl and scene.glb.
        EXPECT_EQ(Files::listFiles(dir, "").size(), 3u) << "a temporary was left";
    }
    // The same write without the fault replaces them.
    ASSERT_TRUE(MeshExport::writeGlb(std::span<const ExportMesh>(&other, 1), glb.string()));
    // The earlier export held two meshes, so a count of 1 shows that the file was replaced.
    EXPECT_EQ(MeshExport::inspectGltf(glb.string()).meshCount, 1);
}

TEST_F(MeshExportTest, SceneSubtreeExportsDrawnMeshesInWorldSpace)
{
    GameObject* house = GameObject::create("House");
    GameObject* wall = Primitive::create(PrimitiveType::Cube);
    wall->transform().setParent(&house->transform());
    wall->transform().setPosition(Vector3(10, 0, 0));
    GameObject* hidden = Primitive::create(PrimitiveType::Quad);
    hidden->transform().setParent(&wall->transform());
    // Excluded because the object itself is inactive; `off` below stays active but has its
    // renderer disabled. Each way of not being drawn is tested on its own.
    hidden->setActive(false);
    GameObject* off = Primitive::create(PrimitiveType::Quad);
    off->transform().setParent(&house->transform());
    off->getComponent<MeshRenderer>()->setEnabled(false);

    const std::vector<ExportMesh> found = MeshExport::collect(*house);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "House/Cube");
    // With `true` the inactive object and the disabled renderer are included too, giving three.
    EXPECT_EQ(MeshExport::collect(*house, true).size(), 3u);

    ASSERT_TRUE(MeshExport::writeObj(*house, (dir / "house.obj").string()));
    ObjCounts obj = readObj(dir / "house.obj");
    EXPECT_EQ(obj.vertices, 24);
    EXPECT_EQ(obj.facesPerGroup["House/Cube_0"], 12);
    EXPECT_EQ(obj.materialPerGroup["House/Cube_0"], "Default");
    for (const auto& p : obj.positions) {
        // The cube reaches 0.5 to either side of x = 10, so written x is -10.5 or -9.5, and adding
        // 10 leaves 0.5 in size both times.
        EXPECT_NEAR(std::fabs(p[0] + 10.0f), 0.5f, 1e-5f); // mirrored x around -10
    }

    ASSERT_TRUE(MeshExport::writeGlb(*house, (dir / "house.glb").string()));
    const GltfSummary summary = MeshExport::inspectGltf((dir / "house.glb").string());
    EXPECT_EQ(summary.meshCount, 1);
    EXPECT_EQ(summary.indexCount, 36);
    Engine::reset();
}

} // namespace
} // namespace engine
