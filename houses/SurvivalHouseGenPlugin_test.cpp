// Generated doors and glass panes become breakable parts of the survival game.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGrid_InlineModel.h"
#include "houses/HouseMarkers.h"
#include "houses/SurvivalHouseGenPlugin.h"
#include "items/StorageInventory.h"
#include "world/DestroyableBase.h"
#include "world/FurnitureObject.h"
#include "world/UncombinedMeshRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Gathers all objects of exactly this name, as a list because the generator may make several parts
// that share one.
std::vector<engine::GameObject*> named(const std::string& name)
{
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* go : engine::GameObject::allGameObjects()) {
        if (go->name() == name) {
            out.push_back(go);
        }
    }
    return out;
}

// Runs the house generator with the survival plugin attached, once for a door and once for a
// glazed window, then checks both kinds of part with the same table.
TEST(SurvivalHouseGenPluginTest, DoorsTakeFiftyAsWoodAndGlassTwentyFiveAsGlass)
{
    engine::Engine::reset();
    auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    hg->lod0Transform = &engine::GameObject::create("House_LOD0", &hg->transform())->transform();
    // The plugin has to be in place before createWindowFrame, because everything checked below is
    // the work of its door and glass callbacks.
    hg->plugin = hg->gameObject().addComponent<SurvivalHouseGenPlugin>();

    BrushPtr door = Brush::brushFromBounds(dBounds(dVec3(0, 0, 0), dVec3(1, 2, 0.2)));
    {
        // The capture lives in this block alone, so it sees the door being made and not the window
        // that follows.
        engine::LogCapture log;
        hg->createWindowFrame(door, WindowType::FrameExceptDown_Door, WindowFillType::None, false, 0, 0);
        // The text is compared as it is logged, so its spelling has to follow the plugin's message
        // letter for letter.
        EXPECT_TRUE(log.contains("Doors createde: Door_FrameExceptDown_Door"));
    }
    // Ends the test here if no door was made, since the next check indexes the first element.
    ASSERT_FALSE(named("Door_FrameExceptDown_Door").empty());
    EXPECT_NE(named("Door_FrameExceptDown_Door")[0]->getComponent<ProcHouseDoor>(), nullptr);
    // The first frame has no fill, so the GlassBrush parts in the table below come from this one,
    // whose fill is Cross_Half.
    hg->createWindowFrame(Brush::brushFromBounds(dBounds(dVec3(0, 0.7, 0), dVec3(1.2, 2.4, 0.2))),
                          WindowType::FrameExceptDown, WindowFillType::Cross_Half, true, 0, 0);

    // One kind of part: the name to look up, then the material and health it must carry. The
    // numbers are written out instead of using DOOR_HEALTH and GLASS_HEALTH, so a change to either
    // constant fails here.
    struct Case {
        std::string name;
        PhysicsMatter mat;
        int health;
    };
    for (const Case& c : std::vector<Case>{{"Door_FrameExceptDown_Door", PhysicsMatter::Wood, 50},
                                           {"GlassBrush", PhysicsMatter::Glass, 25}}) {
        const std::vector<engine::GameObject*> parts = named(c.name);
        // Without this an empty list would skip the loop below and the row would pass unchecked.
        ASSERT_FALSE(parts.empty()) << c.name;
        for (engine::GameObject* part : parts) {
            const auto* breakable = part->getComponent<DestroyableBase>();
            ASSERT_NE(breakable, nullptr) << c.name;
            EXPECT_EQ(breakable->mat, c.mat) << c.name;
            // A new part is undamaged, so its starting and current health must both equal the
            // row's number.
            EXPECT_EQ(breakable->startHealth, c.health) << c.name;
            EXPECT_EQ(breakable->health, c.health) << c.name;
            ASSERT_NE(part->getComponent<HouseGrid_InlineModel>(), nullptr) << c.name;
        }
    }

    // A saved health comes back through the part's inline model.
    engine::GameObject* pane = named("GlassBrush")[0];
    // The value goes in through the inline model and is read back from the breakable, which proves
    // the two components of the pane are linked: 25 before, 5 after.
    pane->getComponent<HouseGrid_InlineModel>()->setHealth(5);
    EXPECT_EQ(pane->getComponent<DestroyableBase>()->health, 5);
    engine::Engine::reset();
}

