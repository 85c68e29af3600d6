// A URL fetch started by a script; a thread that started one waits while it is Pending.
#pragma once

#include <cstdint>
#include <string>

namespace SVM {

enum class ScriptDownloadType : std::int32_t { NotSet = 0, Sprite = 1, Texture = 2, String = 3 };

enum class ScriptDownloadState : std::int32_t { Pending = 0, Failed = 1, Success = 2 };

struct ScriptDownload {
    ScriptDownloadType type = ScriptDownloadType::NotSet;
    ScriptDownloadState state = ScriptDownloadState::Pending;
    std::string url; ///< as the script gave it
};

} // namespace SVM
