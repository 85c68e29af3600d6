/*
 * Keeps the index of the chosen option and opens a temporary list for changing it. Opening puts a
 * blocker under the root canvas, builds the rows from a template or from scratch, runs the layout
 * and then scrolls to the chosen row. Both ways of building pass each row through wireItem, whose
 * toggle listener sets the value and closes the list. Closing destroys list and blocker and clears
 * their references, and the list reference alone tells whether the dropdown is open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

namespace {

GameObject* createRectObject(std::string name, Transform& parent, const RectAnchoring& anchoring)
{
    GameObject* object = GameObject::create(std::move(name), &parent);
    object->addComponent<RectTransform>()->setAnchoring(anchoring);
    return object;
}

// A nested canvas applies its own sorting order only with overrideSorting set. A Canvas already on
// the object, as a template copy may have, is reused.
void overrideSorting(GameObject& object, int order)
{
    Canvas* canvas = object.getComponent<Canvas>();
    if (!canvas) {
        canvas = object.addComponent<Canvas>();
    }
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
}

// The option's label on an item: the Text named "Item Label", else the item's first Text.
Text* itemLabel(const GameObject& item)
{
    const std::vector<Text*> texts = item.getComponentsInChildren<Text>(true);
    for (Text* text : texts) {
        if (text->gameObject().name() == Dropdown::ITEM_LABEL_NAME) {
            return text;
        }
    }
    return texts.empty() ? nullptr : texts.front();
}

bool hasEnabledLayoutGroup(const GameObject& object)
{
    const LayoutGroup* group = object.getComponent<LayoutGroup>();
    return group && group->isEnabled();
}

// Puts the chosen option in sight when the list scrolls.
void scrollToValue(GameObject& listObject, int value, int count)
{
    ScrollRect* scroll = listObject.getComponentInChildren<ScrollRect>();
    if (scroll && count > 1) {
        // The position runs from 1 for the first option to 0 for the last: with three options,
        // value 1 gives 1 - 1/2 = 0.5. The count check above prevents a division by zero.
        scroll->setVerticalNormalizedPosition(1.0f - static_cast<float>(value) / static_cast<float>(count - 1));
    }
}

} // namespace

void Dropdown::apply(int index, bool notify)
{
    // With no options last becomes 0, which keeps the clamp range valid and the value at 0. With
    // three options an index of 7 becomes 2.
    const int last = std::max(static_cast<int>(options.size()) - 1, 0);
    const int clamped = std::clamp(index, 0, last);
    const bool bChanged = clamped != current;
    // Value and caption are updated before the event, so a listener reads the new state.
    current = clamped;
    refreshShownValue();
    if (bChanged && notify) {
        onValueChanged.invoke(current);
    }
}

void Dropdown::setValue(int index)
{
    apply(index, true);
}

void Dropdown::setValueWithoutNotify(int index)
{
    apply(index, false);
}

void Dropdown::addOptions(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        options.push_back({text, {}});
    }
    refreshShownValue();
}

void Dropdown::clearOptions()
{
    options.clear();
    current = 0;
    refreshShownValue();
}

void Dropdown::refreshShownValue()
{
    // The options are public and may be empty or have shrunk below the current index; the caption
    // is then cleared instead of reading past the end.
    const bool bHasOption = current < static_cast<int>(options.size());
    if (Text* caption = captionText.get()) {
        caption->text = bHasOption ? options[current].text : std::string{};
    }
    if (Image* image = captionImage.get()) {
        image->spriteName = bHasOption ? options[current].spriteName : std::string{};
    }
}

GameObject* Dropdown::createBlocker()
{
    Canvas* own = gameObject().getComponentInParent<Canvas>();
    if (!own) {
        return nullptr;
    }
    RectAnchoring stretch;
    stretch.anchorMin = {0.0f, 0.0f};
    stretch.anchorMax = {1.0f, 1.0f};
    stretch.sizeDelta = {0.0f, 0.0f};
    // Stretched over the root canvas, so clicks well outside the dropdown's own rectangle land
    // here too. It sorts one order below the list, which leaves the rows clickable.
    GameObject* object = createRectObject("Blocker", own->rootCanvas()->transform(), stretch);
    overrideSorting(*object, BLOCKER_SORTING_ORDER);
    object->addComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    object->addComponent<Button>()->onClick.addListener([this] { hide(); });
    return object;
}

GameObject* Dropdown::createList()
{
    // Anchored to the control's bottom edge with the pivot at the top, the list hangs downwards.
    // Three options at the default height of 28 make it 84 high.
    RectAnchoring below;
    below.anchorMin = {0.0f, 0.0f};
    below.anchorMax = {1.0f, 0.0f};
    below.pivot = {0.5f, 1.0f};
    below.sizeDelta = {0.0f, itemHeight * static_cast<float>(options.size())};
    GameObject* object = createRectObject("Dropdown List", transform(), below);
    overrideSorting(*object, LIST_SORTING_ORDER);
    object->addComponent<Image>();
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        createItem(*object, i);
    }
    return object;
}

GameObject* Dropdown::findTemplate() const
{
    if (RectTransform* authored = templateRect.get()) {
        return &authored->gameObject();
    }
    const Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        GameObject* child = &own.getChild(i)->gameObject();
        if (child->name() == TEMPLATE_NAME) {
            return child;
        }
    }
    return nullptr;
}

GameObject* Dropdown::createListFromTemplate(GameObject& templateObject)
{
    // This check comes before anything is copied or added to items, so show can fall back to
    // createList without leftover rows.
    if (!templateObject.getComponentInChildren<Toggle>(true)) {
        Log::error("Dropdown::show: template of '" + gameObject().name() + "' has no item Toggle, using a plain list");
        return nullptr;
    }
    if (templateObject.activeSelf()) {
        Log::warning("Dropdown::show: template of '" + gameObject().name() + "' was active, hiding it");
        templateObject.setActive(false);
    }
    // The template is inactive by now, so its copy is filled and arranged before setActive(true)
    // shows it.
    GameObject* object = Object::instantiate(&templateObject, templateObject.transform().parent());
    object->setName("Dropdown List");
    overrideSorting(*object, LIST_SORTING_ORDER);
    // Hierarchy order is kept by the copy, so its first Toggle is the copy of the template's item.
    GameObject& prototype = object->getComponentInChildren<Toggle>(true)->gameObject();
    Transform* holder = prototype.transform().parent();
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        GameObject* item = Object::instantiate(&prototype, holder);
        wireItem(*item, i);
        items.emplace_back(item);
    }
    if (const RectTransform* shape = prototype.getComponent<RectTransform>()) {
        stackItems(*object, *shape);
    }
    // The prototype goes last because the rows are copied from it and stackItems measures it, yet
    // it must be gone before the layout runs or a layout group could give it a row.
    Object::destroyImmediate(&prototype);
    object->setActive(true);
    return object;
}

// Rows one item-height apart from the prototype's place, measured from the holder's top edge so
// any anchoring of the item works; the holder grows to fit them, keeping the prototype's margins
// above and below, and the list gives back the room they do not need.
void Dropdown::stackItems(GameObject& listObject, const RectTransform& prototype)
{
    RectTransform* holder = prototype.parentRectTransform();
    RectTransform* listRect = listObject.getComponent<RectTransform>();
    if (!holder || !listRect) {
        return;
    }
    // Heights and insets are read before the holder is resized, because an item anchored away from
    // the top would shift with it. A holder 28 high with a centred item 20 high has a top inset of
    // 0.5 x 28 - 10 = 4 and a bottom inset of 28 - 4 - 20 = 4.
    const float holderHeight = holder->rect().size.y;
    const float step = prototype.rect().size.y;
    const float topInset = (1.0f - prototype.anchorMax().y) * holderHeight - prototype.offsetMax().y;
    const float bottomInset = std::max(holderHeight - topInset - step, 0.0f);
    const auto count = static_cast<float>(items.size());
    // With those insets three rows need 4 + 3 x 20 + 4 = 68, and go at 4, 24 and 44 from the top.
    holder->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, topInset + step * count + bottomInset);
    if (!hasEnabledLayoutGroup(holder->gameObject())) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i]->getComponent<RectTransform>()->setInsetAndSizeFromParentEdge(
                RectTransform::Edge::Top, topInset + step * static_cast<float>(i), step);
        }
    }
    // A list 150 high over a holder 68 high has 82 to spare and shrinks to 68. A holder taller
    // than the list leaves the list's height alone, and rows sitting directly in the list were
    // fitted above.
    const float spare = listRect->rect().size.y - holder->rect().size.y;
    if (holder != listRect && spare > 0.0f) {
        listRect->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, listRect->rect().size.y - spare);
    }
    listRect->applyToTransformTree();
}

void Dropdown::wireItem(GameObject& item, int index)
{
    const std::string& label = options[index].text;
    item.setName("Item " + std::to_string(index) + ": " + label);
    if (Text* text = itemLabel(item)) {
        text->text = label;
    }
    Toggle* toggle = item.getComponent<Toggle>();
    if (!toggle) {
        toggle = item.getComponentInChildren<Toggle>(true);
    }
    // Set before the listener is added and without notifying, so marking the chosen row does not
    // pick it and close the list.
    toggle->setIsOnWithoutNotify(index == current);
    // Any click on an item picks it, whether its toggle was on or off.
    toggle->onValueChanged.addListener([this, index](bool) {
        setValue(index);
        hide();
    });
}

void Dropdown::createItem(GameObject& listObject, int index)
{
    RectAnchoring row;
    row.anchorMin = {0.0f, 1.0f};
    row.anchorMax = {1.0f, 1.0f};
    row.pivot = {0.5f, 1.0f};
    row.sizeDelta = {0.0f, itemHeight};
    row.anchoredPosition = {0.0f, -itemHeight * static_cast<float>(index)};
    const std::string& label = options[index].text;
    GameObject* item = createRectObject("Item", listObject.transform(), row);
    Image* background = item->addComponent<Image>();
    item->addComponent<Toggle>()->targetGraphic = background;
    RectAnchoring fill;
    fill.anchorMin = {0.0f, 0.0f};
    fill.anchorMax = {1.0f, 1.0f};
    fill.sizeDelta = {0.0f, 0.0f};
    Text* text = createRectObject(ITEM_LABEL_NAME, item->transform(), fill)->addComponent<Text>();
    text->text = label;
    // The label fills the row, so it is left out of raycasts and the click reaches the background.
    text->raycastTarget = false;
    wireItem(*item, index);
    items.emplace_back(item);
}

void Dropdown::show()
{
    if (isExpanded() || options.empty() || !isInteractable()) {
        return;
    }
    blocker = createBlocker();
    GameObject* templateObject = findTemplate();
    GameObject* built = templateObject ? createListFromTemplate(*templateObject) : nullptr;
    list = built ? built : createList();
    // The layout has to settle the content's size before the scroll position is set.
    Canvas::forceUpdateCanvases();
    scrollToValue(*list.get(), current, static_cast<int>(options.size()));
}

void Dropdown::hide()
{
    Object::destroyImmediate(list.get());
    Object::destroyImmediate(blocker.get());
    list = nullptr;
    blocker = nullptr;
    items.clear();
}

std::vector<GameObject*> Dropdown::listItems() const
{
    std::vector<GameObject*> shown;
    for (const Ref<GameObject>& item : items) {
        if (GameObject* object = item.get()) {
            shown.push_back(object);
        }
    }
    return shown;
}

void Dropdown::remapReferences(const CloneMap& map)
{
    Selectable::remapReferences(map);
    captionText = map.map(captionText);
    captionImage = map.map(captionImage);
    templateRect = map.map(templateRect);
    // A copy starts closed: the original's open list is not its own.
    list = nullptr;
    // The references are dropped rather than passed to hide, which would destroy the original's
    // objects.
    blocker = nullptr;
    items.clear();
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left) {
        show();
    }
}

// The blocker hangs under the root canvas, not under this object, so without this it would stay
// behind and keep catching clicks.
void Dropdown::OnDisable()
{
    hide();
}

void Dropdown::OnDestroy()
{
    hide();
}

} // namespace engine
