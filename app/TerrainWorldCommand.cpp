/*
 * Generates the terrain world without a window and reports it as text, a 3D model and, if asked, a
 * picture. runTerrainWorld loads the scene, optionally restarts generation with another preset or
 * seed, and steps the engine until the first preparation is done. The height map, the object list,
 * the export and the picture are then read from the same TerrainManager and tagged objects. All of
 * them need the scene alive, so the engine is reset only after the last one, or by fail on an
 * early exit.
 */
#include "app/TerrainWorldCommand.h"

#include "app/PlanPicture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshExport.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"
#include "terrain/TerrainGridCell.h"
#include "terrain/TerrainManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

constexpr const char* SCENE = "TerrainWorld";
constexpr float DT = 0.02f;                  // [Units: s]
constexpr int MAX_FRAMES = 20000;            // 400 s of game time; a world of 21 tiles needs about 60 frames
constexpr int MAP_COLUMNS_PER_TILE = 8;      // ASCII characters across one tile
// Half as many lines as columns, because a terminal character is about twice as tall as it is
// wide; a square tile thus prints roughly square.
constexpr int MAP_ROWS_PER_TILE = 4;         // ASCII lines down one tile
constexpr int EXPORT_VERTICES_PER_SIDE = 65; // at most, per tile: keeps the files small

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix. The match is case-sensitive, so ".OBJ" is not ".obj".
bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Height bands around the water level: deep water, shallows, beach, lowland, hills, heights.
constexpr std::array<char, 6> BAND_CHARS{'~', '-', '.', ':', '+', '^'};

// Each limit belongs to the band above it: a height exactly at the water level is beach, not
// shallows. With water at 10 m, a height of 12 m is 2 m above and gives band 2. The result indexes
// both BAND_CHARS and the picture's colours, so a new band needs an entry in each.
int heightBand(float height, float water)
{
    const float above = height - water;
    if (above < -4.0f) {
        return 0;
    }
    if (above < 0.0f) {
        return 1;
    }
    if (above < 5.0f) {
        return 2;
    }
    if (above < 20.0f) {
        return 3;
    }
    if (above < 45.0f) {
        return 4;
    }
    return 5;
}

char heightChar(float height, float water)
{
    return BAND_CHARS[static_cast<std::size_t>(heightBand(height, water))];
}

// The heightmap is relative to its tile, so the tile's own y is added before the height can be
// compared with the water level. nx and nz are fractions of the tile, from 0 to 1.
float worldHeight(const TerrainGridCell& cell, float nx, float nz)
{
    return cell.terrainData->getInterpolatedHeight(nx, nz) + cell.childTerrain->getPosition().y;
}

// Prints the tiles as seen from above, with x growing to the right and z growing upwards.
void printHeightMap(const TerrainManager& manager)
{
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool bFirst = true;
    for (const auto& ref : manager.ter) {
        const TerrainGridCell* c = ref.get();
        // The first tile seeds the ranges. Starting from the zeros instead would pull tile 0 into
        // a world that lies, say, at x 3..5.
        minX = bFirst ? c->x : std::min(minX, c->x);
        maxX = bFirst ? c->x : std::max(maxX, c->x);
        minZ = bFirst ? c->z : std::min(minZ, c->z);
        maxZ = bFirst ? c->z : std::max(maxZ, c->z);
        bFirst = false;
    }
    const float water = TerrainManager::getWaterLevel();
    std::printf("height map: %zu tiles, x %d..%d across, z %d..%d up; water %.1f m\n", manager.ter.size(), minX, maxX,
                minZ, maxZ, static_cast<double>(water));
    std::printf("  ~ deep water  - shallows  . beach  : lowland  + hills  ^ heights (blank: no tile)\n");
    // Text is printed top down, so both the tiles and the rows inside a tile run from high z to
    // low z.
    for (int z = maxZ; z >= minZ; --z) {
        for (int row = MAP_ROWS_PER_TILE - 1; row >= 0; --row) {
            std::string line = "  ";
            for (int x = minX; x <= maxX; ++x) {
                const TerrainGridCell* cell = manager.findCell(x, z);
                for (int column = 0; column < MAP_COLUMNS_PER_TILE; ++column) {
                    // A gap in the grid still prints its full width in blanks, so the tiles to its
                    // right stay in their columns.
                    if (cell == nullptr || cell->terrainData == nullptr || cell->childTerrain == nullptr) {
                        line += ' ';
                        continue;
                    }
                    // Samples the middle of each character cell: columns 0 and 7 of 8 give 0.0625
                    // and 0.9375, so no sample falls on the border between two tiles.
                    const float nx = (static_cast<float>(column) + 0.5f) / MAP_COLUMNS_PER_TILE;
                    const float nz = (static_cast<float>(row) + 0.5f) / MAP_ROWS_PER_TILE;
                    line += heightChar(worldHeight(*cell, nx, nz), water);
                }
            }
            std::printf("%s\n", line.c_str());
        }
    }
}