// Calls saveFurnitureGameObjectModel directly, without the name table, on an object with a bulb
// child and no container. The code must be stored, the storage link must stay empty and addon0
// must lead to the bulb.
TEST(SurvivalHouseGenPluginTest, GeneratedFurnitureKeepsItsCodeStorageAndBulb)
{
    engine::Engine::reset();
    engine::GameObject* lamp = engine::GameObject::create("Lamp");
    // The bulb has to be a child before the call below, which is what links it.
    engine::GameObject::create(FurnitureObject::BULB_NAME, &lamp->transform());
    SurvivalGameFurnitureGenPostProcess::saveFurnitureGameObjectModel(*lamp,
                                                                      CachedPrefabCode::CeilingLamp_ShortCable_body);
    const auto* furniture = lamp->getComponent<FurnitureObject>();
    ASSERT_NE(furniture, nullptr);
    EXPECT_EQ(furniture->renderModel, CachedPrefabCode::CeilingLamp_ShortCable_body);
    EXPECT_FALSE(furniture->hasStorageInventory());
    ASSERT_NE(furniture->addon0, nullptr);
    EXPECT_EQ(furniture->addon0->gameObject().name(), FurnitureObject::BULB_NAME);
    engine::Engine::reset();
}

/// What one object of a furniture piece should end up as.
struct Expect {
    std::string object;
    // Expected on the FurnitureObject and, when size is set, on the container's renderModel as
    // well.
    CachedPrefabCode furniture;
    /// [opt] The container on the object: its size, type and name.
    std::optional<StorageSize> size{};
    // Read only when size is set, as is storageName. A row without a size demands that the object
    // has no StorageInventory at all.
    StorageType type = StorageType::Unknown;
    std::string storageName{};
};

// One piece to build and what must become of its objects. Objects are looked up by name, so names
// have to be unique within a row but may recur in other rows.
struct PieceCase {
    std::string inst;
    /// Children of inst in order; "A/B" puts B under A.
    std::vector<std::string> children;
    // Objects that must change; the piece itself may be among them, since the name search includes
    // it.
    std::vector<Expect> expect;
    /// Objects that must stay plain.
    std::vector<std::string> untouched{};
};

// Builds the piece and hands back its root. "pfb_lod_Bed_LOD0/pfb_lod_Bed_frame" is cut at the
// slash into a parent and a child name, while a path without a slash hangs directly under the
// root. Only the first slash splits, so "A/B/C" would make a child called "B/C" under A.
engine::GameObject* makePiece(const PieceCase& c)
{
    engine::GameObject* inst = engine::GameObject::create(c.inst);
    for (const std::string& path : c.children) {
        const std::size_t slash = path.find('/');
        engine::Transform* parent = &inst->transform();
        std::string name = path;
        if (slash != std::string::npos) {
            // The parent is searched among the objects made so far, so it must be listed before
            // its child; a parent that isn't found puts the child under the root instead.
            parent = engine::GameObject::find(path.substr(0, slash)) != nullptr
                         ? &engine::GameObject::find(path.substr(0, slash))->transform()
                         : parent;
            name = path.substr(slash + 1);
        }
        engine::GameObject::create(name, parent);
    }
    return inst;
}

