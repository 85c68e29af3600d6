// Tracks: the step recorder, its example scripts, the road and wall quads between its records and
// the four-lane test track.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "procmesh/ProceduralGeneratorLibrary.h"
#include "procmesh/SingleTrack.h"

#include <algorithm>
#include <string>

using engine::Vector3;
using Track = ProceduralGeneratorLibrary::SingleTrack;

namespace {

/// Span of the default track. [Units: world units]
constexpr float DEFAULT_SPAN = 20.0f;
/// Random pieces of the example scripts, and the range of their draws (0 .. 99).
constexpr int EXAMPLE_PIECES = 50;
constexpr int BUMP_PIECES = 100;
constexpr int PIECE_DRAW_RANGE = 100;

} // namespace

Track::SingleTrack()
{
    setupSpan(DEFAULT_SPAN, Vector3(0.0f, 0.0f, 0.0f));
}

Track::SingleTrack(const Vector3& basePoint, float span)
{
    setupSpan(span, basePoint);
}

// basePoint lies midway between the edges, A on the -Z side and B on the +Z side. A span of 40
// around z = 2 puts them at -18 and 22. The base height does not last: saveStep overwrites Y with
// curH.
void Track::setupSpan(float span, const Vector3& basePoint)
{
    atA = basePoint + Vector3(0.0f, 0.0f, -span / 2.0f);
    atB = basePoint + Vector3(0.0f, 0.0f, span / 2.0f);
}

// Records first and advances afterwards, so atA and atB hold the next position, not the last one
// recorded. A change of curH between two saves therefore becomes a slope over one step. Both lists
// grow together, which generateTrack relies on to pair them.
void Track::saveStep()
{
    atA.y = curH;
    atB.y = curH;
    verticesA.push_back(atA);
    verticesB.push_back(atB);
    atA += stepVec * stepSize;
    atB += stepVec * stepSize;
}

// Two records are the least that make a segment; a negative extraSteps adds no more.
void Track::addStraight(int extraSteps)
{
    saveStep();
    saveStep();
    for (int i = 0; i < extraSteps; ++i) {
        saveStep();
    }
}

void Track::addUp(float deltaH)
{
    saveStep();
    curH += deltaH;
    saveStep();
}

// Each rise comes after its record, so the last one shows only in the next piece. Three steps of
// 0.5 record 0, 0.5 and 1 and leave curH at 1.5.
void Track::addMultiUp(int steps, float stepDeta)
{
    for (int i = 0; i < steps; ++i) {
        saveStep();
        curH += stepDeta;
    }
}

// Up, level, and down again: h = 2 without extra steps records 0, 2, 2, 0 and leaves curH where it
// began.
void Track::addJaw(float h, int midExtraSteps)
{
    saveStep();
    curH += h;
    saveStep();
    saveStep();
    for (int i = 0; i < midExtraSteps; ++i) {
        saveStep();
    }
    curH -= h;
    saveStep();
}

void Track::addJaw(float h, int stepsUp, int stepsMid, int stepsDown)
{
    (void)h;
    (void)stepsUp;
    (void)stepsMid;
    (void)stepsDown;
}

// Bends the direction in equal additions to Z and records two steps after each. The new direction
// stays in force for later pieces. With steps at zero the loop is skipped, so the division is
// never reached.
void Track::addChangeZ(float delta, int steps)
{
    for (int i = 0; i < steps; ++i) {
        stepVec.z += delta / static_cast<float>(steps);
        // Keeps each step stepSize long. It also shrinks the Z already gained, so the final Z is
        // less than the plain sum of the additions.
        stepVec = stepVec.normalized();
        addStraight(0);
    }
}

