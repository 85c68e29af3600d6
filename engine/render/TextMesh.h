// Text drawn in the world (labels, damage numbers). Headless it is its settings only.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/TextAnchor.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
public:
    std::string text;
    std::string fontName;
    int fontSize = 0;           ///< 0: the font's own size
    float characterSize = 1.0f; ///< world size of one font unit
    float lineSpacing = 1.0f;
    float offsetZ = 0.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool richText = true;

    /// Lines of `text`, counting the one after a final line break.
    int lineCount() const;
};

} // namespace engine
