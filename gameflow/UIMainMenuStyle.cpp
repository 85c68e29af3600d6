// The menu's style setters: what the game starter's setStyle pushes into the menu canvas. Every
// search of children includes inactive objects, so closed pages are styled too.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "gameflow/TabControl.h"
#include "gameflow/UIMainMenu.h"

#include <array>

namespace {

// A null root gives an empty list, which lets the setters loop over the result without checking
// for a missing page or canvas.
template <class T>
std::vector<T*> under(const engine::GameObject* root)
{
    return root != nullptr ? root->getComponentsInChildren<T>(true) : std::vector<T*>{};
}

// Takes a page reference directly; an unset one ends in the same empty list.
template <class T>
std::vector<T*> under(const engine::Ref<engine::GameObject>& root)
{
    return under<T>(root.get());
}

engine::Image* imageOf(const engine::GameObject* object)
{
    return object != nullptr ? object->getComponent<engine::Image>() : nullptr;
}

// Returns null for a null object, a negative index or one past the last child. Calls can therefore
// be chained: once a level is missing, null is carried through to the end.
engine::GameObject* childAt(const engine::GameObject* object, int index)
{
    if (object == nullptr || index < 0 || index >= object->transform().childCount()) {
        return nullptr;
    }
    return &object->transform().getChild(index)->gameObject();
}

void setImageSprite(engine::Image* image, const std::string& sprite)
{
    if (image != nullptr) {
        // The sprite held so far is dropped along with the name change, so the image does not go
        // on holding one that belongs to the old name.
        image->setSprite(nullptr);
        image->spriteName = sprite;
    }
}

void setButtonText(engine::Button* button, const engine::Color& c, engine::FontStyle style, int size)
{
    // The label is expected on the button's first child. A button with no children, or with
    // another component there, keeps its look.
    engine::GameObject* first = childAt(&button->gameObject(), 0);
    if (first == nullptr) {
        return;
    }
    if (engine::Text* text = first->getComponent<engine::Text>()) {
        text->fontStyle = style;
        text->fontSize = size;
        text->color = c;
    }
}

} // namespace

engine::Canvas* UIMainMenu::getMyCanvas() const
{
    const engine::Transform* parent = transform().parent();
    // Only the direct parent is searched. If the menu sits deeper below its canvas this is null,
    // and the canvas-wide setters do nothing.
    return parent != nullptr ? parent->gameObject().getComponent<engine::Canvas>() : nullptr;
}

// Reaches every text under the canvas, including those that the narrower text setters style. It
// has to run before them, or it overwrites what they set.
void UIMainMenu::setDefaultTextStyle(const TextStyle& ts)
{
    if (const engine::Canvas* canvas = getMyCanvas()) {
        for (engine::Text* t : under<engine::Text>(&canvas->gameObject())) {
            ts.applyTo(t);
        }
    }
}

namespace {

std::vector<engine::Button*> canvasButtons(const UIMainMenu& menu)
{
    const engine::Canvas* canvas = menu.getMyCanvas();
    return under<engine::Button>(canvas != nullptr ? &canvas->gameObject() : nullptr);
}

} // namespace

void UIMainMenu::setButtonColors(const engine::Color& c)
{
    for (engine::Button* button : canvasButtons(*this)) {
        engine::Image* image = imageOf(&button->gameObject());
        // The name compared is that of the button's own object, since the image is taken from
        // there. A button named exactly "Blocker" keeps its colour, and in setMenuButtonSprite its
        // sprite.
        if (image != nullptr && image->gameObject().name() != BLOCKER_NAME) {
            image->color = c;
        }
    }
}

void UIMainMenu::setMenuButtonSprite(const std::string& sprite)
{
    for (engine::Button* button : canvasButtons(*this)) {
        engine::Image* image = imageOf(&button->gameObject());
        if (image != nullptr && image->gameObject().name() != BLOCKER_NAME) {
            setImageSprite(image, sprite);
        }
    }
}

void UIMainMenu::setButtonTextParms(const engine::Color& c, engine::FontStyle style, int size)
{
    const engine::GameObject* dev = devTools.get();
    for (engine::Button* button : canvasButtons(*this)) {
        // Buttons below the developer page are left to setDevToolsButtonTextParms, so this setter
        // does not undo that one. With no developer page, no button is skipped.
        if (dev != nullptr && button->transform().isChildOf(dev->transform())) {
            continue;
        }
        setButtonText(button, c, style, size);
    }
}

