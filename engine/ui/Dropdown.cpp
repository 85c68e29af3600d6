#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

namespace {

GameObject* createRectObject(std::string name, Transform& parent, const RectAnchoring& anchoring) {
    GameObject* object = GameObject::create(std::move(name), &parent);
    object->addComponent<RectTransform>()->setAnchoring(anchoring);
    return object;
}

void overrideSorting(GameObject& object, int order) {
    Canvas* canvas = object.addComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
}

} // namespace

void Dropdown::apply(int index, bool notify) {
    const int last = std::max(static_cast<int>(options.size()) - 1, 0);
    const int clamped = std::clamp(index, 0, last);
    const bool bChanged = clamped != current;
    current = clamped;
    refreshShownValue();
    if (bChanged && notify) {
        onValueChanged.invoke(current);
    }
}

void Dropdown::setValue(int index) { apply(index, true); }

void Dropdown::setValueWithoutNotify(int index) { apply(index, false); }

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options.push_back({text, {}});
    }
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    current = 0;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    const bool bHasOption = current < static_cast<int>(options.size());
    if (Text* caption = captionText.get()) {
        caption->text = bHasOption ? options[current].text : std::string{};
    }
    if (Image* image = captionImage.get()) {
        image->spriteName = bHasOption ? options[current].spriteName : std::string{};
    }
}

GameObject* Dropdown::createBlocker() {
    Canvas* own = gameObject().getComponentInParent<Canvas>();
    if (!own) {
        return nullptr;
    }
    RectAnchoring stretch;
    stretch.anchorMin = {0.0f, 0.0f};
    stretch.anchorMax = {1.0f, 1.0f};
    stretch.sizeDelta = {0.0f, 0.0f};
    GameObject* object = createRectObject("Blocker", own->rootCanvas()->transform(), stretch);
    overrideSorting(*object, BLOCKER_SORTING_ORDER);
    object->addComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    object->addComponent<Button>()->onClick.addListener([this] { hide(); });
    return object;
}

GameObject* Dropdown::createList() {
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

void Dropdown::createItem(GameObject& listObject, int index) {
    RectAnchoring row;
    row.anchorMin = {0.0f, 1.0f};
    row.anchorMax = {1.0f, 1.0f};
    row.pivot = {0.5f, 1.0f};
    row.sizeDelta = {0.0f, itemHeight};
    row.anchoredPosition = {0.0f, -itemHeight * static_cast<float>(index)};
    const std::string& label = options[index].text;
    GameObject* item = createRectObject("Item " + std::to_string(index) + ": " + label, listObject.transform(), row);
    Image* background = item->addComponent<Image>();
    Toggle* toggle = item->addComponent<Toggle>();
    toggle->targetGraphic = background;
    toggle->setIsOnWithoutNotify(index == current);
    // Any click on an item picks it, whether its toggle was on or off.
    toggle->onValueChanged.addListener([this, index](bool) {
        setValue(index);
        hide();
    });
    RectAnchoring fill;
    fill.anchorMin = {0.0f, 0.0f};
    fill.anchorMax = {1.0f, 1.0f};
    fill.sizeDelta = {0.0f, 0.0f};
    Text* text = createRectObject("Item Label", item->transform(), fill)->addComponent<Text>();
    text->text = label;
    text->raycastTarget = false;
}

void Dropdown::show() {
    if (isExpanded() || options.empty() || !isInteractable()) {
        return;
    }
    blocker = createBlocker();
    list = createList();
    Canvas::forceUpdateCanvases();
}

void Dropdown::hide() {
    Object::destroyImmediate(list.get());
    Object::destroyImmediate(blocker.get());
    list = nullptr;
    blocker = nullptr;
}

std::vector<GameObject*> Dropdown::listItems() const {
    std::vector<GameObject*> items;
    if (GameObject* object = list.get()) {
        for (int i = 0; i < object->transform().childCount(); ++i) {
            items.push_back(&object->transform().getChild(i)->gameObject());
        }
    }
    return items;
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        show();
    }
}

void Dropdown::OnDisable() { hide(); }

void Dropdown::OnDestroy() { hide(); }

} // namespace engine
