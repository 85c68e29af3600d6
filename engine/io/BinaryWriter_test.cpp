/*
 * Checks the stored byte format from both sides: the writer's output is compared with literal
 * bytes, then read back through the reader. The reader's failure rules are tested on hand-made
 * input that the writer would not produce. The literal bytes matter most, since a change made
 * alike in writer and reader would still pass a round trip.
 */
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

using engine::BinaryReader;
using engine::BinaryWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace

TEST(BinaryWriter, PrimitivesAreLittleEndianAndReadBack)
{
    const float nanWithPayload = std::bit_cast<float>(0x7FC00001u);
    BinaryWriter w;
    w.writeByte(0xAB);
    w.writeBool(true);
    w.writeInt16(-2);
    w.writeUInt16(0x1234);
    w.writeInt32(0x01020304);
    w.writeInt64(-0x0102030405060708);
    w.writeFloat(1.0f);
    w.writeFloat(-2.5f);
    w.writeFloat(nanWithPayload);
    // The int64 starts at 0xF8, 0xF8: negating 0x0102030405060708 in two's complement gives
    // 0xFEFDFCFBFAF9F8F8, stored low byte first.
    const Bytes expected = {0xAB, 0x01, 0xFE, 0xFF, 0x34, 0x12, 0x04, 0x03, 0x02, 0x01, 0xF8, 0xF8, 0xF9, 0xFA, 0xFB,
                            0xFC, 0xFD, 0xFE, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0, 0x01, 0x00, 0xC0, 0x7F};
    EXPECT_EQ(w.data(), expected);

    BinaryReader r(w.take());
    EXPECT_EQ(w.size(), 0u);
    EXPECT_EQ(r.readByte(), 0xAB);
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readInt16(), -2);
    EXPECT_EQ(r.readUInt16(), 0x1234);
    EXPECT_EQ(r.readInt32(), 0x01020304);
    EXPECT_EQ(r.readInt64(), -0x0102030405060708);
    EXPECT_EQ(r.readFloat(), 1.0f);
    EXPECT_EQ(r.readFloat(), -2.5f);
    // NaN compares unequal to itself, so the bits are compared instead of the value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.readFloat()), 0x7FC00001u);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.failed());
}

TEST(BinaryWriter, StringLengthPrefixGrowsBySevenBitGroups)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // The lengths sit on both sides of each step: 127 is the last to fit seven bits, 16383 the
    // last to fit fourteen.
    const Case cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        BinaryWriter w;
        w.writeString(text);
        ASSERT_EQ(w.size(), c.prefix.size() + c.length);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), w.data().begin()));
        BinaryReader r(w.take());
        EXPECT_EQ(r.readString(), text);
        EXPECT_TRUE(r.atEnd());
        EXPECT_FALSE(r.failed());
    }
}

TEST(BinaryWriter, NonAsciiStringCountsUtf8Bytes)
{
    const std::string text = "\xC3\x84pfel \xE2\x80\x93 \xE9\x9B\xAA"; // Äpfel – 雪
    BinaryWriter w;
    w.writeString(text);
    w.writeInt16(-1);
    // Nine characters but 14 bytes: 2 + 4 + 1 + 3 + 1 + 3. The int16 after the text shows that the
    // reader stops at the right byte.
    Bytes expected = {14};
    expected.insert(expected.end(), text.begin(), text.end());
    expected.insert(expected.end(), {0xFF, 0xFF});
    EXPECT_EQ(w.data(), expected);

    BinaryReader r(w.data());
    EXPECT_EQ(r.readString(), text);
    EXPECT_EQ(r.readInt16(), -1);
    EXPECT_FALSE(r.failed());
}

TEST(BinaryReader, ReadPastEndFailsStickilyWithZeros)
{
    // Three bytes, one fewer than an int32 needs.
    BinaryReader r(Bytes{0x01, 0x02, 0x03});
    EXPECT_EQ(r.readInt32(), 0);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.position(), 0);
    // Bytes remain, but a failed stream must not hand out shifted data.
    EXPECT_EQ(r.readByte(), 0);
    EXPECT_EQ(r.readFloat(), 0.0f);
    EXPECT_EQ(r.readString(), "");
    EXPECT_EQ(r.readDateTime(), engine::DateTime::zero());
    EXPECT_EQ(r.remaining(), 3);

    BinaryReader empty;
    EXPECT_TRUE(empty.atEnd());
    EXPECT_FALSE(empty.readBool());
    EXPECT_TRUE(empty.failed());
}

TEST(BinaryReader, MalformedStringLengthsFailCleanly)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Ending in 0x07 the five groups make 2^31-1, an allowed value that runs past the data; ending
    // in 0x0F they make 2^32-1, above int32. The six-group case encodes zero, so its group count
    // alone makes it fail.
    const Case cases[] = {
        {"length past the end", {0x05, 'a', 'b'}},
        {"huge bogus length", {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b', 'c'}},
        {"length above int32", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}},
        {"six length groups", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 'a'}},
        {"prefix cut off", {0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryReader r(c.bytes);
        EXPECT_EQ(r.readString(), "");
        EXPECT_TRUE(r.failed());
        // The prefix bytes already looked at are not consumed either.
        EXPECT_EQ(r.position(), 0);
    }
}

TEST(BinaryReader, InvalidUtf8IsReplacedNotFailed)
{
    // The prefix covers four bytes, so the lead byte 0xC3 is cut off from what follows. Reading
    // 0x07 next shows that the position moved by those four bytes, not by the eight of the
    // repaired text.
    BinaryReader r(Bytes{0x04, 'a', 0xFF, 'b', 0xC3, 0x07});
    // The literal is split because a "b" straight after \xBD would be taken as another hex digit.
    EXPECT_EQ(r.readString(), "a\xEF\xBF\xBD"
                              "b\xEF\xBF\xBD");
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(r.readByte(), 0x07);
}

TEST(BinaryReader, SeekAndRawBytesStayInBounds)
{
    BinaryReader r(bytesOf("abcdef"));
    EXPECT_EQ(r.readBytes(2), bytesOf("ab"));
    // The end itself is a valid position; one past it is not, as seekPast shows.
    EXPECT_TRUE(r.setPosition(6));
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.setPosition(1));
    EXPECT_EQ(r.readBytes(5), bytesOf("bcdef"));
    EXPECT_FALSE(r.failed());

    BinaryReader seekPast(bytesOf("ab"));
    EXPECT_FALSE(seekPast.setPosition(3));
    EXPECT_TRUE(seekPast.failed());
    EXPECT_EQ(seekPast.position(), 0);

    // A negative count, one byte too many, and a count far beyond the data.
    for (std::int64_t count : {std::int64_t{-1}, std::int64_t{3}, std::int64_t{1} << 62}) {
        BinaryReader raw(bytesOf("ab"));
        EXPECT_TRUE(raw.readBytes(count).empty());
        EXPECT_TRUE(raw.failed());
    }
}

TEST(BinaryReader, FailIsStickyKeepsThePositionAndTheFirstReason)
{
    BinaryReader r(bytesOf("abcd"));
    EXPECT_EQ(r.readByte(), 'a');
    EXPECT_TRUE(r.failureReason().empty());
    r.fail("bad count");
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.position(), 1);
    EXPECT_EQ(r.readByte(), 0);
    EXPECT_EQ(r.position(), 1);
    // A second call must not replace the reason already recorded.
    r.fail("later");
    EXPECT_EQ(r.failureReason(), "bad count");

    BinaryReader shortRead(bytesOf("a"));
    shortRead.readInt32();
    EXPECT_EQ(shortRead.failureReason(), "read past the end of the data");
}
