// The records every save block shares: vector 12 bytes (x, y, z), rotation 16 bytes (x, y, z, w),
// transform 28 bytes (world position, then world rotation), and the block of a kind whose objects
// are not kept yet: an int32 count of zero.
//
// Loaded values are checked here, once for every block: the game never writes a float that is not
// finite, so one (NaN, an infinity) fails the reader and the load ends as for a cut file; a bar or
// a count outside what the game can produce is clamped into range with one warning.
#pragma once

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {
class Transform;
struct Quaternion;
struct Vector3;
} // namespace engine

class SaveRecords {
public:
    static void WriteVec3(engine::BinaryWriter& bw, const engine::Vector3& v);
    /// A component that is not finite fails the reader (see readFinite).
    static engine::Vector3 ReadVec3(engine::BinaryReader& br, std::string_view who = "a saved vector");
    static void WriteQuat(engine::BinaryWriter& bw, const engine::Quaternion& q);
    /// A component that is not finite fails the reader (see readFinite); a rotation that does not
    /// normalise (zero, or too long for a float) reads as identity with a warning under `who`.
    static engine::Quaternion ReadQuat(engine::BinaryReader& br, std::string_view who = "a saved rotation");
    static void WriteTransform(engine::BinaryWriter& bw, const engine::Transform& t);
    /// Sets the world position, then the world rotation; nothing when the record is cut short or
    /// not finite.
    static void ReadTransform(engine::BinaryReader& br, engine::Transform& pt,
                              std::string_view who = "a saved transform");

    /// A float the game only ever writes finite. NaN or an infinity fails the reader with a logged
    /// error naming `who` and the value, so the load ends as for a cut file; 0 then.
    static float readFinite(engine::BinaryReader& br, std::string_view who);
    /// v inside [lo, hi]; outside it the nearer end, after one warning naming `who` and v.
    static float clampLoaded(float v, float lo, float hi, std::string_view who);
    static std::int32_t clampLoaded(std::int32_t v, std::int32_t lo, std::int32_t hi, std::string_view who);
    /// A finite float clamped into [lo, hi] (readFinite, then clampLoaded).
    static float readFiniteIn(engine::BinaryReader& br, float lo, float hi, std::string_view who);
    /// A count the game keeps at 0 or more (a stack's size, a statistic): below 0 reads as 0, with
    /// one warning. A stack of 0 is the empty slot.
    static std::int32_t readCount(engine::BinaryReader& br, std::string_view who);
    /// A saved enumerator: v when it is one of `defined`, else the reader fails with a logged error
    /// naming `who` and v (a value no enumerator has is a corrupt record, not one to save again).
    static bool checkDefined(engine::BinaryReader& br, std::int32_t v, std::initializer_list<std::int32_t> defined,
                             std::string_view who);
    static bool checkDefinedRange(engine::BinaryReader& br, std::int32_t v, std::int32_t lo, std::int32_t hi,
                                  std::string_view who);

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
