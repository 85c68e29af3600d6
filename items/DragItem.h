// The drag handler of a slot item. For now it only colours the slot it lies in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

class DragItem : public engine::Component {
public:
    /// The background image of the slot holding this item takes colour c; nothing outside a slot.
    void setBackgroundColor(const engine::Color& c)
    {
        engine::Transform* slot = transform().parent();
        if (slot == nullptr) {
            return;
        }
        if (auto* image = slot->gameObject().getComponent<engine::Image>()) {
            image->color = c;
        }
    }
};