// Drives addToFurnitureList with small name trees. Each row is built in a fresh world, processed
// once, and then compared object by object, both for what must appear and for what must stay
// plain.
TEST(SurvivalFurnitureTableTest, NameWordsMakeFurnitureAndContainers)
{
    using C = CachedPrefabCode;
    using S = StorageSize;
    using T = StorageType;
    // An entry with just a name and a code expects furniture without a container. The fourth field
    // group lists objects whose names come close to a match, or that only led the search to
    // another object.
    const std::vector<PieceCase> cases = {
        // The own name of the piece picks the low fridge; any letter case finds the word.
        {"pfb_oldFridge2", {}, {{"pfb_oldFridge2", C::FridgeLow, S::Storage4x2, T::Fridge, "Fridge"}}},
        {"Kitchen", {"door_fridge"}, {{"Kitchen", C::FridgeHigh, S::Storage4x2, T::Fridge, "Fridge"}}, {"door_fridge"}},
        // Find-one is case-blind, find-all is not.
        {"Office", {"DESKFIXED_top", "PFB_DESK_a"}, {{"DESKFIXED_top", C::DeskFixed}}, {"PFB_DESK_a"}},
        {"Office",
         {"pfb_desk_a", "pfb_desk_b"},
         {{"pfb_desk_a", C::OfficeDesk, S::Storage4x1, T::OfficeDesk, "Desk"},
          {"pfb_desk_b", C::OfficeDesk, S::Storage4x1, T::OfficeDesk, "Desk"}}},
        // The old desk's word is not the office desk's.
        {"pfb_lod_Desk", {}, {{"pfb_lod_Desk", C::OldDesk, S::Storage4x1, T::OldDesk, "Desk Drawer"}}},
        // "_LOD" objects are skipped, their children are searched.
        {"Bed",
         {"pfb_lod_Bed_LOD0", "pfb_lod_Bed_LOD0/pfb_lod_Bed_frame"},
         {{"pfb_lod_Bed_frame", C::BedSingle}},
         {"pfb_lod_Bed_LOD0"}},
        {"Lounge",
         {"ChairModelFixed_LOD1", "ChairModelFixed_1", "ChairModelFixed_2"},
         {{"ChairModelFixed_1", C::ChairModelFixed}, {"ChairModelFixed_2", C::ChairModelFixed}},
         {"ChairModelFixed_LOD1"}},
        // Containers configured by code, and the washing machine on the piece itself.
        {"TV",
         {"pfb_lod_cabinedForTVFixed_low"},
         {{"pfb_lod_cabinedForTVFixed_low", C::CabinetForTV_Lower, S::Storage4x2, T::TVStyleCabinet_Lower,
           "Cabinet Lower"}}},
        {"Laundry",
         {"Washing_drum"},
         {{"Laundry", C::WashingMachine, S::Storage4x2, T::WashingMachine, "Washing Machine"}},
         {"Washing_drum"}},
        // Toilets: the code by the piece's own name (which the search, starting at the piece, finds first).
        {"pfb_toilet2Fixed", {}, {{"pfb_toilet2Fixed", C::Toilet2Fixed, S::Storage4x1, T::Toilet, "Toilet"}}},
        {"Bath_dirtytoiletfixed",
         {"Toilet_seat"},
         {{"Bath_dirtytoiletfixed", C::DirtyToiletFixed, S::Storage4x1, T::Toilet, "Toilet"}},
         {"Toilet_seat"}},
        {"Bath_lod_Toilet", {}, {{"Bath_lod_Toilet", C::Toilet, S::Storage4x1, T::Toilet, "Toilet"}}},
        // Rows run independently: a later row sets the code again on the same object.
        {"Corner", {"ChairModelFixed_TableLight"}, {{"ChairModelFixed_TableLight", C::TableLight}}},
    };
    for (const PieceCase& c : cases) {
        // Names such as "Office" occur in more than one row and find goes by name, so objects of
        // the previous row must be gone first.
        engine::Engine::reset();
        engine::GameObject* inst = makePiece(c);
        SurvivalGameFurnitureGenPostProcess::addToFurnitureList(*inst);
        // Holds for every row, whichever words matched.
        EXPECT_TRUE(inst->isStatic()) << c.inst;
        for (const Expect& e : c.expect) {
            engine::GameObject* go = engine::GameObject::find(e.object);
            ASSERT_NE(go, nullptr) << e.object;
            const auto* furniture = go->getComponent<FurnitureObject>();
            // Null is a valid result here; it is weighed against the row's size further down.
            const auto* si = go->getComponent<StorageInventory>();
            // Skipped only for a row that expects a container but no code, because a container can
            // exist without furniture.
            if (e.furniture != CachedPrefabCode::NotSet || !e.size) {
                ASSERT_NE(furniture, nullptr) << c.inst << ": " << e.object;
                EXPECT_EQ(furniture->renderModel, e.furniture) << c.inst << ": " << e.object;
                // Compares the link with the component actually on the object; without a container
                // both sides are null, so a stray link fails too.
                EXPECT_EQ(furniture->si.get(), si) << e.object;
            }
            // Works both ways: a missing container fails, and so does one the row didn't ask for.
            ASSERT_EQ(si != nullptr, e.size.has_value()) << c.inst << ": " << e.object;
            if (si != nullptr) {
                EXPECT_EQ(si->storageSize, *e.size) << e.object;
                EXPECT_EQ(si->storageType, e.type) << e.object;
                EXPECT_EQ(si->storageName, e.storageName) << e.object;
                EXPECT_EQ(si->renderModel, e.furniture) << e.object;
            }
        }
        // Both components are checked, since a container could be added to an object that never
        // became furniture.
        for (const std::string& name : c.untouched) {
            engine::GameObject* go = engine::GameObject::find(name);
            ASSERT_NE(go, nullptr) << name;
            EXPECT_EQ(go->getComponent<FurnitureObject>(), nullptr) << c.inst << ": " << name;
            EXPECT_EQ(go->getComponent<StorageInventory>(), nullptr) << c.inst << ": " << name;
        }
    }
    engine::Engine::reset();
}

