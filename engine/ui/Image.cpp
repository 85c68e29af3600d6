/*
 * Keeps an image's sprite, sprite name and fill, derives the size it asks of a layout from the
 * sprite, and describes itself as text.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void Image::setFillAmount(float amount)
{
    // NaN needs its own case, since std::clamp would hand it back unchanged.
    fill = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::setSprite(std::shared_ptr<Sprite> newSprite)
{
    sprite = std::move(newSprite);
    // A null sprite clears the name as well, so a name set by hand without a sprite must be
    // assigned after this call.
    spriteName = sprite ? sprite->name : std::string{};
}

float Image::pixelsPerUnit() const
{
    return sprite ? sprite->pixelsPerUnit() / REFERENCE_PIXELS_PER_UNIT : 1.0f;
}

float Image::preferredWidth() const
{
    return sprite ? sprite->rect().width / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const
{
    return sprite ? sprite->rect().height / pixelsPerUnit() : 0.0f;
}

std::string Image::describe() const
{
    std::string out;
    if (!spriteName.empty()) {
        out = "sprite " + spriteName;
    }
    if (type == Type::Filled) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "fill %.2f", fill);
        out += (out.empty() ? "" : ", ") + std::string(buffer);
    }
    return out;
}

} // namespace engine
