/*
 * Holds the editable cell grid of a house and the work done directly on it: creation, cell edits,
 * floor choice, text export and the gizmo preview. The grid may be null until Start, onValidate or
 * drawGizmos creates one, so most entry points test for that first. Edits and the preview act on
 * currentFloor, while the export walks all floors. Started houses are also kept in the shared list
 * allHouseGrids, which they leave in OnDestroy.
 */
#include "houses/HouseGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Clipboard.h"
#include "geometry/kernel/dBSPSimple.h"
#include "geometry/kernel/dWinding.h"
#include "geometry/scene/CutMeFromParent.h"
#include "geometry/scene/DebugLines.h"
#include "geometry/scene/GeometryDebugDraw.h"
#include "geometry/scene/Polyline.h"
#include "houses/Frustum2.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseGrid_Plugin.h"
#include "houses/HouseMarkers.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The cell names go with data, so its entries can be shown by name; w, h and floors describe how
// that one list is divided.
const auto gridDataType = engine::reflectAsset<HGridData>("HGridData")
                              .field("data", &HGridData::data, house_enum_names::gridCellType())
                              .field("w", &HGridData::w)
                              .field("h", &HGridData::h)
                              .field("floors", &HGridData::floors);

// Fields and methods are registered under these strings, not under the C++ identifiers, so
// renaming a member does not rename its entry. Enum fields also pass their name list, whose order
// must match the enumeration.
const auto houseGridType = engine::reflectComponent<HouseGrid>("HouseGrid")
                               .field("grid", &HouseGrid::grid)
                               .field("step", &HouseGrid::step)
                               .field("plugin", &HouseGrid::plugin)
                               .field("bMergePolys", &HouseGrid::bMergePolys)
                               .field("bDisableVis", &HouseGrid::bDisableVis)
                               .field("bBuildDebugRoomShapes", &HouseGrid::bBuildDebugRoomShapes)
                               .field("debug_furnitureRepeats", &HouseGrid::debug_furnitureRepeats)
                               .field("bUseBrushesForStairs", &HouseGrid::bUseBrushesForStairs)
                               .field("bBuildBSP", &HouseGrid::bBuildBSP)
                               .field("foundationHeight", &HouseGrid::foundationHeight)
                               .field("currentFloor", &HouseGrid::currentFloor)
                               .field("lowWallHeight", &HouseGrid::lowWallHeight)
                               .field("highWallHeight", &HouseGrid::highWallHeight)
                               .field("windowsType", &HouseGrid::windowsType, house_enum_names::windowsType())
                               .field("defaultWindowYDown", &HouseGrid::defaultWindowYDown)
                               .field("defaultWindowYUp", &HouseGrid::defaultWindowYUp)
                               .field("bLastFloorIsRoof", &HouseGrid::bLastFloorIsRoof)
                               .field("lastFloorRoofType", &HouseGrid::lastFloorRoofType, house_enum_names::roofType())
                               .field("bAlwaysSplitWinding", &HouseGrid::bAlwaysSplitWinding)
                               .field("bMergeWindowBrushesIntoBaseBSP", &HouseGrid::bMergeWindowBrushesIntoBaseBSP)
                               .field("bUseBrushesForLadders", &HouseGrid::bUseBrushesForLadders)
                               .field("bShowDebugOutlinePolygons", &HouseGrid::bShowDebugOutlinePolygons)
                               .field("bReapplyRoomMaterials", &HouseGrid::bReapplyRoomMaterials)
                               .field("windowGenMode", &HouseGrid::windowGenMode, house_enum_names::windowGenMode())
                               .method("Extend_Rightx5", &HouseGrid::Extend_Rightx5)
                               .method("Extend_Rightx10", &HouseGrid::Extend_Rightx10)
                               .method("Extend_Leftx5", &HouseGrid::Extend_Leftx5)
                               .method("Extend_Leftx10", &HouseGrid::Extend_Leftx10)
                               .method("Extend_Upx5", &HouseGrid::Extend_Upx5)
                               .method("Extend_Upx10", &HouseGrid::Extend_Upx10)
                               .method("Extend_Downx5", &HouseGrid::Extend_Downx5)
                               .method("Extend_Downx10", &HouseGrid::Extend_Downx10)
                               .method("AddNextFloor_Empty", &HouseGrid::AddNextFloor_Empty)
                               .method("AddNextFloor_CopyLast", &HouseGrid::AddNextFloor_CopyLast)
                               .method("RemoveLastFloor", &HouseGrid::RemoveLastFloor)
                               .method("MirrorX", &HouseGrid::MirrorX)
                               .method("MirrorY", &HouseGrid::MirrorY)
                               .method("SwapXY", &HouseGrid::SwapXY)
                               .method("Shrink_Rightx5", &HouseGrid::Shrink_Rightx5)
                               .method("ResetAll", &HouseGrid::ResetAll)
                               .method("CopyTxtToClipboard", &HouseGrid::CopyTxtToClipboard)
                               .method("TestFullBuild", &HouseGrid::TestFullBuild)
                               .method("TestClearBuild", &HouseGrid::TestClearBuild);

