// Whether a world object is the one in the player's hands: save blocks leave that object out,
// because the hotbar saves it as an item.
#pragma once

#include "engine/core/GameObject.h"
#include "player/FirstPersonArms.h"

namespace HeldObjects {

/// The object is the arms' hand visual or part of it; false without arms.
inline bool isInPlayersHands(const engine::GameObject& go)
{
    const FirstPersonArms* arms = FirstPersonArms::singleton.get();
    return arms != nullptr && arms->isAttachedToHands(go);
}

} // namespace HeldObjects
