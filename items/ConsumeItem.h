// The tap-to-consume handler of a slot item; it mirrors the stack's record, which the slot's
// display keeps current every frame.
#pragma once

#include "engine/core/Component.h"
#include "items/Item.h"

class ConsumeItem : public engine::Component {
public:
    /// The stack this slot item shows; the same record as its ItemOnObject's.
    ItemPtr item;
};
