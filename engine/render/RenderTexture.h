// A texture a camera draws into. Headless, "drawing" clears it to the camera's background colour,
// which is enough for code that reads pixels back.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTexture : public Texture {
public:
    static constexpr int MAX_SIDE = 16384;

    /// Sides outside 1..MAX_SIDE log an error and give a 0 × 0 texture. [Units: pixels; depth bits]
    RenderTexture(int width, int height, int depthBits);

    int depth() const { return depthBits; }
    /// Sets every pixel to `color` (what a camera does when it renders into this texture).
    void clear(const Color& color);
    /// Pixel at (x, y), bottom-left origin; clamped to the edge. Opaque black when empty.
    Color32 getPixel32(int x, int y) const;
    void setPixel32(int x, int y, const Color32& color);

    /// A texture from a shared pool: one released earlier with the same size and depth, else new.
    static std::shared_ptr<RenderTexture> getTemporary(int width, int height, int depthBits = 0);
    /// Hands a temporary texture back to the pool; null is ignored.
    static void releaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    /// The texture pixel reads come from when none is named; null means the screen.
    static RenderTexture* active;

private:
    int depthBits = 0;
    std::vector<Color32> pixels;
};

} // namespace engine
