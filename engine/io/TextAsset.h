// A text or binary file loaded as a resource: scripts, lists, any file that is not a template,
// a scene, an asset description or an image.
#pragma once

#include <string>

namespace engine {

class TextAsset {
public:
    std::string name;
    /// The file's bytes as stored (no decoding).
    std::string text;
};

} // namespace engine
