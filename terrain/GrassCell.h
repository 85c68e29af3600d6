// One square of the grass generator's grid: the records of its tufts, filled at run time by
// sampling the square in a stepwise routine, and one mesh of three crossed quads per tuft.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <vector>

class GrassGeneratorForMeshWorld;

namespace engine {
class BinaryWriter;
class MeshRenderer;
} // namespace engine

/// One tuft.
struct GrassDef {
    std::uint8_t typeIndex = 0;               ///< index into the generator's grassTypes, uvRects and savedChances
    std::uint8_t normalLat = 0;               ///< packed normal (Normal2Bytes); 0 for run-time tufts
    std::uint8_t normalLong = 0;              ///< packed normal; 0 for run-time tufts
    engine::Vector3 center{0.0f, 0.0f, 0.0f}; ///< the foot, in world space
    std::int32_t vertexFirst = 0;             ///< first vertex in the cell mesh, set by the mesh build
    std::int32_t vertexCount = 0;             ///< vertices in the cell mesh, set by the mesh build
    bool bRemoved = false;
};

/// One grass type's size; its chance is the generator's savedChances entry.
struct GrassTypeDef {
    float scale = 1.0f;
    float chance = 1.0f; ///< not read: the chances used are the generator's savedChances
};

/// The atlas corners given to the quad corners a, b, c, d.
struct UVRect {
    std::array<engine::Vector2, 4> uvs{};
};

enum class GrassType : std::int32_t { TestQuad = 0, ThreeQuads = 1 };

class GrassCell : public engine::Component {
public:
    static constexpr int INITIAL_CAPACITY = 64;
    static constexpr int QUADS_PER_TUFT = 3;
    static constexpr int TUFT_VERTICES = 12;
    static constexpr int TUFT_INDICES = 18;
    static constexpr int SAMPLES_PER_WAIT = 6;      // a frame's wait after every 6th sample
    static constexpr int TUFTS_PER_MESH_WAIT = 100; // a frame's wait after every 100th tuft
    static constexpr int STAGGER_FRAMES = 3;        // instant cells spread over 0..2 frames
    static constexpr const char* GENERATION_ROUTINE = "runtimeGeneration";
    static constexpr const char* MESH_ROUTINE = "buildMesh";

    /// Written each frame by the player controller with the pause flag: no waits while set.
    static inline bool bFastLoad = false;
    static constexpr std::array<engine::Vector2, 4> quadUVS{engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 0.0f),
                                                            engine::Vector2(1.0f, 1.0f), engine::Vector2(0.0f, 1.0f)};

    engine::Ref<GrassGeneratorForMeshWorld> grassGen;
    engine::Ref<engine::MeshRenderer> myMr;
    std::int32_t cellX = 0;
    std::int32_t cellZ = 0;
    float globalScale = 1.0f;
    std::vector<GrassDef> grass;
    bool bMeshInstantiated = false;
    bool bRuntimeGenerationInProgress = false;
    bool bRebuildMesh = false;
    std::vector<engine::Vector3> pos, norm;
    std::vector<engine::Vector2> uv;
    std::vector<int> tris;

    GrassCell() { grass.reserve(INITIAL_CAPACITY); }

    /// Starts runtimeGeneration unless one runs.
    void startInGameGeneration();
    /// Samples the cell's square and builds its mesh, spread over frames.
    engine::Routine runtimeGeneration();
    /// Builds the cell mesh from the records, a frame's wait every 100 tufts. A tuft whose type has
    /// no grass type or atlas rectangle is left out with a logged error.
    engine::Routine buildMesh();
    void RebuildMesh();
    /// Builds the mesh when the cell is neither generating nor meshed.
    void instantiateMeshIfNeeded();
    /// Destroys the mesh filter and renderer now.
    void deleteMesh();
    /// Appends a tuft at p with a type drawn by the generator.
    void addSimpleGrass(const engine::Vector3& p);
    /// Takes a tuft strictly nearer than bestDist (squared, 3-D) to hit. [in/out bestDist, bestIndex]
    bool findNearestGrass(const engine::Vector3& hit, float& bestDist, int& bestIndex) const;
    /// Reports the tuft's type and collapses its vertices in the mesh; the record stays.
    /// [Limit: 0 <= index < grass.size(), else type -1 and nothing changes]
    void cutGrass(int index, int& type);
    /// int32 count, then per tuft a byte type and three float32 of its centre.
    void WriteGrassTo(engine::BinaryWriter& w) const;
    /// Frames an instant cell waits: (x + z) remainder 3 with the sum's sign, none when negative.
    static int staggerFrames(int x, int z);

private:
    void buildGrass_ThreeQuads(const GrassDef& g, float s, const UVRect& rect);
    void addQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, const engine::Vector3& d,
                 const UVRect& rect);
    void finishMesh();
};
