// A URL fetch started by a script; a thread that started one waits while it is Pending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

namespace SVM {

enum class ScriptDownloadType : std::int32_t { NotSet = 0, Sprite = 1, Texture = 2, String = 3 };

enum class ScriptDownloadState : std::int32_t { Pending = 0, Failed = 1, Success = 2 };

struct ScriptDownload {
    /// A sprite over the whole texture (pivot at the centre, 100 pixels per unit), kept in
    /// `sprite`; null without texture.
    std::shared_ptr<engine::Sprite> getOrAllocSprite();
    /// What the entry holds, for the download cache's size cap. [Units: bytes]
    std::size_t heldBytes() const;

    ScriptDownloadType type = ScriptDownloadType::NotSet;
    ScriptDownloadState state = ScriptDownloadState::Pending;
    std::string url; ///< as the script gave it
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<engine::Sprite> sprite;
    std::optional<std::string> textString;
};

} // namespace SVM
