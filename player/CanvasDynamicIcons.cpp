/*
 * Picks the icons and visibility of the context buttons from two inputs, the hotbar's active item
 * and the look-at hint's hit flags. Update first settles the hammer and the carried object, which
 * return early, and then decides attack, throw and use one after another. The icon is also the
 * state: isCarryActive, isUseRemappedToPlant and isShowingFillMugIcon read it back through shows,
 * so changing an icon here changes what a key does. Start hides the three main buttons until an
 * Update with a hotbar sets them.
 */
#include "player/CanvasDynamicIcons.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "player/Hotbar.h"
#include "player/LookAtItemHint2D.h"

#include <utility>

namespace {

const auto canvasDynamicIconsType = engine::reflectComponent<CanvasDynamicIcons>("CanvasDynamicIcons")
                                        .field("buttonsColor", &CanvasDynamicIcons::buttonsColor)
                                        .field("icon_attack", &CanvasDynamicIcons::icon_attack)
                                        .field("icon_plant", &CanvasDynamicIcons::icon_plant)
                                        .field("icon_eat", &CanvasDynamicIcons::icon_eat)
                                        .field("icon_read", &CanvasDynamicIcons::icon_read)
                                        .field("icon_use", &CanvasDynamicIcons::icon_use)
                                        .field("icon_carry", &CanvasDynamicIcons::icon_carry)
                                        .field("icon_throw", &CanvasDynamicIcons::icon_throw)
                                        .field("icon_hammer", &CanvasDynamicIcons::icon_hammer)
                                        .field("icon_fillWaterCup", &CanvasDynamicIcons::icon_fillWaterCup)
                                        .field("icon_cookMeat", &CanvasDynamicIcons::icon_cookMeat)
                                        .field("icon_binoculars", &CanvasDynamicIcons::icon_binoculars)
                                        .field("button_attack", &CanvasDynamicIcons::button_attack)
                                        .field("button_use", &CanvasDynamicIcons::button_use)
                                        .field("button_throw", &CanvasDynamicIcons::button_throw)
                                        .field("button_jump", &CanvasDynamicIcons::button_jump)
                                        .field("button_pause", &CanvasDynamicIcons::button_pause)
                                        .field("button_inventory", &CanvasDynamicIcons::button_inventory)
                                        .field("button_craft", &CanvasDynamicIcons::button_craft)
                                        .field("button_rotate", &CanvasDynamicIcons::button_rotate)
                                        .field("button_crouch", &CanvasDynamicIcons::button_crouch)
                                        .field("crosshair", &CanvasDynamicIcons::crosshair);

// Singleton is static and outlives the component it refers to, so the engine is given a way to
// empty it.
const engine::StaticReset staticReset{[] { CanvasDynamicIcons::Singleton = {}; }};

engine::Image* imageOf(const engine::GameObject* bt)
{
    return bt != nullptr ? bt->getComponent<engine::Image>() : nullptr;
}

} // namespace

void CanvasDynamicIcons::Start()
{
    Singleton = this;
    for (engine::GameObject* bt : {button_attack.get(), button_use.get(), button_throw.get()}) {
        if (bt != nullptr) {
            // setButtonState switches only images, so a button whose object was saved inactive
            // would never appear without this.
            bt->setActive(true);
            setButtonState(bt, false);
        }
    }
}

void CanvasDynamicIcons::remapReferences(const engine::CloneMap& map)
{
    // The list holds pointers to the fields, so the mapped references are written back into this
    // component and not into copies. The icons are left as they are.
    for (engine::Ref<engine::GameObject>* bt : {&button_attack, &button_use, &button_throw, &button_jump, &button_pause,
                                                &button_inventory, &button_craft, &button_rotate, &button_crouch}) {
        *bt = map.map(*bt);
    }
    crosshair = map.map(crosshair);
}

void CanvasDynamicIcons::setButtonState(engine::GameObject* bt, bool b)
{
    if (bt == nullptr) {
        return;
    }
    if (engine::Image* image = imageOf(bt)) {
        image->setEnabled(b);
    }
    // The parent's image is switched along with the button's own, so a frame or background around
    // the icon does not stay behind.
    if (engine::Transform* parent = bt->transform().parent()) {
        if (engine::Image* image = imageOf(&parent->gameObject())) {
            image->setEnabled(b);
        }
    }
}

bool CanvasDynamicIcons::shows(const engine::GameObject* bt, const std::shared_ptr<engine::Sprite>& icon)
{
    // A hidden button keeps its last icon; it must not go on remapping a key.
    const engine::Image* image = imageOf(bt);
    // The null test matters: a button without a sprite would otherwise match an icon that was
    // never set. Sprites are compared by identity, so if icon_use and icon_plant were the same
    // sprite, every shown use button would count as planting.
    return image != nullptr && image->isEnabled() && icon != nullptr && image->sprite == icon;
}

