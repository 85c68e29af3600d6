/*
 * Lays out a canvas tree and answers which canvas governs scale and sorting. updateLayout sizes a
 * root overlay canvas to the screen, applies the rects down the tree, then runs the layout groups.
 * Nested canvases take their scale from the topmost canvas, so layout starts from the roots alone.
 * Drawing order comes from a separate walk over the same hierarchy.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

void runLayoutGroups(Transform* t)
{
    GameObject* object = &t->gameObject();
    if (!object->activeInHierarchy()) {
        return;
    }
    // An object's own groups run before those of its children, so a child group works with the
    // rect its parent has just given it.
    for (LayoutGroup* group : object->getComponents<LayoutGroup>()) {
        if (group->isEnabled()) {
            group->setLayout();
        }
    }
    for (int i = 0; i < t->childCount(); ++i) {
        runLayoutGroups(t->getChild(i));
    }
}

void collectGraphics(Transform* t, std::vector<Graphic*>& out)
{
    GameObject* object = &t->gameObject();
    if (!object->activeInHierarchy() || object->isDestroyPending()) {
        return;
    }
    // An object's graphics come before its children's, and siblings follow in child order, so the
    // list runs from back to front when drawn in sequence.
    for (Graphic* graphic : object->getComponents<Graphic>()) {
        if (graphic->isEnabled()) {
            out.push_back(graphic);
        }
    }
    for (int i = 0; i < t->childCount(); ++i) {
        collectGraphics(t->getChild(i), out);
    }
}

} // namespace

void Canvas::Awake()
{
    // rectTransform() looks this component up, and sizeToScreen does nothing without it.
    if (!gameObject().getComponent<RectTransform>()) {
        gameObject().addComponent<RectTransform>();
    }
}

Vector2 Canvas::screenSize()
{
    return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

float Canvas::scaleFactor() const
{
    if (!isRootCanvas()) {
        // The cast is needed because rootCanvas() is not const. The topmost canvas counts as root,
        // so this goes one call deep.
        return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    }
    const CanvasScaler* scaler = gameObject().getComponent<CanvasScaler>();
    // An enabled CanvasScaler takes precedence over the value given to setScaleFactor.
    return scaler && scaler->isEnabled() ? scaler->computeScaleFactor() : ownScaleFactor;
}

void Canvas::setScaleFactor(float factor)
{
    // Written as a negated >= so that NaN, which fails any comparison, is refused too; infinity
    // needs the second test.
    if (!(factor >= CanvasScaling::MIN_SCALE_FACTOR) || !std::isfinite(factor)) {
        Log::error("Canvas::setScaleFactor: scale factor must be positive, ignored");
        return;
    }
    ownScaleFactor = factor;
}

bool Canvas::isRootCanvas() const
{
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas()
{
    Canvas* root = this;
    // Goes on past the first canvas it meets, so the last one found is the topmost.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* canvas = t->gameObject().getComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

const Canvas* Canvas::sortingCanvas() const
{
    // Starts at this canvas itself. With root A, an overriding B under it and a plain C under B, C
    // sorts with B.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Canvas* canvas = t->gameObject().getComponent<Canvas>();
        if (canvas && (canvas->overrideSorting || canvas->isRootCanvas())) {
            return canvas;
        }
    }
    return this;
}

RectTransform* Canvas::rectTransform() const
{
    return gameObject().getComponent<RectTransform>();
}

void Canvas::sizeToScreen()
{
    RectTransform* rect = rectTransform();
    if (!rect) {
        return;
    }
    const float factor = scaleFactor();
    const Vector2 screen = screenSize();
    RectAnchoring anchoring;
    anchoring.anchorMin = {0.0f, 0.0f};
    anchoring.anchorMax = {0.0f, 0.0f};
    anchoring.pivot = {0.5f, 0.5f};
    anchoring.sizeDelta = CanvasScaling::canvasSize(screen, factor);
    // Both anchors sit at the lower left corner and the pivot is the centre, so a 1920 x 1080
    // screen gives (960, 540).
    anchoring.anchoredPosition = {screen.x * 0.5f, screen.y * 0.5f};
    rect->setAnchoring(anchoring);
    // World units of an overlay canvas are screen pixels, origin lower left.
    transform().setPosition(Vector3{screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    // With a factor of 2 and no scaled parent, one canvas unit covers two pixels.
    transform().setLocalScale(Vector3{factor, factor, factor});
}

void Canvas::updateLayout()
{
    // Nested canvases and other render modes keep the rect they were given.
    if (isRootCanvas() && renderMode == RenderMode::ScreenSpaceOverlay) {
        sizeToScreen();
    }
    if (RectTransform* rect = rectTransform()) {
        rect->applyToTransformTree();
    }
    // Runs last because groups arrange children inside rects that must already be applied.
    runLayoutGroups(&transform());
}

std::vector<Canvas*> Canvas::activeRootCanvases()
{
    std::vector<Canvas*> roots;
    for (Canvas* canvas : GameObject::findObjectsOfType<Canvas>(false)) {
        // Nested canvases are left out because their root's updateLayout already walks through
        // them.
        if (canvas->isEnabled() && canvas->gameObject().activeInHierarchy() && canvas->isRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    return roots;
}

void Canvas::forceUpdateCanvases()
{
    for (Canvas* canvas : activeRootCanvases()) {
        canvas->updateLayout();
    }
}

std::vector<Graphic*> Canvas::graphicsInDrawOrder() const
{
    std::vector<Graphic*> graphics;
    collectGraphics(&transform(), graphics);
    return graphics;
}

} // namespace engine
