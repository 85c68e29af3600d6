/*
 * Works out the folder the game writes to and the folder its content is read from, using
 * overrides, environment variables and the file system. The data path is computed on each call and
 * only its creation is remembered, while the content path is looked up once and kept until it is
 * set or reset. Both rest on plain statics without a lock, so callers must not change a path while
 * another thread asks for one.
 */
#include "engine/io/Paths.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path dataOverride;
// True once creation has been tried, even if it failed, which keeps a failure from being logged on
// each call.
bool bDataFolderReady = false;
std::optional<std::filesystem::path> cachedContent;

std::filesystem::path envPath(const char* name)
{
    // An unset variable and an empty one both come out as an empty path, so callers need a single
    // test.
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

void ensureFolder(const std::filesystem::path& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec))
        Log::error("Paths::persistentDataPath: cannot create " + dir.string() + (ec ? ": " + ec.message() : ""));
}

// The nearest ancestor of start (itself included) holding a "content" folder.
std::optional<std::filesystem::path> findContentUpFrom(const std::filesystem::path& start)
{
    std::error_code ec;
    for (std::filesystem::path dir = start; !dir.empty(); dir = dir.parent_path()) {
        const std::filesystem::path candidate = dir / "content";
        if (std::filesystem::is_directory(candidate, ec))
            return candidate;
        // The root is its own parent, so the walk has to stop here; a relative start ends at the
        // empty path instead. From /opt/game it tries /opt/game/content, /opt/content and
        // /content.
        if (dir == dir.parent_path())
            break;
    }
    return std::nullopt;
}

std::filesystem::path lookUpContent()
{
    std::filesystem::path fromEnv = envPath("VM_CONTENT_DIR");
    if (!fromEnv.empty())
        return fromEnv;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto found = findContentUpFrom(exe.parent_path()))
            return *found;
    }
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (!ec) {
        if (auto found = findContentUpFrom(cwd))
            return *found;
    }
    Log::error("Paths::contentPath: no content folder found; set VM_CONTENT_DIR");
    return "content";
}

} // namespace

std::filesystem::path Paths::defaultPersistentDataPath()
{
    const std::filesystem::path xdg = envPath("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (!xdg.empty() && xdg.is_absolute())
        return xdg / APP_FOLDER_NAME;
    const std::filesystem::path home = envPath("HOME");
    if (!home.empty())
        return home / ".local" / "share" / APP_FOLDER_NAME;
    return std::filesystem::path("Vellamoor-data");
}

std::filesystem::path Paths::persistentDataPath()
{
    std::filesystem::path dir = dataOverride.empty() ? defaultPersistentDataPath() : dataOverride;
    if (!bDataFolderReady) {
        ensureFolder(dir);
        bDataFolderReady = true;
    }
    return dir;
}

void Paths::setPersistentDataPath(const std::filesystem::path& path)
{
    dataOverride = path;
    // Cleared even if the path is the same as before, so the next request creates a folder that
    // has since been removed.
    bDataFolderReady = false;
}

std::filesystem::path Paths::contentPath()
{
    if (!cachedContent)
        cachedContent = lookUpContent();
    return *cachedContent;
}

void Paths::setContentPath(const std::filesystem::path& path)
{
    if (path.empty())
        cachedContent.reset();
    else
        cachedContent = path;
}

} // namespace engine
