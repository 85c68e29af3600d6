/*
 * Checks the matrix code against known geometry and against the quaternion and vector operations.
 * A shared table of poses drives the tests that build, invert and take apart TRS matrices. The
 * others use small hand-worked numbers for projections, lookAt(), element layout and the logged
 * results of bad input. Comparisons are exact where values are only copied or are small whole
 * numbers, and use a tolerance where rounding enters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/MathTesting.h"

namespace engine {
namespace {

using testing_support::near;
using testing_support::sameRotation;

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The poses add difficulty step by step: identity, rotation with a move, uneven scale, then a
// mirror. The negative scale sits on x because lossyScale() reports a mirror there; on y or z the
// pose would not read back as entered.
const Pose POSES[] = {
    {{0.0f, 0.0f, 0.0f}, Quaternion::identity(), {1.0f, 1.0f, 1.0f}},
    {{1.0f, -2.0f, 3.0f}, Quaternion::euler(30.0f, 45.0f, 60.0f), {1.0f, 1.0f, 1.0f}},
    {{10.0f, 0.5f, -7.0f}, Quaternion::euler(-80.0f, 190.0f, 5.0f), {2.0f, 0.5f, 3.0f}},
    {{-3.0f, 4.0f, 0.0f}, Quaternion::euler(0.0f, 90.0f, 0.0f), {-1.0f, 2.0f, 1.0f}},
};

TEST(Matrix4x4, TrsTimesInverseIsIdentity)
{
    for (const Pose& pose : POSES) {
        const Matrix4x4 m = Matrix4x4::trs(pose.position, pose.rotation, pose.scale);
        // Both orders are checked, with the matrix on the left and on the right of its inverse.
        EXPECT_TRUE(Matrix4x4::approximatelyEqual(m * m.inverse(), Matrix4x4::identity(), 1e-5f)) << pose.position;
        EXPECT_TRUE(Matrix4x4::approximatelyEqual(m.inverse() * m, Matrix4x4::identity(), 1e-5f)) << pose.position;
        // Rotation and translation leave the determinant alone, so it is the product of the
        // scales: 3 for the third pose and -2 for the mirrored one.
        EXPECT_NEAR(m.determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves)
{
    const Vector3 v{1.0f, 2.0f, -0.5f};
    for (const Pose& pose : POSES) {
        const Matrix4x4 m = Matrix4x4::trs(pose.position, pose.rotation, pose.scale);
        // Worked out without any matrix, which makes it an independent check of the order scale,
        // rotate, move.
        const Vector3 expected = pose.rotation * Vector3::scale(pose.scale, v) + pose.position;
        EXPECT_TRUE(near(m.multiplyPoint3x4(v), expected));
        // Matches multiplyPoint3x4() because a TRS matrix keeps w at 1.
        EXPECT_TRUE(near(m.multiplyPoint(v), expected));
        EXPECT_TRUE(near(m.multiplyVector(v), pose.rotation * Vector3::scale(pose.scale, v)));
        // The rightmost factor acts first, so scale stands last in the product.
        const Matrix4x4 composed =
            Matrix4x4::translate(pose.position) * Matrix4x4::rotate(pose.rotation) * Matrix4x4::scale(pose.scale);
        EXPECT_TRUE(Matrix4x4::approximatelyEqual(composed, m));
    }
}

TEST(Matrix4x4, RotationAndLossyScaleRebuildTrs)
{
    for (const Pose& pose : POSES) {
        const Matrix4x4 m = Matrix4x4::trs(pose.position, pose.rotation, pose.scale);
        EXPECT_TRUE(near(m.lossyScale(), pose.scale)) << pose.position;
        EXPECT_TRUE(sameRotation(m.rotation(), pose.rotation)) << pose.position;
        // Exact, because trs() stores the position in column 3 unchanged.
        EXPECT_EQ(m.translation(), pose.position);
    }
    // A zero x scale wipes out column 0, so rotation() has to rebuild that axis from y and z.
    const Matrix4x4 flat = Matrix4x4::trs(Vector3::zero(), Quaternion::euler(0.0f, 30.0f, 0.0f), {0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(sameRotation(flat.rotation(), Quaternion::euler(0.0f, 30.0f, 0.0f)));
}

TEST(Matrix4x4, PointsMoveAndVectorsDoNot)
{
    const Matrix4x4 m = Matrix4x4::translate({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(m.multiplyPoint({1.0f, 1.0f, 1.0f}), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(m.multiplyVector({1.0f, 1.0f, 1.0f}), Vector3(1.0f, 1.0f, 1.0f));
    // With w = 0 the translation column is multiplied away.
    EXPECT_EQ(m * Vector4(1.0f, 1.0f, 1.0f, 0.0f), Vector4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(m.getColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(m.getRow(0), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m(1, 3), 2.0f);
    // Transposing moves the translation from column 3 to row 3.
    EXPECT_EQ(m.transpose().getRow(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheCube)
{
    const Matrix4x4 p = Matrix4x4::perspective(90.0f, 2.0f, 0.5f, 100.0f);
    EXPECT_TRUE(near(p.multiplyPoint({0.0f, 0.0f, 0.5f}), Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(near(p.multiplyPoint({0.0f, 0.0f, 100.0f}), Vector3(0.0f, 0.0f, 1.0f), 1e-4f));
    // At depth 10 a 90 degree view spans y in [-10, 10], x in [-20, 20].
    const Vector3 corner = p.multiplyPoint({20.0f, -10.0f, 10.0f});
    // The x factor is 1 / 2 for this aspect, so x = 20 * 0.5 / 10 = 1, and y = -10 / 10 = -1.
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);

    const Matrix4x4 o = Matrix4x4::ortho(-4.0f, 4.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_TRUE(near(o.multiplyPoint({4.0f, -2.0f, 1.0f}), Vector3(1.0f, -1.0f, -1.0f)));
    EXPECT_TRUE(near(o.multiplyPoint({0.0f, 0.0f, 11.0f}), Vector3(0.0f, 0.0f, 1.0f)));
}

TEST(Matrix4x4, LookAtPlacesForwardOnTheTarget)
{
    const Vector3 from{1.0f, 2.0f, 3.0f};
    const Vector3 to{4.0f, 2.0f, 7.0f};
    const Matrix4x4 placed = Matrix4x4::lookAt(from, to);
    // The offset from eye to target is (3, 0, 4), which has length 5, so the target lies 5 units
    // along local forward.
    EXPECT_TRUE(near(placed.multiplyPoint({0.0f, 0.0f, 5.0f}), to, 1e-4f));
    // The inverse works as the view matrix and takes the target back onto the +z axis.
    EXPECT_TRUE(near(placed.inverse().multiplyPoint(to), Vector3(0.0f, 0.0f, 5.0f), 1e-4f));
}

TEST(Matrix4x4, BadInputIsLoggedWithDefinedResults)
{
    // Must exist before the first bad call, so that its error is there for contains() to find.
    LogCapture capture;
    EXPECT_TRUE(Matrix4x4::perspective(60.0f, 1.5f, 1.0f, 1.0f).isIdentity());
    EXPECT_TRUE(Matrix4x4::perspective(0.0f, 1.5f, 1.0f, 10.0f).isIdentity());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Matrix4x4::perspective:"));
    EXPECT_TRUE(Matrix4x4::ortho(1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f).isIdentity());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Matrix4x4::ortho:"));
    // A flattened axis makes the determinant exactly 0, so the result is the zero matrix and can
    // be compared exactly.
    EXPECT_EQ(Matrix4x4::scale({1.0f, 0.0f, 1.0f}).inverse(), Matrix4x4::zero());

    Matrix4x4 m = Matrix4x4::identity();
    EXPECT_EQ(m.getColumn(4), Vector4::zero());
    m.setRow(-1, Vector4::one());
    m(0, 9) = 5.0f;
    // Shows that neither the bad setRow() nor the write through m(0, 9) touched an element.
    EXPECT_TRUE(m.isIdentity());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Matrix4x4::getColumn: index 4"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Matrix4x4::setRow: index -1"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Matrix4x4::operator(): index 9"));
}

TEST(Matrix4x4, RowsColumnsAndElementsAgree)
{
    Matrix4x4 m;
    m.setColumn(1, {1.0f, 2.0f, 3.0f, 4.0f});
    m.setRow(2, {5.0f, 6.0f, 7.0f, 8.0f});
    // The row was written after the column, so their shared element (2, 1) changed from 3 to 6.
    EXPECT_EQ(m.getColumn(1), Vector4(1.0f, 2.0f, 6.0f, 4.0f));
    EXPECT_EQ(m(2, 3), 8.0f);
    // Pins the column-major layout: m[4] is row 0 of column 1. Stored by rows, it would be element
    // (1, 0), which is 0.
    EXPECT_EQ(m.m[1 * 4 + 0], 1.0f);
    EXPECT_FALSE(m.isIdentity());
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
}

} // namespace
} // namespace engine
