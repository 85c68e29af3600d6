/*
 * Turns the one bar placed in the scene into six and passes values on to them. On waking, the
 * panel takes the LifeBar of its first child as the health bar, clones that object under itself
 * for the other bars and then names them all. The static setters go through two helpers that do
 * nothing while the shared reference is empty, so a call made before the panel wakes has no
 * effect.
 */
#include "gameflow/LifeBarsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "gameflow/LifeBar.h"

#include <array>

namespace {

void setFrac(const engine::Ref<LifeBar>& bar, float f)
{
    if (LifeBar* b = bar.get()) {
        b->setFrac_Wrapper(f);
    }
}

void setVisible(const engine::Ref<LifeBar>& bar, bool visible)
{
    if (LifeBar* b = bar.get()) {
        b->gameObject().setActive(visible);
    }
}

} // namespace

void LifeBarsSystem::Awake()
{
    // A panel without children and a first child without a LifeBar both end as null, and Awake
    // then returns before it changes a static reference.
    LifeBar* health =
        transform().childCount() > 0 ? transform().getChild(0)->gameObject().getComponent<LifeBar>() : nullptr;
    if (health == nullptr) {
        engine::Log::error("LifeBarsSystem::Awake: " + gameObject().name() + " has no bar as its first child");
        return;
    }
    bar_health = health;
    // The order here decides the order of the new children: with health alone at index 0, hunger
    // becomes child 1 and stamina child 5.
    std::array<engine::Ref<LifeBar>*, 5> copies = {&bar_hunger, &bar_thirst, &bar_air, &bar_poison, &bar_stamina};
    for (engine::Ref<LifeBar>* slot : copies) {
        engine::GameObject* object = engine::Object::instantiate(&health->gameObject(), &transform());
        object->transform().setLocalScale(engine::Vector3::one());
        LifeBar* copy = object->getComponent<LifeBar>();
        *slot = copy;
    }
    // Until this loop the copies still carry the name cloned from the health bar; setBarText
    // replaces it and redraws the label.
    const std::array<std::pair<engine::Ref<LifeBar>*, const char*>, 6> names = {{{&bar_health, "Health"},
                                                                                 {&bar_hunger, "Hunger"},
                                                                                 {&bar_thirst, "Thirst"},
                                                                                 {&bar_air, "Air"},
                                                                                 {&bar_poison, "Sickness"},
                                                                                 {&bar_stamina, "Stamina"}}};
    for (const auto& [bar, name] : names) {
        (*bar)->setBarText(name);
    }
}

void LifeBarsSystem::setFrac_Health(float f)
{
    setFrac(bar_health, f);
}
void LifeBarsSystem::setFrac_Hunger(float f)
{
    setFrac(bar_hunger, f);
}
void LifeBarsSystem::setFrac_Thirst(float f)
{
    setFrac(bar_thirst, f);
}
void LifeBarsSystem::setFrac_Air(float f)
{
    setFrac(bar_air, f);
}
void LifeBarsSystem::setFrac_Poison(float f)
{
    setFrac(bar_poison, f);
}
void LifeBarsSystem::setFrac_Stamina(float f)
{
    setFrac(bar_stamina, f);
}
void LifeBarsSystem::setVisible_Air(bool b)
{
    setVisible(bar_air, b);
}
void LifeBarsSystem::setVisible_Poison(bool b)
{
    setVisible(bar_poison, b);
}
void LifeBarsSystem::setVisible_Stamina(bool b)
{
    setVisible(bar_stamina, b);
}
