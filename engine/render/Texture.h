// Base of every texture: a named width × height image. Live textures are listed for lookups by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

// Textures are shared: a lookup among the live ones can hand out a shared owner (weak_from_this;
// empty for a texture that no shared_ptr owns).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture();
    Texture(const Texture& other);
    Texture& operator=(const Texture& other) = default;
    virtual ~Texture();

    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const { return sizeX; }
    int height() const { return sizeY; }

    /// Every texture alive now, in creation order. Pointers are valid until that texture dies.
    static std::vector<Texture*> loadedTextures();
    /// The first live texture called `textureName`, or null.
    static Texture* findLoaded(const std::string& textureName);

protected:
    int sizeX = 0;
    int sizeY = 0;
};

} // namespace engine
