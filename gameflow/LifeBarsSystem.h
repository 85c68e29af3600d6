// The panel of survival bars: its first child is the health bar, and five copies of it are made
// when the panel wakes. The player controller drives them through the static setters, which do
// nothing while a bar is missing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LifeBar;

class LifeBarsSystem : public engine::Component {
public:
    static inline engine::Ref<LifeBar> bar_health;
    static inline engine::Ref<LifeBar> bar_hunger;
    static inline engine::Ref<LifeBar> bar_thirst;
    static inline engine::Ref<LifeBar> bar_air;
    static inline engine::Ref<LifeBar> bar_poison;
    static inline engine::Ref<LifeBar> bar_stamina;

    void Awake() override;

    /// [Units: fraction, normally 0..1]
    static void setFrac_Health(float f);
    static void setFrac_Hunger(float f);
    static void setFrac_Thirst(float f);
    static void setFrac_Air(float f);
    static void setFrac_Poison(float f);
    static void setFrac_Stamina(float f);
    static void setVisible_Air(bool b);
    static void setVisible_Poison(bool b);
    static void setVisible_Stamina(bool b);
};
