// The bounds-checked reader of what BinaryWriter wrote, over bytes it owns.
#pragma once

#include "engine/io/DateTime.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Reads the little-endian encodings of BinaryWriter. The reader owns its bytes (a save file is
/// kept open across a scene load, so a borrowed view could dangle).
///
/// Failure is sticky: a read that does not fit in the remaining bytes, a malformed string length or
/// a bad seek sets failed(); that read and every later one return zero / empty / false and leave the
/// position where it was. Nothing ever reads outside the buffer. Callers test failed() once after a
/// group of reads.
class BinaryReader {
public:
    BinaryReader() = default;
    explicit BinaryReader(std::vector<std::uint8_t> bytes);
    /// Copies the bytes.
    explicit BinaryReader(std::span<const std::uint8_t> bytes);

    std::uint8_t readByte();
    /// One byte; any non-zero value is true.
    bool readBool();
    std::int16_t readInt16();
    std::uint16_t readUInt16();
    std::int32_t readInt32();
    std::int64_t readInt64();
    /// The exact bit pattern, NaN payloads included.
    float readFloat();
    /// A 7-bit length prefix (at most 5 groups, value < 2^31, not past the end) and that many bytes.
    /// Invalid UTF-8 is not a failure: each bad sequence becomes U+FFFD, so the result is always
    /// valid UTF-8 and the position moves by the prefixed byte count.
    std::string readString();
    /// DateTime::fromBinary of an int64 (a Local value comes back in local time).
    DateTime readDateTime();
    /// count raw bytes. [Limit: 0 <= count <= remaining(), else failed and empty]
    std::vector<std::uint8_t> readBytes(std::int64_t count);

    /// Byte offset of the next read. [Units: bytes]
    std::int64_t position() const { return static_cast<std::int64_t>(cursor); }
    /// Moves the next read to pos. [Limit: 0..length()] Outside that: failed, position unchanged; returns false.
    bool setPosition(std::int64_t pos);
    std::int64_t length() const { return static_cast<std::int64_t>(bytes.size()); }
    std::int64_t remaining() const { return length() - position(); }
    bool atEnd() const { return cursor >= bytes.size(); }
    bool failed() const { return bFailed; }
    /// Fails the reader as a short read does (sticky; the position stays): for a caller that finds
    /// bytes it cannot use, so the reads after it stop too. The first reason is kept.
    void fail(std::string_view reason);
    /// Why the reader first failed; empty while it has not.
    const std::string& failureReason() const { return failure; }

    /// Longest 7-bit length prefix: five groups hold 35 bits, enough for any int32.
    static constexpr int MAX_LENGTH_GROUPS = 5;

private:
    /// The next count bytes, or an empty span after setting failed.
    std::span<const std::uint8_t> take(std::size_t count);
    std::uint64_t readLittleEndian(int byteCount);
    bool read7BitLength(std::uint32_t& length);

    std::vector<std::uint8_t> bytes;
    std::size_t cursor = 0;
    bool bFailed = false;
    std::string failure;
};

} // namespace engine
