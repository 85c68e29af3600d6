// A single-precision plane for the portal pass: the points p with dot(normal, p) + distance = 0.
// The signed distance is positive on the side the normal points to (the engine's plane convention,
// the opposite sign of the kernel's dPlane::dist).
#pragma once

#include "engine/math/Vector3.h"

struct fPlane {
    engine::Vector3 normal;
    float distance = 0.0f;

    /// normal = normalise((b - a) × (c - a)); distance = -dot(normal, a).
    void Set3Points(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
    /// dot(normal, p) + distance.
    float GetDistanceToPoint(const engine::Vector3& p) const { return engine::Vector3::dot(normal, p) + distance; }
    /// normal = normalise(n); distance = -dot(n, p) with n as given (not normalised).
    void SetNormalAndPosition(const engine::Vector3& n, const engine::Vector3& p);

    friend bool operator==(const fPlane&, const fPlane&) = default;
};
