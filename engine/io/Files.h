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

class Files {
public:
    /// The whole file, or none (logged) when it can't be opened or read.
    static std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path);
    /// The whole file as text (bytes as stored, no decoding), or none (logged).
    static std::optional<std::string> readText(const std::filesystem::path& path);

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

    /// The steps of writeAtomically, so tests can make one of them fail.
    enum class WriteStep : std::uint8_t { Open, Write, Sync, Rename };
    /// Makes the given step of every later writeAtomically fail as if the system refused it;
    /// none switches the fault off. Tests only.
    static void failWriteStepForTests(std::optional<WriteStep> step);
};

} // namespace engine
