// Arena meshes of ProceduralGeneratorLibrary: each creator empties the main builder (colData keeps
// its fence marks until the next buildInvisibleWalls), runs one generator and converts the result;
// the test arena places one of seven preset round arenas with its fences.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <array>
#include <string>

using engine::Vector3;
using MeshRef = std::shared_ptr<engine::Mesh>;

// This creator and the ones after it hold no geometry of their own. The builder must be emptied
// before the generator appends, or the faces of the previous mesh would be converted together with
// the new ones. A segments value of 0 or below makes the generator return early, and the empty
// builder is still converted. The disc is a shallow cone: its middle stays at center while the rim
// moves by otherHeightDelta along up, so a positive value gives a bowl and a negative one a mound.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_Round(const Vector3& up, const Vector3& f, const Vector3& center,
                                                          float otherRadius, float otherHeightDelta, int segments,
                                                          float thickness)
{
    clearMeshData();
    generateArena_round(up, f, center, otherRadius, otherHeightDelta, segments, thickness);
    return generateEngineMesh("MeshArena_Round");
}

// The hole's edge stays at the height of center and the outer rim is shifted by otherHeightDelta.
// innerRadius is expected to be below otherRadius; nothing on this path sorts the two.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_RoundWithHole(const Vector3& up, const Vector3& f,
                                                                  const Vector3& center, float innerRadius,
                                                                  float otherRadius, float otherHeightDelta,
                                                                  int segments, float thickness)
{
    clearMeshData();
    generateArena_roundWithHole(up, f, center, innerRadius, otherRadius, otherHeightDelta, segments, thickness);
    return generateEngineMesh("MeshArena_RoundWithHole");
}

// The floor slopes from innerRadius to otherRadius and then runs level out to marginRadius. That
// makes marginRadius the real edge of the arena, where the outer fences stand.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_RoundWithHoleWithMargin(const Vector3& up, const Vector3& f,
                                                                            const Vector3& center, float innerRadius,
                                                                            float otherRadius, float marginRadius,
                                                                            float otherHeightDelta, int segments,
                                                                            float thickness)
{
    clearMeshData();
    generateArena_roundWithHoleWithMargin(up, f, center, innerRadius, otherRadius, marginRadius, otherHeightDelta,
                                          segments, thickness);
    return generateEngineMesh("MeshArena_RoundWithHoleWithMargin");
}

// up, f, innerRadius and otherHeightDelta have no effect on this shape: its generator works on
// world axes and closes the floor right to the middle. A borderSegments below 2 adds nothing.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_RoundWithRoundBand(
    const Vector3& up, const Vector3& f, const Vector3& center, float innerRadius, float otherRadius,
    float otherHeightDelta, int segments, float thickness, float borderRadius, int borderSegments, float midPointUpOfs)
{
    clearMeshData();
    generateArena_roundWithRoundBand(up, f, center, innerRadius, otherRadius, otherHeightDelta, segments, thickness,
                                     borderRadius, borderSegments, midPointUpOfs);
    return generateEngineMesh("MeshArena_RoundWithRoundBand");
}

// Here innerRadius does count, as the radius of the hole. f, otherHeightDelta and midPointUpOfs
// are ignored, and up sets just the direction in which the hole's wall goes down.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_RoundWithRoundBandAndHole(
    const Vector3& up, const Vector3& f, const Vector3& center, float innerRadius, float otherRadius,
    float otherHeightDelta, int segments, float thickness, float borderRadius, int borderSegments, float midPointUpOfs)
{
    clearMeshData();
    generateArena_roundWithRoundBandAndHole(up, f, center, innerRadius, otherRadius, otherHeightDelta, segments,
                                            thickness, borderRadius, borderSegments, midPointUpOfs);
    return generateEngineMesh("MeshArena_RoundWithRoundBandAndHole");
}