// Lists world positions under the same two tags the export and the picture use. A tag without
// objects still prints its count of 0.
void printPlacedObjects()
{
    for (const char* tag : {"Ruins", "Items"}) {
        const std::vector<engine::GameObject*> objects = engine::GameObject::findGameObjectsWithTag(tag);
        std::printf("%s: %zu\n", tag, objects.size());
        for (const engine::GameObject* object : objects) {
            const engine::Vector3 p = object->transform().position();
            std::printf("  %-24s at (%8.1f, %6.1f, %8.1f)\n", object->name().c_str(), p.x, p.y, p.z);
        }
    }
}

/// What the export writes; owns the meshes and materials the export items point to.
struct ExportSet {
    // Held by pointer so that the raw addresses in items stay valid when these vectors grow and
    // move their elements.
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<std::shared_ptr<engine::Material>> materials;
    // Parts collected from placed objects are added here without an entry in the vectors above, so
    // the set has to be written before the engine is reset.
    std::vector<engine::ExportMesh> items;
};

// Builds a thinned grid of the tile in the tile's own coordinates; collectExport adds the
// translation that puts it in the world.
std::shared_ptr<engine::Mesh> tileMesh(const TerrainGridCell& cell)
{
    const engine::TerrainData& data = *cell.terrainData;
    const int N = data.heightmapWidth();
    // Division rounded up, so the side never exceeds the limit. 513 samples give (512 + 63) / 64 =
    // 8, hence 65 vertices with the last on sample 512. 129 samples give step 2 and also 65
    // vertices; 33 samples give step 1 and are all kept.
    const int step = std::max(1, (N - 1 + EXPORT_VERTICES_PER_SIDE - 2) / (EXPORT_VERTICES_PER_SIDE - 1));
    const int side = (N - 1) / step + 1;
    const engine::Vector3 size = data.size();
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            // The fraction is taken from the heightmap index, not the thinned one, so a vertex
            // keeps its true place whatever the step.
            const float fx = static_cast<float>(c * step) / static_cast<float>(N - 1);
            const float fz = static_cast<float>(r * step) / static_cast<float>(N - 1);
            vertices.emplace_back(fx * size.x, data.getHeight(c * step, r * step), fz * size.z);
            uv.emplace_back(fx, fz);
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r + 1 < side; ++r) {
        for (int c = 0; c + 1 < side; ++c) {
            // Index of the quad's low corner; a + 1 is its neighbour along x and a + side the one
            // along z. With side 65, row 1 and column 2 give 67, 68 and 132.
            const int a = r * side + c;
            // Both triangles face up: rows run along z, columns along x.
            triangles.insert(triangles.end(), {a, a + side, a + 1, a + side, a + side + 1, a + 1});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>(cell.gameObject().name());
    mesh->setVertices(std::move(vertices));
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(triangles), 0);
    // Normals and bounds are derived from the vertices and triangles, so they come after both are
    // set.
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

// One flat quad over the whole box from low to high, gaps between tiles included. Its corners are
// already in world space, which is why it is exported with the identity matrix. The triangles wind
// like those of the tiles, so the water faces up too.
std::shared_ptr<engine::Mesh> waterMesh(const engine::Vector3& low, const engine::Vector3& high, float level)
{
    auto mesh = std::make_shared<engine::Mesh>("Water");
    mesh->setVertices({{low.x, level, low.z}, {low.x, level, high.z}, {high.x, level, low.z}, {high.x, level, high.z}});
    mesh->setTriangles({0, 1, 2, 1, 3, 2}, 0);
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

// Gathers tiles, water and placed objects into one list. The tiles come first because their
// combined extent sets the size of the water.
ExportSet collectExport(const TerrainManager& manager, bool bLods)
{
    ExportSet set;
    auto ground = std::make_shared<engine::Material>();
    ground->name = "TerrainGround";
    ground->setColor(engine::Color(0.42f, 0.55f, 0.3f, 1.0f));
    auto water = std::make_shared<engine::Material>();
    water->name = "Water";
    water->setColor(engine::Color(0.2f, 0.4f, 0.7f, 0.6f));
    // The set takes a share of both materials because the items keep bare pointers to them after
    // this function returns.
    set.materials = {ground, water};
    engine::Vector3 low, high;
    bool bFirst = true;
    for (const auto& ref : manager.ter) {
        const TerrainGridCell* cell = ref.get();
        if (cell == nullptr || cell->terrainData == nullptr || cell->childTerrain == nullptr) {
            continue;
        }
        set.meshes.push_back(tileMesh(*cell));
        const engine::Vector3 base = cell->childTerrain->getPosition();
        set.items.push_back(
            {cell->gameObject().name(), set.meshes.back().get(), {ground.get()}, engine::Matrix4x4::translate(base)});
        const engine::Vector3 far = base + cell->terrainData->size();
        // Grows the box around the tiles, seeded by the first usable one. Tiles 100 m wide at x 0
        // and x 100 give low.x 0 and high.x 200.
        low = bFirst ? base : engine::Vector3::min(low, base);
        high = bFirst ? far : engine::Vector3::max(high, far);
        bFirst = false;
    }
    // Still true when no tile was usable; there is then no extent, and no water is added.
    if (!bFirst) {
        set.meshes.push_back(waterMesh(low, high, TerrainManager::getWaterLevel()));
        set.items.push_back({"Water", set.meshes.back().get(), {water.get()}, engine::Matrix4x4::identity()});
    }
    for (const char* tag : {"Ruins", "Items"}) {
        for (engine::GameObject* object : engine::GameObject::findGameObjectsWithTag(tag)) {
            std::vector<engine::ExportMesh> part = engine::MeshExport::collect(*object, false, bLods);
            set.items.insert(set.items.end(), part.begin(), part.end());
        }
    }
    return set;
}

/// Samples per tile side in the picture, at most.
constexpr int PICTURE_VERTICES_PER_SIDE = 129;
/// Side of a placed object's square in the picture. [Units: m]
constexpr float PICTURE_MARKER = 10.0f;

/// One tile in world space, each vertex coloured by its height band as the ASCII map draws it.
std::shared_ptr<engine::Mesh> bandedTileMesh(const TerrainGridCell& cell, float water)
{
    // In the order of BAND_CHARS, from deep water to heights, so the picture and the ASCII map
    // agree.
    static const std::array<engine::Color, BAND_CHARS.size()> bandColors{
        engine::Color(0.10f, 0.20f, 0.50f, 1.0f), engine::Color(0.25f, 0.45f, 0.75f, 1.0f),
        engine::Color(0.90f, 0.85f, 0.60f, 1.0f), engine::Color(0.40f, 0.65f, 0.30f, 1.0f),
        engine::Color(0.50f, 0.42f, 0.30f, 1.0f), engine::Color(0.95f, 0.95f, 0.97f, 1.0f)};
    const engine::TerrainData& data = *cell.terrainData;
    const int n = data.heightmapWidth();
    // Rounded up as in tileMesh, with a finer limit: 513 samples give (512 + 127) / 128 = 4, hence
    // 129 vertices per side.
    const int step = std::max(1, (n - 1 + PICTURE_VERTICES_PER_SIDE - 2) / (PICTURE_VERTICES_PER_SIDE - 1));
    const int side = (n - 1) / step + 1;
    const engine::Vector3 base = cell.childTerrain->getPosition();
    const engine::Vector3 size = data.size();
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Color> colors;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const float fx = static_cast<float>(c * step) / static_cast<float>(n - 1);
            const float fz = static_cast<float>(r * step) / static_cast<float>(n - 1);
            // The tile's y goes in before the band is chosen, because the water level is a world
            // height. Unlike tileMesh, the vertices carry the tile's position themselves.
            const float height = base.y + data.getHeight(c * step, r * step);
            vertices.emplace_back(base.x + fx * size.x, height, base.z + fz * size.z);
            colors.push_back(bandColors[static_cast<std::size_t>(heightBand(height, water))]);
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r + 1 < side; ++r) {
        for (int c = 0; c + 1 < side; ++c) {
            const int a = r * side + c;
            triangles.insert(triangles.end(), {a, a + side, a + 1, a + side, a + side + 1, a + 1});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>(cell.gameObject().name());
    mesh->setVertices(std::move(vertices));
    mesh->setColors(std::move(colors));
    mesh->setTriangles(std::move(triangles), 0);
    mesh->recalculateNormals();
    return mesh;
}

/// The tiles from above in the ASCII map's height bands, lit by a low sun so the relief shows,
/// with the ruins as red squares and the items as yellow ones.
bool writePicture(const TerrainManager& manager, const std::string& pngPath)
{
    PlanPicture plan;
    const float water = TerrainManager::getWaterLevel();
    for (const auto& ref : manager.ter) {
        const TerrainGridCell* cell = ref.get();
        if (cell != nullptr && cell->terrainData != nullptr && cell->childTerrain != nullptr) {
            plan.mesh(bandedTileMesh(*cell, water));
        }
    }
    // One metre above the highest point of the tiles, so that no hill covers a marker seen from
    // above. It is taken after all tiles are in the plan and before the first marker is added.
    const float top = plan.extent().max().y + 1.0f;
    for (const auto& [tag, color] : {std::pair{"Ruins", engine::Color(0.9f, 0.15f, 0.1f, 1.0f)},
                                     std::pair{"Items", engine::Color(1.0f, 0.85f, 0.1f, 1.0f)}}) {
        for (const engine::GameObject* object : engine::GameObject::findGameObjectsWithTag(tag)) {
            const engine::Vector3 p = object->transform().position();
            // The object's own height is replaced by the common one; just its x and z place the
            // square.
            plan.marker(engine::Vector3(p.x, top, p.z), PICTURE_MARKER, color);
        }
    }
    return plan.write("terrain-world", pngPath, true);
}

/// Steps until the world has been prepared once; false when it never is.
bool streamToFirstPreparation()
{
    for (int frame = 0; frame < MAX_FRAMES; ++frame) {
        engine::Engine::step(DT);
        // The manager clears this flag with the first preparation, so a cleared flag on a living
        // instance ends the wait.
        if (TerrainManager::instance != nullptr && !TerrainManager::bLoadWithoutCoroutines) {
            return true;
        }
    }
    return false;
}

// Returns the exit code so that callers can write return fail(...). The reset ends the scene, so
// no manager or object pointer may be used after it.
int fail(const std::string& message)
{
    engine::Log::error("terrain-world: " + message);
    engine::Engine::reset();
    return 1;
}

} // namespace

int runTerrainWorld(const TerrainWorldOptions& options)
{
    // The output format is settled before anything is loaded, so a wrong ending returns at once
    // without needing an engine reset.
    const bool bObj = endsWith(options.outPath, ".obj");
    if (!bObj && !endsWith(options.outPath, ".glb")) {
        engine::Log::error("terrain-world: the output must end in .obj or .glb: " + options.outPath);
        return 1;
    }
    // Registration has to precede the lookup below, which would otherwise not know the scene.
    engine::Resources::registerContentScenes();
    if (!engine::SceneManager::isSceneRegistered(SCENE)) {
        return fail(std::string("no scene named '") + SCENE + "'");
    }
    engine::SceneManager::loadScene(SCENE);
    engine::Engine::step(DT); // the scene loads at the end of this frame; the world wakes with it
    // A plain pointer to the scene's manager, used up to the reset at the end.
    TerrainManager* manager = TerrainManager::instance.get();
    if (manager == nullptr) {
        return fail(std::string("the scene '") + SCENE + "' holds no TerrainManager");
    }
    // With the default preset and seed 0 the generation the scene starts by itself is left to run.
    if (options.preset != TerrainWorldOptions::DEFAULT_PRESET || options.seed != 0) {
        // Before the first streaming pass (it waits 0.1 s): nothing of the start preset is made.
        manager->extraSeed = options.seed;
        manager->setupGeneration(options.preset, false);
        manager->startGeneration();
    }
    if (!streamToFirstPreparation()) {
        return fail("the world was not prepared within " + std::to_string(MAX_FRAMES) + " frames");
    }
    // Printed after streaming, so the values are those of the world that was made. The two seeds,
    // the level's and the extra one, are shown separately.
    std::printf("terrain world: preset %d, seed %d + %d, island size %.3f, hills %.3f, heights %.0f m from %.0f m\n",
                TerrainManager::curLevelIDI, manager->lvl_seed, manager->extraSeed, manager->lvl_islandSizeScale,
                manager->lvl_modulatorHillScale, TerrainManager::terrainMaxHeight, TerrainManager::terrainYOfs);
    printHeightMap(*manager);
    printPlacedObjects();

    const ExportSet set = collectExport(*manager, options.bLods);
    const bool bWritten = bObj ? engine::MeshExport::writeObj(set.items, options.outPath)
                               : engine::MeshExport::writeGlb(set.items, options.outPath);
    if (bWritten) {
        std::printf("terrain-world: wrote %zu meshes to %s\n", set.items.size(), options.outPath.c_str());
    }
    // No picture path counts as success. The picture is attempted even if the export failed, so
    // one run reports both problems.
    const bool bPictured = options.pngPath.empty() || writePicture(*manager, options.pngPath);
    // Both outputs are finished by now; the export items and the manager must not be touched after
    // this.
    engine::Engine::reset();
    return bWritten && bPictured ? 0 : 1;
}
