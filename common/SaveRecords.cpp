/*
 * Reads and writes the small values that save blocks are built from, and checks each loaded value
 * before the game uses it. Damage is handled in two ways: what cannot be interpreted fails the
 * reader, while a number that is merely out of range is clamped with a warning. Readers return a
 * harmless value after a failure, so callers test br.failed() before applying results. The `who`
 * text names the caller in each message.
 */
#include "common/SaveRecords.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

/// A loaded value for a log line: short, and NaN and the infinities by name.
std::string valueText(float v)
{
    // Six significant digits with sign and exponent, as in -1.17549e-38, fit well within 32
    // characters.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", static_cast<double>(v));
    return text.data();
}

} // namespace

void SaveRecords::WriteVec3(engine::BinaryWriter& bw, const engine::Vector3& v)
{
    bw.writeFloat(v.x);
    bw.writeFloat(v.y);
    bw.writeFloat(v.z);
}

// The components are read in the order WriteVec3 writes them; changing one side alone would swap
// axes in existing saves.
engine::Vector3 SaveRecords::ReadVec3(engine::BinaryReader& br, std::string_view who)
{
    const float x = readFinite(br, who);
    const float y = readFinite(br, who);
    const float z = readFinite(br, who);
    return {x, y, z};
}

void SaveRecords::WriteQuat(engine::BinaryWriter& bw, const engine::Quaternion& q)
{
    bw.writeFloat(q.x);
    bw.writeFloat(q.y);
    bw.writeFloat(q.z);
    bw.writeFloat(q.w);
}

engine::Quaternion SaveRecords::ReadQuat(engine::BinaryReader& br, std::string_view who)
{
    const float x = readFinite(br, who);
    const float y = readFinite(br, who);
    const float z = readFinite(br, who);
    const float w = readFinite(br, who);
    const engine::Quaternion q{x, y, z, w};
    // Failed reads leave zeros here, which would otherwise bring a misleading warning about the
    // rotation on top of the real error.
    if (br.failed()) {
        return q;
    }
    // The same test the transform's normalising makes: a square that overflows would scale every
    // component to 0, a rotation of nothing.
    const float length = std::sqrt(q.sqrMagnitude());
    // Finite components can still fail this: 1e20 squared is beyond the float range, so the length
    // becomes infinite. The load goes on with no rotation, because the four floats were consumed
    // and the reader is still in step.
    if (!std::isfinite(length) || !(length >= engine::Quaternion::NORMALIZE_EPSILON)) {
        engine::Log::warning(std::string(who) + ": the rotation (" + valueText(x) + ", " + valueText(y) + ", " +
                             valueText(z) + ", " + valueText(w) + ") does not normalise; read as none");
        return engine::Quaternion::identity();
    }
    return q;
}

void SaveRecords::WriteTransform(engine::BinaryWriter& bw, const engine::Transform& t)
{
    WriteVec3(bw, t.position());
    WriteQuat(bw, t.rotation());
}

void SaveRecords::ReadTransform(engine::BinaryReader& br, engine::Transform& pt, std::string_view who)
{
    const engine::Vector3 position = ReadVec3(br, who);
    const engine::Quaternion rotation = ReadQuat(br, who);
    // Both parts are read before either is applied, so a failure leaves the transform untouched
    // rather than half moved.
    if (br.failed()) {
        return;
    }
    pt.setPosition(position);
    pt.setRotation(rotation);
}

void SaveRecords::writeEmptyBlock(engine::BinaryWriter& bw)
{
    // The zero is a record count, which readEmptyBlock expects back.
    bw.writeInt32(0);
}

bool SaveRecords::readEmptyBlock(engine::BinaryReader& br, std::string_view who)
{
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return false;
    }
    // The records' size is unknown here, so they cannot be skipped to reach the next block; the
    // whole load has to fail.
    if (count != 0) {
        engine::Log::error(std::string(who) + ": cannot re-create " + std::to_string(count) + " saved records");
        br.fail("a block holds records that cannot be re-created");
        return false;
    }
    return true;
}

