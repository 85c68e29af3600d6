// Links the tiles under one parent as terrain neighbours and, on the editor command, copies border
// heights between them so they meet: each tile takes over its +x edge from the tile on its right
// and its -z edge from the tile below. Also sets the pixel error or base-map distance of every
// active terrain.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Terrain;
} // namespace engine

class TerrainGridCell;

class TerrainStitcher : public engine::Component {
public:
    std::vector<engine::Ref<TerrainGridCell>> cells; ///< the tiles, empty at creation
    bool bStichAllTerrainDatas_Simple = false;

    /// getAllCells, then links every tile without copying heights.
    void Awake() override;

    /// getAllCells, then links every tile and copies the border heights.
    void StichAllTerrainDatas_Simple();

    /// The first entry of cells with these indices, or null.
    TerrainGridCell* findCell(int x, int z) const;
    /// That tile's terrain, or null.
    engine::Terrain* findCell_Ter(int x, int z) const;
    /// UpdateNeightbours(tile, bAllowInEditorStiching) for every entry of cells, in order.
    void UpdateNeightbours(bool bAllowInEditorStiching);
    /// Links tgc's terrain to its left, top, right and bottom tiles; with bAllowInEditorStiching also
    /// copies its right neighbour's first column into its last column and its bottom neighbour's
    /// last row into its first row. Null tgc: nothing.
    void UpdateNeightbours(TerrainGridCell* tgc, bool bAllowInEditorStiching);

    /// Every active terrain's pixel error += pe_delta, with one log line each.
    static void addAllTerrainsPixelError(float pe_delta);
    static void setAllTerrainsPixelError(float pe);
    static void setAllTerrainsBaseMapDist(float bd);

private:
    /// Appends the TerrainGridCell of every direct child, in order; cells is not emptied first.
    void getAllCells();
};
