// A melee hit reaches the world object it landed on through the player's attack hooks.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "world/Constructable.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

namespace {

// Drives the hit from the inventory's doAttack, so the filled hook is tested along with the
// function behind it.
TEST(PlayerAttackHooksTest, AConstructableIsHitAndATreeBlocksOnlyTheUseRay)
{
    engine::Engine::reset();
    auto* hub = engine::GameObject::create("Hub")->addComponent<PlayerInventory>();
    engine::GameObject* box = engine::GameObject::create("Box");
    box->addComponent<Constructable>();
    // Has to exist before the attack, since the lines to check are logged during it.
    engine::LogCapture capture;
    hub->doAttack(engine::RaycastHit{}, box, ItemType::None);
    // A plain Constructable is no torch, camp fire or pot, so the error is expected, and the next
    // check shows that the hit still goes on.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Unhandledd constructable hit?"));
    EXPECT_TRUE(capture.contains("doAttack: hit Constructable Box"));

    // "Tree" is only the object's name here; no tag is set, and the hook finds it by its
    // component.
    engine::GameObject* tree = engine::GameObject::create("Tree");
    tree->addComponent<Tree>();
    ASSERT_NE(PlayerHooks::isRockOrTree, nullptr);
    EXPECT_TRUE(PlayerHooks::isRockOrTree(*tree));
    EXPECT_FALSE(PlayerHooks::isRockOrTree(*box));
    engine::Engine::reset();
}

} // namespace
