/*
 * Exercises the mesh builder from raw geometry to scene object. Points, uvs and ids are collected
 * in a Lib, GenerateObject validates them, converts them to a mesh, empties the builder and wraps
 * the mesh in a game object; the static makers do that last step for a mesh that already exists.
 * The shape tests compare point counts, texture coordinates and triangle facing with values worked
 * out by hand or by formula. Objects live in the global scene, so the fixture resets the engine
 * around each test, and log messages are read through a LogCapture that is alive while the call
 * runs.
 */
#include "procmesh/ProceduralGeneratorLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Lib = ProceduralGeneratorLibrary;

// Default tolerance of near(), a distance in world units; tests with more rounding pass a wider
// one.
constexpr float EPS = 1e-5f;

::testing::AssertionResult near(const Vector3& actual, const Vector3& expected, float eps = EPS)
{
    // Compares the distance between the points, not each component. A NaN component makes the
    // comparison false, so it is reported as a failure.
    if (Vector3::distance(actual, expected) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class ProcGenLibTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // A unit square in the plane z = 0, four points and two triangles. (0, 1, 0) x (1, 1, 0) = (0,
    // 0, -1), so it faces -z.
    static void addSquare(MeshData& md)
    {
        md.addQuad(Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0));
    }
    // The object must have a mesh filter, as the component is used unchecked. The mesh itself may
    // be null, which the refused conversion test relies on.
    static const std::shared_ptr<engine::Mesh>& meshOf(const engine::GameObject& go)
    {
        return go.getComponent<engine::MeshFilter>()->sharedMesh();
    }
};

} // namespace

TEST_F(ProcGenLibTest, ValidateAllLogsEachFailingTest)
{
    Lib empty;
    {
        engine::LogCapture capture;
        // The result is true when a check fails, so EXPECT_TRUE here means that the builder was
        // rejected.
        EXPECT_TRUE(empty.validateAll());
        EXPECT_TRUE(capture.contains("ProcGenLib: ValidateAll - There are no points!"));
        EXPECT_TRUE(capture.contains("ProcGenLib: ValidateAll - There are no indices!"));
        EXPECT_FALSE(capture.contains("INVALID"));
        EXPECT_EQ(empty.GenerateObject("Nothing", "NothingMesh", Color::red(), true), nullptr);
        EXPECT_EQ(engine::GameObject::find("Nothing"), nullptr);
    }

    Lib badCount;
    badCount.points.assign(3, Vector3::zero());
    // One uv for each point keeps the four ids, which are not a multiple of three, as the sole
    // fault, so exactly one line may be logged.
    badCount.uvs.assign(3, Vector2::zero());
    badCount.ids = {0, 1, 2, 0};
    {
        engine::LogCapture capture;
        EXPECT_TRUE(badCount.validateAll());
        // Counted before GenerateObject runs, since that call may log lines of its own into the
        // same capture.
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("ProcGenLib: ValidateAll - INDICES HAVE INVALID COUNt!"));
        // The spelled-out vector type selects the overload that takes a list of materials and no
        // mesh name.
        EXPECT_EQ(badCount.GenerateObject("Bad", std::vector<Lib::MaterialRef>{}, false), nullptr);
        EXPECT_EQ(badCount.ids.size(), 4u) << "a refused builder is left as it was";
    }

    Lib nan;
    addSquare(nan);
    // Point 1 gets a NaN and point 2 an infinity. After the NaN is put right below, the infinity
    // is still there, so the second validateAll shows how it treats infinities alone.
    nan.points[1].y = std::numeric_limits<float>::quiet_NaN();
    nan.points[2].x = std::numeric_limits<float>::infinity();
    {
        engine::LogCapture capture;
        EXPECT_TRUE(nan.validateAll());
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("ProcGenLib: ValidateAll - VERTICES HAVE INVALID FLOATS!"));
    }
    nan.points[1].y = 1.0f;
    EXPECT_FALSE(nan.validateAll()) << "infinities pass";
}

