// A text picture of what a canvas shows: one line per visible element with its path, its
// rectangle on the screen and what it reads, so tests, the app and people can see the screen.
#pragma once

#include <string>

namespace engine {

class Canvas;
class GameObject;

class CanvasDump {
public:
    /// Lines like `Canvas/Panel/Button [10,20 110x30] "OK"`, parents first, in drawing order.
    /// Visible: active, and the canvas groups above leave some alpha. The rectangle is the
    /// axis-aligned box of the world corners: screen pixels for overlay canvases, origin lower left.
    static std::string dump(Canvas& canvas);
    /// dump of every active root canvas, in creation order.
    static std::string dumpAll();
    /// The object's path from its root: names joined by '/'.
    static std::string pathOf(const GameObject& object);
};

} // namespace engine
