// Editor commands on a terrain object (or the parent of several terrains): clear the grass, zero
// the border heights, lower the heights by a step, double the resolution, scale the ground
// textures. Each command is started in the editor by the switch of its name with a leading b; the
// game never reads the switches and never calls the commands.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/TerrainData.h"

namespace engine {
class Terrain;
} // namespace engine

class TerrainTools : public engine::Component {
public:
    bool bClearGrass = false;
    bool bBorderHTo0_Margin1 = false;
    bool bBorderHTo0_Margin2 = false;
    bool bBorderHTo0_Margin3 = false;
    bool bAllocDownStep1Units = false;
    bool bAllocDownStep2Units = false;
    bool bAllocDownStep5Units = false;
    bool bAllocDownStep10Units = false;
    bool bExtend2X = false;
    bool bScaleTerrainTextures2X = false;
    bool bScaleTerrainTextures05X = false;
    bool bExtend2X_Centered = false;

    /// Every detail layer of every terrain on the object and its children set to 0.
    void ClearGrass();
    void BorderHTo0_Margin1() { SetBorderHeightsTo0(1); }
    /// The same margin as BorderHTo0_Margin1, as the tool has always done.
    void BorderHTo0_Margin2() { SetBorderHeightsTo0(1); }
    void BorderHTo0_Margin3() { SetBorderHeightsTo0(3); }
    void AllocDownStep1Units() { allocDownStep(1.0f); }
    void AllocDownStep2Units() { allocDownStep(2.0f); }
    void AllocDownStep5Units() { allocDownStep(5.0f); }
    void AllocDownStep10Units() { allocDownStep(10.0f); }
    void Extend2X() { internalExtend2X(false); }
    void Extend2X_Centered() { internalExtend2X(true); }
    void ScaleTerrainTextures2X() { ScaleTerrainTextures(2.0f); }
    void ScaleTerrainTextures05X() { ScaleTerrainTextures(0.5f); }

    /// Every sample h becomes (S h + d) / (S + d), S the height range, and the terrain moves d down:
    /// the ground keeps its world height and gains d metres of room below. [Units: m]
    void allocDownStep(float downStep);

    /// Corner copy: target[i, j] = source[i, j]. Centre copy: source[i, j] lands at
    /// target[T0 / 2 + i - S0 / 2, T1 / 2 + j - S1 / 2] (integer halves). Samples that would land
    /// outside the target are left out.
    static void copyInto(const engine::Grid2<float>& source, engine::Grid2<float>& target, bool bCenter);
    static void copyInto(const engine::SplatGrid& source, engine::SplatGrid& target, bool bCenter);

private:
    /// The object's terrain with data, or null after the line "Object has no terrain!" or
    /// "Object has no terrain data!".
    engine::Terrain* checkedTerrain() const;
    void SetBorderHeightsTo0(int margin);
    void internalExtend2X(bool bCenter);
    void ScaleTerrainTextures(float f);
};
