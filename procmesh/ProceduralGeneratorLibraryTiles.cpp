// Tile boards: box tiles as separate kinematic objects with convex colliders, laid on a grid and
// fenced by invisible walls.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <string>

using engine::Vector3;

namespace {

constexpr const char* TILE_MESH_NAME = "ScriptedTileMesh";
constexpr const char* TILE_OBJECT_NAME = "SingleTile";

} // namespace

// Appends six quads with four corners of their own, 24 vertices in all, so faces share no vertices
// at the edges. Size 2 and thickness 0.5 give h = 1 and d = 0.25; after the swap the corners lie
// at y = 0.25 and y = -0.25.
void ProceduralGeneratorLibrary::addTileGeometry(float size, float thickness)
{
    // Laid out with the thickness along Z; the swap lays it flat and turns every face outward.
    const float h = size / 2.0f;
    const float d = thickness / 2.0f;
    const Vector3 top[4] = {{-h, -h, d}, {h, -h, d}, {h, h, d}, {-h, h, d}};
    const Vector3 bottom[4] = {{-h, -h, -d}, {h, -h, -d}, {h, h, -d}, {-h, h, -d}};
    addQuadInv(top[0], top[1], top[2], top[3]);
    addQuad(bottom[0], bottom[1], bottom[2], bottom[3]);
    // One side quad for each edge of the square; the modulo joins corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        addQuad(top[i], top[j], bottom[j], bottom[i]);
    }
    swapYZ();
}

std::shared_ptr<engine::Mesh> ProceduralGeneratorLibrary::CreateTile(float size, float thickness)
{
    addTileGeometry(size, thickness);
    return generateEngineMesh(TILE_MESH_NAME);
}

engine::GameObject* ProceduralGeneratorLibrary::CreateTileObject(float size, float thickness)
{
    return CreateTileObject(size, thickness, nullptr);
}

// Returns nullptr when the geometry does not validate, for example with a NaN size, so callers
// must test the result. An empty mat gives the tile a green material of its own.
engine::GameObject* ProceduralGeneratorLibrary::CreateTileObject(float size, float thickness, const MaterialRef& mat)
{
    addTileGeometry(size, thickness);
    // A true result means the geometry was rejected. Testing it before the object is created means
    // that a rejected tile leaves no half-built object in the scene.
    if (validateAll()) {
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::create(TILE_OBJECT_NAME);
    go->setLayer(TEST_GEOMETRY_LAYER);
    auto* filter = go->addComponent<engine::MeshFilter>();
    filter->setSharedMesh(generateEngineMesh(TILE_MESH_NAME));
    auto* collider = go->addComponent<engine::MeshCollider>();
    collider->setConvex(true);
    // The collider takes the very mesh that the filter holds, so the drawn and the colliding shape
    // are the same.
    collider->setSharedMesh(filter->sharedMesh());
    auto* renderer = go->addComponent<engine::MeshRenderer>();
    // A given material is shared by all tiles it is passed to. Without one, each tile gets a
    // separate material and a one-pixel texture.
    if (mat) {
        renderer->setSharedMaterial(mat);
        return go;
    }
    const engine::Color green = engine::Color::green();
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->setPixel(0, 0, green);
    texture->apply();
    auto own = std::make_shared<engine::Material>(); // the renderer's own instance
    own->setMainTexture(std::move(texture));
    own->setColor(green);
    renderer->setMaterial(std::move(own));
    return go;
}

// Both loops include their upper bound, so counts of 3 and 1 lay 4 x 2 tiles, and 0 and 0 lay one.
// A negative count lays none, but the fence is still built. With size 4 and margin 1 the pitch is
// 5 and hx is 7.5, which puts the columns at -7.5, -2.5, 2.5 and 7.5.
void ProceduralGeneratorLibrary::CreateTilesBoard(int tilesX, int tilesY, float tileSize, float tileMargin,
                                                  float thickness, bool bDebugDrawWalls, const MaterialRef& mat)
{
    const float pitch = tileSize + tileMargin;
    const float hx = static_cast<float>(tilesX) * pitch * 0.5f;
    const float hz = static_cast<float>(tilesY) * pitch * 0.5f;
    // Tile (i, j) at (-hx + i pitch, 0, -hz + j pitch): the grid the fence below encloses.
    bool bTilesFailed = false;
    // The break below leaves only the inner loop; the flag stops this one, so the error is logged
    // once rather than once per column.
    for (int i = 0; i <= tilesX && !bTilesFailed; ++i) {
        for (int j = 0; j <= tilesY; ++j) {
            engine::GameObject* tile = CreateTileObject(tileSize, thickness, mat);
            if (tile == nullptr) {
                // Every tile has the same size: the others would fail alike.
                engine::Log::error("ProceduralGeneratorLibrary::CreateTilesBoard: tile size " +
                                   std::to_string(tileSize) + " x " + std::to_string(thickness) +
                                   " makes no tile; the board has no tiles");
                bTilesFailed = true;
                break;
            }
            tile->transform().setPosition(
                Vector3(-hx + static_cast<float>(i) * pitch, 0.0f, -hz + static_cast<float>(j) * pitch));
            tile->addComponent<engine::RigidBody>()->setIsKinematic(true);
        }
    }
    // The grid positions are tile centres, so half a tile more brings the fence to the outer edges
    // of the border tiles: 7.5 + 2 = 9.5.
    const float e = tileSize * 0.5f;
    const Vector3 c0(hx + e, 0.0f, -hz - e);
    const Vector3 c1(-hx - e, 0.0f, -hz - e);
    const Vector3 c2(-hx - e, 0.0f, hz + e);
    const Vector3 c3(hx + e, 0.0f, hz + e);
    // Each wall starts at the corner where the one before it ended, and the fourth returns to c0,
    // which closes the fence.
    markInvisibleWar(c0, c1, 0);
    markInvisibleWar(c1, c2, 0);
    markInvisibleWar(c2, c3, 0);
    markInvisibleWar(c3, c0, 0);
    // Must follow the four marks, since it builds the walls from them.
    buildInvisibleWalls(bDebugDrawWalls);
}
