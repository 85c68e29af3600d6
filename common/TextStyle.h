// Text and bar looks from the UI style asset: plain records that windows, tooltips, the loading
// screen and the HUD bars accept through their style setters.
#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Text.h"

#include <span>
#include <string>

namespace engine {
class Image;
} // namespace engine

/// The parts of a HUD bar that the styles restyle; the bars implement it.
class StyledBar {
public:
    /// The bar's label. [opt: null]
    virtual engine::Text* styledText() const = 0;
    /// The bar's filling image. [opt: null]
    virtual engine::Image* styledFilling() const = 0;

protected:
    ~StyledBar() = default;
};

struct TextStyle {
    static constexpr int DEFAULT_FONT_SIZE = 15;

    bool bEnabled = true; ///< false: applying the style does nothing
    engine::Color color = engine::Color::white();
    int fontSize = DEFAULT_FONT_SIZE;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    std::string font; ///< [opt] empty: the text keeps its font

    /// Colour, size and style (and the font when set) onto t; nothing for null or a disabled style.
    void applyTo(engine::Text* t) const;
    void applyTo(std::span<engine::Text* const> texts) const;
    /// The bar's text, when the bar exists.
    void applyTo(const StyledBar* bar) const;
};

struct BarStyle {
    engine::Color color = engine::Color::red(); ///< the filling of a HUD bar

    /// The colour of the bar's filling image, when the bar exists.
    void applyTo(const StyledBar* bar) const;
};
