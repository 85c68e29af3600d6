/*
 * Registers each pad in the static slot for its side and turns its four keys into inputVector on
 * every Update. The keys change bDown from pointer events and Update only reads it, so a press
 * shows up in inputVector at the pad's next Update.
 */
#include "player/VirtualArrows.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "player/MobileInputHelper.h"

namespace {

const auto arrowKeyType = engine::reflectComponent<VirtualArrowKey>("VirtualArrowKey");
const auto arrowsType = engine::reflectComponent<VirtualArrows>("VirtualArrows")
                            .field("side", &VirtualArrows::side, {"Left", "Right"})
                            .field("key_right", &VirtualArrows::key_right)
                            .field("key_left", &VirtualArrows::key_left)
                            .field("key_up", &VirtualArrows::key_up)
                            .field("key_down", &VirtualArrows::key_down);

float held(const engine::Ref<VirtualArrowKey>& key)
{
    // An unassigned key counts as released, so a pad may have fewer than four.
    const VirtualArrowKey* k = key.get();
    return k != nullptr && k->bDown ? 1.0f : 0.0f;
}

} // namespace

void VirtualArrows::Start()
{
    (side == JoySide::Right ? singletonRight : singletonLeft) = engine::Ref<VirtualArrows>(this);
    MobileInputHelper::setAgainControlModes();
}

void VirtualArrows::OnDestroy()
{
    // The slot is cleared only if it still refers to this pad, because another pad of the same
    // side may have taken it over.
    for (engine::Ref<VirtualArrows>* s : {&singletonLeft, &singletonRight}) {
        if (s->get() == this) {
            *s = {};
        }
    }
}

void VirtualArrows::Update()
{
    inputVector = engine::Vector2(held(key_right) - held(key_left), held(key_up) - held(key_down)).normalized();
}

void VirtualArrows::setState(bool v)
{
    gameObject().setActive(v);
}
