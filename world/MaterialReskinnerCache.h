// Copies of materials with one thing changed (shader, main colour or main texture), made once per
// source material and variant and kept for the program's life, so objects sharing a material go on
// sharing its copy.
#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Shader;
class Texture;
} // namespace engine

struct MatCloneCache {
    std::shared_ptr<engine::Material> original;
    engine::Color c;
    std::shared_ptr<engine::Material> inst;
};

struct MatTexCache {
    std::shared_ptr<engine::Material> original;
    std::shared_ptr<engine::Texture> c;
    std::shared_ptr<engine::Material> inst;
};

struct MatShadCache {
    std::shared_ptr<engine::Material> original;
    engine::Shader* c = nullptr;
    std::shared_ptr<engine::Material> inst;
};

class MaterialReskinnerCache {
public:
    static inline std::vector<MatCloneCache> cache;
    static inline std::vector<MatTexCache> cacheTex;
    static inline std::vector<MatShadCache> cacheShads;

    /// The copy of mat drawn with shader c; null for a null mat or shader.
    static std::shared_ptr<engine::Material> getShaded(const std::shared_ptr<engine::Material>& mat, engine::Shader* c);
    /// The copy of mat's source (mat traced back through earlier copies) with main colour c.
    static std::shared_ptr<engine::Material> getColoured(std::shared_ptr<engine::Material> mat, const engine::Color& c);
    /// The copy of mat's source with main texture c.
    static std::shared_ptr<engine::Material> getTexed(std::shared_ptr<engine::Material> mat,
                                                      const std::shared_ptr<engine::Texture>& c);
    /// Gives the object's mesh renderer, when it has one, the coloured copies of its materials.
    static void setObjectColor(engine::GameObject& o, const engine::Color& c);
};
