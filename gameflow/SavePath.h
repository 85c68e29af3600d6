// Where saves live: the one place that turns a save name or a save path into a file, shared by the
// game (autosave, the saved-games list, the save-name check), the save file itself and the app's
// --save and --load. Every path it gives is absolute, so a relative data folder is taken from the
// current folder once and never joined to itself.
#pragma once

#include <filesystem>
#include <string_view>

class SavePath {
public:
    /// The extension of a named save.
    static constexpr const char* SAVE_EXTENSION = ".map";
    /// The extension of the quick save (SaveLoad::QUICKSAVE_PATH).
    static constexpr const char* QUICKSAVE_EXTENSION = ".sav";

    /// The persistent data folder, made absolute against the current folder when it is relative.
    static std::filesystem::path dataFolder();
    /// A named save: dataFolder() joined with name, plus SAVE_EXTENSION.
    static std::filesystem::path forName(std::string_view name);
    /// A save path: an absolute one as it stands, a relative one inside dataFolder().
    static std::filesystem::path resolve(std::string_view path);
    /// The app's --save NAME and --load NAME: a bare name is a named save (forName); a name with a
    /// folder or an extension is a save path (resolve), so "Quicksave.sav" is the quick save.
    static std::filesystem::path forArgument(std::string_view nameOrPath);
    /// resolve(path) for a save about to be written. The first time in a run that a folder is
    /// written to, the temporaries that interrupted saves left in it are removed first.
    static std::filesystem::path forWriting(std::string_view path);
};
