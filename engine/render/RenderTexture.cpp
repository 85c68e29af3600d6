/*
 * Stores a render target's pixels in memory, row by row, and recycles temporary textures through a
 * program-wide pool. A texture leaves the pool when getTemporary hands it out and is found there
 * again only after releaseTemporary.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

std::vector<std::shared_ptr<RenderTexture>>& temporaryPool()
{
    static std::vector<std::shared_ptr<RenderTexture>> pool;
    return pool;
}

std::uint8_t toByte(float channel)
{
    // Non-finite channels, positive infinity included, become 0, since clamp would let NaN through
    // to the rounding. 0.5 becomes 127.5 and rounds to 128.
    const float clamped = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

} // namespace

RenderTexture* RenderTexture::active = nullptr;

RenderTexture::RenderTexture(int width, int height, int depthBits) : depthBits(depthBits)
{
    const bool valid = width >= 1 && height >= 1 && width <= MAX_SIDE && height <= MAX_SIDE;
    if (!valid) {
        Log::error("RenderTexture::RenderTexture: bad size " + std::to_string(width) + " x " + std::to_string(height));
        // Leaves the pixel array empty, which the pixel methods rely on to recognise a texture
        // without content.
        return;
    }
    sizeX = width;
    sizeY = height;
    pixels.assign(static_cast<std::size_t>(width) * height, Color32{0, 0, 0, 255});
}

void RenderTexture::clear(const Color& color)
{
    const Color32 value{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    std::fill(pixels.begin(), pixels.end(), value);
}

Color32 RenderTexture::getPixel32(int x, int y) const
{
    // Has to come before the clamps: with a side of 0 the upper bound would be -1, below the lower
    // one.
    if (pixels.empty()) {
        return Color32{0, 0, 0, 255};
    }
    const int cx = std::clamp(x, 0, sizeX - 1);
    const int cy = std::clamp(y, 0, sizeY - 1);
    // In a texture 4 wide, pixel (1, 2) is at index 2 * 4 + 1 = 9.
    return pixels[static_cast<std::size_t>(cy) * sizeX + cx];
}

void RenderTexture::setPixel32(int x, int y, const Color32& color)
{
    if (x < 0 || y < 0 || x >= sizeX || y >= sizeY) {
        return;
    }
    pixels[static_cast<std::size_t>(y) * sizeX + x] = color;
}

std::shared_ptr<RenderTexture> RenderTexture::getTemporary(int width, int height, int depthBits)
{
    auto& pool = temporaryPool();
    const auto match = std::find_if(pool.begin(), pool.end(), [&](const auto& texture) {
        return texture->width() == width && texture->height() == height && texture->depth() == depthBits;
    });
    if (match != pool.end()) {
        std::shared_ptr<RenderTexture> texture = *match;
        // Taken out so that the next request cannot get the same texture. Its old pixels are kept,
        // so clear it if the content matters.
        pool.erase(match);
        return texture;
    }
    return std::make_shared<RenderTexture>(width, height, depthBits);
}

void RenderTexture::releaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    if (texture) {
        temporaryPool().push_back(texture);
    }
}

} // namespace engine
