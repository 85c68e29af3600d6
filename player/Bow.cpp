#include "player/Bow.h"

#include "common/Notifications.h"
#include "common/TransformDeepChildExtension.h"
#include "creatures/AITargetBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/PlayerInventory.h"

void Bow::Update()
{
    updateBowAnim(engine::Time::deltaTime());
}

void Bow::startAttack()
{
    PlayerInventory* player = PlayerInventory::singleton.get();
    if (stage != 0) {
        stage = 4;
        timeUntilNextStage = RELEASE_TIME;
        return;
    }
    if (bOwnedByAI) {
        if (currentProjectileType != ItemType::None) {
            timeUntilNextStage = AI_LOAD_TIME;
            stage = 2;
        }
        return;
    }
    timeUntilNextStage = PLAYER_LOAD_TIME;
    currentProjectileType = player != nullptr ? player->selectBowAmmoType() : ItemType::None;
    if (currentProjectileType == ItemType::None) {
        Notifications::AddNotification("You're out of ammo. You should craft some arrows.", Notifications::COLOR_RED,
                                       engine::FontStyle::Bold);
        return;
    }
    stage = 2;
}

void Bow::updateBowAnim(float deltaTime)
{
    if (stage != 2 && stage != 4) {
        return;
    }
    timeUntilNextStage -= deltaTime;
    if (timeUntilNextStage >= 0.0f) {
        return;
    }
    if (stage == 2) {
        stage = 3;
        timeUntilNextStage = RELEASE_TIME;
        return;
    }
    PlayerInventory* player = PlayerInventory::singleton.get();
    if (player != nullptr && !bOwnedByAI) {
        player->consumeAmmo(currentProjectileType);
    }
    currentProjectileType = ItemType::None;
    stage = 0;
    timeUntilNextStage = AFTER_SHOT_TIME;
}

void Bow::onInventoryModifiedToHandsItem()
{
    const PlayerInventory* player = PlayerInventory::singleton.get();
    if (stage != 3 || player == nullptr || player->hasItem(currentProjectileType)) {
        return;
    }
    engine::Log::info("Player has dropped the projectile which is in bow - so removing it from viewmodel");
    stage = 0;
    currentProjectileType = ItemType::None;
}

engine::Vector3 Bow::getCenterPos() const
{
    return transform().position();
}

void Bow::setOwnedByAI(AITargetBase* owner)
{
    bOwnedByAI = true;
    bowOwner = owner;
}

engine::Transform* Bow::getTagEject() const
{
    return TransformDeepChildExtension::FindDeepChild(&gameObject().transform(), "tag_eject");
}