TEST_F(ProcGenLibTest, GenerateObjectForms)
{
    auto wood = std::make_shared<engine::Material>();
    Lib one;
    addSquare(one);
    engine::GameObject* a = one.GenerateObject("Door", "DoorMesh", wood, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Door");
    EXPECT_EQ(meshOf(*a)->name, "DoorMesh");
    EXPECT_EQ(meshOf(*a)->triangleCount(), 2);
    EXPECT_EQ(a->getComponent<engine::MeshRenderer>()->sharedMaterial(), wood);
    ASSERT_NE(a->getComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(a->getComponent<engine::MeshCollider>()->sharedMesh(), meshOf(*a));
    EXPECT_TRUE(one.points.empty()) << "converted and emptied";

    Lib two;
    // curSubmesh is read as triangles are added, so it has to be set before the geometry that
    // belongs to it: the square goes to submesh 0 and the single triangle to submesh 1.
    two.curSubmesh = 0;
    addSquare(two);
    two.curSubmesh = 1;
    two.addTriangle(Vector3(0, 0, 1), Vector3(0, 1, 1), Vector3(1, 1, 1));
    auto copper = std::make_shared<engine::Material>();
    engine::GameObject* b = two.GenerateObject("Wire", {wood, copper}, false);
    ASSERT_NE(b, nullptr);
    // This form takes no mesh name and gives the mesh the object's name.
    EXPECT_EQ(meshOf(*b)->name, "Wire");
    EXPECT_EQ(meshOf(*b)->subMeshCount(), 2);
    EXPECT_EQ(b->getComponent<engine::MeshRenderer>()->sharedMaterials(),
              (std::vector<Lib::MaterialRef>{wood, copper}));
    EXPECT_EQ(b->getComponent<engine::MeshCollider>(), nullptr);

    Lib red;
    addSquare(red);
    // Green goes in so that the red found below can come only from the loaded material.
    engine::GameObject* c = red.GenerateObject("Marker", "MarkerMesh", Color::green(), false);
    ASSERT_NE(c, nullptr);
    const Lib::MaterialRef material = c->getComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr) << "Materials/RedMaterial is in the content folder";
    EXPECT_EQ(material->name, "RedMaterial");
    EXPECT_EQ(material->color(), Color::red()) << "the colour argument is not used";
    ASSERT_NE(material->mainTexture(), nullptr);
    EXPECT_EQ(material->mainTexture()->width(), 1);
}

TEST_F(ProcGenLibTest, RefusedConversionStillMakesTheObject)
{
    Lib big;
    // The bound is inclusive, so one vertex more than the limit is added: 65001 for a limit of
    // 65000.
    for (int i = 0; i <= MeshData::MAX_VERTICES; ++i) {
        big.addVertex(Vector3(static_cast<float>(i), 0, 0), Vector2::zero());
    }
    // Without a triangle validateAll would refuse the builder for having no indices and no object
    // would be made; with it, the builder gets as far as the conversion, which then fails on the
    // vertex count.
    big.addTri(0, 1, 2);
    engine::LogCapture capture;
    engine::GameObject* go = big.GenerateObject("Huge", "HugeMesh", Lib::MaterialRef{}, true);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(meshOf(*go), nullptr);
    EXPECT_EQ(go->getComponent<engine::MeshCollider>()->sharedMesh(), nullptr);
    EXPECT_TRUE(capture.contains("TOO MANY VERTICES"));
    // A failed conversion does not empty the builder, unlike a successful one.
    EXPECT_EQ(big.points.size(), 65001u);
}

TEST_F(ProcGenLibTest, MakersForAConvertedMesh)
{
    auto mesh = std::make_shared<engine::Mesh>("M");
    auto stone = std::make_shared<engine::Material>();
    auto texture = std::make_shared<engine::Texture2D>(2, 2);

    engine::GameObject* coloured = Lib::createGameObjectForMeshAndColor(mesh, "Coloured", Color::blue(), 3);
    auto* r = coloured->getComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->hasInstancedMaterials());
    EXPECT_EQ(r->sharedMaterial()->color(), Color::blue());
    // The cast is needed to read a pixel, and it gives null if the main texture is of another
    // kind, which the next line catches.
    auto colourTexture = std::dynamic_pointer_cast<engine::Texture2D>(r->sharedMaterial()->mainTexture());
    ASSERT_NE(colourTexture, nullptr);
    EXPECT_EQ(colourTexture->width(), 1);
    EXPECT_EQ(colourTexture->getPixel(0, 0), Color::blue());
    EXPECT_EQ(coloured->layer(), 3);

    engine::GameObject* textured = Lib::createGameObjectForMeshAndTexture(mesh, "Textured", texture, 4);
    EXPECT_EQ(textured->getComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(), texture);

    engine::GameObject* one = Lib::createGameObjectForMeshAndMaterial(mesh, "One", stone, 5);
    engine::GameObject* many = Lib::createGameObjectForMeshAndMaterials(mesh, "Many", {stone, stone}, 6);
    // Both material forms must make static objects that cast no shadow; the colour and texture
    // forms are not checked for this.
    for (engine::GameObject* go : {one, many}) {
        EXPECT_TRUE(go->isStatic());
        EXPECT_EQ(go->getComponent<engine::MeshRenderer>()->shadowCastingMode, engine::ShadowCastingMode::Off);
        EXPECT_EQ(go->getComponent<engine::MeshRenderer>()->sharedMaterial(), stone);
    }
    EXPECT_EQ(many->getComponent<engine::MeshRenderer>()->sharedMaterials().size(), 2u);

    engine::GameObject* ghost = Lib::createGameObjectInvisibleForMesh(mesh, "Ghost", 9);
    EXPECT_EQ(ghost->getComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(ghost->getComponent<engine::MeshCollider>()->sharedMesh(), mesh);
    // The five objects share one mesh instance: the makers attach the pointer they are given and
    // do not copy the mesh.
    for (engine::GameObject* go : {coloured, textured, one, many, ghost}) {
        EXPECT_EQ(meshOf(*go), mesh) << go->name();
        EXPECT_NE(go->getComponent<engine::MeshCollider>(), nullptr) << go->name();
    }
}

TEST_F(ProcGenLibTest, VectorHelpers)
{
    // x and y are both 0 here, and the tie goes to x: the x axis has no part along (0, 0, 1), so
    // it comes back unchanged.
    EXPECT_EQ(Lib::getPerpendicular(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    // No component below 1 is smaller than the start bound, so the x axis is projected, by the
    // formula that is exact only for a unit normal: (1, 0, 0) - a (a . x) / |a|^4.
    const Vector3 a(2, 3, 4);
    EXPECT_TRUE(near(Lib::getPerpendicular(a), (Vector3(1, 0, 0) - a * (2.0f / (29.0f * 29.0f))).normalized()));
    const Vector3 b(0.5f, 0.2f, 0.9f); // y is the smallest component below 1
    // 0.25 + 0.04 + 0.81 = 1.1, so b is not of unit length and the factor below is 0.2 / 1.21,
    // about 0.165, where an exact projection would use 0.2 / 1.1.
    const float bb = Vector3::dot(b, b);
    EXPECT_TRUE(near(Lib::getPerpendicular(b), (Vector3(0, 1, 0) - b * (0.2f / (bb * bb))).normalized()));
    EXPECT_NEAR(Vector3::dot(Lib::getPerpendicular(b.normalized()), b), 0.0f, 1e-6f) << "orthogonal to a unit vector";
    // A zero normal has no plane to project onto; the point is returned as it is, with no division
    // by zero.
    EXPECT_EQ(Lib::getProjected(Vector3(1, 2, 3), Vector3::zero()), Vector3(1, 2, 3));

    // Pins the direction of turning: a quarter turn about +z takes +x to +y, in line with the
    // cross product in the formula below.
    EXPECT_TRUE(near(Lib::RotatePointAroundVector(Vector3(0, 0, 1), Vector3(1, 0, 0), 90), Vector3(0, 1, 0)));
    // Against the axis-angle formula for a few unit axes and angles.
    const Vector3 axes[] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 2, 3).normalized(),
                            Vector3(-0.3f, 0.1f, 0.9f).normalized()};
    const Vector3 point(0.7f, -1.2f, 2.0f);
    for (const Vector3& dir : axes) {
        for (const float degrees : {-135.0f, 30.0f, 90.0f, 200.0f}) {
            const float th = degrees * 3.14159265f / 180.0f;
            const Vector3 formula = point * std::cos(th) + Vector3::cross(dir, point) * std::sin(th) +
                                    dir * (Vector3::dot(dir, point) * (1 - std::cos(th)));
            // The tolerance is wider than the default because the point is about 2.4 long and the
            // two sides round their sines and cosines differently.
            EXPECT_TRUE(near(Lib::RotatePointAroundVector(dir, point, degrees), formula, 1e-4f)) << degrees;
        }
    }

    Lib::Matrix3 m{{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}};
    Lib::Matrix3 id{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Lib::Matrix3 out{};
    Lib::MatrixMultiply(m, id, out);
    EXPECT_EQ(out, m);
    Lib::MatrixMultiply(m, m, out);
    // Last row times last column, 21 + 48 + 100 = 169; small whole numbers are exact in floating
    // point, so no tolerance is needed.
    EXPECT_EQ(out[2][2], 7 * 3 + 8 * 6 + 10 * 10);
}

TEST_F(ProcGenLibTest, BeamsAndTubes)
{
    Lib beam;
    beam.addBeamFromTo(dVec3(0, 0, 0), dVec3(0, 2, 0), 4, 0.5f, true);
    ASSERT_EQ(beam.points.size(), 16u + 12u) << "four side quads, two cap triangles per end";
    // U advances by the arc between two corners, circumference / 4 = about 0.785, so the last side
    // runs from about 3.14 to 3.93.
    const float step = 0.5f * 6.2831855f / 4.0f;
    EXPECT_FLOAT_EQ(beam.uvs[12].x, 4 * step) << "the last side runs from column 4 to column 5";
    EXPECT_FLOAT_EQ(beam.uvs[14].x, 5 * step);
    EXPECT_FLOAT_EQ(beam.uvs[13].y, 2.0f);
    // The first 16 points belong to the sides. The beam runs along y, so their distance from the
    // axis is taken in x and z and must equal the radius.
    for (std::size_t i = 0; i < 16; ++i) {
        const Vector3 p = beam.points[i];
        EXPECT_NEAR(std::hypot(p.x, p.z), 0.5f, 1e-5f);
    }
    // Sides face outward, caps away from the beam.
    for (std::size_t t = 0; t < beam.ids.size() / 3; ++t) {
        const Vector3& p0 = beam.points[static_cast<std::size_t>(beam.ids[t * 3])];
        const Vector3& p1 = beam.points[static_cast<std::size_t>(beam.ids[t * 3 + 1])];
        const Vector3& p2 = beam.points[static_cast<std::size_t>(beam.ids[t * 3 + 2])];
        const Vector3 n = Vector3::cross(p1 - p0, p2 - p0);
        // (0, 1, 0) is the middle of the beam. The beam is convex, so a triangle faces outward
        // exactly when its normal points away from that middle.
        const Vector3 centre = (p0 + p1 + p2) / 3.0f;
        EXPECT_GT(Vector3::dot(n, centre - Vector3(0, 1, 0)), 0.0f) << "triangle " << t;
    }

    Lib flat;
    // Two corners give two sides of four points each, and a cap of n - 2 = 0 triangles.
    flat.addBeamFromTo(dVec3(0, 0, 0), dVec3(1, 0, 0), 2, 0.1f, true);
    EXPECT_EQ(flat.points.size(), 8u) << "two corners make no caps";

    Lib none;
    engine::LogCapture capture;
    none.addBeamFromTo(dVec3(0, 0, 0), dVec3(1, 0, 0), 0, 0.1f, true);
    EXPECT_TRUE(none.points.empty());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "ProcGenLib::addBeamFromTo"));

    Lib tube;
    tube.addFourQuadTube(Vector3(0, 0, 0), Vector3(0, 0, 1), 1);
    ASSERT_EQ(tube.points.size(), 16u);
    for (const Vector3& p : tube.points) {
        EXPECT_EQ(std::abs(p.x), 0.5f);
        EXPECT_EQ(std::abs(p.y), 0.5f);
    }
    const Vector3 n = Vector3::cross(tube.points[1] - tube.points[0], tube.points[2] - tube.points[0]);
    // The axis is the z axis, so the sum of two corners of a side points away from it; its z part
    // adds nothing, because a side's normal has no z component.
    EXPECT_GT(Vector3::dot(n, tube.points[0] + tube.points[1]), 0.0f) << "sides face outward";
}

