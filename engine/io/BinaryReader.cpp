/*
 * Reads little-endian values from its own copy of the data through a cursor that never passes the
 * end. The first failure sticks: later reads give zero or empty values and leave the cursor in
 * place, so a caller can read a run of fields and check once afterwards.
 */
#include "engine/io/BinaryReader.h"

#include "engine/io/Utf8.h"

#include <bit>
#include <limits>
#include <string_view>

namespace engine {

BinaryReader::BinaryReader(std::vector<std::uint8_t> data) : bytes(std::move(data)) {}

BinaryReader::BinaryReader(std::span<const std::uint8_t> data) : bytes(data.begin(), data.end()) {}

std::span<const std::uint8_t> BinaryReader::take(std::size_t count)
{
    // Subtracting cannot wrap, as the cursor is at most the size, whereas cursor + count could.
    // With 10 bytes and the cursor at 8, a count of 3 exceeds the 2 left and nothing is consumed.
    if (bFailed || count > bytes.size() - cursor) {
        fail("read past the end of the data");
        return {};
    }
    const std::span<const std::uint8_t> out(bytes.data() + cursor, count);
    cursor += count;
    return out;
}

// The first byte is the lowest: 0x34 0x12 gives 0x1234. A failed take yields no bytes and so 0.
std::uint64_t BinaryReader::readLittleEndian(int byteCount)
{
    const auto raw = take(static_cast<std::size_t>(byteCount));
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < raw.size(); ++i)
        bits |= std::uint64_t{raw[i]} << (8 * i);
    return bits;
}

std::uint8_t BinaryReader::readByte()
{
    return static_cast<std::uint8_t>(readLittleEndian(1));
}
bool BinaryReader::readBool()
{
    return readLittleEndian(1) != 0;
}
std::int16_t BinaryReader::readInt16()
{
    return static_cast<std::int16_t>(readLittleEndian(2));
}
std::uint16_t BinaryReader::readUInt16()
{
    return static_cast<std::uint16_t>(readLittleEndian(2));
}
std::int32_t BinaryReader::readInt32()
{
    return static_cast<std::int32_t>(readLittleEndian(4));
}
std::int64_t BinaryReader::readInt64()
{
    return static_cast<std::int64_t>(readLittleEndian(8));
}
float BinaryReader::readFloat()
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(readLittleEndian(4)));
}

DateTime BinaryReader::readDateTime()
{
    const std::int64_t data = readInt64();
    // The zero of a failed read is not data and must not be decoded as a date.
    return bFailed ? DateTime::zero() : DateTime::fromBinary(data);
}

bool BinaryReader::read7BitLength(std::uint32_t& length)
{
    // Decoded into 64 bits so that a fifth group with high bits set is caught, not wrapped.
    std::uint64_t value = 0;
    // Each byte adds seven bits, lowest group first, and its top bit says that another follows:
    // 0xAC 0x02 gives 44 + 2 * 128 = 300.
    for (int group = 0; group < MAX_LENGTH_GROUPS; ++group) {
        const auto raw = take(1);
        if (raw.empty())
            return false;
        value |= std::uint64_t{raw[0] & 0x7Fu} << (7 * group);
        if ((raw[0] & 0x80u) == 0) {
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                break;
            length = static_cast<std::uint32_t>(value);
            return true;
        }
    }
    fail("malformed string length");
    return false;
}

std::string BinaryReader::readString()
{
    // The length prefix may be consumed before the text proves too short, so a failure goes back
    // to here.
    const std::size_t start = cursor;
    std::uint32_t length = 0;
    if (!read7BitLength(length)) {
        cursor = start;
        return {};
    }
    const auto raw = take(length);
    if (bFailed) {
        cursor = start;
        return {};
    }
    return Utf8::sanitize(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
}

std::vector<std::uint8_t> BinaryReader::readBytes(std::int64_t count)
{
    if (count < 0) {
        fail("negative byte count");
        return {};
    }
    // Compared in 64 bits before the cast, which could cut off a large count where size_t is
    // narrower.
    if (static_cast<std::uint64_t>(count) > bytes.size() - cursor) {
        fail("read past the end of the data");
        return {};
    }
    const auto raw = take(static_cast<std::size_t>(count));
    return {raw.begin(), raw.end()};
}

bool BinaryReader::setPosition(std::int64_t pos)
{
    // The end itself is a valid position; a seek does not clear an earlier failure.
    if (bFailed || pos < 0 || pos > length()) {
        fail("position outside the data");
        return false;
    }
    cursor = static_cast<std::size_t>(pos);
    return true;
}

void BinaryReader::fail(std::string_view reason)
{
    // Keeps the first reason, since later failures only follow from it.
    if (!bFailed) {
        failure = reason;
    }
    bFailed = true;
}

} // namespace engine
