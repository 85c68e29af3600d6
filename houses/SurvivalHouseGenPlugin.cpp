/*
 * Fits out the objects of a generated house through callbacks. Doors and glass panes become
 * breakable parts through makeBreakable(), which also gives them an inline model, and
 * onHouseReady() saves the inline models. Furniture goes through a table: matches() finds the
 * objects a row's word names, and applyRow() gives them a container where the row asks for one,
 * then a FurnitureObject with the model code. Components are looked up before they are added, so
 * an object handled twice is set up again and not doubled.
 */
#include "houses/SurvivalHouseGenPlugin.h"

#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "houses/HouseGrid_InlineModel.h"
#include "houses/HouseMarkers.h"
#include "items/StorageInventory.h"
#include "world/DestroyableBase.h"
#include "world/FurnitureObject.h"
#include "world/UncombinedMeshRef.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using C = CachedPrefabCode;
using Size = StorageSize;
using Type = StorageType;

// The variable exists for its initialiser, which registers the component type during static
// initialisation.
const auto survivalPluginType =
    engine::reflectComponent<SurvivalHouseGenPlugin>("SurvivalHouseGenPlugin").base<HouseGrid_Plugin>();

void makeBreakable(engine::GameObject& go, PhysicsMatter mat, int health)
{
    // A part already on the object is reused, but its material and health are still overwritten.
    auto* part = go.getComponent<DestroyableBase>();
    if (part == nullptr) {
        part = engine::addComponentBy<SurvivalHouseGenPlugin, DestroyableBase>(go);
    }
    part->mat = mat;
    part->setStartHealth(health);
    if (go.getComponent<HouseGrid_InlineModel>() == nullptr) {
        engine::addComponentBy<SurvivalHouseGenPlugin, HouseGrid_InlineModel>(go);
    }
}

// --- the furniture table ------------------------------------------------------------------------

/// FindOne: the first object whose name holds the word in any letter case; FindAll: every object
/// whose name holds it with case. Both skip "_LOD" objects but search their children.
enum class Search { FindOne, FindAll };
/// Furniture: only the furniture code. Storage: a container with the row's settings, then the
/// furniture. Setup: a container configured by setupStorageFor, then the furniture.
enum class Action { Furniture, Storage, Setup };
/// Which object takes the container (and, for Inst, also the furniture).
enum class On { Found, Inst, InstStorageFoundFurniture };

/// The code of the toilet and fridge rows follows the piece's own name.
using CodeByName = C (*)(const std::string& instName);

// Rows are filled by position, so the order of the fields matters, and a row may stop after code
// to take the defaults. Size, type and storageName are read only for Action::Storage. When
// codeByName is set it replaces code, which is why those rows hold NotSet.
struct Row {
    Search search;
    std::string_view word;
    Action action;
    On on;
    C code;
    Size size = Size::Storage5x4;
    Type type = Type::Unknown;
    std::string_view storageName{};
    CodeByName codeByName = nullptr;
};

bool holds(const std::string& name, std::string_view part)
{
    return name.find(part) != std::string::npos;
}

// These tests respect letter case and the first hit wins, while the table's find-one search
// ignores case and may match a child. A piece can therefore be found as a toilet and still have a
// name unknown here; the error is logged and the piece is saved with NotSet.
C toiletCode(const std::string& n)
{
    if (holds(n, "toilet2Fixed")) {
        return C::Toilet2Fixed;
    }
    if (holds(n, "toilet3fixed")) {
        return C::Toilet3Fixed;
    }
    if (holds(n, "dirtytoiletfixed")) {
        return C::DirtyToiletFixed;
    }
    if (holds(n, "lod_Toilet")) {
        return C::Toilet;
    }
    engine::Log::error("Unknown toilet type");
    return C::NotSet;
}

C fridgeCode(const std::string& n)
{
    // Any name without "oldFridge2" gives the high model, with no error for unknown names.
    return holds(n, "oldFridge2") ? C::FridgeLow : C::FridgeHigh;
}

