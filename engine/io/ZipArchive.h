// A ZIP archive read from memory. Opening checks the whole directory first: an archive with an
// unsafe entry name (absolute, a drive letter, a backslash, a ".." or empty part) or an entry
// larger than the limits is refused as a whole, so nothing of it is ever extracted; so is an archive
// larger than a map package may be (FileLimits::PACKAGE_BYTES).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ZipLimits {
    /// Largest uncompressed entry. [Units: bytes]
    std::uint64_t maxEntryBytes = 64ull * 1024 * 1024;
    /// Largest sum of all uncompressed entries. [Units: bytes]
    std::uint64_t maxTotalBytes = 256ull * 1024 * 1024;
    /// Most entries, folders included.
    std::uint64_t maxEntries = 4096;
};

class ZipArchive {
public:
    /// The archive in `bytes` (copied; the caller's buffer may go). None, with one error line
    /// naming `label` and the reason, when it is not a readable ZIP or breaks a check above.
    static std::optional<ZipArchive> open(std::span<const std::uint8_t> bytes, std::string_view label,
                                          const ZipLimits& limits = ZipLimits{});

    /// True for a name that is safe to extract: relative, '/'-separated, no "." / ".." / empty
    /// part, no backslash, colon or control character. A trailing '/' marks a folder.
    static bool isSafeEntryName(std::string_view name);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    /// File entries (folders left out), in archive order.
    const std::vector<std::string>& entryNames() const { return names; }
    bool contains(std::string_view name) const;
    /// The entry's bytes; none (logged) when it is missing or fails to inflate or its CRC.
    std::optional<std::vector<std::uint8_t>> read(std::string_view name) const;

private:
    struct Handle;
    ZipArchive() = default;

    std::unique_ptr<Handle> handle;
    std::vector<std::string> names;
    std::string label;
    ZipLimits limits;
};

} // namespace engine
