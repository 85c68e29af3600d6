#include "engine/render/RenderRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/PointerList.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

struct Lists {
    std::vector<Camera*> cameras; ///< in the order each was first enabled
    std::vector<Terrain*> terrains;
    /// When each camera ever enabled was enabled first, by instance id (ids are never reused).
    std::unordered_map<int, std::uint64_t> cameraFirstEnabled;
    std::uint64_t nextCameraOrder = 0;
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

// A camera switched off and on again (the player's, around a cut-scene) takes back its place:
// which of two tagged cameras is the main one must not depend on what was switched meanwhile.
void RenderRegistry::addCamera(Camera* camera)
{
    Lists& l = lists();
    if (camera == nullptr || std::find(l.cameras.begin(), l.cameras.end(), camera) != l.cameras.end())
        return;
    const auto [entry, bFirst] = l.cameraFirstEnabled.try_emplace(camera->getInstanceID(), l.nextCameraOrder);
    if (bFirst)
        ++l.nextCameraOrder;
    const std::uint64_t order = entry->second;
    const auto at = std::find_if(l.cameras.begin(), l.cameras.end(), [&l, order](const Camera* c) {
        return l.cameraFirstEnabled.at(c->getInstanceID()) > order;
    });
    l.cameras.insert(at, camera);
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
    lists().cameraFirstEnabled.clear();
    lists().nextCameraOrder = 0;
}

} // namespace engine
