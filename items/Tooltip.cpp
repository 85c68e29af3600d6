/*
 * Fills and places an item tooltip whose parts are looked up among the panel's children. Start
 * caches the image and text components and hides the panel; activateTooltip then shows it and
 * copies in the current item. Two independent ways of hiding run in Update: a countdown set by
 * startHideAfterDelay and a finger watch set by watchForDelta. Activating or deactivating cancels
 * both, so a hide left over from one item cannot close the panel for the next.
 */
#include "items/Tooltip.h"

#include "common/TextStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Positions among the panel's children; reordering the children without changing these numbers
// sends text and icon to the wrong parts.
constexpr int BACKGROUND = 0;
constexpr int ICON = 1;
constexpr int NAME = 2;
constexpr int DESC = 3;

const auto tooltipType = engine::reflectComponent<Tooltip>("Tooltip")
                             .field("tooltipWidth", &Tooltip::tooltipWidth)
                             .field("tooltipHeight", &Tooltip::tooltipHeight);

} // namespace

engine::GameObject* Tooltip::child(int index) const
{
    // With three children, index 3 fails the count test and gives null, so callers must check the
    // result.
    return transform().childCount() > index ? &transform().getChild(index)->gameObject() : nullptr;
}

void Tooltip::Start()
{
    // The components are cached while the parts are still as loaded; hiding comes second.
    setVariables();
    deactivateTooltip();
}

void Tooltip::setVariables()
{
    if (engine::GameObject* background = child(BACKGROUND)) {
        tooltipBackground = background->getComponent<engine::Image>();
    }
    if (engine::GameObject* name = child(NAME)) {
        tooltipNameText = name->getComponent<engine::Text>();
    }
    if (engine::GameObject* desc = child(DESC)) {
        tooltipDescText = desc->getComponent<engine::Text>();
    }
}

void Tooltip::setImportantVariables()
{
    tooltipRectTransform = gameObject().getComponent<engine::RectTransform>();
    tooltipTextName = child(NAME);
    tooltipImageIcon = child(ICON);
    tooltipTextDesc = child(DESC);
    for (engine::GameObject* part : {child(NAME), child(ICON), child(DESC)}) {
        if (part != nullptr) {
            part->setActive(false);
        }
    }
    // Sizes set earlier are overwritten here, so custom values have to be assigned after this
    // call.
    tooltipDescSizeX = 100;
    tooltipDescSizeY = 100;
    tooltipIconSize = 50;
    tooltipWidth = 150;
    tooltipHeight = 250;
}

void Tooltip::updateTooltip()
{
    // Editor-side layout; the running game never calls it.
    if (auto* rect = gameObject().getComponent<engine::RectTransform>()) {
        rect->setSizeDelta({static_cast<float>(tooltipWidth), static_cast<float>(tooltipHeight)});
    }
    const struct {
        engine::GameObject* part;
        bool bShow;
        int x, y, w, h;
    } parts[] = {
        {child(ICON), showTooltipIcon, tooltipIconPosX, tooltipIconPosY, tooltipIconSize, tooltipIconSize},
        {child(NAME), showTooltipName, tooltipNamePosX, tooltipNamePosY, 0, 0},
        {child(DESC), showTooltipDesc, tooltipDescPosX, tooltipDescPosY, tooltipDescSizeX, tooltipDescSizeY},
    };
    for (const auto& p : parts) {
        if (p.part == nullptr) {
            continue;
        }
        p.part->setActive(p.bShow);
        if (auto* rect = p.part->getComponent<engine::RectTransform>()) {
            rect->setAnchoredPosition({static_cast<float>(p.x), static_cast<float>(p.y)});
            // The name row passes a width of 0, which leaves its own size alone and changes just
            // its position.
            if (p.w > 0) {
                rect->setSizeDelta({static_cast<float>(p.w), static_cast<float>(p.h)});
            }
        }
    }
}

void Tooltip::showParts(bool bShow)
{
    for (int index : {NAME, ICON, DESC, BACKGROUND}) {
        if (engine::GameObject* part = child(index)) {
            part->setActive(bShow);
        }
    }
}

void Tooltip::activateTooltip()
{
    bHideAfterDelay = false;
    watch_id = NO_TOUCH;
    showParts(true);
    // Without an item the parts are still shown, with whatever icon and texts they held before.
    if (item == nullptr) {
        return;
    }
    if (engine::GameObject* icon = child(ICON)) {
        if (auto* image = icon->getComponent<engine::Image>()) {
            image->setSprite(item->itemIcon);
        }
    }
    if (engine::Text* name = tooltipNameText.get()) {
        name->text = item->itemName;
    }
    if (engine::Text* desc = tooltipDescText.get()) {
        desc->text = item->generateFullItemDesc();
    }
}

void Tooltip::deactivateTooltip()
{
    bHideAfterDelay = false;
    watch_id = NO_TOUCH;
    showParts(false);
}

bool Tooltip::isShown() const
{
    // showParts switches the name together with the other parts, so its flag stands for the whole
    // panel.
    const engine::GameObject* name = child(NAME);
    return name != nullptr && name->activeSelf();
}

void Tooltip::setBackgroundColor(const engine::Color& c)
{
    if (engine::GameObject* background = child(BACKGROUND)) {
        if (auto* image = background->getComponent<engine::Image>()) {
            image->color = c;
        }
    }
}

void Tooltip::setTooltipItemNameStyle(const TextStyle& ts)
{
    ts.applyTo(tooltipNameText.get());
}

void Tooltip::setTooltipItemDescStyle(const TextStyle& ts)
{
    ts.applyTo(tooltipDescText.get());
}

void Tooltip::watchForDelta(const engine::Vector2& startPos, int pointerID, float v)
{
    watch_id = pointerID;
    watch_pt = startPos;
    watch_max = v;
}

void Tooltip::startHideAfterDelay(float v)
{
    bHideAfterDelay = true;
    remDelayToHide = v;
}

void Tooltip::Update()
{
    if (bHideAfterDelay) {
        remDelayToHide -= engine::Time::deltaTime();
        // Zero does not hide yet: a delay of 0.5 s at 0.25 s per frame reaches 0 on the second
        // frame and hides on the third.
        if (remDelayToHide < 0.0f) {
            deactivateTooltip();
        }
    }
    // A countdown that has just expired also lands here, since deactivateTooltip clears the watch.
    if (watch_id == NO_TOUCH) {
        return;
    }
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::getTouch(i);
        if (touch.fingerId != watch_id) {
            continue;
        }
        const bool bEnded = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        // The distance is measured from the start point, not from the last frame, and must exceed
        // the limit: with 100, a finger exactly 100 px away keeps the panel open.
        if (bEnded || (touch.position - watch_pt).magnitude() > watch_max) {
            deactivateTooltip();
            return;
        }
    }
}
