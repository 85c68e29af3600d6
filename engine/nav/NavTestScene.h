// The navigation tests' scene: a 20 x 20 m floor (top at y = 0), a crate across the middle and a
// tower in one corner whose top is walkable but cut off from the floor.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

#include <string>

namespace engine::nav_test {

inline GameObject* solid(const char* name, Vector3 centre, Vector3 size)
{
    GameObject* g = GameObject::create(name);
    g->transform().setPosition(centre);
    g->addComponent<BoxCollider>()->setSize(size);
    return g;
}

/// Crate: x -1..1, z -4..4, 2 high. Tower: x 4..8, z -8..-4, 4 high.
inline void buildScene(bool bCrate = true)
{
    solid("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    if (bCrate) {
        solid("Crate", Vector3(0, 1, 0), Vector3(2, 2, 8));
    }
    solid("Tower", Vector3(6, 2, -6), Vector3(4, 4, 4));
}

inline NavMeshBuildSettings testSettings(float tileSize = 32.0f)
{
    NavMeshBuildSettings s;
    s.tileSize = tileSize;
    return s;
}

} // namespace engine::nav_test
