/*
 * Compresses and inflates whole buffers with zlib, keeping no state between calls. compress sizes
 * its output for the worst case and finishes in one call. decompress cannot know the output size
 * in advance, so it inflates through a fixed chunk and appends each round's bytes once they fit
 * under the caller's cap. Both refuse inputs that zlib's uInt counters cannot hold.
 */
#include "engine/io/Zlib.h"

#include "engine/core/Log.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace engine {

namespace {

constexpr int AUTO_DETECT_WINDOW_BITS = 15 + 32; // largest window, zlib or gzip header
constexpr std::size_t INFLATE_CHUNK = 64u * 1024u;

// zlib counts in uInt; larger inputs would need feeding in slices.
bool fitsUInt(std::size_t n)
{
    return n <= std::numeric_limits<uInt>::max();
}

} // namespace

std::optional<std::vector<std::uint8_t>> Zlib::compress(std::span<const std::uint8_t> data, int level)
{
    if (level < DEFAULT_LEVEL || level > MAX_LEVEL) {
        Log::error("Zlib::compress: level " + std::to_string(level) + " out of range -1..9");
        return std::nullopt;
    }
    if (!fitsUInt(data.size())) {
        Log::error("Zlib::compress: input too large (" + std::to_string(data.size()) + " bytes)");
        return std::nullopt;
    }
    // compressBound gives the largest size the result can have, so compress2 does not run out of
    // room. size goes in as the capacity and comes back as the number of bytes written, to which
    // out is then cut.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    const int result = compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level);
    if (result != Z_OK) {
        Log::error("Zlib::compress: zlib error " + std::to_string(result));
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

std::optional<std::vector<std::uint8_t>> Zlib::decompress(std::span<const std::uint8_t> data,
                                                          std::size_t maxOutputBytes)
{
    if (!fitsUInt(data.size())) {
        Log::error("Zlib::decompress: input too large (" + std::to_string(data.size()) + " bytes)");
        return std::nullopt;
    }
    // Zeroed fields make zlib use its default allocators and start with no input.
    z_stream stream{};
    if (inflateInit2(&stream, AUTO_DETECT_WINDOW_BITS) != Z_OK) {
        Log::error("Zlib::decompress: inflateInit2 failed");
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(data.data()); // zlib does not write its input
    stream.avail_in = static_cast<uInt>(data.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, INFLATE_CHUNK> chunk{};
    // Each round has a fresh chunk, so Z_BUF_ERROR (no progress) means the input ran out.
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // avail_out counts the chunk bytes left unused: 1000 left of 65536 means 64536 were
        // produced.
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Tested before appending, so out never grows past the cap, and output of exactly the cap
        // is accepted. With a cap of 100000 the first full chunk (65536) fits and a second (131072
        // in total) is refused.
        if (out.size() + produced > maxOutputBytes) {
            inflateEnd(&stream);
            Log::error("Zlib::decompress: output exceeds the limit of " + std::to_string(maxOutputBytes) + " bytes");
            return std::nullopt;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    }
    inflateEnd(&stream);
    // Only Z_STREAM_END proves the stream was complete, its checksum included. Empty input makes
    // no progress in the first round and is reported as truncated; a stream that needs a preset
    // dictionary ends up as corrupt.
    if (result != Z_STREAM_END) {
        const char* reason = result == Z_BUF_ERROR ? "truncated stream" : "corrupt stream";
        Log::error(std::string("Zlib::decompress: ") + reason);
        return std::nullopt;
    }
    return out;
}

} // namespace engine