// Engine::reset destroys every house (each leaves the list itself); the corner-sort pivot goes back
// to zero with it.
const engine::StaticReset staticReset{[] {
    // The list holds plain pointers and owns no house, so clearing it destroys nothing.
    HouseGrid::allHouseGrids.clear();
    HouseGrid::lastCenter = dVec3();
}};

/// Plain decimal text of a float, with the fewest digits that read back to the same value.
std::string plainDecimal(float v)
{
    // Fixed notation avoids exponents: 0.00001f becomes 0.00001 and not 1e-05. It also makes long
    // texts, but 64 characters are enough for any finite float; the largest has 39 digits.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(buffer.data(), result.ptr) : std::string("0");
}

} // namespace

HouseGrid::~HouseGrid() = default;

std::unique_ptr<engine::Component> HouseGrid::clone() const
{
    // The copy constructor copies the shared pointers, so at this point both houses refer to the
    // same grids. Each one that exists is then replaced by its own copy; otherwise editing a cell
    // in one house would change the other. A null grid stays null in the copy.
    auto copy = std::make_unique<HouseGrid>(*this);
    if (grid != nullptr) {
        copy->grid = std::make_shared<HGridData>(*grid);
    }
    if (gridWithStairsReplaced != nullptr) {
        copy->gridWithStairsReplaced = std::make_shared<HGridData>(*gridWithStairsReplaced);
    }
    if (gridFloods != nullptr) {
        copy->gridFloods = std::make_shared<HGridIntegers>(*gridFloods);
    }
    return copy;
}

// --- lifecycle ----------------------------------------------------------------------------------

void HouseGrid::Awake()
{
    // The cache follows the object from the start, so a first hide of a never-shown house hides it.
    bVisible = gameObject().activeSelf();
    // A house without a grid is normal here, because Start creates the default one later.
    if (grid != nullptr) {
        grid->normalizeFloors();
        grid->check("HouseGrid::Awake: " + gameObject().name());
    }
}

void HouseGrid::Start()
{
    // The door references are found again by index among this object's own children.
    matchDoorRefs();
    allocGridIfNeeded();
    // The search keeps a house from being listed twice if Start runs again.
    if (std::find(allHouseGrids.begin(), allHouseGrids.end(), this) == allHouseGrids.end()) {
        allHouseGrids.push_back(this);
    }
}

void HouseGrid::OnDestroy()
{
    std::erase(allHouseGrids, this);
}

void HouseGrid::onValidate()
{
    if (grid != nullptr) {
        grid->normalizeFloors();
    }
    // A missing grid, or one of zero width, is replaced by a single square floor. Its cells are
    // left as HGridData creates them, and since a grid now exists, allocGridIfNeeded will not add
    // its border of walls later.
    if (grid == nullptr || grid->w == 0) {
        grid = std::make_shared<HGridData>(VALIDATE_GRID_SIZE, VALIDATE_GRID_SIZE, 1);
    }
}

// --- grid ---------------------------------------------------------------------------------------