TEST_F(ProcGenLibTest, PlanarTextureCoordinates)
{
    Lib floor;
    floor.addQuad(Vector3(1, 2, 5), Vector3(1, 2, 6), Vector3(3, 2, 6), Vector3(3, 2, 5));
    // With both scales at 1 the coordinates are plain world positions, not offsets from the first
    // corner: (1, 2, 5) gives (1, 5).
    floor.calcPlaneTexCoords(0, 4, 1, 1);
    EXPECT_EQ(floor.uvs, (std::vector<Vector2>{{1, 5}, {1, 6}, {3, 6}, {3, 5}})) << "U = x, V = z";

    Lib wall; // a wall facing -z: U is up
    wall.addQuad(Vector3(0, 0, 4), Vector3(0, 3, 4), Vector3(2, 3, 4), Vector3(2, 0, 4));
    wall.calcPlaneTexCoords(0, 4, 1, 1);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(wall.uvs[i].x, wall.points[i].y);
    }

    Lib bent; // the last point 0.5 in front of the plane: nothing written
    bent.addQuad(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 0.5f, 0));
    bent.calcPlaneTexCoords(0, 4, 1, 1);
    // These are the coordinates addQuad wrote, so equality shows that the call left them
    // untouched.
    EXPECT_EQ(bent.uvs, (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));

    Lib two; // fewer than three points: the zero plane, so (y, 0)
    two.addVertex(Vector3(1, 7, 2), Vector2(9, 9));
    two.addVertex(Vector3(4, -3, 2), Vector2(9, 9));
    two.calcPlaneTexCoords(0, 2, 1, 1);
    EXPECT_EQ(two.uvs, (std::vector<Vector2>{{7, 0}, {-3, 0}}));

    engine::LogCapture capture;
    // A range of five on a builder of two points is refused with an error in the log.
    two.calcPlaneTexCoords(0, 5, 1, 1);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "ProcGenLib::calcPlaneTexCoords"));
}