void Track::createExampleTrack()
{
    addStraight(30);
    addChangeZ(0.5f, 10);
    addJaw(2.0f, 0);
    addStraight(0);
    addJaw(1.0f, 5);
    addStraight(2);
    for (int i = 0; i < 3; ++i) {
        addUp(-1.0f);
    }
    addUp(1.0f);
    addStraight(3);
    // Of the 100 possible draws, 10 each go to the two bends, the short straight and the jaw, 20
    // to the climb, and the remaining 40 (40 to 49 and 70 to 99) to the long straight.
    for (int i = 0; i < EXAMPLE_PIECES; ++i) {
        const int r = engine::Random::range(0, PIECE_DRAW_RANGE);
        if (r < 10) {
            addChangeZ(1.0f, 10);
        } else if (r < 20) {
            addChangeZ(-1.0f, 10);
        } else if (r < 30) {
            addStraight(5);
        } else if (r < 40) {
            addJaw(1.0f, 5);
        } else if (r >= 50 && r < 70) {
            addUp(5.0f);
        } else {
            addStraight(10);
        }
    }
}

// Never changes the direction, so lanes laid side by side with this script stay parallel. A piece
// records 4 or 12 steps, which limits a track to 12 + 100 * 12 = 1212 records.
void Track::createExampleTrackRandomJaws()
{
    addStraight(10);
    for (int i = 0; i < BUMP_PIECES; ++i) {
        const int r = engine::Random::range(0, PIECE_DRAW_RANGE);
        if (r < 20) {
            addMultiUp(4, 1.0f);
        } else if (r < 40) {
            addMultiUp(4, -1.0f);
        } else {
            addStraight(10);
        }
    }
}

// --- meshing --------------------------------------------------------------------------------------

void ProceduralGeneratorLibrary::generateTrack(const SingleTrack& t)
{
    if (t.verticesB.size() < t.verticesA.size()) {
        engine::Log::warning("ProceduralGeneratorLibrary::generateTrack: " + std::to_string(t.verticesA.size()) +
                             " records of edge A but " + std::to_string(t.verticesB.size()) +
                             " of edge B; the unmatched ones are left out");
    }
    // Taking the shorter length keeps both index accesses below in range when the lists differ.
    const std::size_t count = std::min(t.verticesA.size(), t.verticesB.size());
    // Takes its argument by value, so the recorded point stays as it was; X and Z are kept and the
    // wall drops vertically.
    const auto down = [](Vector3 v) {
        v.y = TRACK_WALL_BOTTOM;
        return v;
    };
    // Starts at 1 because each segment needs the record before it: n records give n - 1 segments
    // of three quads, and fewer than two give nothing.
    for (std::size_t i = 1; i < count; ++i) {
        const Vector3& a0 = t.verticesA[i - 1];
        const Vector3& a1 = t.verticesA[i];
        const Vector3& b0 = t.verticesB[i - 1];
        const Vector3& b1 = t.verticesB[i];
        addQuadInv(a0, a1, b1, b0);             // the road, up for a track towards +X
        addQuad(a0, a1, down(a1), down(a0));    // the wall under edge A, facing -Z
        addQuadInv(b0, b1, down(b1), down(b0)); // the wall under edge B, facing +Z
    }
}

std::shared_ptr<engine::Mesh> ProceduralGeneratorLibrary::CreateMeshTrack_TestSingle(const Vector3& v)
{
    // Drops whatever the builder still holds, so that the mesh contains this track only.
    clearMeshData();
    SingleTrack track(v, TRACK_LANE_SPAN);
    track.createExampleTrack();
    generateTrack(track);
    return generateEngineMesh("TrackMesh");
}

std::shared_ptr<engine::Mesh> ProceduralGeneratorLibrary::CreateMeshTrack_TestMulti(const Vector3& v)
{
    clearMeshData();
    for (int i = 0; i < TRACK_TEST_LANES; ++i) {
        // Lane centres are exactly one span apart, so edge B of one lane lies on the same Z as
        // edge A of the next.
        SingleTrack track(v + Vector3(0.0f, 0.0f, 1.0f) * (static_cast<float>(i) * TRACK_LANE_SPAN), TRACK_LANE_SPAN);
        track.createExampleTrackRandomJaws();
        generateTrack(track);
    }
    return generateEngineMesh("TrackMesh");
}

void ProceduralGeneratorLibrary::CreateTestTrack(const Vector3& v)
{
    createGameObjectForMeshAndColor(CreateMeshTrack_TestMulti(v), "TrackTest", engine::Color::green(),
                                    TEST_GEOMETRY_LAYER);
}
