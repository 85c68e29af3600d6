#include "common/SaveRecords.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>

void SaveRecords::WriteVec3(engine::BinaryWriter& bw, const engine::Vector3& v)
{
    bw.writeFloat(v.x);
    bw.writeFloat(v.y);
    bw.writeFloat(v.z);
}

engine::Vector3 SaveRecords::ReadVec3(engine::BinaryReader& br)
{
    const float x = br.readFloat();
    const float y = br.readFloat();
    const float z = br.readFloat();
    return {x, y, z};
}

void SaveRecords::WriteQuat(engine::BinaryWriter& bw, const engine::Quaternion& q)
{
    bw.writeFloat(q.x);
    bw.writeFloat(q.y);
    bw.writeFloat(q.z);
    bw.writeFloat(q.w);
}

engine::Quaternion SaveRecords::ReadQuat(engine::BinaryReader& br)
{
    const float x = br.readFloat();
    const float y = br.readFloat();
    const float z = br.readFloat();
    const float w = br.readFloat();
    return {x, y, z, w};
}

void SaveRecords::WriteTransform(engine::BinaryWriter& bw, const engine::Transform& t)
{
    WriteVec3(bw, t.position());
    WriteQuat(bw, t.rotation());
}

void SaveRecords::ReadTransform(engine::BinaryReader& br, engine::Transform& pt)
{
    const engine::Vector3 position = ReadVec3(br);
    const engine::Quaternion rotation = ReadQuat(br);
    if (br.failed()) {
        return;
    }
    pt.setPosition(position);
    pt.setRotation(rotation);
}

void SaveRecords::writeEmptyBlock(engine::BinaryWriter& bw)
{
    bw.writeInt32(0);
}

bool SaveRecords::readEmptyBlock(engine::BinaryReader& br, std::string_view who)
{
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return false;
    }
    if (count != 0) {
        engine::Log::error(std::string(who) + ": cannot re-create " + std::to_string(count) + " saved records");
        br.fail("a block holds records that cannot be re-created");
        return false;
    }
    return true;
}

std::int32_t SaveRecords::readRecordCount(engine::BinaryReader& br, std::int64_t recordBytes, std::string_view who)
{
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return -1;
    }
    if (count < 0 || br.remaining() < static_cast<std::int64_t>(count) * recordBytes) {
        br.fail(std::string(who) + ": count " + std::to_string(count) + " past the end of the data");
        return -1;
    }
    return count;
}
