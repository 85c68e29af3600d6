// Generated doors and glass panes become breakable parts of the survival game.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGrid_InlineModel.h"
#include "houses/SurvivalHouseGenPlugin.h"
#include "world/DestroyableBase.h"
#include "world/FurnitureObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<engine::GameObject*> named(const std::string& name)
{
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* go : engine::GameObject::allGameObjects()) {
        if (go->name() == name) {
            out.push_back(go);
        }
    }
    return out;
}

TEST(SurvivalHouseGenPluginTest, DoorsTakeFiftyAsWoodAndGlassTwentyFiveAsGlass)
{
    engine::Engine::reset();
    auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    hg->lod0Transform = &engine::GameObject::create("House_LOD0", &hg->transform())->transform();
    hg->plugin = hg->gameObject().addComponent<SurvivalHouseGenPlugin>();

    BrushPtr door = Brush::brushFromBounds(dBounds(dVec3(0, 0, 0), dVec3(1, 2, 0.2)));
    hg->createWindowFrame(door, WindowType::FrameExceptDown_Door, WindowFillType::None, false, 0, 0);
    hg->createWindowFrame(Brush::brushFromBounds(dBounds(dVec3(0, 0.7, 0), dVec3(1.2, 2.4, 0.2))),
                          WindowType::FrameExceptDown, WindowFillType::Cross_Half, true, 0, 0);

    struct Case {
        std::string name;
        PhysicsMatter mat;
        int health;
    };
    for (const Case& c : std::vector<Case>{{"Door_FrameExceptDown_Door", PhysicsMatter::Wood, 50},
                                           {"GlassBrush", PhysicsMatter::Glass, 25}}) {
        const std::vector<engine::GameObject*> parts = named(c.name);
        ASSERT_FALSE(parts.empty()) << c.name;
        for (engine::GameObject* part : parts) {
            const auto* breakable = part->getComponent<DestroyableBase>();
            ASSERT_NE(breakable, nullptr) << c.name;
            EXPECT_EQ(breakable->mat, c.mat) << c.name;
            EXPECT_EQ(breakable->startHealth, c.health) << c.name;
            EXPECT_EQ(breakable->health, c.health) << c.name;
            ASSERT_NE(part->getComponent<HouseGrid_InlineModel>(), nullptr) << c.name;
        }
    }

    // A saved health comes back through the part's inline model.
    engine::GameObject* pane = named("GlassBrush")[0];
    pane->getComponent<HouseGrid_InlineModel>()->setHealth(5);
    EXPECT_EQ(pane->getComponent<DestroyableBase>()->health, 5);
    engine::Engine::reset();
}

TEST(SurvivalHouseGenPluginTest, GeneratedFurnitureKeepsItsCodeStorageAndBulb)
{
    engine::Engine::reset();
    engine::GameObject* lamp = engine::GameObject::create("Lamp");
    engine::GameObject::create(FurnitureObject::BULB_NAME, &lamp->transform());
    SurvivalGameFurnitureGenPostProcess::saveFurnitureGameObjectModel(*lamp,
                                                                      CachedPrefabCode::CeilingLamp_ShortCable_body);
    const auto* furniture = lamp->getComponent<FurnitureObject>();
    ASSERT_NE(furniture, nullptr);
    EXPECT_EQ(furniture->renderModel, CachedPrefabCode::CeilingLamp_ShortCable_body);
    EXPECT_FALSE(furniture->hasStorageInventory());
    ASSERT_NE(furniture->addon0, nullptr);
    EXPECT_EQ(furniture->addon0->gameObject().name(), FurnitureObject::BULB_NAME);
    engine::Engine::reset();
}

} // namespace
