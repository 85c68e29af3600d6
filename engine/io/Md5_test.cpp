/*
 * Checks digests against known values, and checks that hashing a file in chunks agrees with
 * hashing the same bytes in memory. The failure cases expect both an empty result and a logged
 * error.
 */
#include "engine/io/Md5.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

using engine::Md5;

namespace {

TEST(Md5Test, KnownDigestsAreLowerCaseHex)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    // The last text is built with an explicit length to keep its NUL byte: the digest must cover
    // all 3 bytes.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Md5::hex(c.text), c.digest);
    }
}

TEST(Md5Test, Sha256KnownDigest)
{
    const std::string text = "abc";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(engine::Sha256::hex(bytes), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Md5Test, FileDigestMatchesTheBytesAcrossChunks)
{
    const engine::ScratchFolder folder;
    // 204807 bytes make three chunks of 65536 and a last one of 8199.
    std::string big(200 * 1024 + 7, 'x'); // several read chunks and a partial one
    // The odd byte lies in the first chunk, so feeding the chunks in another order would change
    // the digest.
    big[12345] = 'y';
    const auto path = folder.path() / "pack.zip";
    ASSERT_TRUE(engine::Files::writeTextAtomically(path, big));
    EXPECT_EQ(Md5::hexOfFile(path), Md5::hex(big));

    engine::LogCapture capture;
    EXPECT_EQ(Md5::hexOfFile(folder.path() / "missing.zip"), "");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Md5::hexOfFile: cannot open"));
    EXPECT_EQ(Md5::hexOfFile("/dev/zero"), ""); // endless: refused, not hashed forever
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "is not a regular file"));
}

} // namespace
