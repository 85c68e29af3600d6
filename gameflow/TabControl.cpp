/*
 * Runs a strip of tabs and sets the transparency of the side panes. A button click and
 * selectFirstTab both go through onClicked, which stores the active index; refreshTabColors then
 * derives the shown body and the colours from that index alone. The side panes keep no such state:
 * their alpha is written straight into the images of each object tree.
 */
#include "gameflow/TabControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameflow/GameStarter.h"

namespace {

void colorObject(const engine::Ref<engine::GameObject>& object, const engine::Color& c)
{
    if (const engine::GameObject* o = object.get()) {
        if (engine::Image* image = o->getComponent<engine::Image>()) {
            image->color = c;
        }
    }
}

} // namespace

void TabControlTab::setColor(const engine::Color& c) const
{
    colorObject(button, c);
    colorObject(body, c);
}

// A tab without a button object gets no listener but still takes part in refreshTabColors. The
// closing selection sets activeTab to 0, whatever it held before.
void TabControl::Start()
{
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        engine::GameObject* object = tabs[i].button.get();
        if (object == nullptr) {
            continue;
        }
        engine::Button* bt = object->addComponent<engine::Button>();
        const int index = static_cast<int>(i);
        // The index is copied into the listener, so tabs reordered after Start would leave a
        // button opening the tab now at its old position.
        bt->onClick.addListener([this, index] { onClicked(index); });
        tabs[i].bt = engine::Ref<engine::Button>(bt);
    }
    selectFirstTab();
}

void TabControl::selectFirstTab()
{
    if (!tabs.empty()) {
        onClicked(0);
    }
}

void TabControl::onClicked(int tab)
{
    // Must be set before the refresh, which reads it. An index outside the list matches no tab, so
    // every body hides.
    activeTab = tab;
    refreshTabColors();
    if (GameStarter* starter = GameStarter::singleton.get()) {
        starter->forceStyleUpdate();
    }
}

void TabControl::refreshTabColors()
{
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool bActive = static_cast<int>(i) == activeTab;
        if (engine::GameObject* body = tabs[i].body.get()) {
            body->setActive(bActive);
        }
        // The body is coloured along with the button, even while it is hidden.
        tabs[i].setColor(bActive ? tabActive : tabInactive);
    }
}

void TabControl::setSprite(const std::string& sprite)
{
    for (const TabControlTab& tab : tabs) {
        if (const engine::GameObject* body = tab.body.get()) {
            if (engine::Image* image = body->getComponent<engine::Image>()) {
                image->setSprite(nullptr);
                image->spriteName = sprite;
            }
        }
    }
}

void SidePanesController::Start()
{
    applyAlphaToAll(DEFAULT_ALPHA);
}

// Walks the whole tree below the object and goes on through objects that have no image. The alpha
// is set, not multiplied: with 0.5, a parent and its child both end at 0.5.
void SidePanesController::applyAlpha(engine::GameObject* object, float alpha)
{
    if (object == nullptr) {
        return;
    }
    if (engine::Image* image = object->getComponent<engine::Image>()) {
        image->color.a = alpha;
    }
    const engine::Transform& t = object->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        applyAlpha(&t.getChild(i)->gameObject(), alpha);
    }
}

void SidePanesController::applyAlphaToAll(float alpha)
{
    applyAlpha(rightPane.get(), alpha);
    applyAlpha(leftPane.get(), alpha);
    for (const engine::Ref<engine::GameObject>& button : extraButtons) {
        applyAlpha(button.get(), alpha);
    }
}
