/*
 * Turns typed values into bytes at the end of one growing buffer. Integers, floats and dates go
 * through writeLittleEndian, which shifts bytes out and so does not depend on the host's byte
 * order. Strings put a variable-length size first, while raw bytes go in with no size, so a reader
 * has to know their count. Nothing marks types or fields: values must be read back in the order
 * they were written.
 */
#include "engine/io/BinaryWriter.h"

#include "engine/core/Log.h"

#include <bit>
#include <limits>
#include <string>

namespace engine {

void BinaryWriter::writeLittleEndian(std::uint64_t bits, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        buffer.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void BinaryWriter::write7BitLength(std::uint32_t value)
{
    // Low seven bits go first, with the high bit set while more follow. 300 gives 0xAC, then 300
    // >> 7 = 2 gives 0x02.
    while (value >= 0x80) {
        buffer.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    buffer.push_back(static_cast<std::uint8_t>(value));
}

void BinaryWriter::writeByte(std::uint8_t value)
{
    buffer.push_back(value);
}
void BinaryWriter::writeBool(bool value)
{
    buffer.push_back(value ? 1 : 0);
}
void BinaryWriter::writeInt16(std::int16_t value)
{
    writeLittleEndian(static_cast<std::uint16_t>(value), 2);
}
void BinaryWriter::writeUInt16(std::uint16_t value)
{
    writeLittleEndian(value, 2);
}
void BinaryWriter::writeInt32(std::int32_t value)
{
    writeLittleEndian(static_cast<std::uint32_t>(value), 4);
}
void BinaryWriter::writeInt64(std::int64_t value)
{
    writeLittleEndian(static_cast<std::uint64_t>(value), 8);
}
void BinaryWriter::writeFloat(float value)
{
    writeLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}
void BinaryWriter::writeDateTime(const DateTime& value)
{
    writeInt64(value.toBinary());
}

void BinaryWriter::writeString(std::string_view utf8)
{
    // A reader refuses lengths past int32, so a longer text is cut rather than made unreadable.
    constexpr std::size_t MAX_STRING_BYTES = std::numeric_limits<std::int32_t>::max();
    if (utf8.size() > MAX_STRING_BYTES) {
        Log::error("BinaryWriter::writeString: text of " + std::to_string(utf8.size()) + " bytes cut to 2^31-1");
        utf8 = utf8.substr(0, MAX_STRING_BYTES);
    }
    write7BitLength(static_cast<std::uint32_t>(utf8.size()));
    buffer.insert(buffer.end(), utf8.begin(), utf8.end());
}

void BinaryWriter::writeBytes(std::span<const std::uint8_t> bytes)
{
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> BinaryWriter::take()
{
    std::vector<std::uint8_t> out;
    // Swapping with a fresh vector moves the storage out without copying.
    out.swap(buffer);
    return out;
}

} // namespace engine
