/*
 * Exercises byte textures, sprites cut from them and the list of live textures. Small images with
 * hand-set pixels make a flipped row, a swapped channel or a missing clamp show up as an unequal
 * colour. Where input has to be refused, a log capture opened beforehand finds or counts the
 * errors.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

bool same(const Color32& a, const Color32& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(Texture2D, PngRoundTripKeepsEveryPixelAndTheBottomLeftOrigin)
{
    Texture2D texture(3, 2);
    texture.name = "t";
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Every pixel is different: red is 0, 80 or 160 by column and green 0 or 200 by row,
            // so a mirrored or flipped image cannot pass. Alpha runs from 100 to 102 to show that
            // partly transparent pixels survive too.
            texture.setPixel(x, y,
                             Color32{static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 200), 7,
                                     static_cast<std::uint8_t>(100 + x)});
        }
    }
    const std::vector<std::uint8_t> png = texture.encodeToPNG();
    // A PNG begins with an eight-byte signature whose second byte is the letter P.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    Texture2D loaded;
    ASSERT_TRUE(loaded.loadImage(png));
    ASSERT_EQ(loaded.width(), 3);
    ASSERT_EQ(loaded.height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_TRUE(same(loaded.getPixel32(x, y), texture.getPixel32(x, y))) << x << "," << y;
        }
    }
}

TEST(Texture2D, BadImageBytesLeaveTheTextureUnchanged)
{
    LogCapture capture;
    Texture2D texture(2, 2);
    texture.fill(Color32{1, 2, 3, 4});
    // Starts like a PNG but ends after seven bytes, one short of the full signature.
    const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 0, 1, 2};
    EXPECT_FALSE(texture.loadImage(junk));
    EXPECT_FALSE(texture.loadImage({}));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_TRUE(same(texture.getPixel32(1, 1), Color32{1, 2, 3, 4}));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Texture2D::loadImage"));
}

TEST(Texture2D, PixelAccessOutsideIsClampedOrIgnored)
{
    Texture2D texture(2, 2);
    texture.setPixel(1, 0, Color32{9, 9, 9, 9});
    texture.setPixel(5, 5, Color32{1, 1, 1, 1});
    // (7, -3) clamps to (1, 0), the pixel set above.
    EXPECT_TRUE(same(texture.getPixel32(7, -3), Color32{9, 9, 9, 9}));
    // Still white, so the write at (5, 5) was dropped and not clamped to the corner.
    EXPECT_TRUE(same(texture.getPixel32(1, 1), Color32{255, 255, 255, 255}));
    texture.setPixel(0, 0, Color{1.0f, 0.5f, 0.0f, 1.0f});
    // 0.5 × 255 = 127.5, rounded up.
    EXPECT_EQ(texture.getPixel32(0, 0).g, 128);
}

TEST(Texture2D, ReadsPixelsBackFromARenderTexture)
{
    auto target = RenderTexture::getTemporary(4, 4, 16);
    target->clear(Color{0.0f, 1.0f, 0.0f, 1.0f});
    Texture2D copy(2, 2);
    copy.readPixels(*target, 3, 3, 2, 2, 0, 0); // only (3, 3) lies inside the source
    EXPECT_TRUE(same(copy.getPixel32(0, 0), Color32{0, 255, 0, 255}));
    // Its source would be (4, 4), outside the target, so the constructor's white stays.
    EXPECT_TRUE(same(copy.getPixel32(1, 1), Color32{255, 255, 255, 255}));
    RenderTexture::releaseTemporary(target);
    // The released target is handed out again for the same size and depth. The pointer held here
    // keeps it alive, so equality cannot come from a reused address.
    EXPECT_EQ(RenderTexture::getTemporary(4, 4, 16), target);
}

TEST(Sprite, CutFromATextureWithPixelsPerUnit)
{
    LogCapture capture;
    auto texture = std::make_shared<Texture2D>(64, 32);
    auto sprite = Sprite::create(texture, Rect{16, 0, 32, 16}, Vector2{0.5f, 0.0f}, 16.0f);
    ASSERT_NE(sprite, nullptr);
    // 32 pixels at 16 per unit are 2 units wide; 16 pixels are 1 unit high.
    EXPECT_FLOAT_EQ(sprite->worldSize().x, 2.0f);
    EXPECT_FLOAT_EQ(sprite->worldSize().y, 1.0f);
    // The pivot goes in as a fraction of the rectangle and comes back in pixels: 0.5 × 32.
    EXPECT_FLOAT_EQ(sprite->pivot().x, 16.0f);
    // 40 + 32 = 72 passes the texture's width of 64. This refusal, the zero scale and the null
    // texture log one error each.
    EXPECT_EQ(Sprite::create(texture, Rect{40, 0, 32, 16}, Vector2{}, 16.0f), nullptr);
    EXPECT_EQ(Sprite::create(texture, Rect{0, 0, 8, 8}, Vector2{}, 0.0f), nullptr);
    EXPECT_EQ(Sprite::create(nullptr, Rect{0, 0, 8, 8}, Vector2{}), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
}

TEST(Texture, LoadedTexturesListsLiveOnesByName)
{
    // Other textures may be alive in the process, so only the difference is checked.
    const std::size_t before = Texture::loadedTextures().size();
    {
        Texture2D grass(1, 1);
        grass.name = "splat_grass";
        EXPECT_EQ(Texture::findLoaded("splat_grass"), &grass);
        EXPECT_EQ(Texture::loadedTextures().size(), before + 1);
    }
    EXPECT_EQ(Texture::findLoaded("splat_grass"), nullptr);
}

} // namespace
} // namespace engine
