// A component that knows how big its content wants to be, such as a text or an image. Layout
// groups that control their children's size read it; a LayoutElement on the same object
// overrides it wherever the element sets a value.
#pragma once

namespace engine {

class PreferredSizeSource {
public:
    virtual ~PreferredSizeSource() = default;
    /// [Units: canvas units] [>= 0]
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

} // namespace engine
