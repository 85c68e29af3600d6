// The records every save block shares: vector 12 bytes (x, y, z), rotation 16 bytes (x, y, z, w),
// transform 28 bytes (world position, then world rotation), and the block of a kind whose objects
// are not kept yet: an int32 count of zero.
#pragma once

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Transform;
struct Quaternion;
struct Vector3;
} // namespace engine

class SaveRecords {
public:
    static void WriteVec3(engine::BinaryWriter& bw, const engine::Vector3& v);
    static engine::Vector3 ReadVec3(engine::BinaryReader& br);
    static void WriteQuat(engine::BinaryWriter& bw, const engine::Quaternion& q);
    static engine::Quaternion ReadQuat(engine::BinaryReader& br);
    static void WriteTransform(engine::BinaryWriter& bw, const engine::Transform& t);
    /// Sets the world position, then the world rotation; nothing when the record is cut short.
    static void ReadTransform(engine::BinaryReader& br, engine::Transform& pt);

    /// The empty block: an int32 count of zero.
    static void writeEmptyBlock(engine::BinaryWriter& bw);
    /// True when the block held the count 0. A non-zero count cannot be re-created, so it fails
    /// the reader (logged under `who`) rather than reading the records as the next blocks.
    static bool readEmptyBlock(engine::BinaryReader& br, std::string_view who);
    /// A block's int32 record count, checked against the data left: a count whose records of at
    /// least recordBytes each cannot fit fails the reader (a cut file), so nothing is made for it.
    /// -1 when the reader failed.
    static std::int32_t readRecordCount(engine::BinaryReader& br, std::int64_t recordBytes, std::string_view who);
};
