// The options page reaches the underwater screen effects through the menu's hook.
#include "gameflow/MenuHooks.h"
#include "terrain/WaterScreenEffects.h"

namespace {

const bool bHooked = [] {
    MenuHooks::setUnderwaterEffectsQuality = [](UnderwaterQuality q) {
        if (WaterScreenEffects* effects = WaterScreenEffects::Singleton.get()) {
            effects->Set_UnderwaterQuality(q);
        }
    };
    return true;
}();

} // namespace