int HouseGrid::getTotalFloors() const
{
    // Without a grid there are no floors, so callers get 0 and need no null test of their own.
    return grid != nullptr ? grid->getFloors() : 0;
}

void HouseGrid::allocGridIfNeeded()
{
    if (grid != nullptr) {
        return;
    }
    const int n = DEFAULT_GRID_SIZE;
    grid = std::make_shared<HGridData>(n, n, 1);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The outermost ring becomes wall and the rest empty. For an n of 4 that would be 12
            // wall cells around 4 empty ones.
            const bool border = x == 0 || y == 0 || x == n - 1 || y == n - 1;
            grid->set(x, y, 0, border ? GridCellType::Wall : GridCellType::Empty);
        }
    }
}

void HouseGrid::matchDoorRefs()
{
    const std::vector<Door*> leaves = gameObject().getComponentsInChildren<Door>();
    for (HouseHoleInfo& hole : doorInfos) {
        // An index of -1 marks a hole that has no door to look for.
        if (hole.doorIndex == -1) {
            continue;
        }
        const auto it = std::find_if(leaves.begin(), leaves.end(),
                                     [&hole](const Door* d) { return d->doorIndex == hole.doorIndex; });
        // If no child has the index, the hole keeps the reference it had. If several have it, the
        // first one found is taken.
        if (it != leaves.end()) {
            hole.doorRef = *it;
        }
    }
}

// Tells a built house from one that only has its authoring objects. Children with a RoomDef,
// CutMeFromParent, Polyline or StairsDef are input to the build; one direct child with none of
// these counts as built output. Deeper descendants are not examined, and a house with no children
// is not instantiated.
bool HouseGrid::isInstantiated() const
{
    const engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::GameObject& c = t.getChild(i)->gameObject();
        const bool kept = c.getComponent<RoomDef>() != nullptr || c.getComponent<CutMeFromParent>() != nullptr ||
                          c.getComponent<Polyline>() != nullptr || c.getComponent<StairsDef>() != nullptr;
        if (!kept) {
            return true;
        }
    }
    return false;
}

void HouseGrid::toggle(int i, int j, GridCellType prefType)
{
    if (grid == nullptr) {
        return;
    }
    // The listed types are painted rather than flipped: choosing Door on a cell that is already a
    // door leaves it a door. Any other type falls back to the flip between Empty and Wall. A new
    // cell type must be added to this list before it can be painted.
    switch (prefType) {
    case GridCellType::Empty:
    case GridCellType::Wall:
    case GridCellType::Door:
    case GridCellType::Window:
    case GridCellType::Outside:
    case GridCellType::StairsUp:
    case GridCellType::LowWall:
    case GridCellType::HighWall:
    case GridCellType::EmptyNoCeiling:
        grid->set(i, j, currentFloor, prefType);
        return;
    default:
        toggle(i, j);
        return;
    }
}

void HouseGrid::toggle(int i, int j)
{
    if (grid == nullptr) {
        return;
    }
    // Anything that is not Empty becomes Empty, so flipping a Window cell twice ends in Wall and
    // not in Window again.
    const bool wasEmpty = grid->get(i, j, currentFloor) == GridCellType::Empty;
    grid->set(i, j, currentFloor, wasEmpty ? GridCellType::Wall : GridCellType::Empty);
}

void HouseGrid::viewFloor(int fc)
{
    currentFloor = fc;
    const int floors = getTotalFloors();
    // A floor past the top is brought down to the last one: with 3 floors, asking for 5 selects 2.
    // Without a grid there is no limit to apply, and the request is stored as given.
    if (grid != nullptr && fc >= floors) {
        currentFloor = floors - 1;
    }
}

// --- text form ----------------------------------------------------------------------------------

void HouseGrid::HouseGridWriteText::writeValue(std::string_view text)
{
    // The space is put before a value and not after it, so lines never end in one.
    if (bWantsSpace) {
        s += ' ';
    }
    s += text;
    bWantsSpace = true;
}

