/*
 * Keeps one process-wide list of live textures: both constructors append the object and the
 * destructor takes it out, which leaves the list in creation order.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {

// Never destroyed: textures held by other statics may die after any ordinary static would.
std::vector<Texture*>& liveTextures()
{
    static auto* textures = new std::vector<Texture*>();
    return *textures;
}

} // namespace

Texture::Texture()
{
    liveTextures().push_back(this);
}

// A copy is an object of its own and must list its own address. It also takes the name, so a
// lookup finds the earlier one while that lives.
Texture::Texture(const Texture& other)
    : std::enable_shared_from_this<Texture>(other), name(other.name), wrapMode(other.wrapMode),
      filterMode(other.filterMode), sizeX(other.sizeX), sizeY(other.sizeY)
{
    liveTextures().push_back(this);
}

Texture::~Texture()
{
    auto& textures = liveTextures();
    textures.erase(std::remove(textures.begin(), textures.end(), this), textures.end());
}

std::vector<Texture*> Texture::loadedTextures()
{
    // Returns a copy of the list; textures created later do not appear in it.
    return liveTextures();
}

Texture* Texture::findLoaded(const std::string& textureName)
{
    for (Texture* texture : liveTextures()) {
        if (texture->name == textureName) {
            return texture;
        }
    }
    return nullptr;
}

} // namespace engine
