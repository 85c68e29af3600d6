// A material: a shader by name plus named values (colours, floats, vectors, textures) it reads.
#pragma once

#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader;
class Texture;

/// The main colour, texture and its tiling are the named properties "_Color" and "_MainTex"
/// (with its scale and offset), so code using either form sees the same values. Copying a material
/// copies every value; textures are shared, not duplicated.
class Material {
public:
    static constexpr std::string_view COLOR_PROPERTY = "_Color";
    static constexpr std::string_view MAIN_TEXTURE_PROPERTY = "_MainTex";

    /// A material of the shader called `shaderName` (the fallback shader and a warning when unknown).
    explicit Material(std::string_view shaderName = "Standard");
    /// A material of `shader`; a null shader falls back as for an unknown name.
    explicit Material(Shader* shader);

    std::string name;

    Shader* shader() const { return shaderRef; }
    /// A null shader logs a warning and keeps the current one.
    void setShader(Shader* value);
    int renderQueue = 2000;

    Color color() const { return getColor(COLOR_PROPERTY); }
    void setColor(const Color& value) { setColor(COLOR_PROPERTY, value); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture(MAIN_TEXTURE_PROPERTY); }
    void setMainTexture(std::shared_ptr<Texture> value) { setTexture(MAIN_TEXTURE_PROPERTY, std::move(value)); }
    Vector2 mainTextureScale() const { return getTextureScale(MAIN_TEXTURE_PROPERTY); }
    void setMainTextureScale(const Vector2& value) { setTextureScale(MAIN_TEXTURE_PROPERTY, value); }
    Vector2 mainTextureOffset() const { return getTextureOffset(MAIN_TEXTURE_PROPERTY); }
    void setMainTextureOffset(const Vector2& value) { setTextureOffset(MAIN_TEXTURE_PROPERTY, value); }

    /// Named values. A getter of a name never set returns the default (0, white, zero vector, null,
    /// scale (1, 1), offset (0, 0)); has* tells whether it was set.
    float getFloat(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    bool hasFloat(std::string_view property) const;
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, const Color& value);
    bool hasColor(std::string_view property) const;
    Vector4 getVector(std::string_view property) const;
    void setVector(std::string_view property, const Vector4& value);
    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> value);
    bool hasTexture(std::string_view property) const;
    Vector2 getTextureScale(std::string_view property) const;
    void setTextureScale(std::string_view property, const Vector2& value);
    Vector2 getTextureOffset(std::string_view property) const;
    void setTextureOffset(std::string_view property, const Vector2& value);

    /// Copies every value and the shader of `other`; the name stays.
    void copyPropertiesFromMaterial(const Material& other);

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{0.0f, 0.0f};
    };

    Shader* shaderRef = nullptr;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, TextureSlot, std::less<>> textures;
};

} // namespace engine
