// A graphic that shows a string in a named font. Layout of the glyphs is not computed; the
// string and its settings are what tests and the canvas dump read, and its preferred size is an
// estimate from them (see preferredWidth).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/PreferredSizeSource.h"

#include <string>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic, public PreferredSizeSource {
public:
    /// Average advance of one character, as a share of the font size (no font metrics headless).
    static constexpr float AVERAGE_ADVANCE_EM = 0.5f;
    /// Height of one line, as a share of the font size, before lineSpacing.
    static constexpr float LINE_HEIGHT_EM = 1.15f;

    std::string text;
    std::string font;  ///< font name; empty for the default font
    int fontSize = 14; ///< [Units: canvas units] [Limit: >= 0]
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false; ///< best fit: the size shrinks between the two limits to fit
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    std::string describe() const override { return '"' + text + '"'; }

    /// The estimate: the longest line's characters (UTF-8 code points, rich-text tags left out
    /// when supportRichText) × fontSize × AVERAGE_ADVANCE_EM. No wrapping; best fit uses fontSize.
    float preferredWidth() const override;
    /// Lines ('\n'-separated, at least one) of fontSize × LINE_HEIGHT_EM each, every line after
    /// the first moved down by lineSpacing times that. [lineSpacing below 0 counts as 0]
    float preferredHeight() const override;
};

} // namespace engine
