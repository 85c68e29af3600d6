// Whole-file reads and crash-safe whole-file writes; every failure is one logged error and a null result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The largest file of each kind the game reads from outside. A file past its cap is refused
/// unread, so a huge or endless file cannot exhaust memory. [Units: bytes]
struct FileLimits {
    /// Save files: a large world is a few megabytes.
    static constexpr std::uint64_t SAVE_BYTES = 64ull * 1024 * 1024;
    /// Content files (scenes, templates, assets, databases, images).
    static constexpr std::uint64_t CONTENT_BYTES = 32ull * 1024 * 1024;
    /// Script texts.
    static constexpr std::uint64_t SCRIPT_BYTES = 4ull * 1024 * 1024;
    /// Lists (the maps list and its cache) and stored preferences.
    static constexpr std::uint64_t LIST_BYTES = 4ull * 1024 * 1024;
    /// Map packages (ZIP): the most a package may hold uncompressed.
    static constexpr std::uint64_t PACKAGE_BYTES = 256ull * 1024 * 1024;
};

class Files {
public:
    /// The whole file, or none (logged) when it can't be opened or read, is not a regular file
    /// (a folder, a device such as /dev/zero, a FIFO: these are never read, so nothing blocks), or
    /// holds more than maxBytes (one of FileLimits).
    static std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path, std::uint64_t maxBytes);
    /// The whole file as text (bytes as stored, no decoding), or none (logged) as readAll.
    static std::optional<std::string> readText(const std::filesystem::path& path, std::uint64_t maxBytes);

    /// Replaces the file with bytes so that it is either the old file or the new one, never a mix:
    /// writes a temporary file beside it, flushes and fsyncs it, renames it over the target and fsyncs
    /// the folder. On failure the old file is untouched, the temporary is removed, one error is logged
    /// and the result is false. The folder must exist.
    static bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static bool writeTextAtomically(const std::filesystem::path& path, std::string_view text);

    /// True when something exists at path (a file or a folder); never throws.
    static bool exists(const std::filesystem::path& path);
    /// Removes a file; true when it is gone afterwards (already missing counts). Failure is logged.
    static bool remove(const std::filesystem::path& path);
    /// Regular files directly in dir (no sub-folders) whose extension, the last '.' of the file name and
    /// what follows, equals extension case-sensitively (".map"); an empty extension lists every file.
    /// Sorted by file name, bytewise. A missing folder gives an empty list.
    static std::vector<std::filesystem::path> listFiles(const std::filesystem::path& dir, std::string_view extension);

    /// Removes the temporary files that writeAtomically leaves when the process is killed mid-write:
    /// files directly in dir named "<target>.tmp-<pid>-<n>" whose target's extension is one of
    /// targetExtensions (".map"). A file of a process that still runs is left alone (it may be
    /// writing it now), except this process's own, which no write holds between calls. Returns how
    /// many were removed; each removal is logged.
    static int removeStaleTemporaries(const std::filesystem::path& dir,
                                      std::span<const std::string_view> targetExtensions);
    /// True when path names what writeAtomically writes as a temporary for a target ending in extension.
    static bool isTemporaryName(std::string_view fileName, std::string_view targetExtension);

    /// The steps of writeAtomically, so tests can make one of them fail.
    enum class WriteStep : std::uint8_t { Open, Write, Sync, Rename };
    /// Makes the given step of every later writeAtomically fail as if the system refused it;
    /// none switches the fault off. Tests only.
    static void failWriteStepForTests(std::optional<WriteStep> step);
};

} // namespace engine
