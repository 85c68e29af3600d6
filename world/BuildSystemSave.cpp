// The buildables block of the save file and the standalone buildables file.
#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "items/InventoryHooks.h"
#include "world/BuildSystem.h"

#include <cstdint>

namespace {

/// The live pieces in registry order (destroyed ones are not written).
std::vector<Buildable*> livePieces(const BuildSystem* bs)
{
    // Both writers put the count in front of the records, so the pieces are gathered into one list
    // first. That way the count and the records that follow it cannot disagree.
    std::vector<Buildable*> out;
    if (bs == nullptr) {
        return out;
    }
    // A registry entry can outlive its piece; get() then gives null and the entry is passed over.
    for (const engine::Ref<Buildable>& r : bs->build) {
        if (Buildable* b = r.get()) {
            out.push_back(b);
        }
    }
    return out;
}

/// A stored skin byte as a skin; unknown values stay unknown and find no template.
BuildableVisuals visualsOf(int v)
{
    return static_cast<BuildableVisuals>(v);
}

} // namespace

void BuildSystem::WriteAllBuildables(engine::BinaryWriter& bw)
{
    // The method is static and works on the current instance. With no building system the list is
    // empty and the block is just a count of zero.
    const std::vector<Buildable*> pieces = livePieces(instance.get());
    bw.writeInt32(static_cast<std::int32_t>(pieces.size()));
    engine::Log::info("Writing buildables count: " + std::to_string(pieces.size()));
    for (const Buildable* b : pieces) {
        // A block record is 22 bytes: two bytes for type and skin, four int32 values and a float.
        // ReadAllBuildables must read the same fields in the same order.
        bw.writeByte(static_cast<std::uint8_t>(b->type));
        bw.writeByte(static_cast<std::uint8_t>(b->subType));
        bw.writeInt32(b->x);
        bw.writeInt32(b->y);
        bw.writeInt32(b->z);
        bw.writeInt32(b->rot);
        bw.writeFloat(b->health);
    }
}

void BuildSystem::ReadAllBuildables(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return;
    }
    engine::Log::info("Reading buildables count: " + std::to_string(count));
    // Dividing the bytes left avoids a multiplication that could overflow. With 44 bytes left, 44
    // / 22 allows two records, so a count of 3 is refused.
    if (count < 0 || count > br.remaining() / BLOCK_RECORD_BYTES) {
        engine::Log::error("BuildSystem::ReadAllBuildables: " + std::to_string(count) +
                           " pieces cannot fit in the bytes left");
        br.fail("buildables count past the end of the data");
        return;
    }
    BuildSystem* bs = instance.get();
    // The old pieces go once the count has passed its check, so a refused block leaves them
    // standing.
    if (bs != nullptr) {
        bs->destroyAllBuildables();
    }
    for (std::int32_t i = 0; i < count; ++i) {
        br.readByte(); // the template decides the type
        const BuildableVisuals v = visualsOf(br.readByte());
        const std::int32_t x = br.readInt32();
        const std::int32_t y = br.readInt32();
        const std::int32_t z = br.readInt32();
        const std::int32_t rot = br.readInt32();
        const float health = SaveRecords::readFinite(br, "buildables block: health");
        // Checked before spawning, so a record that failed to read makes no piece. Pieces from
        // earlier records stay.
        if (br.failed()) {
            return;
        }
        if (bs == nullptr) {
            // The record has been read in full by now, which keeps the reader in step for whatever
            // follows the block.
            continue;
        }
        // A skin without a template gives null; that piece is left out and the block reads on.
        if (Buildable* b = bs->spawnBuildableAt(x, y, z, rot, v)) {
            b->health = health;
            b->onHealthChanged();
        }
    }
}

bool BuildSystem::saveBuildables(const std::string& path)
{
    engine::BinaryWriter out;
    const std::vector<Buildable*> pieces = livePieces(this);
    out.writeInt32(static_cast<std::int32_t>(pieces.size()));
    for (const Buildable* b : pieces) {
        engine::BinaryWriter rec;
        rec.writeByte(static_cast<std::uint8_t>(b->type));
        rec.writeInt16(static_cast<std::int16_t>(b->subType));
        rec.writeInt32(b->x);
        rec.writeInt32(b->y);
        rec.writeInt32(b->z);
        rec.writeInt32(b->rot);
        // The length counts the record without these two bytes: 1 + 2 + 4 * 4 = 19. Health is not
        // part of this format.
        out.writeInt16(static_cast<std::int16_t>(rec.size()));
        out.writeBytes(rec.data());
    }
    if (!engine::Files::writeAtomically(path, out.data())) {
        engine::Log::error("BuildSystem::saveBuildables: cannot write " + path);
        // True means failure here and in readBuildables.
        return true;
    }
    engine::Log::info("Wrote " + std::to_string(out.size()) + " bytes.");
    return false;
}

bool BuildSystem::readBuildables(const std::string& path)
{
    std::optional<std::vector<std::uint8_t>> bytes = engine::Files::readAll(path, engine::FileLimits::SAVE_BYTES);
    if (!bytes) {
        return true;
    }
    engine::BinaryReader br(std::move(*bytes));
    // An unreadable file has returned above with the pieces untouched; from here on they are gone,
    // whatever the content holds.
    destroyAllBuildables();
    engine::Log::info("Reading buildables from stream with size " + std::to_string(br.length()));
    const std::int32_t count = br.readInt32();
    // Each record holds at least its int16 length.
    if (br.failed() || count < 0 || count > br.remaining() / 2) {
        engine::Log::error("BuildSystem::readBuildables: bad count in " + path);
        return true;
    }
    for (std::int32_t i = 0; i < count && !br.failed(); ++i) {
        const std::int16_t len = br.readInt16();
        const std::int64_t start = br.position();
        const std::uint8_t type = br.readByte();
        (void)type;
        const std::int16_t skin = br.readInt16();
        const std::int32_t x = br.readInt32();
        const std::int32_t y = br.readInt32();
        const std::int32_t z = br.readInt32();
        const std::int32_t rot = br.readInt32();
        // Moving to start + len skips fields added behind the known ones: a length of 21 reads 19
        // bytes and jumps two more. A shorter length than 19 is refused.
        if (br.failed() || len < FILE_RECORD_BYTES || !br.setPosition(start + len)) {
            engine::Log::error("BuildSystem::readBuildables: record " + std::to_string(i) + " is cut short in " + path);
            return true;
        }
        // The file goes on after an unknown skin or one that cannot be spawned, and the result
        // still counts as success.
        if (!BuildableNames::isKnown(visualsOf(skin)) || spawnBuildableAt(x, y, z, rot, visualsOf(skin)) == nullptr) {
            engine::Log::info("readbuildable: unknown type " + std::to_string(skin));
        }
    }
    return false;
}

namespace {

// The building menu redraws what the inventory can pay for.
const bool bInventoryHooked = [] {
    // Set during static initialisation. The instance is looked up at each call, so the hook does
    // nothing while there is no building system.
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
            // ReadAllBuildables returns nothing; a bad count shows in the reader's failed state,
            // not in this result.
            BuildSystem::ReadAllBuildables(br);
            return false;
        },
}};

} // namespace