// clang-format off
const std::array<Row, 26> ROWS = {{
    {Search::FindOne, "DeskFixed", Action::Furniture, On::Found, C::DeskFixed},
    {Search::FindAll, "ChairModelFixed", Action::Furniture, On::Found, C::ChairModelFixed},
    {Search::FindOne, "pfb_lod_Bed", Action::Furniture, On::Found, C::BedSingle},
    {Search::FindOne, "pfb_lod_bookshelf", Action::Furniture, On::Found, C::Bookshelf},
    {Search::FindOne, "washing", Action::Storage, On::Inst, C::WashingMachine, Size::Storage4x2, Type::WashingMachine, "Washing Machine"},
    {Search::FindOne, "pfb_lod_flatTVfixed", Action::Furniture, On::Found, C::FlatTV},
    {Search::FindOne, "pfb_lod_cabinedForTVFixed_low", Action::Setup, On::Found, C::CabinetForTV_Lower},
    {Search::FindOne, "pfb_lod_cabinedForTVFixed_up", Action::Setup, On::Found, C::CabinetForTV_Upper},
    {Search::FindOne, "pfb_lod_Sink", Action::Furniture, On::Found, C::Sink},
    {Search::FindOne, "pfb_lod_bathtub2Fixed", Action::Furniture, On::Found, C::Bathtub2},
    {Search::FindOne, "pfb_lod_static_filingCabinetStatic", Action::Setup, On::Found, C::FillingCabinet},
    {Search::FindOne, "pfb_lod_lockerStaticFixed", Action::Storage, On::Found, C::Locker, Size::Storage4x2, Type::Locker, "Locker"},
    {Search::FindOne, "toilet", Action::Storage, On::InstStorageFoundFurniture, C::NotSet, Size::Storage4x1, Type::Toilet, "Toilet", &toiletCode},
    {Search::FindAll, "pfb_desk", Action::Storage, On::Found, C::OfficeDesk, Size::Storage4x1, Type::OfficeDesk, "Desk"},
    {Search::FindAll, "TableLight", Action::Furniture, On::Found, C::TableLight},
    {Search::FindAll, "ChairLight", Action::Furniture, On::Found, C::ChairLight},
    {Search::FindOne, "pfb_lod_snackMachine", Action::Furniture, On::Found, C::SnackMachine},
    {Search::FindOne, "pfb_lod_drinkMachine", Action::Furniture, On::Found, C::DrinkMachine},
    {Search::FindOne, "CeilingLamp_ShortCable_sepBulb", Action::Furniture, On::Found, C::CeilingLamp_ShortCable_sepBulb},
    {Search::FindOne, "pfb_lod_sofaFixed", Action::Furniture, On::Found, C::SofaFixed},
    {Search::FindOne, "pfb_lod_Desk", Action::Storage, On::Found, C::OldDesk, Size::Storage4x1, Type::OldDesk, "Desk Drawer"},
    {Search::FindOne, "PFB_oldCabinetFixed", Action::Storage, On::Found, C::OldCabinet, Size::Storage4x2, Type::OldCabinet, "Old Cabinet"},
    {Search::FindOne, "pfb_furnitureDramaCupboard", Action::Storage, On::Found, C::OldCupboard, Size::Storage4x2, Type::OldCabinet, "Old Cupboard"},
    {Search::FindOne, "pfb_lod_industrial_Sink", Action::Furniture, On::Found, C::IndustrialSink},
    {Search::FindOne, "pfb_retroCabinetClosed", Action::Storage, On::Found, C::OldWardrobe, Size::Storage4x2, Type::OldWardrobe, "Old Wardrobe"},
    {Search::FindOne, "Fridge", Action::Storage, On::Inst, C::NotSet, Size::Storage4x2, Type::Fridge, "Fridge", &fridgeCode},
}};
// clang-format on

/// The object's container; a second row matching the same object configures the one it has
/// rather than adding another, which would save the piece twice.
StorageInventory& storageOn(engine::GameObject& go)
{
    auto* si = go.getComponent<StorageInventory>();
    return si != nullptr ? *si : *go.addComponent<StorageInventory>();
}

void applyRow(const Row& row, engine::GameObject& inst, engine::GameObject& found)
{
    // The name tested is that of the whole piece, not of the object the search found.
    const C code = row.codeByName != nullptr ? row.codeByName(inst.name()) : row.code;
    // On::Found puts both parts on the found object and On::Inst both on the piece. The third
    // choice splits them, as in the toilet row: container on the piece, furniture on the found
    // object.
    engine::GameObject& storageHolder = row.on == On::Found ? found : inst;
    engine::GameObject& furnitureHolder = row.on == On::Inst ? inst : found;
    if (row.action == Action::Storage) {
        StorageInventory& si = storageOn(storageHolder);
        si.storageSize = row.size;
        si.storageType = row.type;
        si.storageName = std::string(row.storageName);
        si.renderModel = code;
    } else if (row.action == Action::Setup) {
        storageOn(storageHolder).setupStorageFor(code);
    }
    // Runs for all three actions, and after the container is set up, because the furniture looks
    // for a StorageInventory on its own object. The other way round, a container added by this row
    // would not be linked.
    SurvivalGameFurnitureGenPostProcess::saveFurnitureGameObjectModel(furnitureHolder, code);
}