TEST_F(ProcGenLibTest, MirroredQuadsAndTranslate)
{
    Lib lib;
    const Vector3 a(0, 0, 0), b(0, 1, 0), c(1, 1, 0), d(1, 0, 0);
    lib.addQuadUVMirrorY(a, b, c, d);
    lib.addQuadUVMirrorY(true, a, b, c, d);
    EXPECT_EQ(lib.points, (std::vector<Vector3>{a, b, c, d, d, c, b, a}));
    // A plain addQuad gives its first corner (0, 0) and its last (1, 0); mirroring turns V into 1
    // - V.
    EXPECT_EQ(lib.uvs[0], Vector2(0, 1));
    EXPECT_EQ(lib.uvs[3], Vector2(1, 1));
    // The flagged quad is stored with its corners reversed, so its index pattern is the same as
    // the first one's, shifted by 4, while its winding is opposite.
    EXPECT_EQ(lib.ids, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));

    lib.colData.addQuad(a, b, c, d);
    lib.translate(Vector3(0, 0, 10));
    EXPECT_EQ(lib.points[0], Vector3(0, 0, 10));
    EXPECT_EQ(lib.colData.points[0], a) << "translate leaves colData alone";
}

TEST_F(ProcGenLibTest, TestPipeAndTunnels)
{
    Lib lib;
    engine::GameObject* pipe = lib.createGameObjectForPipeStraight(Vector3(0, 0, 0), Vector3(0, 0, 10), Color::red());
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->name(), "Pipe");
    EXPECT_EQ(pipe->layer(), 0);
    EXPECT_EQ(meshOf(*pipe)->name, "PipeMesh");
    // 19 rings of 8 sides with two triangles each, 304 in all.
    EXPECT_EQ(meshOf(*pipe)->triangleCount(), 19 * 8 * 2);
    const engine::Bounds box = meshOf(*pipe)->bounds();
    EXPECT_TRUE(near(box.min(), Vector3(-1, -1, 0), 1e-4f));
    EXPECT_TRUE(near(box.max(), Vector3(1, 1, 10), 1e-4f));
    // The same builder is used for the tunnels below; their triangle counts hold only because each
    // call leaves it empty.
    EXPECT_TRUE(lib.points.empty());

    engine::GameObject* tunnel =
        lib.createGameObjectForTunnelStraight(Vector3(0, 0, 0), Vector3(0, 0, 9), Color::red());
    EXPECT_EQ(tunnel->name(), "Tunnel");
    EXPECT_EQ(meshOf(*tunnel)->name, "TunnelMesh");
    EXPECT_EQ(meshOf(*tunnel)->triangleCount(), 9 * 8 * 2);
    EXPECT_NEAR(meshOf(*tunnel)->bounds().min().y, -1.0f, 1e-4f) << "flat floor one below the axis";

    engine::GameObject* noisy =
        lib.createGameObjectForTunnel2Straight(Vector3(0, 0, 0), Vector3(0, 0, 9), Color::red());
    EXPECT_EQ(meshOf(*noisy)->triangleCount(), 9 * 16 * 2 * 2) << "two-sided";
    // A smooth tube of radius 1 would be 2 wide, so a greater width must come from the noise.
    EXPECT_GT(meshOf(*noisy)->bounds().size().x, 2.0f) << "the noise pushes the walls out";
}
