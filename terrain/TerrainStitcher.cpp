#include "terrain/TerrainStitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "terrain/TerrainGridCell.h"

#include <sstream>

namespace {

const auto terrainStitcherType =
    engine::reflectComponent<TerrainStitcher>("TerrainStitcher")
        .usedBy(engine::TypeUse::Editor)
        .field("cells", &TerrainStitcher::cells)
        .field("bStichAllTerrainDatas_Simple", &TerrainStitcher::bStichAllTerrainDatas_Simple)
        .method("StichAllTerrainDatas_Simple", &TerrainStitcher::StichAllTerrainDatas_Simple);

} // namespace

void TerrainStitcher::Awake()
{
    getAllCells();
    UpdateNeightbours(false);
}

void TerrainStitcher::StichAllTerrainDatas_Simple()
{
    getAllCells();
    UpdateNeightbours(true);
}

void TerrainStitcher::getAllCells()
{
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (TerrainGridCell* cell = t.getChild(i)->gameObject().getComponent<TerrainGridCell>()) {
            cells.emplace_back(cell);
        }
    }
}

TerrainGridCell* TerrainStitcher::findCell(int x, int z) const
{
    for (const engine::Ref<TerrainGridCell>& cell : cells) {
        TerrainGridCell* c = cell.get();
        if (c != nullptr && c->x == x && c->z == z) {
            return c;
        }
    }
    return nullptr;
}

engine::Terrain* TerrainStitcher::findCell_Ter(int x, int z) const
{
    const TerrainGridCell* cell = findCell(x, z);
    return cell != nullptr ? cell->childTerrain.get() : nullptr;
}

void TerrainStitcher::UpdateNeightbours(bool bAllowInEditorStiching)
{
    // A copy: stitching changes no list, but a tile may be destroyed by what it calls.
    const std::vector<engine::Ref<TerrainGridCell>> tiles = cells;
    for (const engine::Ref<TerrainGridCell>& cell : tiles) {
        UpdateNeightbours(cell.get(), bAllowInEditorStiching);
    }
}

void TerrainStitcher::UpdateNeightbours(TerrainGridCell* tgc, bool bAllowInEditorStiching)
{
    if (tgc == nullptr) {
        return;
    }
    engine::Terrain* left = findCell_Ter(tgc->x - 1, tgc->z);
    engine::Terrain* right = findCell_Ter(tgc->x + 1, tgc->z);
    engine::Terrain* top = findCell_Ter(tgc->x, tgc->z + 1);
    engine::Terrain* bottom = findCell_Ter(tgc->x, tgc->z - 1);
    engine::Terrain* own = tgc->childTerrain.get();
    if (own == nullptr) {
        return;
    }
    own->setNeighbors(left, top, right, bottom);
    if (!bAllowInEditorStiching || own->terrainData == nullptr) {
        return;
    }
    engine::TerrainData& data = *own->terrainData;
    engine::Grid2<float> h = data.getHeights(0, 0, data.heightmapWidth(), data.heightmapHeight());
    // Edges of different resolutions meet only where both have samples.
    if (right != nullptr && right->terrainData != nullptr) {
        const engine::TerrainData& r = *right->terrainData;
        const engine::Grid2<float> rh = r.getHeights(0, 0, r.heightmapWidth(), r.heightmapHeight());
        const int lastColumn = r.heightmapHeight() - 1;
        for (int i = 0; i < r.heightmapWidth() && i < h.rows; ++i) {
            if (lastColumn < h.columns) {
                h.at(i, lastColumn) = rh.at(i, 0);
            }
        }
    }
    if (bottom != nullptr && bottom->terrainData != nullptr) {
        const engine::TerrainData& b = *bottom->terrainData;
        const engine::Grid2<float> bh = b.getHeights(0, 0, b.heightmapWidth(), b.heightmapHeight());
        const int lastRow = b.heightmapHeight() - 1;
        for (int i = 0; i < b.heightmapWidth() && i < h.columns; ++i) {
            h.at(0, i) = bh.at(lastRow, i);
        }
    }
    data.setHeights(0, 0, h);
}

void TerrainStitcher::addAllTerrainsPixelError(float pe_delta)
{
    for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
        terrain->heightmapPixelError += pe_delta;
        std::ostringstream line;
        line << "Now pixel error for terrain " << terrain->gameObject().name() << " is "
             << terrain->heightmapPixelError;
        engine::Log::info(line.str());
    }
}

void TerrainStitcher::setAllTerrainsPixelError(float pe)
{
    for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
        terrain->heightmapPixelError = pe;
    }
}

void TerrainStitcher::setAllTerrainsBaseMapDist(float bd)
{
    for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
        terrain->basemapDistance = bd;
    }
}
