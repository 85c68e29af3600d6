// zlib compression of whole buffers, with a cap on what decompression may produce so a small
// hostile input (a "decompression bomb") cannot exhaust memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Zlib {
public:
    static constexpr int DEFAULT_LEVEL = -1; // zlib's own default (6)
    static constexpr int MAX_LEVEL = 9;
    static constexpr std::size_t DEFAULT_MAX_OUTPUT_BYTES = 64u * 1024u * 1024u;

    /// A zlib stream of `data`. [Limit: level -1..9] Out of range or a zlib failure: logged, none.
    static std::optional<std::vector<std::uint8_t>> compress(std::span<const std::uint8_t> data,
                                                             int level = DEFAULT_LEVEL);

    /// The bytes of one zlib or gzip stream (told apart by its header). Corrupt or truncated input,
    /// or output that would pass `maxOutputBytes`: logged, none. Bytes after the stream's end are
    /// ignored.
    static std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> data,
                                                               std::size_t maxOutputBytes = DEFAULT_MAX_OUTPUT_BYTES);
};

} // namespace engine
