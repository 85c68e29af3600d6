// The stance icon of the HUD. It shows the stance a press would switch to: the standing icon
// while crouched, the crouching icon while standing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <memory>

namespace engine {
class Sprite;
}

class UIStanceDisplay : public engine::Component {
public:
    static inline engine::Ref<UIStanceDisplay> Singleton;

    engine::Ref<engine::Image> refImage;
    std::shared_ptr<engine::Sprite> spriteStand;
    std::shared_ptr<engine::Sprite> spriteCrouch;

    void Awake() override
    {
        Singleton = this;
        refImage = gameObject().getComponent<engine::Image>();
        onPlayerStanceChange(false);
    }

    void onPlayerStanceChange(bool bCrouched)
    {
        if (engine::Image* image = refImage.get()) {
            image->setSprite(bCrouched ? spriteStand : spriteCrouch);
        }
    }
    static void onPlayerStanceChangeSafe(bool bCrouched)
    {
        if (UIStanceDisplay* display = Singleton.get()) {
            display->onPlayerStanceChange(bCrouched);
        }
    }
};
