// Editor command: one ground texture replaced in every terrain on the object and its children.
#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class Texture2D;
} // namespace engine

class TerrainTool_ChildrenSplatTextureSetter : public engine::Component {
public:
    int splatIndex = 0;                     ///< the layer to change [Limit: >= 0]
    std::shared_ptr<engine::Texture2D> tex; ///< [opt] the new texture
    std::string resultText;                 ///< "Changed N textures.", written by the command
    bool bapplyTexture = false;

    /// Sets layer splatIndex's texture in every terrain that has such a layer. A negative index is
    /// logged and changes nothing.
    void applyTexture();
};
