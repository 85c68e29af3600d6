// A building system with one floor and one stairs template made in code (box colliders on the
// "Buildable" layer), for the nav-point graph and the hybrid agent's tests. Engine::reset on both ends.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "world/BuildSystem.h"

#include <gtest/gtest.h>

namespace buildnavtest {

class BuildNavScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        floorTemplate = piece("Floor", BuildableType::Floor, BuildableVisuals::Floor_Wooden,
                              engine::Vector3{0.0f, 0.0f, 0.0f}, engine::Vector3{1.0f, 0.2f, 1.0f});
        // Over both cells of the flight, halfway up.
        stairsTemplate = piece("Stairs", BuildableType::Stairs2x1, BuildableVisuals::Stairs2x1_WoodenTrunks,
                               engine::Vector3{0.0f, 1.0f, -0.5f}, engine::Vector3{1.0f, 0.2f, 2.0f});
        bs = engine::GameObject::create("BuildSystem")->addComponent<BuildSystem>();
        bs->pfb_floor = {engine::Ref<engine::GameObject>(floorTemplate)};
        bs->pfb_stairs2x1 = {engine::Ref<engine::GameObject>(stairsTemplate)};
        engine::Engine::step(0.0f);
    }
    void TearDown() override { engine::Engine::reset(); }

    static engine::GameObject* piece(const char* name, BuildableType t, BuildableVisuals v,
                                     const engine::Vector3& centre, const engine::Vector3& size)
    {
        engine::GameObject* go = engine::GameObject::create(name);
        go->setActive(false);
        go->setLayer(engine::LayerMask::nameToLayer("Buildable"));
        auto* b = go->addComponent<Buildable>();
        b->type = t;
        b->subType = v;
        auto* box = go->addComponent<engine::BoxCollider>();
        box->setCenter(centre);
        box->setSize(size);
        return go;
    }

    Buildable* floorAt(int x, int y, int z) { return bs->spawnBuildableAt(x, y, z, 0, floorTemplate); }
    Buildable* stairsAt(int x, int y, int z, int rot) { return bs->spawnBuildableAt(x, y, z, rot, stairsTemplate); }

    BuildSystem* bs = nullptr;
    engine::GameObject* floorTemplate = nullptr;
    engine::GameObject* stairsTemplate = nullptr;
};

} // namespace buildnavtest
