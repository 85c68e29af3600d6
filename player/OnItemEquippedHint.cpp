/*
 * Turns the kind of item just equipped into a line for the message log; a kind other than the two
 * mugs returns before any notification is sent.
 */
#include "player/OnItemEquippedHint.h"

#include "common/Notifications.h"
#include "player/LookAtHintHooks.h"

#include <string>

void OnItemEquippedHint::onItemEquipped(ItemType itemType)
{
    std::string hint;
    if (itemType == ItemType::Mug_SaltWater) {
        // The text depends on the world: with a CampfireDistiller found the player is told to use
        // it, otherwise to build one first.
        hint = LookAtHintHooks::isThereConstructableOfTypeSafe(ItemType::CampfireDistiller)
                   ? "[Hint] You have mug of salt water, now use water distiller to get drinkable water."
                   : "[Hint] You have mug of salt water, now build and use water distiller to get drinkable water.";
    } else if (itemType == ItemType::EmptyMug) {
        hint = "[Hint] You have equiped empty mug. Go to ocean and fill it with salt water.";
    } else {
        return;
    }
    Notifications::AddNotification(hint, Notifications::COLOR_WHITE, engine::FontStyle::Italic, true);
}
