#include "player/Hotbar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "items/Item.h"

engine::Transform* Hotbar::slotContainer() const
{
    const engine::Transform& bar = transform();
    return bar.childCount() >= 2 ? bar.getChild(1) : nullptr;
}

engine::Transform* Hotbar::findFirstFreeSlot(int& index) const
{
    index = -1;
    engine::Transform* container = slotContainer();
    if (container == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < container->childCount(); ++i) {
        engine::Transform* slot = container->getChild(i);
        if (slot->childCount() == 0) {
            index = i;
            return slot;
        }
    }
    return nullptr;
}

void Hotbar::activateHotbarSlot(int i)
{
    engine::Transform* container = slotContainer();
    if (container == nullptr || i < 0 || i >= container->childCount()) {
        return;
    }
    lastActivatedSlot = i;
    engine::Transform* slot = container->getChild(i);
    if (slot->childCount() == 0) {
        activeSlotObject = {};
        return;
    }
    activateSlotObject(&slot->getChild(0)->gameObject(), nullptr);
}

void Hotbar::activateSlotObject(engine::GameObject* slotItemObject, const Item* it)
{
    (void)it;
    activeSlotObject = slotItemObject;
}
