#include "app/ArenaCommand.h"

#include "app/OutputPaths.h"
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

constexpr int USAGE_ERROR = 2;
constexpr int WRITE_ERROR = 1;
/// The tile board of the command: 8 x 8 tiles of 4 with a margin of 1, half a unit thick.
constexpr int BOARD_TILES = 7;
constexpr float BOARD_TILE_SIZE = 4.0f;
constexpr float BOARD_TILE_MARGIN = 1.0f;
constexpr float BOARD_TILE_THICKNESS = 0.5f;

/// How steeply the arena picture looks down. [Units: degrees]
constexpr float ARENA_PICTURE_PITCH = 50.0f;

struct ArenaOptions {
    std::string what = "0";
    int seed = 1;
    std::string objPath = "arena.obj";
    std::string gltfPath = "arena.glb";
    std::string pngPath; ///< empty: no picture
};

std::optional<int> parseInt(std::string_view text)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

bool knownPreset(const std::string& what)
{
    if (what == "track" || what == "board" || what == "holes" || what == "jumps") {
        return true;
    }
    const std::optional<int> k = parseInt(what);
    return k && *k >= 0 && *k < ProceduralGeneratorLibrary::TEST_ARENA_PRESETS;
}

std::optional<ArenaOptions> parseOptions(int argc, char** argv)
{
    ArenaOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--preset" && hasValue) {
            options.what = argv[++i];
            if (!knownPreset(options.what)) {
                std::cerr << "arena: --preset wants 0 to 6, track, board, holes or jumps, got '" << options.what
                          << "'\n";
                return std::nullopt;
            }
        } else if (arg == "--seed" && hasValue) {
            const std::optional<int> seed = parseInt(argv[++i]);
            if (!seed) {
                std::cerr << "arena: --seed wants a whole number, got '" << argv[i] << "'\n";
                return std::nullopt;
            }
            options.seed = *seed;
        } else if ((arg == "--obj" || arg == "--gltf") && hasValue) {
            (arg == "--obj" ? options.objPath : options.gltfPath) = argv[++i];
        } else if (arg == "--png" && hasValue) {
            options.pngPath = argv[++i];
        } else {
            std::cerr << "arena: unknown option or missing value: '" << arg << "'\n";
            return std::nullopt;
        }
    }
    if (output_paths::objAndGltfClash("arena", options.objPath, options.gltfPath)) {
        return std::nullopt;
    }
    return options;
}

/// Builds the chosen ground into the active scene.
void build(const ArenaOptions& options)
{
    ProceduralGeneratorLibrary lib;
    const engine::Vector3 origin(0.0f, 0.0f, 0.0f);
    if (options.what == "track") {
        lib.CreateTestTrack(origin);
    } else if (options.what == "board") {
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
        ProceduralGeneratorLibrary::createGameObjectForMeshAndColor(lib.generateEngineMesh("BoardArena"), "MyArena",
                                                                    lib.getRandomCOlor(),
                                                                    ProceduralGeneratorLibrary::TEST_GEOMETRY_LAYER);
    } else {
        lib.CreateTestArena(*parseInt(options.what));
    }
}

} // namespace

int runArenaCommand(int argc, char** argv)
{
    const std::optional<ArenaOptions> options = parseOptions(argc, argv);
    if (!options) {
        return USAGE_ERROR;
    }
    engine::Engine::reset();
    engine::Random::initState(options->seed);
    build(*options);

    std::vector<engine::ExportMesh> meshes;
    for (engine::GameObject* root : engine::SceneManager::getActiveScene().getRootGameObjects()) {
        std::vector<engine::ExportMesh> part = engine::MeshExport::collect(*root);
        meshes.insert(meshes.end(), part.begin(), part.end());
    }
    int vertices = 0;
    for (const engine::ExportMesh& m : meshes) {
        vertices += m.mesh != nullptr ? m.mesh->vertexCount() : 0;
    }
    int status = 0;
    for (const auto& [path, bGltf] : {std::pair{options->objPath, false}, std::pair{options->gltfPath, true}}) {
        const bool bWritten =
            bGltf ? engine::MeshExport::writeGlb(meshes, path) : engine::MeshExport::writeObj(meshes, path);
        if (!bWritten) {
            std::cerr << "arena: could not write " << path << "\n";
            status = WRITE_ERROR;
            continue;
        }
        std::cout << "arena: wrote " << path << " (" << options->what << ", " << meshes.size() << " meshes, "
                  << vertices << " vertices)\n";
    }
    if (!options->pngPath.empty()) {
        // From the south and above, so slopes, steps and ramps show.
        PlanPicture plan;
        for (const engine::GameObject* root : engine::SceneManager::getActiveScene().getRootGameObjects()) {
            plan.includeRenderers(*root);
        }
        if (!plan.writeOblique("arena", options->pngPath, ARENA_PICTURE_PITCH)) {
            status = WRITE_ERROR;
        }
    }
    engine::Engine::reset();
    return status;
}
