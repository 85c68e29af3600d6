// A readable RGBA8 texture. Pixel (0, 0) is the bottom-left corner, as texture coordinates run.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class RenderTexture;

class Texture2D : public Texture {
public:
    static constexpr int MAX_SIDE = 16384;

    /// A 0 × 0 texture; loadImage or resize gives it pixels.
    Texture2D() = default;
    /// width × height opaque white pixels. Sides outside 1..MAX_SIDE log an error and give 0 × 0.
    Texture2D(int width, int height);

    /// Pixel at (x, y); coordinates outside are clamped to the edge. Opaque black for an empty texture.
    Color32 getPixel32(int x, int y) const;
    Color getPixel(int x, int y) const;
    /// Writes one pixel; coordinates outside the texture are ignored.
    void setPixel(int x, int y, const Color32& color);
    void setPixel(int x, int y, const Color& color);
    /// Every pixel, bottom row first.
    const std::vector<Color32>& getPixels32() const { return pixels; }
    /// Replaces every pixel; refused (error) unless values.size() == width × height.
    bool setPixels32(std::vector<Color32> values);
    /// Fills the whole texture with one colour.
    void fill(const Color32& color);
    /// Reallocates to width × height (white); false and unchanged for a bad size.
    bool resize(int width, int height);
    /// Uploads to the GPU elsewhere; here pixels are always current, so this does nothing.
    void apply() {}

    /// PNG of the pixels (top row first in the file); empty for an empty texture.
    std::vector<std::uint8_t> encodeToPNG() const;
    /// Replaces size and pixels from PNG (or other supported image) bytes. False, and the texture
    /// unchanged, when they do not decode.
    bool loadImage(std::span<const std::uint8_t> bytes);
    /// Copies a block of `source` (bottom-left at sourceX, sourceY) to (destX, destY); the parts
    /// falling outside either texture are skipped.
    void readPixels(const RenderTexture& source, int sourceX, int sourceY, int blockWidth, int blockHeight, int destX,
                    int destY);

private:
    std::size_t offset(int x, int y) const { return static_cast<std::size_t>(y) * sizeX + x; }

    std::vector<Color32> pixels;
};

} // namespace engine
