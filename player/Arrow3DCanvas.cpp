/*
 * Writes a sign's text and, when the sign is copied, points the copy at its own image and text.
 */
#include "player/Arrow3DCanvas.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

const auto arrow3DCanvasType = engine::reflectComponent<Arrow3DCanvas>("Arrow3DCanvas")
                                   .field("imgBackground", &Arrow3DCanvas::imgBackground)
                                   .field("txtText", &Arrow3DCanvas::txtText);

} // namespace

void Arrow3DCanvas::setText(const std::string& text)
{
    if (engine::Text* t = txtText.get())
        t->text = text;
}

void Arrow3DCanvas::remapReferences(const engine::CloneMap& map)
{
    imgBackground = map.map(imgBackground);
    // Without this mapping, setText on a copy would write into the template's text.
    txtText = map.map(txtText);
}
