// Ramps of a value over an interval of a coordinate.
#pragma once

class TerrainCreator {
public:
    /// 0 when at > e; val when at < s; otherwise val (e - at) / (e - s).
    static float RampLerp_Linear(float val, float at, float s, float e)
    {
        if (at > e) {
            return 0.0f;
        }
        if (at < s) {
            return val;
        }
        return val * (e - at) / (e - s);
    }
};