void UIMainMenu::setDevToolsButtonTextParms(const engine::Color& c, engine::FontStyle style, int size)
{
    for (engine::Button* button : under<engine::Button>(devTools)) {
        setButtonText(button, c, style, size);
    }
}

// Takes all texts below the main buttons panel, button captions included. Where this and
// setButtonTextParms write the same property of a caption, the later call wins.
void UIMainMenu::setMenuLabelsStyle(const TextStyle& ts)
{
    for (engine::Text* t : under<engine::Text>(mainButtons)) {
        ts.applyTo(t);
    }
}

void UIMainMenu::setOptionsLabelsStyle(const TextStyle& ts)
{
    const engine::GameObject* page = options.get();
    if (page == nullptr) {
        return;
    }
    // Only the page's direct children are visited, so text nested inside a control, such as a
    // dropdown's caption, is not touched.
    for (int i = 0; i < page->transform().childCount(); ++i) {
        // A child without a text component hands null to applyTo, which therefore has to accept
        // it. The three level-select setters rely on the same when their text is not set.
        ts.applyTo(page->transform().getChild(i)->gameObject().getComponent<engine::Text>());
    }
}

void UIMainMenu::setMenuLevelSelectTitleTextColor(const TextStyle& ts)
{
    ts.applyTo(levelSelect_menuTitle.get());
}

void UIMainMenu::setMenuLevelSelectSaveNameTextColor(const TextStyle& ts)
{
    ts.applyTo(levelSelect_label.get());
}

void UIMainMenu::setMenuLevelSelectDescTextColor(const TextStyle& ts)
{
    ts.applyTo(levelSelect_desc.get());
}

void UIMainMenu::setMainMenuAligment(MainMenuAligment a)
{
    const engine::GameObject* panel = mainButtons.get();
    engine::RectTransform* rect = panel != nullptr ? panel->getComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // The position is an offset from the anchors, so it is set after them. Left pins the panel to
    // the parent's left edge over its full height, 150 units in; Center puts both anchors at the
    // parent's middle with no offset. On a parent 800 wide the horizontal reference is thus 150 or
    // 400 from the left. Any other value changes nothing.
    switch (a) {
    case MainMenuAligment::Left:
        rect->setAnchorMin({0.0f, 0.0f});
        rect->setAnchorMax({0.0f, 1.0f});
        rect->setAnchoredPosition({150.0f, 0.0f});
        break;
    case MainMenuAligment::Center:
        rect->setAnchorMin({0.5f, 0.5f});
        rect->setAnchorMax({0.5f, 0.5f});
        rect->setAnchoredPosition({0.0f, 0.0f});
        break;
    }
}

void UIMainMenu::setTabColors(const engine::Color& active, const engine::Color& inactive, const std::string& sprite)
{
    const engine::Canvas* canvas = getMyCanvas();
    for (TabControl* tabs : under<TabControl>(canvas != nullptr ? &canvas->gameObject() : nullptr)) {
        tabs->tabActive = active;
        tabs->tabInactive = inactive;
        tabs->setSprite(sprite);
        // The refresh comes last, once both colours and the sprite are in place, so that it works
        // from the new values.
        tabs->refreshTabColors();
    }
}

void UIMainMenu::setOptionsComboboxesStyle(const engine::Color& background, const engine::Color& listBackground,
                                           const engine::Color& hover)
{
    // Dropdowns on the options and help pages get the same look; those elsewhere under the canvas
    // are not restyled by this setter.
    setGivenComboboxesStyle(under<engine::Dropdown>(options), background, listBackground, hover);
    setGivenComboboxesStyle(under<engine::Dropdown>(help), background, listBackground, hover);
}

