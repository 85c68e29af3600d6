/*
 * Checks Zlib by round trips, by the output cap and refusal of bad input, and by a fixed gzip
 * sample. Compressed inputs come from Zlib::compress itself, so the gzip sample is the one valid
 * stream made independently of it.
 */
#include "engine/io/Zlib.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Zlib;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s)
{
    return {s.begin(), s.end()};
}

TEST(ZlibTest, RoundTripsAtEveryLevelAndEmptyInput)
{
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        // Multiplying by 7919 scatters the numbers (0, 919, 838, ...) and they repeat after 1000
        // rows, so the text has both variety and matches to compress.
        text += "row " + std::to_string(i * 7919 % 1000) + ";";
    }
    for (const std::string& input : {text, std::string()}) {
        // The default level, stored without compression, fastest and smallest.
        for (int level : {-1, 0, 1, 9}) {
            const auto packed = Zlib::compress(bytesOf(input), level);
            ASSERT_TRUE(packed.has_value());
            const auto unpacked = Zlib::decompress(*packed);
            ASSERT_TRUE(unpacked.has_value());
            EXPECT_EQ(*unpacked, bytesOf(input));
        }
    }
}

TEST(ZlibTest, BombIsCappedAndBadStreamsAreRefused)
{
    const std::vector<std::uint8_t> zeros(8 * 1024 * 1024, 0);
    const auto bomb = Zlib::compress(zeros, 9);
    ASSERT_TRUE(bomb.has_value());
    ASSERT_LT(bomb->size(), 16u * 1024u); // tiny input, huge output

    // Must exist before the first expected failure to catch its log line.
    engine::LogCapture capture;
    EXPECT_FALSE(Zlib::decompress(*bomb, 1024 * 1024).has_value());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "exceeds the limit"));
    EXPECT_TRUE(Zlib::decompress(*bomb, zeros.size()).has_value()); // the cap is inclusive

    // The full output is 8 MiB, well under the default 64 MiB cap, so only the missing second half
    // can make this fail.
    std::vector<std::uint8_t> truncated(bomb->begin(), bomb->begin() + static_cast<std::ptrdiff_t>(bomb->size() / 2));
    EXPECT_FALSE(Zlib::decompress(truncated).has_value());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "truncated"));
    EXPECT_FALSE(Zlib::decompress(bytesOf("definitely not zlib")).has_value());
    EXPECT_FALSE(Zlib::decompress({}).has_value());
    // 10 is one past MAX_LEVEL.
    EXPECT_FALSE(Zlib::compress(zeros, 10).has_value());
}

TEST(ZlibTest, ReadsGzipStreams)
{
    // "hi\n" as written by gzip -n.
    const std::vector<std::uint8_t> gz = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xcb, 0xc8,
                                          0xe4, 0x02, 0x00, 0x7a, 0x7a, 0x6f, 0xed, 0x03, 0x00, 0x00, 0x00};
    // The call names no format; decompress has to recognise gzip from the header.
    const auto out = Zlib::decompress(gz);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, bytesOf("hi\n"));
}

} // namespace
