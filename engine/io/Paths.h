// Where the game keeps what it writes (saves, preferences, caches) and where its shipped content lies.
#pragma once

#include <filesystem>

namespace engine {

class Paths {
public:
    /// The persistent data folder: the one set with setPersistentDataPath (the app's --data DIR),
    /// else $XDG_DATA_HOME/Vellamoor, else $HOME/.local/share/Vellamoor, else ./Vellamoor-data when
    /// neither variable is set. Created (with parents) the first time it is asked for after a change;
    /// a folder that can't be created is logged once and still returned, so later writes fail and log.
    static std::filesystem::path persistentDataPath();
    /// Overrides the folder; an empty path goes back to the default.
    static void setPersistentDataPath(const std::filesystem::path& path);
    /// The default folder from the environment, without creating it.
    static std::filesystem::path defaultPersistentDataPath();

    /// The repository's content/ folder: $VM_CONTENT_DIR when set; else the first folder named
    /// "content" found walking up from the executable's folder, then from the current folder;
    /// else ./content (logged). Looked up once, then cached.
    static std::filesystem::path contentPath();
    /// Overrides the content folder; an empty path looks it up again.
    static void setContentPath(const std::filesystem::path& path);

    /// Name of the game's folder under the user's data home.
    static constexpr const char* APP_FOLDER_NAME = "Vellamoor";
};

} // namespace engine