// Returns -1 on failure, which keeps it distinct from a valid count of 0.
std::int32_t SaveRecords::readRecordCount(engine::BinaryReader& br, std::int64_t recordBytes, std::string_view who)
{
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return -1;
    }
    // Rejects a damaged count before the caller loops or allocates by it. With 100 bytes left and
    // 12 per record, 8 passes (96) and 9 fails (108). The product is taken in 64 bits because a
    // large count would overflow 32.
    if (count < 0 || br.remaining() < static_cast<std::int64_t>(count) * recordBytes) {
        br.fail(std::string(who) + ": count " + std::to_string(count) + " past the end of the data");
        return -1;
    }
    return count;
}

float SaveRecords::readFinite(engine::BinaryReader& br, std::string_view who)
{
    const float v = br.readFloat();
    if (br.failed()) {
        return 0.0f;
    }
    // A float can arrive complete and still be NaN or infinite, which would spread through later
    // arithmetic, so it counts as a failed read.
    if (!std::isfinite(v)) {
        const std::string what =
            std::string(who) + ": the saved value " + valueText(v) + " is not a number the game writes";
        engine::Log::error(what);
        br.fail(what);
        return 0.0f;
    }
    return v;
}

// Needs lo <= hi, as std::clamp does, and a v that is not NaN: clamping hands NaN back unchanged.
// readFiniteIn meets the second need by reading through readFinite.
float SaveRecords::clampLoaded(float v, float lo, float hi, std::string_view who)
{
    const float clamped = std::clamp(v, lo, hi);
    if (clamped != v) {
        engine::Log::warning(std::string(who) + ": the saved value " + valueText(v) + " is out of range; read as " +
                             valueText(clamped));
    }
    return clamped;
}

std::int32_t SaveRecords::clampLoaded(std::int32_t v, std::int32_t lo, std::int32_t hi, std::string_view who)
{
    const std::int32_t clamped = std::clamp(v, lo, hi);
    if (clamped != v) {
        engine::Log::warning(std::string(who) + ": the saved value " + std::to_string(v) +
                             " is out of range; read as " + std::to_string(clamped));
    }
    return clamped;
}

float SaveRecords::readFiniteIn(engine::BinaryReader& br, float lo, float hi, std::string_view who)
{
    const float v = readFinite(br, who);
    // After a failure the 0 from readFinite is returned unclamped, so it may lie outside lo..hi,
    // and no range warning follows the read error.
    return br.failed() ? v : clampLoaded(v, lo, hi, who);
}

std::int32_t SaveRecords::readCount(engine::BinaryReader& br, std::string_view who)
{
    const std::int32_t v = br.readInt32();
    // Only negatives are changed: -3 is read as 0 with a warning. Unlike readRecordCount, this
    // does not compare the count with the data left.
    return br.failed() ? v : clampLoaded(v, 0, std::numeric_limits<std::int32_t>::max(), who);
}

bool SaveRecords::checkDefined(engine::BinaryReader& br, std::int32_t v, std::initializer_list<std::int32_t> defined,
                               std::string_view who)
{
    if (br.failed()) {
        return false;
    }
    // An undefined value fails the load instead of being clamped, since the nearest defined value
    // would name a different thing.
    if (std::find(defined.begin(), defined.end(), v) == defined.end()) {
        br.fail(std::string(who) + ": the saved value " + std::to_string(v) + " names nothing");
        return false;
    }
    return true;
}

bool SaveRecords::checkDefinedRange(engine::BinaryReader& br, std::int32_t v, std::int32_t lo, std::int32_t hi,
                                    std::string_view who)
{
    if (br.failed()) {
        return false;
    }
    // Both ends are included. This suits values without gaps between lo and hi; a set with gaps
    // needs the list in checkDefined.
    if (v < lo || v > hi) {
        br.fail(std::string(who) + ": the saved value " + std::to_string(v) + " names nothing");
        return false;
    }
    return true;
}
