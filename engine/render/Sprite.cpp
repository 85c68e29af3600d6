/*
 * Builds sprites from a texture and a pixel rectangle, checking the inputs before anything is
 * allocated and returning null after one logged error.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit)
{
    if (!texture) {
        Log::error("Sprite::create: no texture");
        return nullptr;
    }
    // A NaN in any field makes its comparison false, so it is refused too. The far edge may touch
    // the border: x 96 with width 32 fits a texture 128 wide.
    const bool inside = rect.x >= 0.0f && rect.y >= 0.0f && rect.width > 0.0f && rect.height > 0.0f &&
                        rect.x + rect.width <= static_cast<float>(texture->width()) &&
                        rect.y + rect.height <= static_cast<float>(texture->height());
    if (!inside) {
        Log::error("Sprite::create: rect lies outside texture '" + texture->name + "'");
        return nullptr;
    }
    // Negated so that NaN is refused as well; worldSize divides by this value.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        Log::error("Sprite::create: pixels per unit must be positive");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // Must come before the move below, which empties texture.
    sprite->name = texture->name;
    sprite->sourceTexture = std::move(texture);
    sprite->area = rect;
    sprite->normalizedPivot = pivot;
    sprite->unitScale = pixelsPerUnit;
    return sprite;
}

} // namespace engine