void HouseGrid::HouseGridWriteText::writeFloat(float v)
{
    writeValue(plainDecimal(v));
}

void HouseGrid::HouseGridWriteText::writeInt(int v)
{
    writeValue(std::to_string(v));
}

void HouseGrid::HouseGridWriteText::writeByte(std::uint8_t v)
{
    // Bytes appear as decimal numbers, not as characters, which keeps the cell codes readable.
    writeValue(std::to_string(static_cast<unsigned>(v)));
}

void HouseGrid::HouseGridWriteText::writeVec3(const engine::Vector3& v)
{
    writeFloat(v.x);
    writeFloat(v.y);
    writeFloat(v.z);
}

void HouseGrid::HouseGridWriteText::markNewLine()
{
    // Clearing the flag keeps the first value of the new line from getting a leading space.
    bWantsSpace = false;
    s += '\n';
}

void HouseGrid::HouseGridWriteText::writeLineComment(std::string_view t)
{
    if (bWantsSpace) {
        s += '\n';
    }
    bWantsSpace = false;
    s += "// ";
    s += t;
    s += '\n';
}

// Writes the floor count and both sizes first, because they tell how many cell values follow. Each
// floor then has one line for each x, holding h values: a floor with w = 2 and h = 3 gives two
// lines of three numbers. Rooms come last, as a count and then a type and a position for each. The
// order of these calls is the format, so changing it changes what readers must expect.
void HouseGrid::writeToStream(HouseGridWriteStream& ws) const
{
    if (grid == nullptr) {
        engine::Log::warning("HouseGrid::writeToStream: " + gameObject().name() + " has no grid");
        return;
    }
    const HGridData& g = *grid;
    ws.writeLineComment("levels");
    ws.writeInt(g.getFloors());
    ws.writeLineComment("sizeX");
    ws.writeInt(g.w);
    ws.writeLineComment("sizeY");
    ws.writeInt(g.h);
    ws.writeLineComment("data");
    for (int f = 0; f < g.getFloors(); ++f) {
        ws.writeLineComment("floor " + std::to_string(f));
        for (int x = 0; x < g.w; ++x) {
            // Lines between rows only: the next comment line ends the last one.
            if (x > 0) {
                ws.markNewLine();
            }
            for (int y = 0; y < g.h; ++y) {
                ws.writeByte(static_cast<std::uint8_t>(g.get(x, y, f)));
            }
        }
    }
    // Rooms come from the RoomDef children and not from the grid, numbered in the order in which
    // the search returns them.
    const std::vector<RoomDef*> markers = gameObject().getComponentsInChildren<RoomDef>();
    ws.writeLineComment("rooms");
    ws.writeLineComment("roomCount");
    ws.writeInt(static_cast<int>(markers.size()));
    for (std::size_t i = 0; i < markers.size(); ++i) {
        ws.writeLineComment("room " + std::to_string(i));
        ws.writeByte(static_cast<std::uint8_t>(markers[i]->type));
        ws.writeVec3(markers[i]->transform().position());
    }
}

void HouseGrid::copyToClipboard() const
{
    HouseGridWriteText text;
    // Without a grid this only logs a warning, and the empty text is still passed on.
    writeToStream(text);
    CopyToClipboard(text.s);
}

void HouseGrid::CopyToClipboard(const std::string& text)
{
    engine::Clipboard::setText(text);
}

// --- debug drawing ------------------------------------------------------------------------------

void HouseGrid::debugDrawSide(const BrushSide* bs, const engine::Color& c) const
{
    if (bs != nullptr) {
        // A side may have no winding yet; null is passed on then, and debugDrawWinding ignores it.
        debugDrawWinding(bs->winding ? &*bs->winding : nullptr, c);
    }
}

void HouseGrid::debugDrawWinding(const dWinding* w, const engine::Color& c) const
{
    if (w != nullptr) {
        // Winding points are taken as local to the house, so its matrix places the drawing where
        // the house stands.
        GeometryDebugDraw::drawFilledTransformed(*w, transform().localToWorldMatrix(), c, DEBUG_WINDING_TIME);
    }
}

