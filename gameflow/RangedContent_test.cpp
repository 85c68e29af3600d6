// The shipped bow and arrows: on the test map the hotbar hands the player a bow from its item
// model, and a shot takes its arrow from the map's common templates.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "gameflow/GameFlowTesting.h"
#include "items/Inventory.h"
#include "player/Arrow.h"
#include "player/Bow.h"
#include "player/FirstPersonArms.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"

#include <gtest/gtest.h>

namespace {

class RangedContentTest : public gameflow_testing::GameFlowTest {};

// Two presses of the attack key make one shot: the first loads the bow, the second lets the arrow
// go once the bow reports itself ready. Each stage is asserted before the next, since the later
// steps use the pointers found earlier.
TEST_F(RangedContentTest, TheHeldBowShootsAnArrowOfTheCommonTemplatesThatFliesFreeAndIsUsedUp)
{
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    steps(10);
    GameStarter::menu_startLevelWithLoadingScreen(GameScenes::TEST_MAP);
    ASSERT_TRUE(runLevelEntry());
    closeMessageBox();
    Inventory* main = PlayerInventory::mainInventory.get();
    PlayerInventory* holder = PlayerInventory::singleton.get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(holder, nullptr);
    main->addItemToInventory(ItemType::Bow, 1, true, true, AutoEquipMode::DontEquip, false);
    main->addItemToInventory(ItemType::Arrow, 3, true, true, AutoEquipMode::DontEquip, false);
    ASSERT_TRUE(Hotbar::singleton->activateHotbarSlot(ItemType::Bow));
    steps(2);

    Bow* bow = FirstPersonArms::singleton->getActiveBow();
    ASSERT_NE(bow, nullptr) << "the bow's model carries the bow";
    ASSERT_NE(bow->tag_eject.get(), nullptr);
    ASSERT_NE(bow->lr.get(), nullptr);
    ASSERT_NE(bow->lr->sharedMaterial(), nullptr);
    EXPECT_EQ(bow->lr->sharedMaterial()->name, "Rope");

    // With the wait set to zero, the press does not depend on how much time the steps before it
    // took.
    holder->timeUntilNextAttack = 0.0f;
    holder->onAttackKey(0.0f, false);
    ASSERT_EQ(bow->stage, 2);
    Arrow* arrow = bow->getProjectileArrow();
    ASSERT_NE(arrow, nullptr) << "loaded from the common templates";
    // Held as a Ref because the arrow may be destroyed before the last check, which accepts null
    // here; the raw pointer could not show that.
    const engine::Ref<Arrow> shot(arrow);
    steps(30);
    ASSERT_TRUE(bow->isReadyToFire());
    holder->timeUntilNextAttack = 0.0f;
    holder->onAttackKey(0.0f, false);
    EXPECT_EQ(shot->state, ArrowState::Flying);
    // With no parent, the arrow is no longer carried along by whatever moves the bow.
    EXPECT_EQ(shot->transform().parent(), nullptr);
    steps(15);
    // Three arrows were added and one was shot, so 3 - 1 = 2 remain.
    EXPECT_EQ(main->getItemCount(ItemType::Arrow), 2);
    steps(600);
    EXPECT_TRUE(shot.get() == nullptr || shot->state == ArrowState::Stopped) << "no arrow flies on for ever";
}

} // namespace
