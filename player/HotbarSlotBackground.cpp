/*
 * Answers a press on a slot's background by having the hotbar forget its active item and then
 * clearing the arms; either singleton may be missing.
 */
#include "player/HotbarSlotBackground.h"

#include "engine/reflect/Reflect.h"
#include "player/FirstPersonArms.h"
#include "player/Hotbar.h"

namespace {

const auto hotbarSlotBackgroundType = engine::reflectComponent<HotbarSlotBackground>("HotbarSlotBackground");

} // namespace

void HotbarSlotBackground::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    if (Hotbar* bar = Hotbar::singleton.get()) {
        bar->clearActiveItem();
    }
    if (FirstPersonArms* arms = FirstPersonArms::singleton.get()) {
        arms->clearArms();
    }
}
