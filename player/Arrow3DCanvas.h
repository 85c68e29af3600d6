// A small world-space text sign that the shared templates place above objects (the 3D hints).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

class Arrow3DCanvas : public engine::Component {
public:
    /// The sign's text shows `text`; nothing without a text element.
    void setText(const std::string& text);
    /// A copied sign writes to its own text.
    void remapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Image> imgBackground; ///< [opt]
    engine::Ref<engine::Text> txtText;        ///< [opt]
};
