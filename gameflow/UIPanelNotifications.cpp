/*
 * Shows posted messages as clones of a template line and removes old ones when they no longer fit.
 * Awake makes this panel the target of the static AddNotification and registers that method as the
 * sink of Notifications. Child 0 is the template and the children after it are the lines, oldest
 * first; trim and clearAllNotifs rely on this by leaving index 0 alone.
 */
#include "gameflow/UIPanelNotifications.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

// A line without a RectTransform counts as zero and so never pushes the total over the panel's
// height.
float heightOf(const engine::Transform& line)
{
    const auto* rect = line.gameObject().getComponent<engine::RectTransform>();
    return rect != nullptr ? rect->rect().size.y : 0.0f;
}

} // namespace

void UIPanelNotifications::Awake()
{
    instance = this;
    Notifications::setSink(&UIPanelNotifications::AddNotification);
    if (pfb_text == nullptr && transform().childCount() > 0) {
        pfb_text = transform().getChild(0)->gameObject().getComponent<engine::Text>();
    }
    // Lines left in the scene are stale; only the template stays.
    clearAllNotifs();
}

void UIPanelNotifications::Update()
{
    trim();
}

void UIPanelNotifications::AddNotification(const std::string& s, const engine::Color& c, engine::FontStyle style,
                                           bool bDoNotRepeat)
{
    UIPanelNotifications* panel = instance.get();
    // A post that finds no panel returns before lastAddedText is set, so the same warning can
    // still show once a panel is live.
    if (panel == nullptr) {
        return;
    }
    if (bDoNotRepeat && s == lastAddedText) {
        return;
    }
    panel->addLine(s, c, style);
    // Recorded for posts without bDoNotRepeat too, so a later guarded post is compared with
    // whatever came last.
    lastAddedText = s;
}

void UIPanelNotifications::addLine(const std::string& s, const engine::Color& c, engine::FontStyle style)
{
    const engine::Text* pattern = pfb_text.get();
    if (pattern == nullptr) {
        return;
    }
    engine::GameObject* line = engine::Object::instantiate(&pattern->gameObject());
    auto* text = line->getComponent<engine::Text>();
    text->text = s;
    text->fontStyle = style;
    text->color = c;
    line->transform().setParent(&transform());
    // The template is kept inactive and its clone starts the same way, so the line has to be
    // switched on.
    line->setActive(true);
    // The clone takes the template's placement, as the template sits in the panel.
    const auto* from = pattern->gameObject().getComponent<engine::RectTransform>();
    auto* to = line->getComponent<engine::RectTransform>();
    if (from != nullptr && to != nullptr) {
        to->setAnchoredPosition(from->anchoredPosition());
        to->setAnchorMax(from->anchorMax());
        to->setAnchorMin(from->anchorMin());
        line->transform().setPosition(pattern->transform().position());
        to->setPivot(from->pivot());
        to->setSizeDelta(from->sizeDelta());
    }
    line->transform().setLocalScale(pattern->transform().localScale());
}

void UIPanelNotifications::trim()
{
    // A line removed last time is gone by now, which changed the hierarchy and so the stamp.
    const engine::RectTransform::LayoutStamp now = engine::RectTransform::layoutStamp();
    if (now == trimmedAt) {
        return;
    }
    trimmedAt = now;
    const engine::Transform& panel = transform();
    float total = 0.0f;
    for (int i = 1; i < panel.childCount(); ++i) {
        const engine::Transform* line = panel.getChild(i);
        if (!line->gameObject().isDestroyPending()) {
            total += heightOf(*line);
        }
    }
    const auto* own = gameObject().getComponent<engine::RectTransform>();
    const float capacity = own != nullptr ? own->rect().size.y : 0.0f;
    if (total <= capacity) {
        return;
    }
    for (int i = 1; i < panel.childCount(); ++i) {
        engine::GameObject& oldest = panel.getChild(i)->gameObject();
        if (!oldest.isDestroyPending()) {
            engine::Object::destroy(&oldest);
            return;
        }
    }
}

void UIPanelNotifications::clearAllNotifs()
{
    const engine::Transform& panel = transform();
    // Runs backwards because each immediate removal moves the later children down one index.
    for (int i = panel.childCount() - 1; i >= 1; --i) {
        engine::Object::destroyImmediate(&panel.getChild(i)->gameObject());
    }
}

namespace {

// The last line posted, kept across level changes but not across resets.
const engine::StaticReset staticReset{[] { UIPanelNotifications::lastAddedText.clear(); }};

} // namespace
