// Routes pointers to the UI: raycasts each pointer to the topmost target and sends enter, exit,
// down, up, click, drag, drop and scroll events to the handler components on the objects hit.
// A press that lands outside the selected object's Selectable clears the selection.
// Each frame (its Update) it reads the mouse and the touches from engine::Input; tests and the
// autopilot can also feed pointer samples straight in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace engine {

class GameObject;

/// One pointer's state in one frame.
struct PointerSample {
    int pointerId = PointerEventData::MOUSE_LEFT_ID;
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f, 0.0f}; ///< [Units: screen pixels, origin lower left]
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vector2 scrollDelta{0.0f, 0.0f}; ///< wheel scroll this frame [Units: lines]; the mouse's left pointer only
};

class EventSystem : public Component {
public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;   ///< [Units: pixels]
    static constexpr float MULTI_CLICK_INTERVAL = 0.3f; ///< presses closer than this count up clickCount [Units: s]

    /// Movement from the press before a drag begins. [Units: pixels] [Limit: >= 0]
    int pixelDragThreshold = DEFAULT_DRAG_THRESHOLD;

    /// The enabled event system, or null. The last one enabled wins.
    static EventSystem* current();

    void OnEnable() override;
    void OnDisable() override;
    /// Reads engine::Input: every touch, and the mouse buttons when there is no touch.
    void Update() override;

    /// Processes one pointer for this frame: enter and exit, then scroll, press, drag and release.
    void processPointer(const PointerSample& sample);
    /// Forgets a pointer that went away (a lifted finger): sends exits and ends any drag.
    void removePointer(int pointerId);

    /// Every raycast target under the point, topmost first; lays the canvases out first so the
    /// rectangles are current. [Units: pixels]
    std::vector<RaycastResult> raycastAll(const Vector2& screenPoint) const;
    /// The topmost one; invalid when nothing is hit.
    RaycastResult raycast(const Vector2& screenPoint) const;
    /// True when the pointer's last position was over a UI target.
    bool isPointerOverGameObject(int pointerId = PointerEventData::MOUSE_LEFT_ID) const;

    GameObject* currentSelectedGameObject() const { return selected.get(); }
    void setSelectedGameObject(GameObject* object) { selected = object; }

    /// The first object from `start` upwards with an enabled component implementing Handler.
    template <class Handler>
    static GameObject* getEventHandler(GameObject* start);
    /// Calls `call(handler)` on each enabled component of `target` implementing Handler; returns
    /// whether there was one. Null or inactive targets get nothing.
    template <class Handler, class Call>
    static bool execute(GameObject* target, Call call);
    /// execute on the first object from `start` upwards that handles it; returns that object.
    template <class Handler, class Call>
    static GameObject* executeHierarchy(GameObject* start, Call call);

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered; ///< pointerEnter and its parents that got an enter
        Ref<GameObject> enter;
        Ref<GameObject> press;
        Ref<GameObject> rawPress;
        Ref<GameObject> drag;
        Ref<GameObject> lastPress;
        bool bDown = false;
        bool bSeen = false;
    };

    void processSample(const PointerSample& sample);
    void readTouches();
    void readMouse();
    void refresh(PointerState& state) const;
    void handleEnterExit(PointerState& state, GameObject* newEnter);
    void handleScroll(PointerState& state, const Vector2& scrollDelta);
    void handlePress(PointerState& state);
    void handleDrag(PointerState& state);
    void handleRelease(PointerState& state);

    std::map<int, PointerState> pointers;
    Ref<GameObject> selected;
};

} // namespace engine

#include "engine/ui/EventSystemDispatch.h"
