/*
 * Checks dVec2 at its edges: ties, indexes out of range, vectors too short to normalise and an
 * empty point list.
 */
#include "geometry/kernel/dVec2.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(dVec2, BasicsAndTextForm)
{
    EXPECT_EQ(dVec2(1, 2).toString(), "1 2");
    EXPECT_EQ(dVec2(1, 2).getPerpendicular(), dVec2(2, -1));
    EXPECT_EQ(dVec2(1, -1).getLargestAxis(), 0);
    // Magnitudes are compared, so -2 beats 1, while the tie above goes to x.
    EXPECT_EQ(dVec2(1, -2).getLargestAxis(), 1);
    dVec2 v(1, 2);
    v.set(2, 5);
    EXPECT_EQ(v, dVec2(1, 2));
    EXPECT_EQ(v[2], 0);
    // 1e-10 is below NORMALIZE_EPSILON, so the vector must come back untouched.
    dVec2 tiny(1e-10, 0);
    tiny.normalize();
    EXPECT_EQ(tiny, dVec2(1e-10, 0));
    EXPECT_EQ(dVec2(engine::Vector3(1, 2, 3)), dVec2(1, 2));
    EXPECT_EQ(dVec2(1, 2).toVector3XY(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(dVec2::pointCenter({}), dVec2::zero);
}

TEST(dVec2, PerpendicularSelfTestPasses)
{
    engine::LogCapture capture;
    dVec2::testPerpendiculars();
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "All 2D perpendicular tests done!"));
}
