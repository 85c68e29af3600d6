// Tolerant comparisons for tests of the math types, with readable failure messages.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "engine/math/Math.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& out, const Vector2& v)
{
    return out << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Vector3& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Vector4& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Quaternion& q)
{
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Color& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace testing_support {

/// Tolerance of the math tests: float work over a handful of operations.
inline constexpr float TEST_EPSILON = 1e-5f;

template <class T>
::testing::AssertionResult near(const T& actual, const T& expected, float eps = TEST_EPSILON)
{
    if (T::approximatelyEqual(actual, expected, eps)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << eps << " of " << expected;
}

/// Same rotation (q and -q alike), within eps degrees.
inline ::testing::AssertionResult sameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float epsDegrees = 1e-3f)
{
    const float degrees = Quaternion::angle(actual, expected);
    if (degrees <= epsDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is " << degrees << " degrees from " << expected;
}

} // namespace testing_support
} // namespace engine
