/*
 * Shows one item stack on its slot object: Awake looks up the icon and count label among the
 * children, and Update rewrites both every frame from the shared item record. Changes to that
 * record therefore appear without any call. The extra icon stands apart from this and changes only
 * through setExtraIcon.
 */
#include "items/ItemOnObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ConsumeItem.h"
#include "items/Inventory.h"

#include <string>

namespace {

template <class T>
T* childComponent(const engine::Transform& parent, int index)
{
    // An index past the last child gives null, so a slot without a label still works.
    return parent.childCount() > index ? parent.getChild(index)->gameObject().getComponent<T>() : nullptr;
}

} // namespace

void ItemOnObject::Awake()
{
    image = childComponent<engine::Image>(transform(), 0);
    if (image != nullptr && item != nullptr) {
        image->setSprite(item->itemIcon);
    }
    text = childComponent<engine::Text>(transform(), 1);
}

void ItemOnObject::remapReferences(const engine::CloneMap& map)
{
    // Only the slot's own parts are remapped; mimicFrom and useCountFrom keep the panels they had.
    text = map.map(text);
    image = map.map(image);
    extra_icon_img = map.map(extra_icon_img);
}

void ItemOnObject::Update()
{
    if (item == nullptr) {
        return;
    }
    if (engine::Text* label = text.get()) {
        // useCountFrom wins when both panels are set. With 3 in the mimicFrom panel and an
        // itemValue of 5, the second branch writes "3/5".
        if (const Inventory* counter = useCountFrom.get()) {
            label->text = std::to_string(counter->getItemCount(item->itemID));
            label->gameObject().setActive(true);
            label->setEnabled(true);
        } else if (const Inventory* mimic = mimicFrom.get()) {
            // How many are there against how many are needed.
            label->text = std::to_string(mimic->getItemCount(item->itemID)) + "/" + std::to_string(item->itemValue);
        } else {
            label->text = std::to_string(item->itemValue);
        }
    }
    if (image != nullptr) {
        image->setSprite(item->itemIcon);
    }
    // Handed over every frame, so the consume component follows when item is replaced.
    if (auto* consume = gameObject().getComponent<::ConsumeItem>()) {
        consume->item = item;
    }
}

void ItemOnObject::updateStackCountText()
{
    engine::Text* label = text.get();
    if (label == nullptr || item == nullptr) {
        return;
    }
    if (item->maxStack < 2) {
        label->setEnabled(false);
        return;
    }
    label->text = std::to_string(item->itemValue);
    label->setEnabled(true);
}

void ItemOnObject::setExtraIcon(std::shared_ptr<engine::Sprite> ns)
{
    if (ns == nullptr) {
        if (extra_icon_img != nullptr) {
            extra_icon_img->gameObject().setActive(false);
        }
        return;
    }
    if (extra_icon_img == nullptr) {
        if (transform().childCount() == 0) {
            return;
        }
        engine::GameObject* overlay = engine::GameObject::create(EXTRA_ICON_NAME, transform().getChild(0));
        engine::RectAnchoring cover;
        // Anchors at opposite corners with a zero sizeDelta stretch the overlay over the whole
        // icon.
        cover.anchorMin = {0.0f, 0.0f};
        cover.anchorMax = {1.0f, 1.0f};
        cover.pivot = {0.5f, 0.5f};
        cover.anchoredPosition = {0.0f, 0.0f};
        cover.sizeDelta = {0.0f, 0.0f};
        overlay->addComponent<engine::RectTransform>()->setAnchoring(cover);
        auto* overlayImage = overlay->addComponent<engine::Image>();
        // Keeps the overlay from taking pointer hits meant for the slot.
        overlayImage->raycastTarget = false;
        extra_icon_img = overlayImage;
    }
    extra_icon_img->gameObject().setActive(true);
    extra_icon_img->setSprite(std::move(ns));
}
