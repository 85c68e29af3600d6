// A noise module maps a world point (x, y, z) to a double, nominally in [-1, 1]: -1 is the lowest
// ground (sea bottom), +1 the highest. Modules are composed by wrapping: a module holds one or two
// source modules, shared and never changed, and transforms their values or their input
// coordinates. Every module is immutable after construction and evaluates purely from its inputs.
// Standard library only.
#pragma once

#include <memory>

class INoise {
public:
    virtual ~INoise() = default;

    /// The field value at a world point; the base answers 0.
    virtual double Noise(double x, double y, double z) const
    {
        (void)x;
        (void)y;
        (void)z;
        return 0.0;
    }
    /// Whether the point lies in a river's band; only a river module answers true.
    virtual bool IsInsideRiverRange(double x, double y, double z) const
    {
        (void)x;
        (void)y;
        (void)z;
        return false;
    }

protected:
    /// From the [-1, 1] scale to [0, 1].
    static double b2p(double d) { return d * 0.5 + 0.5; }
    /// From [0, 1] back to [-1, 1].
    static double p2b(double d) { return 2.0 * d - 1.0; }
};

/// A shared, read-only source module.
using NoiseRef = std::shared_ptr<const INoise>;