// innerRadius bounds a level disc around center, not a hole. The rise of otherHeightDelta is
// spread over the ring between innerRadius and otherRadius.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_RoundWithFlat(const Vector3& up, const Vector3& f,
                                                                  const Vector3& center, float innerRadius,
                                                                  float otherRadius, float otherHeightDelta,
                                                                  int segments, float thickness)
{
    clearMeshData();
    generateArena_roundWithFlat(up, f, center, innerRadius, otherRadius, otherHeightDelta, segments, thickness);
    return generateEngineMesh("MeshArena_RoundWithFlat");
}

// The spans are read during the call and not kept, so they need to stay valid no longer than that.
// heights must have at least as many entries as radiuses; a shorter one leaves the builder empty.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_MultiRings(const Vector3& up, const Vector3& f,
                                                               const Vector3& center, std::span<const float> radiuses,
                                                               std::span<const float> heights, int segments,
                                                               float thickness)
{
    clearMeshData();
    generateArena_mutiRings(up, f, center, radiuses, heights, segments, thickness);
    return generateEngineMesh("MeshArena_MultiRings");
}

// segments counts the tips, so the outline has twice as many corners: 5 gives 10.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_Star(const Vector3& up, const Vector3& f, const Vector3& center,
                                                         float innerRadius, float otherRadius, float otherHeightDelta,
                                                         int segments, float thickness)
{
    clearMeshData();
    generateArena_star(up, f, center, innerRadius, otherRadius, otherHeightDelta, segments, thickness);
    return generateEngineMesh("MeshArena_Star");
}

// segments counts spokes, two to a blade: 8 gives four blades and four gaps. It must be even for
// blades and gaps to alternate all round.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_Fan(const Vector3& up, const Vector3& f, const Vector3& center,
                                                        float innerRadius, float otherRadius, float otherHeightDelta,
                                                        int segments, float thickness)
{
    clearMeshData();
    generateArena_fan(up, f, center, innerRadius, otherRadius, otherHeightDelta, segments, thickness);
    return generateEngineMesh("MeshArena_Fan");
}

// armLen is measured from the side of the hub, not from center. otherHeightDelta is ignored, so
// the arms stay level with the hub.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_Fan2(const Vector3& up, const Vector3& f, const Vector3& center,
                                                         float innerRadius, float armLen, float otherHeightDelta,
                                                         int segments, float thickness, int gapInterval)
{
    clearMeshData();
    generateArena_fan2(up, f, center, innerRadius, armLen, otherHeightDelta, segments, thickness, gapInterval);
    return generateEngineMesh("MeshArena_Fan2");
}

// sizeX arrives in the generator as the length along f, and sizeZ as the length along cross(up,
// f). With up (0, 1, 0) and f (0, 0, 1), sizeX therefore runs along world Z and sizeZ along world
// X.
MeshRef ProceduralGeneratorLibrary::CreateMeshArena_Rect(const Vector3& up, const Vector3& f, const Vector3& center,
                                                         float sizeX, float sizeZ, float thickness)
{
    clearMeshData();
    generateArena_rect(up, f, center, sizeX, sizeZ, thickness);
    return generateEngineMesh("MeshArena_Rect");
}

MeshRef ProceduralGeneratorLibrary::CreateMeshArena_Triangle(const Vector3& up, const Vector3& f, const Vector3& center,
                                                             float size, float thickness)
{
    clearMeshData();
    generateArena_triangle(up, f, center, size, thickness);
    return generateEngineMesh("MeshArena_Triangle");
}

MeshRef ProceduralGeneratorLibrary::CreateMeshArena_Quadraholes(const Vector3& up, const Vector3& f,
                                                                const Vector3& center)
{
    clearMeshData();
    generateArena_quadraholes(up, f, center);
    // The two words of the prefix are the other way round here than in the sibling names, which
    // matters to code that compares mesh names.
    return generateEngineMesh("ArenaMesh_Quadraholes");
}

MeshRef ProceduralGeneratorLibrary::CreateMeshArena_QuadraholesAndJumps(const Vector3& up, const Vector3& f,
                                                                        const Vector3& center)
{
    clearMeshData();
    generateArena_quadraholesAndJumps(up, f, center);
    return generateEngineMesh("MeshArena_QuadraholesAndJumps");
}

