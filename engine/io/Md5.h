// MD5 digests as 32 lower-case hexadecimal digits, for checking downloads against published sums.
// MD5 is no protection against a forger; it only catches damaged or outdated files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    static constexpr std::size_t HEX_LENGTH = 32;

    /// The digest of `data`; "" (logged) only when the platform offers no MD5.
    static std::string hex(std::span<const std::uint8_t> data);
    static std::string hex(std::string_view text);
    /// The digest of the whole file, read in chunks; "" (logged) when it can't be read.
    static std::string hexOfFile(const std::filesystem::path& path);
};

/// SHA-256 digests as 64 lower-case hexadecimal digits: the check for downloads that must not be forged.
class Sha256 {
public:
    static constexpr std::size_t HEX_LENGTH = 64;
    /// The digest of `data`; "" (logged) only when the platform offers no SHA-256.
    static std::string hex(std::span<const std::uint8_t> data);
};

} // namespace engine