// Covers two results the table can't express: a toilet whose code can't be told from its name, and
// the meshes remembered from a piece's LOD group.
TEST(SurvivalFurnitureTableTest, AnUnknownToiletLeavesItsContainerUnsetAndLevelZeroMeshesAreKept)
{
    engine::Engine::reset();
    {
        engine::LogCapture log;
        // The name holds the word that makes a toilet container but none that picks a toilet code.
        // The container is therefore still added with its type, an error is logged, and its code
        // stays NotSet.
        engine::GameObject* inst = engine::GameObject::create("PublicToilet");
        SurvivalGameFurnitureGenPostProcess::addToFurnitureList(*inst);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Unknown toilet type"));
        ASSERT_NE(inst->getComponent<StorageInventory>(), nullptr);
        EXPECT_EQ(inst->getComponent<StorageInventory>()->renderModel, CachedPrefabCode::NotSet);
        EXPECT_EQ(inst->getComponent<StorageInventory>()->storageType, StorageType::Toilet);
    }
    // The first level's mesh renderers remember their own mesh before static combining.
    engine::GameObject* inst = engine::GameObject::create("Sofa");
    engine::GameObject* lod0 = engine::GameObject::create("Sofa_LOD0", &inst->transform());
    engine::GameObject* lod1 = engine::GameObject::create("Sofa_LOD1", &inst->transform());
    std::vector<engine::LOD> levels(2);
    // Each level gets a mesh of its own, so remembering the wrong level's mesh would show in the
    // checks.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* level = i == 0 ? lod0 : lod1;
        auto mesh = std::make_shared<engine::Mesh>(level->name());
        level->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        levels[static_cast<std::size_t>(i)].renderers.emplace_back(level->addComponent<engine::MeshRenderer>());
        levels[static_cast<std::size_t>(i)].screenRelativeTransitionHeight = i == 0 ? 0.5f : 0.1f;
    }
    // The group must be on the piece before the call, which reads its first level from there.
    inst->addComponent<engine::LODGroup>()->setLODs(levels);
    SurvivalGameFurnitureGenPostProcess::addToFurnitureList(*inst);
    const auto* ref = lod0->getComponent<UncombinedMeshRef>();
    ASSERT_NE(ref, nullptr);
    // Nothing has been combined in this test, so the filter still holds the mesh that must have
    // been remembered.
    EXPECT_EQ(ref->originalMesh, lod0->getComponent<engine::MeshFilter>()->sharedMesh());
    // Level 1 is left alone; only renderers of level 0 get the reference.
    EXPECT_EQ(lod1->getComponent<UncombinedMeshRef>(), nullptr);
    EXPECT_TRUE(inst->isStatic());
    engine::Engine::reset();
}

} // namespace
