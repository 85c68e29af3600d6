/*
 * Turns raw pointer input into handler calls. Update picks touches or the mouse and builds
 * samples, and processPointer takes samples from callers; both end in processSample, which
 * hit-tests the position and runs hover, scroll, press, drag and release in that order. What a
 * pointer did in earlier frames lives in its PointerState in the pointers map, with its objects
 * held as Ref handles. Handlers may destroy objects, so refresh copies the handles into the raw
 * pointers of the event data again between steps.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

// A handle, so a system freed without OnDisable (a world reset) reads as gone.
Ref<EventSystem> currentSystem;

bool contains(const std::vector<Ref<GameObject>>& objects, const GameObject* object)
{
    return std::any_of(objects.begin(), objects.end(), [object](const Ref<GameObject>& ref) { return ref == object; });
}

// Lists the object first, then its parents up to the root. A null object gives an empty list,
// which makes handleEnterExit send an exit to whatever is still hovered.
std::vector<GameObject*> selfAndParents(GameObject* object)
{
    std::vector<GameObject*> chain;
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        chain.push_back(&t->gameObject());
    }
    return chain;
}

float squaredDistance(const Vector2& a, const Vector2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

EventSystem* EventSystem::current()
{
    return currentSystem.get();
}

void EventSystem::OnEnable()
{
    currentSystem = this;
}

void EventSystem::OnDisable()
{
    // With A enabled and then B, disabling A leaves B current. Disabling B leaves no current
    // system, even if A is still enabled.
    if (currentSystem == this) {
        currentSystem = nullptr;
    }
}

std::vector<RaycastResult> EventSystem::raycastAll(const Vector2& screenPoint) const
{
    // Rectangles follow the screen and layout groups; bring them up to date before hit tests.
    Canvas::forceUpdateCanvases();
    std::vector<RaycastResult> hits;
    const std::vector<Canvas*> roots = Canvas::activeRootCanvases();
    for (std::size_t canvasIndex = 0; canvasIndex < roots.size(); ++canvasIndex) {
        Canvas* root = roots[canvasIndex];
        const std::vector<Graphic*> graphics = root->graphicsInDrawOrder();
        for (std::size_t depth = 0; depth < graphics.size(); ++depth) {
            Graphic* graphic = graphics[depth];
            float distance = 0.0f;
            if (!graphic->raycast(screenPoint, &distance)) {
                continue;
            }
            RaycastResult hit;
            hit.gameObject = &graphic->gameObject();
            hit.graphic = graphic;
            hit.canvas = graphic->canvas();
            hit.screenPosition = screenPoint;
            hit.rank.bOverlay = root->renderMode == RenderMode::ScreenSpaceOverlay;
            hit.rank.sortingOrder = hit.canvas ? hit.canvas->sortingCanvas()->sortingOrder : root->sortingOrder;
            hit.rank.distance = distance;
            hit.rank.canvasIndex = static_cast<int>(canvasIndex);
            hit.rank.depth = static_cast<int>(depth);
            hits.push_back(hit);
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return RaycastOrder::above(a.rank, b.rank);
    });
    return hits;
}

RaycastResult EventSystem::raycast(const Vector2& screenPoint) const
{
    const std::vector<RaycastResult> hits = raycastAll(screenPoint);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::isPointerOverGameObject(int pointerId) const
{
    // Pointers of the right and middle buttons answer false, since processSample updates enter for
    // the left button only.
    const auto found = pointers.find(pointerId);
    return found != pointers.end() && found->second.enter != nullptr;
}

// A destroyed object turns into null in the event data here. Call it after changing a handle or
// running handlers, before data.pointerPress or data.pointerDrag is read again.
void EventSystem::refresh(PointerState& state) const
{
    state.data.pointerEnter = state.enter.get();
    state.data.pointerPress = state.press.get();
    state.data.rawPointerPress = state.rawPress.get();
    state.data.pointerDrag = state.drag.get();
}

void EventSystem::Update()
{
    if (Input::touchCount() > 0) {
        readTouches();
    } else {
        readMouse();
    }
}

void EventSystem::readTouches()
{
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::getTouch(i);
        const bool bEnded = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        processSample({touch.fingerId, PointerButton::Left, touch.position, touch.phase == TouchPhase::Began, bEnded});
        // Removal follows the processed release, so up and click arrive before the exits. The next
        // touch with this finger id starts from an empty state.
        if (bEnded) {
            removePointer(touch.fingerId);
        }
    }
}

void EventSystem::readMouse()
{
    const Vector3 mouse = Input::mousePosition();
    constexpr PointerButton buttons[] = {PointerButton::Left, PointerButton::Right, PointerButton::Middle};
    for (int button = 0; button < 3; ++button) {
        PointerSample sample{PointerEventData::MOUSE_LEFT_ID - button, buttons[button], Vector2{mouse.x, mouse.y},
                             Input::getMouseButtonDown(button), Input::getMouseButtonUp(button)};
        // The three samples share one frame; giving the wheel to all of them would send OnScroll
        // three times.
        if (button == 0) {
            sample.scrollDelta = Input::mouseScrollDelta();
        }
        processSample(sample);
    }
}

void EventSystem::processPointer(const PointerSample& sample)
{
    processSample(sample);
}

void EventSystem::processSample(const PointerSample& sample)
{
    PointerState& state = pointers[sample.pointerId];
    PointerEventData& data = state.data;
    // Must run before data.position is overwritten. A pointer seen for the first time has no
    // earlier position, so its delta is zero instead of a jump from the default one.
    data.delta = state.bSeen ? Vector2{sample.position.x - data.position.x, sample.position.y - data.position.y}
                             : Vector2{0.0f, 0.0f};
    state.bSeen = true;
    data.pointerId = sample.pointerId;
    data.button = sample.button;
    data.position = sample.position;
    data.pointerCurrentRaycast = raycast(sample.position);
    // Only the primary pointer of the mouse hovers; the other buttons share its position.
    if (sample.button == PointerButton::Left) {
        handleEnterExit(state, data.pointerCurrentRaycast.gameObject);
    }
    handleScroll(state, sample.scrollDelta);
    // A press and a release in the same sample still give a down followed by an up. Drag runs
    // before release, so a release that has moved past the threshold first begins the drag and
    // then ends it; a release without a press is ignored.
    if (sample.pressedThisFrame) {
        handlePress(state);
    }
    if (state.bDown) {
        handleDrag(state);
    }
    if (sample.releasedThisFrame && state.bDown) {
        handleRelease(state);
    }
    refresh(state);
}

// Compares the new target's parent chain with the objects already hovered. Going from a label to
// the button that contains it exits the label only, because the button is in both lists and keeps
// its hover. Exits go out before the first enter.
void EventSystem::handleEnterExit(PointerState& state, GameObject* newEnter)
{
    refresh(state);
    const std::vector<GameObject*> chain = selfAndParents(newEnter);
    const std::vector<Ref<GameObject>> previous = state.hovered;
    state.hovered.clear();
    state.enter = newEnter;
    refresh(state);
    for (const Ref<GameObject>& ref : previous) {
        // Destroyed while hovered: dropped without an exit.
        if (ref == nullptr) {
            continue;
        }
        if (std::find(chain.begin(), chain.end(), ref.get()) != chain.end()) {
            state.hovered.push_back(ref);
        } else {
            execute<PointerExitHandler>(ref.get(), [&](PointerExitHandler& h) { h.OnPointerExit(state.data); });
        }
    }
    for (GameObject* object : chain) {
        if (!contains(previous, object)) {
            state.hovered.push_back(object);
            execute<PointerEnterHandler>(object, [&](PointerEnterHandler& h) { h.OnPointerEnter(state.data); });
        }
    }
}

void EventSystem::handleScroll(PointerState& state, const Vector2& scrollDelta)
{
    state.data.scrollDelta = scrollDelta;
    if (scrollDelta.x == 0.0f && scrollDelta.y == 0.0f) {
        return;
    }
    refresh(state);
    executeHierarchy<ScrollHandler>(state.data.pointerCurrentRaycast.gameObject,
                                    [&](ScrollHandler& h) { h.OnScroll(state.data); });
}

void EventSystem::handlePress(PointerState& state)
{
    PointerEventData& data = state.data;
    data.eligibleForClick = true;
    data.delta = {0.0f, 0.0f};
    data.dragging = false;
    // Reset before the handlers run, so OnInitializePotentialDrag can turn the threshold off for
    // this press alone.
    data.useDragThreshold = true;
    data.used = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject;
    state.rawPress = hit;
    refresh(state);
    // Pressing anything but the selection deselects it; a Selectable pressed selects itself.
    if (data.button == PointerButton::Left && getEventHandler<Selectable>(hit) != selected.get()) {
        selected = nullptr;
    }

    GameObject* pressed =
        executeHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses still has to be recorded, or handleRelease
    // would find no press to click.
    if (!pressed) {
        pressed = getEventHandler<PointerClickHandler>(hit);
    }
    const float now = Time::unscaledTime();
    // The interval runs from press to press: presses on one object at 1.0, 1.2 and 1.6 s count 1,
    // 2 and 1, since the last gap of 0.4 s exceeds 0.3 s.
    const bool repeat = pressed && state.lastPress == pressed && now - data.clickTime < MULTI_CLICK_INTERVAL;
    data.clickCount = repeat ? data.clickCount + 1 : 1;
    data.clickTime = now;
    state.lastPress = pressed;
    state.press = pressed;
    // Looked up apart from the press, so a button can take the press while a parent takes the
    // drag.
    state.drag = getEventHandler<DragHandler>(hit);
    state.bDown = true;
    refresh(state);
    execute<InitializePotentialDragHandler>(
        state.drag.get(), [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::handleDrag(PointerState& state)
{
    PointerEventData& data = state.data;
    refresh(state);
    const bool moving = data.delta.x != 0.0f || data.delta.y != 0.0f;
    if (!data.pointerDrag || !moving) {
        return;
    }
    // Clamped before squaring, or -5 would act like 5. With 10, a pointer 6 pixels from the press
    // gives 36 < 100 and waits; at 12 pixels, 144 starts the drag. Distance counts from the press
    // position, so slow movement adds up over frames.
    const float threshold = static_cast<float>(std::max(pixelDragThreshold, 0));
    if (!data.dragging &&
        (!data.useDragThreshold || squaredDistance(data.position, data.pressPosition) >= threshold * threshold)) {
        execute<BeginDragHandler>(data.pointerDrag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees dragging as false; the first OnDrag
        // follows in the same sample.
        data.dragging = true;
        refresh(state);
    }
    if (!data.dragging) {
        return;
    }
    // Once a drag starts the press no longer counts as a click on another object.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        execute<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        state.press = nullptr;
        state.rawPress = nullptr;
        refresh(state);
    }
    execute<DragHandler>(data.pointerDrag, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::handleRelease(PointerState& state)
{
    PointerEventData& data = state.data;
    refresh(state);
    GameObject* over = data.pointerCurrentRaycast.gameObject;
    execute<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    refresh(state);
    // A click needs the pressed object to be the nearest click handler above the release point as
    // well. When it is and the press is still eligible, a drag released there gives a click and no
    // drop.
    GameObject* clickHandler = getEventHandler<PointerClickHandler>(over);
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        execute<PointerClickHandler>(data.pointerPress, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.pointerDrag && data.dragging) {
        executeHierarchy<DropHandler>(over, [&](DropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    state.press = nullptr;
    state.rawPress = nullptr;
    refresh(state);
    // dragging stays true until after this call, so the end goes out only for a drag that began,
    // and after any drop.
    if (data.pointerDrag && data.dragging) {
        execute<EndDragHandler>(data.pointerDrag, [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    state.drag = nullptr;
    state.bDown = false;
    refresh(state);
}

void EventSystem::removePointer(int pointerId)
{
    const auto found = pointers.find(pointerId);
    if (found == pointers.end()) {
        return;
    }
    PointerState& state = found->second;
    if (state.bDown) {
        // A pointer that vanished mid-press ends over nothing: no click, no drop.
        state.data.pointerCurrentRaycast = RaycastResult{};
        handleRelease(state);
    }
    handleEnterExit(state, nullptr);
    pointers.erase(pointerId);
}

} // namespace engine
