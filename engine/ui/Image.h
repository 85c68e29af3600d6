// A graphic that shows a sprite (or a plain colour when it has none), optionally partly filled.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PreferredSizeSource.h"

#include <memory>
#include <string>

namespace engine {

class Sprite;

class Image : public Graphic, public PreferredSizeSource {
public:
    /// Sprite pixels per canvas unit at which a sprite of DEFAULT_PIXELS_PER_UNIT shows pixel for unit.
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// [opt] The sprite shown; the UI only keeps it, drawing is elsewhere.
    std::shared_ptr<Sprite> sprite;
    /// The sprite's name, kept even without a loaded sprite so content and tests can name one.
    std::string spriteName;
    std::string materialName; ///< [opt] empty for the default UI material
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    /// The shown part of a Filled image. [Limit: 0..1, clamped]
    float fillAmount() const { return fill; }
    void setFillAmount(float amount);

    /// Takes the sprite's own name too when it has one.
    void setSprite(std::shared_ptr<Sprite> newSprite);

    std::string describe() const override;

    /// Sprite pixels per canvas unit: the sprite's pixelsPerUnit / REFERENCE_PIXELS_PER_UNIT;
    /// 1 without a sprite.
    float pixelsPerUnit() const;
    /// The sprite's size in pixels / pixelsPerUnit(); 0 without a sprite.
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float fill = 1.0f;
};

} // namespace engine