void UIMainMenu::setGivenComboboxesStyle(const std::vector<engine::Dropdown*>& lists, const engine::Color& background,
                                         const engine::Color& listBackground, const engine::Color& hover)
{
    // The item template's toggle: child 2 (the list template), then its first child three times.
    constexpr std::array<int, 4> TOGGLE_PATH = {2, 0, 0, 0};
    for (engine::Dropdown* list : lists) {
        if (list == nullptr) {
            continue;
        }
        if (engine::Image* image = imageOf(&list->gameObject())) {
            image->color = background;
        }
        engine::GameObject* item = &list->gameObject();
        // Starts at the dropdown and steps down one level per index. With only two children, the
        // first step asks for child 2 and gets null, the remaining steps keep it null, and the
        // warning below is logged.
        for (const int index : TOGGLE_PATH) {
            item = childAt(item, index);
        }
        engine::Toggle* toggle = item != nullptr ? item->getComponent<engine::Toggle>() : nullptr;
        if (toggle != nullptr) {
            toggle->colors.normalColor = listBackground;
            toggle->colors.highlightedColor = hover;
        } else {
            engine::Log::warning("setGivenComboboxesStyle: " + engine::Log::escape(list->gameObject().name()) +
                                 " has no item toggle at child 2/0/0/0; its list keeps its colours");
        }
        // The caption is looked for on child 0. This and the best-fit pass below run even when the
        // item toggle was not found.
        if (engine::GameObject* first = childAt(&list->gameObject(), 0)) {
            if (engine::Text* caption = first->getComponent<engine::Text>()) {
                caption->fontSize = COMBO_LIST_FONT_SIZE;
            }
        }
        // The pass covers the caption too, which ends up with both the fixed font size and best
        // fit.
        for (engine::Text* t : under<engine::Text>(&list->gameObject())) {
            t->resizeTextForBestFit = true;
        }
    }
}

void UIMainMenu::setOptionsSlidersStyle(const engine::Color& filled, const engine::Color& notFilled,
                                        const engine::Color& defaultDot, const engine::Color& activeDot)
{
    engine::Log::info("setOptionsSlidersStyle: called!");
    for (engine::Slider* slider : under<engine::Slider>(options)) {
        engine::Log::info("setOptionsSlidersStyle: Found " + slider->gameObject().name() + "!");
        slider->colors.normalColor = defaultDot;
        slider->colors.highlightedColor = activeDot;
        // The slider's parts are found by position: child 0 is the background, and the first child
        // of child 1 is the filling. A slider laid out otherwise still gets its dot colours, and
        // an image missing at either place is skipped.
        if (engine::Image* background = imageOf(childAt(&slider->gameObject(), 0))) {
            background->color = notFilled;
        }
        if (engine::Image* filling = imageOf(childAt(childAt(&slider->gameObject(), 1), 0))) {
            filling->color = filled;
        }
    }
}

void UIMainMenu::setScrollbarsStyle(const engine::Color& background, const engine::Color& scrollbar,
                                    const engine::Color& highlight, const engine::Color& pressed)
{
    const engine::Canvas* canvas = getMyCanvas();
    for (engine::Scrollbar* bar : under<engine::Scrollbar>(canvas != nullptr ? &canvas->gameObject() : nullptr)) {
        // The three state colours go into the bar's own colour block, while the background colour
        // goes to the image on the bar's object.
        bar->colors.highlightedColor = highlight;
        bar->colors.pressedColor = pressed;
        bar->colors.normalColor = scrollbar;
        if (engine::Image* image = imageOf(&bar->gameObject())) {
            image->color = background;
        }
    }
}

namespace {

// The one list of pages that both background setters share, so a page added here gets colour and
// sprite alike. The array size must match the entries: a larger size leaves null pointers that the
// loops dereference. The pointers refer to the menu's own fields and are valid only while the menu
// lives.
std::array<const engine::Ref<engine::GameObject>*, 7> backgroundPages(const UIMainMenu& m)
{
    return {&m.mainButtons, &m.options, &m.help, &m.credits, &m.achievements, &m.stats, &m.levelSelect};
}

} // namespace

void UIMainMenu::setMenuBackgroundColor(const engine::Color& c)
{
    for (const engine::Ref<engine::GameObject>* page : backgroundPages(*this)) {
        // Only an image on the page's own object is coloured. An unset optional page or one
        // without an image gives null and is skipped.
        if (engine::Image* image = imageOf(page->get())) {
            image->color = c;
        }
    }
}

void UIMainMenu::setMenuBackgroundSprite(const std::string& sprite)
{
    for (const engine::Ref<engine::GameObject>* page : backgroundPages(*this)) {
        // No check is needed here because setImageSprite ignores a null image.
        setImageSprite(imageOf(page->get()), sprite);
    }
}
