/*
 * Registers the component for authored content, with its item kind read and written as an
 * enumerator name and its count as a plain field, and hands the gift to PlayerInventory through a
 * delayed call.
 */
#include "player/GiveItemToPlayer.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerInventory.h"

#include <optional>
#include <string>

namespace {

std::string itemName(const GiveItemToPlayer& g)
{
    return std::string(ItemTypeNames::nameOf(g.it));
}

/// Content names the kind by its enumerator; an unknown name is refused and leaves the kind.
bool setItemName(GiveItemToPlayer& g, const std::string& name)
{
    const std::optional<ItemType> t = ItemTypeNames::fromName(name);
    if (!t) {
        engine::Log::error("GiveItemToPlayer: unknown item kind \"" + name + "\"");
        return false;
    }
    g.it = *t;
    return true;
}

const auto giveItemToPlayerType = engine::reflectComponent<GiveItemToPlayer>("GiveItemToPlayer")
                                      .property("it", &itemName, &setItemName)
                                      .field("cnt", &GiveItemToPlayer::cnt);

} // namespace

void GiveItemToPlayer::Start()
{
    // The kind and count are read when the call fires, so changes made during the delay still take
    // effect.
    invoke(GIVE_CALL, GIVE_DELAY, [this] { doTheGiving(); });
}

void GiveItemToPlayer::doTheGiving()
{
    PlayerInventory::giveItemToPlayerSafe(it, cnt);
}