void CanvasDynamicIcons::setIcon(engine::GameObject* bt, const std::shared_ptr<engine::Sprite>& icon)
{
    // Changes the sprite only; showing or hiding the button is a separate call.
    if (engine::Image* image = imageOf(bt)) {
        image->setSprite(icon);
    }
}

void CanvasDynamicIcons::setButtonsColor(const engine::Color& c)
{
    buttonsColor = c;
    for (const engine::GameObject* bt :
         {button_attack.get(), button_throw.get(), button_use.get(), button_jump.get(), button_inventory.get(),
          button_craft.get(), button_pause.get(), button_crouch.get()}) {
        if (engine::Image* image = imageOf(bt)) {
            image->color = c;
        }
    }
}

void CanvasDynamicIcons::setCrosshairColor(const engine::Color& c)
{
    if (engine::Image* image = crosshair.get()) {
        image->color = c;
    }
}

std::shared_ptr<engine::Sprite> CanvasDynamicIcons::attackIconFor(ItemType a) const
{
    // The order decides for items of several kinds: one that can be both eaten and cooked shows
    // the eat icon, even at a camp fire.
    if (LookAtItemHint2D::isItemEatableOrDrinkable(a)) {
        return icon_eat;
    }
    if (a == ItemType::Book) {
        return icon_read;
    }
    if (a == ItemType::EmptyMug) {
        // The fill icon appears only while water is looked at, and isShowingFillMugIcon depends on
        // exactly that.
        return LookAtItemHint2D::hasHitWater() ? icon_fillWaterCup : icon_attack;
    }
    if (LookAtItemHint2D::isItemCookable(a)) {
        return LookAtItemHint2D::hasHitCampFire() ? icon_cookMeat : icon_attack;
    }
    return icon_attack;
}

void CanvasDynamicIcons::Update()
{
    if (Hotbar::singleton.get() == nullptr) {
        return;
    }
    const ItemType a = Hotbar::getActiveItem();
    setButtonState(button_rotate.get(), a == ItemType::Hammer);
    // True when something that can be planted in is looked at: terrain, an empty pot or a
    // plantable area.
    const bool g = LookAtItemHint2D::hasHitTerrain() || LookAtItemHint2D::hasHitEmptyPot() ||
                   LookAtItemHint2D::hasHitPlantableArea();

    if (a == ItemType::Hammer) {
        setButtonState(button_throw.get(), true);
        setButtonState(button_use.get(), false);
        setIcon(button_attack.get(), icon_hammer);
        setButtonState(button_attack.get(), true);
        // Returning here keeps the look-at rules below from touching the buttons, so a storage in
        // view does not turn throw into carry while the hammer is held.
        return;
    }
    if (a == ItemType::CarryingObject) {
        setIcon(button_throw.get(), icon_carry);
        setButtonState(button_throw.get(), true);
        setButtonState(button_use.get(), false);
        // With an object in the hands only the throw button is left, showing the carry icon.
        setButtonState(button_attack.get(), false);
        return;
    }
    if (a == ItemType::Binoculars) {
        // Only the icon is set, so the button stays shown or hidden as it was, for instance by
        // setAttackButtonActive. The other branches switch it on again every frame.
        setIcon(button_attack.get(), icon_binoculars);
    } else if ((a == ItemType::TreeSeed || a == ItemType::Potato) && g) {
        setIcon(button_attack.get(), icon_plant);
        setButtonState(button_attack.get(), true);
    } else {
        setIcon(button_attack.get(), attackIconFor(a));
        setButtonState(button_attack.get(), true);
    }

    // A looked-at storage can be carried with empty hands, so the button shows whatever is held;
    // plain throwing needs an item.
    if (LookAtItemHint2D::hasHitStorage()) {
        setIcon(button_throw.get(), icon_carry);
        setButtonState(button_throw.get(), true);
    } else {
        setIcon(button_throw.get(), icon_throw);
        setButtonState(button_throw.get(), a != ItemType::None);
    }

    // Looked-at things to use come before planting: with a seed in hand and a pick-up in view, the
    // button shows use.
    if (LookAtItemHint2D::hasHitStandingTorch() || LookAtItemHint2D::hasHitPickup() ||
        LookAtItemHint2D::hasHitStorage() || LookAtItemHint2D::hasExternalUseableObject()) {
        setIcon(button_use.get(), icon_use);
        setButtonState(button_use.get(), true);
    } else if (LookAtItemHint2D::isItemPlantableAndEatable(a) || (LookAtItemHint2D::isItemPlantable(a) && g)) {
        setIcon(button_use.get(), icon_plant);
        // An item that is both plantable and eatable gets here even without ground in view. The
        // plant icon is then set but the button is hidden, and since shows also requires an
        // enabled image, isUseRemappedToPlant stays false until g is true.
        setButtonState(button_use.get(), g);
    } else {
        setButtonState(button_use.get(), false);
    }
}
