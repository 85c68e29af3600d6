// Internal: the lists of enabled cameras and terrains. Components add themselves in OnEnable and
// leave in OnDisable; a world reset empties the lists (through an engine system registered on
// first use), so no pointer outlives its component.
#pragma once

#include <vector>

namespace engine {

class Camera;
class Terrain;

class RenderRegistry {
public:
    static void addCamera(Camera* camera);
    static void removeCamera(Camera* camera);
    static const std::vector<Camera*>& cameras();
    static void addTerrain(Terrain* terrain);
    static void removeTerrain(Terrain* terrain);
    static const std::vector<Terrain*>& terrains();
    /// Empties both lists.
    static void clear();
};

} // namespace engine
