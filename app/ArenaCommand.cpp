/*
 * Builds one test ground in an empty scene and writes it out as OBJ, GLB and, if asked, a picture.
 * runArenaCommand resets the engine, seeds the random draws and lets build fill the active scene;
 * the exporters and the picture then read that scene back through its root objects. The order
 * matters, because the draws happen while building and the scene must live until the last output
 * is done. A failed output is remembered in the status without stopping the others.
 */
#include "app/ArenaCommand.h"

#include "app/PlanPicture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshExport.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int WRITE_ERROR = 1;
/// The tile board of the command: 8 x 8 tiles of 4 with a margin of 1, half a unit thick.
constexpr int BOARD_TILES = 7;
constexpr float BOARD_TILE_SIZE = 4.0f;
constexpr float BOARD_TILE_MARGIN = 1.0f;
constexpr float BOARD_TILE_THICKNESS = 0.5f;

/// How steeply the arena picture looks down. [Units: degrees]
constexpr float ARENA_PICTURE_PITCH = 50.0f;

// Accepts only text that is a number from end to end: "4" gives 4, while "4x", an empty text and a
// value too large for int give nothing.
std::optional<int> parseInt(std::string_view text)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

/// Builds the chosen ground into the active scene.
void build(const ArenaOptions& options)
{
    ProceduralGeneratorLibrary lib;
    const engine::Vector3 origin(0.0f, 0.0f, 0.0f);
    if (options.what == "track") {
        lib.CreateTestTrack(origin);
    } else if (options.what == "board") {
        // Passing 7 gives 8 tiles a side, 64 meshes in all.
        lib.CreateTilesBoard(BOARD_TILES, BOARD_TILES, BOARD_TILE_SIZE, BOARD_TILE_MARGIN, BOARD_TILE_THICKNESS, false,
                             nullptr);
    } else if (options.what == "holes" || options.what == "jumps") {
        const engine::Vector3 up(0.0f, 1.0f, 0.0f);
        const engine::Vector3 f(0.0f, 0.0f, 1.0f);
        if (options.what == "holes") {
            lib.generateArena_quadraholes(up, f, origin);
        } else {
            lib.generateArena_quadraholesAndJumps(up, f, origin);
        }
        // These two presets are placed in the scene here: the generator runs first, then the same
        // lib turns its result into a mesh for the new object.
        ProceduralGeneratorLibrary::createGameObjectForMeshAndColor(lib.generateEngineMesh("BoardArena"), "MyArena",
                                                                    lib.getRandomCOlor(),
                                                                    ProceduralGeneratorLibrary::TEST_GEOMETRY_LAYER);
    } else {
        // Dereferenced without a check, so options.what must be one of the values arenaPresets
        // lists.
        lib.CreateTestArena(*parseInt(options.what));
    }
}

} // namespace

std::vector<std::string> arenaPresets()
{
    std::vector<std::string> names;
    for (int k = 0; k < ProceduralGeneratorLibrary::TEST_ARENA_PRESETS; ++k) {
        names.push_back(std::to_string(k));
    }
    // Each name needs its own branch in build; one without it would fall through to the branch
    // that expects a number.
    for (const char* name : {"track", "board", "holes", "jumps"}) {
        names.emplace_back(name);
    }
    return names;
}

int runArenaCommand(const ArenaOptions& options)
{
    engine::Engine::reset();
    // Seeded after the reset and before the build, so the draws made while building start from the
    // given seed.
    engine::Random::initState(options.seed);
    build(options);

    std::vector<engine::ExportMesh> meshes;
    for (engine::GameObject* root : engine::SceneManager::getActiveScene().getRootGameObjects()) {
        std::vector<engine::ExportMesh> part = engine::MeshExport::collect(*root, false, options.bLods);
        meshes.insert(meshes.end(), part.begin(), part.end());
    }
    const int vertices = engine::MeshExport::writtenVertexCount(meshes);
    int status = 0;
    // Both files are tried even if the first can't be written, and a single failure is enough to
    // make the command return 1.
    for (const auto& [path, bGltf] : {std::pair{options.objPath, false}, std::pair{options.gltfPath, true}}) {
        const bool bWritten =
            bGltf ? engine::MeshExport::writeGlb(meshes, path) : engine::MeshExport::writeObj(meshes, path);
        if (!bWritten) {
            std::cerr << "arena: could not write " << path << "\n";
            status = WRITE_ERROR;
            continue;
        }
        std::cout << "arena: wrote " << path << " (" << options.what << ", " << meshes.size() << " meshes, " << vertices
                  << " vertices)\n";
    }
    if (!options.pngPath.empty()) {
        // From the south and above, so slopes, steps and ramps show.
        PlanPicture plan;
        for (const engine::GameObject* root : engine::SceneManager::getActiveScene().getRootGameObjects()) {
            plan.includeRenderers(*root);
        }
        if (!plan.writeOblique("arena", options.pngPath, ARENA_PICTURE_PITCH)) {
            // The status is only ever raised, so a picture that succeeds doesn't hide an earlier
            // failed file.
            status = WRITE_ERROR;
        }
    }
    // Comes last because the picture above still reads the live objects.
    engine::Engine::reset();
    return status;
}
