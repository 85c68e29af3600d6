#include "world/BuildSystem.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "items/InventoryHooks.h"

void BuildSystem::OnDestroy()
{
    if (instance.get() == this) {
        instance = {};
    }
}

void BuildSystem::WriteAllBuildables(engine::BinaryWriter& bw)
{
    SaveRecords::writeEmptyBlock(bw);
}

void BuildSystem::ReadAllBuildables(engine::BinaryReader& br)
{
    SaveRecords::readEmptyBlock(br, "BuildSystem::ReadAllBuildables");
}

namespace {

// The building menu redraws what the inventory can pay for.
const bool bInventoryHooked = [] {
    InventoryHooks::buildMenuInventoryModified = [] {
        if (BuildSystem* build = BuildSystem::instance.get()) {
            build->refreshGUI();
        }
    };
    return true;
}();

const SaveBlockRegistration buildablesBlock{{
    .slot = SaveBlockSlot::Buildables,
    .name = "buildables",
    .write = &BuildSystem::WriteAllBuildables,
    .read =
        [](engine::BinaryReader& br) {
            BuildSystem::ReadAllBuildables(br);
            return false;
        },
}};

} // namespace
