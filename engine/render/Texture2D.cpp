/*
 * Holds an RGBA8 image as one row-major array, bottom row first, with pixel access, PNG encoding
 * and decoding, and copying from a render texture. resize and loadImage set the size and the array
 * together, so the array holds width × height pixels, and the other methods count on that when
 * they index it. Encoding and decoding turn the rows over, since image files begin at the top.
 * Float colours are converted to and from bytes at the edge of the class.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float CHANNEL_MAX = 255.0f;

// NaN and infinities become 0 before rounding, since std::clamp would pass NaN through and
// std::lround has no defined result for it. 0.5 gives 127.5, which rounds away from zero to 128.
std::uint8_t toByte(float channel)
{
    const float clamped = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::lround(clamped * CHANNEL_MAX));
}

Color32 toColor32(const Color& c)
{
    return Color32{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color toColor(const Color32& c)
{
    return Color{c.r / CHANNEL_MAX, c.g / CHANNEL_MAX, c.b / CHANNEL_MAX, c.a / CHANNEL_MAX};
}

bool sideValid(int side)
{
    return side >= 1 && side <= Texture2D::MAX_SIDE;
}

const Color32 WHITE32{255, 255, 255, 255};
const Color32 BLACK32{0, 0, 0, 255};

} // namespace

Texture2D::Texture2D(int width, int height)
{
    resize(width, height);
}

bool Texture2D::resize(int width, int height)
{
    // Both sides are checked before any member changes, so a refused call keeps the old image.
    if (!sideValid(width) || !sideValid(height)) {
        Log::error("Texture2D::resize: bad size " + std::to_string(width) + " x " + std::to_string(height) +
                   " for texture '" + name + "'");
        return false;
    }
    sizeX = width;
    sizeY = height;
    // Earlier pixels are not carried over, even when the size stays the same.
    pixels.assign(static_cast<std::size_t>(width) * height, WHITE32);
    return true;
}

Color32 Texture2D::getPixel32(int x, int y) const
{
    // Must come before the clamps: with a size of 0 their upper limit would be -1, below the lower
    // limit, which std::clamp does not allow.
    if (pixels.empty()) {
        return BLACK32;
    }
    return pixels[offset(std::clamp(x, 0, sizeX - 1), std::clamp(y, 0, sizeY - 1))];
}

Color Texture2D::getPixel(int x, int y) const
{
    return toColor(getPixel32(x, y));
}

void Texture2D::setPixel(int x, int y, const Color32& color)
{
    // Also rejects every write to an empty texture, whose sizes are 0. readPixels relies on this
    // check for its destination.
    if (x < 0 || y < 0 || x >= sizeX || y >= sizeY) {
        return;
    }
    pixels[offset(x, y)] = color;
}

void Texture2D::setPixel(int x, int y, const Color& color)
{
    setPixel(x, y, toColor32(color));
}

bool Texture2D::setPixels32(std::vector<Color32> values)
{
    // A list of another length would break the match between size and array that offset depends
    // on.
    if (values.size() != pixels.size()) {
        Log::error("Texture2D::setPixels32: " + std::to_string(values.size()) + " pixels for a " +
                   std::to_string(sizeX) + " x " + std::to_string(sizeY) + " texture");
        return false;
    }
    pixels = std::move(values);
    return true;
}

void Texture2D::fill(const Color32& color)
{
    std::fill(pixels.begin(), pixels.end(), color);
}

std::vector<std::uint8_t> Texture2D::encodeToPNG() const
{
    if (pixels.empty()) {
        Log::error("Texture2D::encodeToPNG: texture '" + name + "' has no pixels");
        return {};
    }
    RgbaImage image;
    image.width = sizeX;
    image.height = sizeY;
    image.rgba.reserve(pixels.size() * 4);
    // Files store the top row first; our row 0 is the bottom.
    for (int y = sizeY - 1; y >= 0; --y) {
        for (int x = 0; x < sizeX; ++x) {
            const Color32& c = pixels[offset(x, y)];
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return PngCodec::encode(image);
}

bool Texture2D::loadImage(std::span<const std::uint8_t> bytes)
{
    // Decoded into a local first; the members are touched only once the bytes have proved
    // readable.
    std::optional<RgbaImage> image = PngCodec::decode(bytes);
    if (!image) {
        Log::error("Texture2D::loadImage: texture '" + name + "' unchanged");
        return false;
    }
    sizeX = image->width;
    sizeY = image->height;
    // Old values may survive this call, but the loops below overwrite every pixel.
    pixels.resize(static_cast<std::size_t>(sizeX) * sizeY);
    // Walks the file's bytes in order while y runs downwards. In a 3 × 2 image bytes 0 to 3 go to
    // (0, 1), and byte 12 starts the bottom row at (0, 0).
    std::size_t byte = 0;
    for (int y = sizeY - 1; y >= 0; --y) {
        for (int x = 0; x < sizeX; ++x, byte += 4) {
            pixels[offset(x, y)] =
                Color32{image->rgba[byte], image->rgba[byte + 1], image->rgba[byte + 2], image->rgba[byte + 3]};
        }
    }
    return true;
}

void Texture2D::readPixels(const RenderTexture& source, int sourceX, int sourceY, int blockWidth, int blockHeight,
                           int destX, int destY)
{
    for (int row = 0; row < blockHeight; ++row) {
        for (int column = 0; column < blockWidth; ++column) {
            const int sx = sourceX + column;
            const int sy = sourceY + row;
            // Only the source is checked here; setPixel drops what falls outside the destination.
            // A skipped pixel leaves its destination as it was, and the rest keep their places. A
            // zero or negative block size copies nothing.
            if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height()) {
                continue;
            }
            setPixel(destX + column, destY + row, source.getPixel32(sx, sy));
        }
    }
}

} // namespace engine
