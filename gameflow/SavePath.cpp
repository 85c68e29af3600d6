/*
 * Turns save names and save paths into file paths based on the data folder. forArgument chooses
 * between forName and resolve, which both build on dataFolder, and forWriting adds a cleanup of
 * the target folder to resolve. The one piece of state is the set of folders already cleaned,
 * which the static reset empties.
 */
#include "gameflow/SavePath.h"

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

#include <set>
#include <string>
#include <system_error>

namespace {

// Folders whose stale temporaries were removed in this run.
std::set<std::filesystem::path> cleanedFolders;
const engine::StaticReset staticReset{[] { cleanedFolders.clear(); }};

} // namespace

std::filesystem::path SavePath::dataFolder()
{
    const std::filesystem::path folder = engine::Paths::persistentDataPath();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    // If the path cannot be made absolute, the folder is returned as configured instead of
    // throwing.
    return ec ? folder : absolute;
}

std::filesystem::path SavePath::forName(std::string_view name)
{
    return dataFolder() / (std::string(name) + SAVE_EXTENSION);
}

std::filesystem::path SavePath::resolve(std::string_view path)
{
    const std::filesystem::path given(path);
    return given.is_absolute() ? given : dataFolder() / given;
}

std::filesystem::path SavePath::forArgument(std::string_view nameOrPath)
{
    const std::filesystem::path given(nameOrPath);
    // A dot is enough to count as an extension: "v1.2" has the extension ".2", so it goes to
    // resolve and gets no ".map".
    return given.has_parent_path() || given.has_extension() ? resolve(nameOrPath) : forName(nameOrPath);
}

std::filesystem::path SavePath::forWriting(std::string_view path)
{
    std::filesystem::path resolved = resolve(path);
    // insert reports true only for a folder not yet in the set, so the removal runs before the
    // first write there and is skipped afterwards.
    if (cleanedFolders.insert(resolved.parent_path()).second) {
        static constexpr std::string_view EXTENSIONS[] = {SAVE_EXTENSION, QUICKSAVE_EXTENSION};
        engine::Files::removeStaleTemporaries(resolved.parent_path(), EXTENSIONS);
    }
    return resolved;
}
