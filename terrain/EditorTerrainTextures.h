// The textures the editor's terrain painters use; the painters find the one instance in the scene.
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Texture2D;
} // namespace engine

class EditorTerrainTextures : public engine::Component {
public:
    std::shared_ptr<engine::Texture2D> detail_defaultGrass;
    std::shared_ptr<engine::Texture2D> splat_grass;
    std::shared_ptr<engine::Texture2D> splat_sand;
    std::shared_ptr<engine::Texture2D> splat_rock;
};
