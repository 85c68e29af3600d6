// The little-endian binary writer of save files and other stored data, appending to memory it owns.
#pragma once

#include "engine/io/DateTime.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// Every value is appended in little-endian byte order whatever the host: integers in two's
/// complement, floats as their IEEE-754 bit pattern. A string is its UTF-8 byte count in 7-bit groups
/// (low group first, high bit = more follows) then the bytes, no terminator.
class BinaryWriter {
public:
    BinaryWriter() = default;

    void writeByte(std::uint8_t value);
    /// One byte, 1 or 0.
    void writeBool(bool value);
    void writeInt16(std::int16_t value);
    void writeUInt16(std::uint16_t value);
    void writeInt32(std::int32_t value);
    void writeInt64(std::int64_t value);
    /// The exact bit pattern, NaN payloads included.
    void writeFloat(float value);
    /// The text's bytes as given (callers pass UTF-8). [Limit: size < 2^31 bytes; a longer text is cut, logged]
    void writeString(std::string_view utf8);
    /// DateTime::toBinary as an int64.
    void writeDateTime(const DateTime& value);
    /// Raw bytes, no length prefix.
    void writeBytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& data() const { return buffer; }
    std::size_t size() const { return buffer.size(); }
    /// Hands the bytes over; the writer is empty afterwards.
    std::vector<std::uint8_t> take();

private:
    void writeLittleEndian(std::uint64_t bits, int byteCount);
    void write7BitLength(std::uint32_t value);

    std::vector<std::uint8_t> buffer;
};

} // namespace engine