// Returns false only for Outside, meaning that nothing is to be drawn, and then leaves out
// untouched. Types without a colour of their own come out red, so a new cell type shows up in the
// preview at once.
bool HouseGrid::gizmoCellColor(GridCellType t, engine::Color& out)
{
    switch (t) {
    case GridCellType::Outside:
        return false;
    case GridCellType::Wall:
        out = engine::Color::black();
        break;
    case GridCellType::Empty:
        out = engine::Color::white();
        break;
    case GridCellType::Window:
        out = engine::Color::blue();
        break;
    case GridCellType::Door:
        out = engine::Color::green();
        break;
    case GridCellType::StairsUp:
        out = engine::Color::yellow();
        break;
    case GridCellType::LowWall:
        out = engine::Color(1.0f, 0.7f, 0.7f, 1.0f);
        break;
    case GridCellType::HighWall:
        out = engine::Color::cyan();
        break;
    case GridCellType::EmptyNoCeiling:
        out = engine::Color::magenta();
        break;
    default:
        out = engine::Color::red();
        break;
    }
    return true;
}

void HouseGrid::drawGizmos()
{
    // The preview stands in for the house until it is built. Testing this first also means that a
    // built house is not given a grid just by being drawn.
    if (isInstantiated()) {
        return;
    }
    // Drawing can come before Start, so the default grid may be created here; Start then finds it
    // and keeps it.
    allocGridIfNeeded();
    const engine::Matrix4x4& m = transform().localToWorldMatrix();
    const auto line = [&m](const engine::Vector3& a, const engine::Vector3& b, const engine::Color& c) {
        DebugLines::drawGizmoLine(m.multiplyPoint(a), m.multiplyPoint(b), c);
    };
    const float half = step * 0.5f;
    for (int y = 0; y < grid->h; ++y) {
        for (int x = 0; x < grid->w; ++x) {
            engine::Color c;
            if (!gizmoCellColor(grid->get(x, y, currentFloor), c)) {
                continue;
            }
            // The grid's y runs along the world-up-free z axis of the house, and cells are centred
            // on multiples of step. With a step of 1, cell 0 reaches from -0.5 to 0.5 and cell 1
            // from 0.5 to 1.5. The height is 0 whichever floor is selected.
            const engine::Vector3 centre(static_cast<float>(x) * step, 0.0f, static_cast<float>(y) * step);
            // The twelve edges of the cell's cube: four along each axis.
            for (int axis = 0; axis < 3; ++axis) {
                const int u = (axis + 1) % 3;
                const int v = (axis + 2) % 3;
                for (int k = 0; k < 4; ++k) {
                    engine::Vector3 a = centre;
                    // The two low bits of k choose the signs on the other two axes, so k from 0 to
                    // 3 visits the four parallel edges. For axis 0, u is 1 and v is 2, and k = 1
                    // gives the edge at +half in y and -half in z.
                    a[u] += (k & 1) != 0 ? half : -half;
                    a[v] += (k & 2) != 0 ? half : -half;
                    // b is copied before a is moved, so the two ends lie half a step to either
                    // side of the same point.
                    engine::Vector3 b = a;
                    a[axis] -= half;
                    b[axis] += half;
                    line(a, b, c);
                }
            }
        }
    }
    const engine::Color yellow = engine::Color::yellow();
    // The far edge of the last cell: with w = 4 and a step of 1 it is 3.5, since the first cell
    // begins at -0.5.
    const float endX = static_cast<float>(grid->w) * step - half;
    const float endZ = static_cast<float>(grid->h) * step - half;
    // The loop includes w itself, because w cells side by side have w + 1 borders.
    for (int i = 0; i <= grid->w; ++i) {
        const float x = static_cast<float>(i) * step - half;
        line({x, 0.0f, -half}, {x, 0.0f, endZ}, yellow);
    }
    for (int i = 0; i <= grid->h; ++i) {
        const float z = static_cast<float>(i) * step - half;
        line({-half, 0.0f, z}, {endX, 0.0f, z}, yellow);
    }
}
