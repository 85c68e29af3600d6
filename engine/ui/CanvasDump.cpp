/*
 * Lays out a canvas and then writes its tree as text. A depth-first walk, parents before children,
 * gives an object with a RectTransform one line made of its path, its bounding box and the state
 * of its widgets. Layout has to run before the walk, because the boxes are taken from the
 * rectangles it sets. Dumping several canvases joins their separate dumps.
 */
#include "engine/ui/CanvasDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string rectText(const RectTransform& rect)
{
    const std::array<Vector3, 4> corners = rect.worldCorners();
    // Starting from a real corner rather than zero keeps the box right when it does not touch the
    // origin, and taking in all four corners covers a rotated or flipped rectangle. Corners
    // reaching from 10,20 to 120,50 print as [10,20 110x30].
    float minX = corners[0].x;
    float minY = corners[0].y;
    float maxX = corners[0].x;
    float maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "[%g,%g %gx%g]", minX, minY, maxX - minX, maxY - minY);
    return buffer;
}

// What the widgets on the object hold, beyond their graphics.
std::string stateText(const GameObject& object)
{
    std::string out;
    // The separator goes in only between parts, so a checked toggle that takes no input reads "on,
    // disabled" when its graphics describe nothing.
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
    for (const Graphic* graphic : object.getComponents<Graphic>()) {
        if (graphic->isEnabled() && !graphic->describe().empty()) {
            add(graphic->describe());
        }
    }
    char buffer[48];
    if (const Toggle* toggle = object.getComponent<Toggle>()) {
        add(toggle->isOn() ? "on" : "off");
    }
    if (const Slider* slider = object.getComponent<Slider>()) {
        std::snprintf(buffer, sizeof buffer, "value %g", slider->value());
        add(buffer);
    }
    if (const Dropdown* dropdown = object.getComponent<Dropdown>()) {
        add("value " + std::to_string(dropdown->value()));
    }
    if (const InputField* field = object.getComponent<InputField>()) {
        add("input \"" + field->text() + '"');
    }
    if (const Selectable* selectable = object.getComponent<Selectable>(); selectable && !selectable->isInteractable()) {
        add("disabled");
    }
    return out;
}

void dumpTree(const Transform& t, std::string& out)
{
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy() || CanvasGroup::effectiveAlpha(&object) <= 0.0f) {
        return;
    }
    // An object without a RectTransform gets no line of its own, but its children are still
    // visited below.
    if (const RectTransform* rect = object.getComponent<RectTransform>()) {
        const std::string state = stateText(object);
        out += CanvasDump::pathOf(object) + ' ' + rectText(*rect) + (state.empty() ? "" : ' ' + state) + '\n';
    }
    for (int i = 0; i < t.childCount(); ++i) {
        dumpTree(*t.getChild(i), out);
    }
}

} // namespace

std::string CanvasDump::pathOf(const GameObject& object)
{
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + '/' + path;
    }
    return path;
}

std::string CanvasDump::dump(Canvas& canvas)
{
    // Layout starts at the root even for a nested canvas, since its scale factor is the root's.
    canvas.rootCanvas()->updateLayout();
    std::string out;
    dumpTree(canvas.transform(), out);
    return out;
}

std::string CanvasDump::dumpAll()
{
    std::string out;
    for (Canvas* canvas : Canvas::activeRootCanvases()) {
        out += dump(*canvas);
    }
    return out;
}

} // namespace engine