Vector3 ProceduralGeneratorLibrary::getWithY(const Vector3& v, float y)
{
    return Vector3(v.x, y, v.z);
}

// An empty table gives green without drawing a random number, and a warning is logged just when
// bRandomColorsSet says that colours were supplied.
engine::Color ProceduralGeneratorLibrary::getRandomCOlor()
{
    if (randomColors.empty()) {
        if (bRandomColorsSet) {
            engine::Log::warning("ProceduralGeneratorLibrary::getRandomCOlor: the colour table is empty, using green");
        }
        return engine::Color::green();
    }
    // Relies on the upper bound of range being excluded: with 4 colours the index must stay within
    // 0 to 3.
    return randomColors[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(randomColors.size())))];
}

void ProceduralGeneratorLibrary::CreateTestArena()
{
    CreateTestArena(engine::Random::range(0, TEST_ARENA_PRESETS));
}

// A number out of range is logged and leaves the builder, the fence marks and the scene as they
// were.
void ProceduralGeneratorLibrary::CreateTestArena(int k)
{
    if (k < 0 || k >= TEST_ARENA_PRESETS) {
        engine::Log::error("ProceduralGeneratorLibrary::CreateTestArena: no preset " + std::to_string(k) + " (0 to " +
                           std::to_string(TEST_ARENA_PRESETS - 1) + ")");
        return;
    }
    const Vector3 center(0.0f, 10.0f, 0.0f);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 f(0.0f, 0.0f, 1.0f);
    // The stepped bowl: level 20-60, a rise of 10 to 120, level to 150, a rise of 5 to 180, level to 230.
    static constexpr std::array<float, 6> MULTI_RADIUSES{20, 60, 120, 150, 180, 230};
    // Heights are offsets from center, not steps from ring to ring. The generator reads one per
    // radius, so the seventh entry has no effect.
    static constexpr std::array<float, 7> MULTI_HEIGHTS{0, 0, 10, 10, 15, 15, 15};
    MeshRef mesh;
    switch (k) {
    case 0:
        mesh = CreateMeshArena_Round(up, f, center, 55, 20, 16, 3);
        break;
    case 1:
        mesh = CreateMeshArena_RoundWithHole(up, f, center, 8, 55, 20, 32, 3);
        break;
    case 2:
        mesh = CreateMeshArena_RoundWithHoleWithMargin(up, f, center, 8, 55, 85, 20, 32, 3);
        break;
    case 3:
        mesh = CreateMeshArena_RoundWithRoundBand(up, f, center, 0, 55, 0, 32, 3, 10, 8, 0);
        break;
    case 4:
        mesh = CreateMeshArena_RoundWithRoundBandAndHole(up, f, center, 35, 55, 0, 32, 3, 10, 8, 0);
        break;
    case 5:
        mesh = CreateMeshArena_RoundWithFlat(up, f, center, 28, 55, 4, 16, 3);
        break;
    // Takes the last preset, 6. A new preset needs its own case as well as a higher
    // TEST_ARENA_PRESETS, or its number would end up here and build the stepped bowl.
    default:
        mesh = CreateMeshArena_MultiRings(up, f, center, MULTI_RADIUSES, MULTI_HEIGHTS, 6, 3);
        break;
    }
    const engine::Color color = getRandomCOlor(); // drawn whichever look the object gets
    // A material wins over a texture, and the colour is used when neither is set.
    if (mainMaterial) {
        createGameObjectForMeshAndMaterial(mesh, "MyArena", mainMaterial, TEST_GEOMETRY_LAYER);
    } else if (mainTexture) {
        createGameObjectForMeshAndTexture(mesh, "MyArena", mainTexture, TEST_GEOMETRY_LAYER);
    } else {
        createGameObjectForMeshAndColor(mesh, "MyArena", color, TEST_GEOMETRY_LAYER);
    }
    // Has to come after the creator, whose generator leaves the marks that the walls are built
    // from.
    buildInvisibleWalls(false);
}
