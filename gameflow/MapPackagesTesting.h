// Map packages for tests, built from the content folder: a package is a ZIP whose one entry holds
// the asset bundle (a ZIP of content/packages/<name>).
#pragma once

#include "engine/io/Files.h"
#include "engine/io/Paths.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gameflow_testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::string makeZip(const Entries& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : entries) {
        zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
        EXPECT_GE(zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, bytes.data(), bytes.size());
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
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
