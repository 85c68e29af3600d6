/*
 * Places terrain data in the world by translating between world points and the data's normalised
 * coordinates, using the object's position alone. Height queries go through toNormalized and then
 * the data's interpolation. Enabling and disabling keep the object listed in RenderRegistry, from
 * which the active terrains are read.
 */
#include "engine/render/Terrain.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TerrainData.h"

#include <algorithm>

namespace engine {

Vector3 Terrain::getPosition() const
{
    return transform().position();
}

Vector2 Terrain::toNormalized(const Vector3& worldPosition) const
{
    if (!terrainData) {
        return Vector2(0.0f, 0.0f);
    }
    const Vector3 origin = getPosition();
    const Vector3& size = terrainData->size();
    // setSize admits only positive sides, so the division is defined. With origin x -500 and size
    // 1000, world x 0 gives 0.5 and world x 600 gives 1.1.
    return Vector2((worldPosition.x - origin.x) / size.x, (worldPosition.z - origin.z) / size.z);
}

float Terrain::sampleHeight(const Vector3& worldPosition) const
{
    if (!terrainData) {
        return 0.0f;
    }
    const Vector2 n = toNormalized(worldPosition);
    // n may lie outside 0..1 here; getInterpolatedHeight clamps it.
    return terrainData->getInterpolatedHeight(n.x, n.y);
}

Bounds Terrain::worldBounds() const
{
    if (!terrainData) {
        return Bounds(getPosition(), Vector3::zero());
    }
    Bounds box = terrainData->bounds();
    box.center += getPosition();
    return box;
}

void Terrain::setNeighbors(Terrain* leftTile, Terrain* topTile, Terrain* rightTile, Terrain* bottomTile)
{
    left = leftTile;
    top = topTile;
    right = rightTile;
    bottom = bottomTile;
}

std::vector<Terrain*> Terrain::activeTerrains()
{
    return RenderRegistry::terrains();
}

Terrain* Terrain::activeTerrain()
{
    const std::vector<Terrain*> list = activeTerrains();
    return list.empty() ? nullptr : list.front();
}

void Terrain::OnEnable()
{
    RenderRegistry::addTerrain(this);
}

void Terrain::OnDisable()
{
    RenderRegistry::removeTerrain(this);
}

void Terrain::remapReferences(const CloneMap& map)
{
    left = map.map(left);
    top = map.map(top);
    right = map.map(right);
    bottom = map.map(bottom);
}

} // namespace engine
