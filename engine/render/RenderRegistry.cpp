#include "engine/render/RenderRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/PointerList.h"

#include <algorithm>

namespace engine {
namespace {

struct Lists {
    std::vector<Camera*> cameras;
    std::vector<Terrain*> terrains;
};

// Forgets every registered component when the world is cleared without disabling them.
class RegistryResetSystem : public EngineSystem {
public:
    void onReset() override { RenderRegistry::clear(); }
};

Lists& lists()
{
    static Lists instance;
    static bool bHooked = false;
    if (!bHooked) {
        bHooked = true;
        static RegistryResetSystem resetSystem;
        Engine::addSystem(&resetSystem);
    }
    return instance;
}

} // namespace

void RenderRegistry::addCamera(Camera* camera)
{
    addOnce(lists().cameras, camera);
}
void RenderRegistry::removeCamera(Camera* camera)
{
    removeAll(lists().cameras, camera);
}
const std::vector<Camera*>& RenderRegistry::cameras()
{
    return lists().cameras;
}
void RenderRegistry::addTerrain(Terrain* terrain)
{
    addOnce(lists().terrains, terrain);
}
void RenderRegistry::removeTerrain(Terrain* terrain)
{
    removeAll(lists().terrains, terrain);
}
const std::vector<Terrain*>& RenderRegistry::terrains()
{
    return lists().terrains;
}

void RenderRegistry::clear()
{
    lists().cameras.clear();
    lists().terrains.clear();
}

} // namespace engine
