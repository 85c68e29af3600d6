// Map packages for tests, built from the content folder: a package is a ZIP whose one entry holds
// the asset bundle (a ZIP of content/packages/<name>).
#pragma once

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/ZipTestWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gameflow_testing {

using Entries = engine::ZipEntries;

/// The engine's in-memory ZIP writer, as the bytes of a file.
inline std::string makeZip(const Entries& entries)
{
    const std::vector<std::uint8_t> bytes = engine::makeZip(entries);
    return {bytes.begin(), bytes.end()};
}

/// A package: a ZIP whose entry `name` is the asset bundle made of content/packages/`name`.
inline std::string packageFromContent(const std::string& name)
{
    const std::filesystem::path folder = engine::Paths::contentPath() / "packages" / name;
    Entries files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            const std::optional<std::string> text = engine::Files::readText(entry.path(), 1u << 20);
            files.emplace_back(std::filesystem::relative(entry.path(), folder).generic_string(), text.value_or(""));
        }
    }
    return makeZip({{name, makeZip(files)}});
}

} // namespace gameflow_testing
