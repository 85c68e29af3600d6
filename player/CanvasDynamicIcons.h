// The context buttons of the touch HUD: from what the look-at hint sees and the item in hand, the
// attack, use and throw buttons change their icons and visibility every frame (attack becomes plant,
// eat, read, fill the mug or cook; throw becomes carry; use shows only for usable things). Which
// function a button performs is read back from its icon.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "items/ItemType.h"

#include <memory>

namespace engine {
class GameObject;
class Image;
class Sprite;
} // namespace engine

class CanvasDynamicIcons : public engine::Component {
public:
    /// Set when the component starts.
    static inline engine::Ref<CanvasDynamicIcons> Singleton;

    engine::Color buttonsColor{1.0f, 1.0f, 1.0f, 1.0f}; ///< the tint last set by the UI style

    // Icons, each [opt].
    std::shared_ptr<engine::Sprite> icon_attack;
    std::shared_ptr<engine::Sprite> icon_plant;
    std::shared_ptr<engine::Sprite> icon_eat;
    std::shared_ptr<engine::Sprite> icon_read;
    std::shared_ptr<engine::Sprite> icon_use;
    std::shared_ptr<engine::Sprite> icon_carry;
    std::shared_ptr<engine::Sprite> icon_throw;
    std::shared_ptr<engine::Sprite> icon_hammer;
    std::shared_ptr<engine::Sprite> icon_fillWaterCup;
    std::shared_ptr<engine::Sprite> icon_cookMeat;
    std::shared_ptr<engine::Sprite> icon_binoculars;

    // Buttons: objects carrying an image, each [opt].
    engine::Ref<engine::GameObject> button_attack;
    engine::Ref<engine::GameObject> button_use;
    engine::Ref<engine::GameObject> button_throw;
    engine::Ref<engine::GameObject> button_jump;
    engine::Ref<engine::GameObject> button_pause;
    engine::Ref<engine::GameObject> button_inventory;
    engine::Ref<engine::GameObject> button_craft;
    engine::Ref<engine::GameObject> button_rotate;
    engine::Ref<engine::GameObject> button_crouch;
    engine::Ref<engine::Image> crosshair; ///< [opt]

    void Start() override;
    /// Sets the buttons by the held item and the look-at hint; nothing without the hotbar.
    void Update() override;
    void remapReferences(const engine::CloneMap& map) override;

    /// Keeps c and tints every button image but the rotate button's.
    void setButtonsColor(const engine::Color& c);
    void setCrosshairColor(const engine::Color& c);
    void setAttackButtonActive(bool b) { setButtonState(button_attack.get(), b); }
    /// Shows or hides the button's image and its parent's image when the parent has one. [bt: opt]
    static void setButtonState(engine::GameObject* bt, bool b);
    // What a shown button does, read back from its icon; a hidden button does nothing.
    /// The throw key carries the looked-at storage.
    bool isCarryActive() const { return shows(button_throw.get(), icon_carry); }
    /// The use key plants through the attack path.
    bool isUseRemappedToPlant() const { return shows(button_use.get(), icon_plant); }
    bool isShowingFillMugIcon() const { return shows(button_attack.get(), icon_fillWaterCup); }

    static bool isCarryActiveSafe() { return Singleton.get() != nullptr && Singleton->isCarryActive(); }
    static bool isUseRemappedToPlantSafe() { return Singleton.get() != nullptr && Singleton->isUseRemappedToPlant(); }
    static void setAttackButtonActiveSafe(bool b)
    {
        if (CanvasDynamicIcons* icons = Singleton.get()) {
            icons->setAttackButtonActive(b);
        }
    }

private:
    static bool shows(const engine::GameObject* bt, const std::shared_ptr<engine::Sprite>& icon);
    static void setIcon(engine::GameObject* bt, const std::shared_ptr<engine::Sprite>& icon);
    /// The attack button's icon when nothing special is held.
    std::shared_ptr<engine::Sprite> attackIconFor(ItemType a) const;
};
