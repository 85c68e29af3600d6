/*
 * Compares the indexed face merging with the plain rescanning form, which serves as the reference.
 * Random layouts are copied, merged by both forms under the same cap, and then compared face by
 * face, so a difference in the order of merges shows up as well as one in their number. A separate
 * case covers a list that holds the same face object twice.
 */
#include "geometry/kernel/BrushSideMerging.h"

#include "geometry/kernel/Brush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

// Faces on a few planes: unit and 1 x 2 cells of a small grid, some repeated, some a little off
// their plane, a few without winding, in random order; some carry a texture frame.
BrushSideList scatteredFaces(std::mt19937& rng)
{
    std::uniform_int_distribution<int> cell(0, 5);
    std::uniform_int_distribution<int> pick(0, 9);
    BrushSideList faces;
    // Gives 20 to 74 faces in steps of 6. With only 36 cells on each of a few planes, neighbours
    // and repeats are common.
    const int count = 20 + pick(rng) * 6;
    for (int i = 0; i < count; ++i) {
        const double x = cell(rng);
        const double z = cell(rng);
        const double w = pick(rng) < 3 ? 2.0 : 1.0;
        const double off = pick(rng) == 0 ? 0.004 : 0.0;
        // Ten values taken modulo 3 favour the floor: 4 in 10 faces are floors, 3 ceilings and 3
        // walls.
        const int kind = pick(rng) % 3;
        dWinding winding;
        if (kind == 0) { // floor, looking up
            winding = dWinding(dVec3(x, off, z), dVec3(x + w, off, z), dVec3(x + w, off, z + 1), dVec3(x, off, z + 1));
        } else if (kind == 1) { // ceiling at 3, looking down
            winding = dWinding(dVec3(x, 3, z + 1), dVec3(x + w, 3, z + 1), dVec3(x + w, 3, z), dVec3(x, 3, z));
        } else { // wall x = 0
            winding = dWinding(dVec3(off, x, z), dVec3(off, x, z + w), dVec3(off, x + 1, z + w), dVec3(off, x + 1, z));
        }
        auto face = std::make_shared<BrushSide>(winding);
        if (pick(rng) < 4) {
            Brush::calcTexCoords2(*face, dVec3(0, 0, 0), 4.0);
        }
        if (pick(rng) == 0) {
            // Done last, so the face keeps the plane taken from its winding. It must then come
            // through the merge unmerged and in its place among the rest.
            face->winding.reset();
        }
        faces.push_back(face);
    }
    std::shuffle(faces.begin(), faces.end(), rng);
    return faces;
}

BrushSideList deepCopy(const BrushSideList& faces)
{
    BrushSideList out;
    for (const BrushSidePtr& f : faces) {
        // Merging rewrites the winding inside the face object, so copying only the pointers would
        // let the first run change the input of the second.
        out.push_back(std::make_shared<BrushSide>(*f));
    }
    return out;
}

void expectSameFaces(const BrushSideList& a, const BrushSideList& b, const std::string& where)
{
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->winding.has_value(), b[i]->winding.has_value()) << where << " face " << i;
        if (a[i]->winding) {
            ASSERT_EQ(a[i]->winding->p.size(), b[i]->winding->p.size()) << where << " face " << i;
            for (std::size_t k = 0; k < a[i]->winding->p.size(); ++k) {
                // Exact equality is right here, since the same merges in the same order do the
                // same arithmetic. A tolerance could hide a different order.
                EXPECT_TRUE(a[i]->winding->p[k].x == b[i]->winding->p[k].x &&
                            a[i]->winding->p[k].y == b[i]->winding->p[k].y &&
                            a[i]->winding->p[k].z == b[i]->winding->p[k].z)
                    << where << " face " << i << " point " << k;
            }
        }
        ASSERT_EQ(a[i]->externalTexCoords.has_value(), b[i]->externalTexCoords.has_value()) << where << " face " << i;
        if (a[i]->externalTexCoords) {
            EXPECT_EQ(*a[i]->externalTexCoords, *b[i]->externalTexCoords) << where << " face " << i;
        }
    }
}

} // namespace

TEST(BrushSideMerging, IndexedMergingMakesTheRescansMergesInTheirOrder)
{
    // The fixed seed makes a failing layout come up again on the next run.
    std::mt19937 rng(7);
    int merged = 0;
    for (int layout = 0; layout < 60; ++layout) {
        const BrushSideList faces = scatteredFaces(rng);
        // Unlimited, then capped part-way, so the stopping point is compared too.
        for (const std::size_t cap : {faces.size() * 10, std::size_t{3}}) {
            // Every merge removes one face, so n faces allow at most n - 1 merges and a cap of ten
            // times n is never reached.
            BrushSideList plain = deepCopy(faces);
            BrushSideList indexed = deepCopy(faces);
            const std::size_t plainMerges = brush_merging::mergeByRescanning(plain, cap);
            EXPECT_EQ(brush_merging::mergeIndexed(indexed, cap), plainMerges) << "layout " << layout;
            expectSameFaces(plain, indexed, "layout " + std::to_string(layout) + " cap " + std::to_string(cap));
            merged += static_cast<int>(plainMerges);
        }
    }
    // The runs capped at 3 add at most 60 * 3 = 180, so passing 300 needs more than 120 merges
    // from the uncapped ones.
    EXPECT_GT(merged, 300) << "the layouts must merge a lot to show anything";
}

TEST(BrushSideMerging, AListHoldingOneFaceTwiceMergesAsTheRescanDoes)
{
    // The two unit squares lie in the plane y = 0 and share the edge x = 1.
    const auto a =
        std::make_shared<BrushSide>(dWinding(dVec3(0, 0, 0), dVec3(1, 0, 0), dVec3(1, 0, 1), dVec3(0, 0, 1)));
    const auto b =
        std::make_shared<BrushSide>(dWinding(dVec3(1, 0, 0), dVec3(2, 0, 0), dVec3(2, 0, 1), dVec3(1, 0, 1)));
    BrushSideList twice{a, b, a};
    // Copied before the first merge, which changes a in place. Adding copy[0] again repeats the
    // sharing of the original list, where deepCopy would make two separate faces.
    BrushSideList copy{std::make_shared<BrushSide>(*a), std::make_shared<BrushSide>(*b)};
    copy.push_back(copy[0]);
    const std::size_t merges = brush_merging::mergeIndexed(twice, 30);
    EXPECT_EQ(brush_merging::mergeByRescanning(copy, 30), merges);
    expectSameFaces(copy, twice, "shared face");
}
