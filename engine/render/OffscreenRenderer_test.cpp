/*
 * Renders small scenes into memory and compares chosen pixels with colours worked out by hand. A
 * test places a camera and boxes through the fixture's helpers, calls OffscreenRenderer::render
 * and reads the result with pixelAt, whose row 0 is the top. Camera list and ambient light are
 * global state, so the fixture sets the light before a test and resets the engine after it; tests
 * that build several scenes in a loop must do the same between passes. The last test also takes
 * the picture through a PNG file and back.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
namespace {

// A square picture keeps one scale for both axes, so metres turn into columns and rows by the same
// factor.
constexpr int SIDE = 64;
constexpr int TOLERANCE = 3; // rounding of the shaded colour to bytes

// Needs x and row inside the image. At width 64, column 32 of row 12 starts at byte (12 * 64 + 32)
// * 4 = 3200.
Color32 pixelAt(const RgbaImage& image, int x, int row)
{
    const std::size_t at = (static_cast<std::size_t>(row) * image.width + x) * 4;
    return Color32(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]);
}

// Alpha is not compared; a test that cares about it checks it separately.
void expectNear(const Color32& got, const Color32& want, const std::string& where)
{
    EXPECT_NEAR(got.r, want.r, TOLERANCE) << where;
    EXPECT_NEAR(got.g, want.g, TOLERANCE) << where;
    EXPECT_NEAR(got.b, want.b, TOLERANCE) << where;
}

class OffscreenRendererTest : public ::testing::Test {
protected:
    // With black ambient, a lit surface gets its brightness from the lights a test adds and
    // nothing else.
    void SetUp() override { RenderSettings::ambientLight = Color(0.0f, 0.0f, 0.0f, 1.0f); }
    void TearDown() override { Engine::reset(); }

    /// A camera 10 m in front of the origin looking along +z, blue background.
    static Camera* frontCamera(bool bOrthographic)
    {
        auto* camera = GameObject::create("Camera")->addComponent<Camera>();
        camera->transform().setPosition(Vector3(0, 0, -10));
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 1, 1);
        camera->orthographic = bOrthographic;
        // This is half the visible height: 4 shows 8 m from top to bottom.
        camera->orthographicSize = 4.0f;
        return camera;
    }

    // The unlit default shader makes a pixel equal the material colour whatever the lights do. The
    // cube is returned so that callers can scale it.
    static GameObject* box(const Vector3& position, const Color& color, const char* shader = "Unlit/Color")
    {
        GameObject* cube = Primitive::create(PrimitiveType::Cube);
        cube->transform().setPosition(position);
        // A fresh material per box is needed because Primitive::create hands out one shared
        // default, and colouring that would recolour the other primitives using it.
        auto material = std::make_shared<Material>(shader);
        material->setColor(color);
        cube->getComponent<MeshRenderer>()->setSharedMaterial(material);
        return cube;
    }
};

TEST_F(OffscreenRendererTest, BoxesLandWhereTheCameraSeesThemRowZeroOnTop)
{
    // Seen from the front, ortho size 4 over 64 pixels: 8 pixels a metre, the origin at (32, 32).
    frontCamera(true);
    // The centre lands on row 32 - 2.5 * 8 = 12, and the 1 m cube covers about rows 8 to 16.
    box(Vector3(0, 2.5f, 0), Color(1, 0, 0, 1));  // above the middle: the top rows
    box(Vector3(2.5f, 0, 0), Color(0, 1, 0, 1));  // right of it
    box(Vector3(0, -2.5f, 0), Color(1, 1, 0, 1)); // below
    const std::optional<RgbaImage> image = OffscreenRenderer::render(*Camera::allCameras().front(), SIDE, SIDE);
    // Fatal on purpose: the lines below dereference the optional.
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, SIDE);
    ASSERT_EQ(image->height, SIDE);
    struct Probe {
        int x;
        int row;
        Color32 want;
    };
    // The boxes sit 20 pixels from the centre, hence 12 and 52. Red and yellow would swap if rows
    // were upside down, and the blue probe at column 12 would turn green if the picture were
    // mirrored.
    const Probe probes[] = {{32, 12, Color32(255, 0, 0, 255)},   {52, 32, Color32(0, 255, 0, 255)},
                            {32, 52, Color32(255, 255, 0, 255)}, {32, 32, Color32(0, 0, 255, 255)},
                            {12, 32, Color32(0, 0, 255, 255)},   {0, 0, Color32(0, 0, 255, 255)}};
    for (const Probe& p : probes) {
        const Color32 got = pixelAt(*image, p.x, p.row);
        expectNear(got, p.want, "pixel " + std::to_string(p.x) + ", row " + std::to_string(p.row));
        EXPECT_EQ(got.a, 255);
    }
}

TEST_F(OffscreenRendererTest, TheNearerBoxHidesTheFartherWhicheverIsDrawnFirst)
{
    // Both creation orders must give the same picture, so depth has to decide and not the drawing
    // sequence.
    for (const bool bNearFirst : {true, false}) {
        Camera* camera = frontCamera(false);
        // The camera stands at z = -10, so this box is 8 m away and the other 12 m. Scaled by 3,
        // the far one spans x from -1.5 to 1.5 and lies behind the whole near one.
        const Vector3 nearAt(0.5f, 0, -2);
        const Vector3 farAt(0, 0, 2);
        if (bNearFirst) {
            box(nearAt, Color(0, 1, 0, 1));
            box(farAt, Color(1, 0, 0, 1))->transform().setLocalScale(Vector3(3, 3, 3));
        } else {
            box(farAt, Color(1, 0, 0, 1))->transform().setLocalScale(Vector3(3, 3, 3));
            box(nearAt, Color(0, 1, 0, 1));
        }
        const std::optional<RgbaImage> image = OffscreenRenderer::render(*camera, SIDE, SIDE);
        ASSERT_TRUE(image.has_value());
        const std::string order = bNearFirst ? "near drawn first" : "far drawn first";
        // Under perspective the scale depends on depth, so the column comes from the camera's own
        // projection. Both probed points have y = 0, which is the middle row.
        const Vector3 middle = camera->projection().worldToViewportPoint(nearAt);
        const int x = static_cast<int>(middle.x * SIDE);
        expectNear(pixelAt(*image, x, SIDE / 2), Color32(0, 255, 0, 255), order + ": the near box");
        // This point is on the far box's front face, at z = 2 - 1.5 = 0.5. The near box starts at
        // x = 0, so nothing covers x = -1.2.
        const Vector3 edge = camera->projection().worldToViewportPoint(Vector3(-1.2f, 0, 0.5f));
        expectNear(pixelAt(*image, static_cast<int>(edge.x * SIDE), SIDE / 2), Color32(255, 0, 0, 255),
                   order + ": the far box beside it");
        // SetUp and TearDown run once per test, not per pass, so the scene is emptied and the
        // ambient light set again here.
        Engine::reset();
        RenderSettings::ambientLight = Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

TEST_F(OffscreenRendererTest, DiffuseLightFollowsTheAngleToTheFaceAndAddsTheAmbient)
{
    struct Case {
        float lightYaw; // degrees away from shining straight at the front face
        Color ambient;
        int want;
    };
    // Direct light goes with the cosine of the angle: cos 60° = 0.5 gives 127.5, rounded to 128.
    // At 90° it is zero and only the ambient is left, 0.25 * 255 = 63.75, about 64. Past 90° the
    // negative cosine must count as zero.
    const Case cases[] = {{0.0f, Color(0, 0, 0, 1), 255},
                          {60.0f, Color(0, 0, 0, 1), 128},
                          {90.0f, Color(0.25f, 0.25f, 0.25f, 1), 64},
                          {180.0f, Color(0, 0, 0, 1), 0}}; // from behind the box: its seen side stays dark
    for (const Case& c : cases) {
        Camera* camera = frontCamera(true);
        // A thin slab facing the camera, 32 pixels wide, so the probe at the centre is well away
        // from its edges.
        box(Vector3(0, 0, 0), Color(1, 1, 1, 1), "Standard")->transform().setLocalScale(Vector3(4, 4, 0.01f));
        auto* light = GameObject::create("Sun")->addComponent<Light>();
        light->type = LightType::Directional;
        light->transform().setRotation(Quaternion::euler(0, c.lightYaw, 0));
        RenderSettings::ambientLight = c.ambient;
        const std::optional<RgbaImage> image = OffscreenRenderer::render(*camera, SIDE, SIDE);
        ASSERT_TRUE(image.has_value());
        const auto v = static_cast<std::uint8_t>(c.want);
        expectNear(pixelAt(*image, 32, 32), Color32(v, v, v, 255), "light at " + std::to_string(c.lightYaw));
        // Without this the next case would be lit by this case's light too. The ambient needs no
        // restoring, as each case sets its own.
        Engine::reset();
    }
}

TEST_F(OffscreenRendererTest, TexturesTintByColourAndKeepTheirBottomRowAtTheBottom)
{
    Camera* camera = frontCamera(true);
    GameObject* quad = box(Vector3(0, 0, 0), Color(1, 1, 1, 1), "Unlit/Texture");
    // 8 m by 8 m fills the whole view, so each texture row covers 32 picture rows.
    quad->transform().setLocalScale(Vector3(8, 8, 0.01f));
    // Texture row 0 is the bottom one, while image row 0 is the top one; the test pins down that
    // the renderer turns one into the other.
    auto texture = std::make_shared<Texture2D>(1, 2);
    // Point sampling takes a single texel without mixing, so each half is one flat colour.
    texture->filterMode = FilterMode::Point;
    texture->setPixel(0, 0, Color32(255, 0, 0, 255));   // bottom row
    texture->setPixel(0, 1, Color32(0, 255, 255, 255)); // top row
    auto material = quad->getComponent<MeshRenderer>()->sharedMaterial();
    material->setMainTexture(texture);
    // The tint multiplies each channel: cyan's blue becomes 255 * 0.5, about 128, while red has no
    // blue to lose and stays as it is.
    material->setColor(Color(1, 1, 0.5f, 1));
    const std::optional<RgbaImage> image = OffscreenRenderer::render(*camera, SIDE, SIDE);
    ASSERT_TRUE(image.has_value());
    expectNear(pixelAt(*image, 32, 8), Color32(0, 255, 128, 255), "upper half");
    expectNear(pixelAt(*image, 32, 56), Color32(255, 0, 0, 255), "lower half");
}

TEST_F(OffscreenRendererTest, LinesAndBlendedSurfacesShowOverTheOpaqueOnes)
{
    Camera* camera = frontCamera(true);
    // The black backdrop fills the view with its front face at z = -0.5; the blended box and the
    // line both reach nearer to the camera.
    box(Vector3(0, 0, 0), Color(0, 0, 0, 1))->transform().setLocalScale(Vector3(8, 8, 1));
    box(Vector3(0, 2, -1), Color(1, 1, 1, 0.5f)); // half see-through, in front of the black
    auto* line = GameObject::create("Line")->addComponent<LineRenderer>();
    // At y = -2 the line runs along row 48 from column 8 to 56, and its 0.5 m width makes it 4
    // pixels thick.
    line->setPositions({Vector3(-3, -2, -1), Vector3(3, -2, -1)});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Color(1, 0, 0, 1);
    const std::optional<RgbaImage> image = OffscreenRenderer::render(*camera, SIDE, SIDE);
    ASSERT_TRUE(image.has_value());
    // Half white over black is 127.5. A second blend from the box's back face would give about
    // 191, so this also shows that only one face contributes.
    expectNear(pixelAt(*image, 32, 16), Color32(128, 128, 128, 255), "the blended box");
    expectNear(pixelAt(*image, 10, 48), Color32(255, 0, 0, 255), "the line");
    // Row 40 is y = -1, between the blended box and the line, where the backdrop must be
    // untouched.
    expectNear(pixelAt(*image, 32, 40), Color32(0, 0, 0, 255), "the opaque box");
}

TEST_F(OffscreenRendererTest, BadSizesAreRefusedAndPngsDecodeToTheSize)
{
    Camera* camera = frontCamera(false);
    box(Vector3(0, 0, 0), Color(1, 0, 0, 1));
    // Zero, negative and one past the limit: the edges of the accepted range.
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{OffscreenRenderer::MAX_SIDE + 1, 4}}) {
        // A new capture for each size, so a message from an earlier size cannot satisfy the check.
        LogCapture capture;
        EXPECT_FALSE(OffscreenRenderer::render(*camera, w, h).has_value());
        EXPECT_TRUE(capture.contains("bad size")) << w << " x " << h;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vm_offscreen_test";
    // Succeeds as well when the folder is left from an earlier run.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "shot.png";
    // Unequal sides make a swap of width and height show up in the decoded size.
    ASSERT_TRUE(OffscreenRenderer::writePng(*camera, 40, 30, file));
    const std::optional<std::vector<std::uint8_t>> bytes = Files::readAll(file, 1u << 20);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<RgbaImage> decoded = PngCodec::decode(*bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 40);
    EXPECT_EQ(decoded->height, 30);
    expectNear(pixelAt(*decoded, 20, 15), Color32(255, 0, 0, 255), "written picture");
    {
        LogCapture capture;
        // Only the parent folder was created, so the target cannot be opened and the writer must
        // report it by its result and the log.
        EXPECT_FALSE(OffscreenRenderer::writePng(*camera, 40, 30, folder / "no_such_folder" / "shot.png"));
        EXPECT_TRUE(capture.contains("could not write"));
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