/// The objects a row acts on: none, one (find-one) or every match (find-all).
std::vector<engine::Transform*> matches(const Row& row, engine::Transform& root)
{
    // A row without a match gives an empty list, so the caller's loop passes over it. The list is
    // complete before applyRow() adds any component.
    if (row.search == Search::FindOne) {
        engine::Transform* t = TransformDeepChildExtension::FindDeepChildNameContaining_NoLods(&root, row.word);
        return t != nullptr ? std::vector<engine::Transform*>{t} : std::vector<engine::Transform*>{};
    }
    std::optional<std::vector<engine::Transform*>> all =
        TransformDeepChildExtension::FindDeepChildrenNameContaining_NoLods(&root, row.word);
    return all ? *all : std::vector<engine::Transform*>{};
}

} // namespace

SurvivalHouseGenPlugin::~SurvivalHouseGenPlugin() = default;

void SurvivalHouseGenPlugin::onDoorCreated(HouseGrid& hg, engine::GameObject& go, Door& d)
{
    (void)hg;
    (void)d;
    engine::Log::info("Doors createde: " + go.name());
    // Checked first so that a second call for the same door does not add another ProcHouseDoor.
    if (go.getComponent<ProcHouseDoor>() == nullptr) {
        engine::addComponentBy<SurvivalHouseGenPlugin, ProcHouseDoor>(go);
    }
    makeBreakable(go, PhysicsMatter::Wood, DOOR_HEALTH);
}

void SurvivalHouseGenPlugin::onGlassBrushCreated(HouseGrid& hg, engine::GameObject& go, const BrushPtr& br)
{
    (void)hg;
    (void)br;
    makeBreakable(go, PhysicsMatter::Glass, GLASS_HEALTH);
}

void SurvivalHouseGenPlugin::onFurnitureAdded(HouseGrid& hg, engine::GameObject& inst)
{
    (void)hg;
    SurvivalGameFurnitureGenPostProcess::addToFurnitureList(inst);
}

void SurvivalHouseGenPlugin::onHouseReady(HouseGrid& hg)
{
    (void)hg;
    // The call takes no house, so it is not limited to hg. Doors and panes have to be through
    // makeBreakable() by now to have their inline model included.
    HouseGrid_InlineModel::saveAllInlineModels();
}

void SurvivalGameFurnitureGenPostProcess::addToFurnitureList(engine::GameObject& inst)
{
    // The loop does not stop at the first match, so a piece may take several rows. When two rows
    // reach the same object, the later one's code replaces the earlier one's, which makes the
    // order of the table count.
    for (const Row& row : ROWS) {
        for (engine::Transform* t : matches(row, inst.transform())) {
            applyRow(row, inst, t->gameObject());
        }
    }
    for (engine::LODGroup* lg : inst.getComponentsInChildren<engine::LODGroup>()) {
        const std::vector<engine::LOD>& lods = lg->getLODs();
        // front() on an empty list would be undefined behaviour, so a group without levels is
        // passed over.
        if (lods.empty()) {
            continue;
        }
        // Only the first level's renderers are handled; the other levels are left as they are. The
        // cast gives null for a renderer of another kind, so automaticallyAddFor() has to accept
        // null.
        for (const engine::Ref<engine::Renderer>& r : lods.front().renderers) {
            UncombinedMeshRef::automaticallyAddFor(dynamic_cast<engine::MeshRenderer*>(r.get()));
        }
    }
    // Applies to each piece, even when no row matched.
    inst.setStatic(true);
}

void SurvivalGameFurnitureGenPostProcess::saveFurnitureGameObjectModel(engine::GameObject& go, CachedPrefabCode code)
{
    auto* furniture = go.getComponent<FurnitureObject>();
    if (furniture == nullptr) {
        furniture = go.addComponent<FurnitureObject>();
    }
    furniture->renderModel = code;
    // Refreshed on each call and null when this object has no container. It is set, like
    // renderModel, before linkToAddons(), so that call finds both up to date.
    furniture->si = go.getComponent<StorageInventory>();
    furniture->linkToAddons();
}
