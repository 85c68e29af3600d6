// A graphic that shows a string in a named font. Layout of the glyphs is not computed; the
// string and its settings are what tests and the canvas dump read.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutMath.h"

#include <string>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    std::string text;
    std::string font;       ///< font name; empty for the default font
    int fontSize = 14;      ///< [Units: canvas units] [Limit: >= 0]
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;  ///< best fit: the size shrinks between the two limits to fit
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    std::string describe() const override { return '"' + text + '"'; }
};

} // namespace engine
