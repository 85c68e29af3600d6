/*
 * Keeps a material's values in one map per type, keyed by property name, beside a pointer to its
 * shader. Getters look a name up and fall back to a fixed default without adding an entry; setters
 * add or overwrite. A texture shares one slot with its scale and offset, so the three can be set
 * in any order.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// Finds by string_view without building a std::string, which works because the maps compare with
// std::less<>. The pointer refers into the map and is used at once by the callers here.
template <typename Map>
auto findOrNull(const Map& map, std::string_view key) -> const typename Map::mapped_type*
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

Material::Material(std::string_view shaderName) : shaderRef(Shader::find(shaderName)) {}

Material::Material(Shader* shader) : shaderRef(shader != nullptr ? shader : Shader::find("")) {}

void Material::setShader(Shader* value)
{
    if (value == nullptr) {
        Log::warning("Material::setShader: null shader for material '" + name + "' ignored");
        return;
    }
    shaderRef = value;
}

float Material::getFloat(std::string_view property) const
{
    const float* value = findOrNull(floats, property);
    return value != nullptr ? *value : 0.0f;
}

void Material::setFloat(std::string_view property, float value)
{
    // Overwrites an earlier value of the same name, where a plain insert would keep the old one.
    floats.insert_or_assign(std::string(property), value);
}

bool Material::hasFloat(std::string_view property) const
{
    return findOrNull(floats, property) != nullptr;
}

Color Material::getColor(std::string_view property) const
{
    const Color* value = findOrNull(colors, property);
    return value != nullptr ? *value : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void Material::setColor(std::string_view property, const Color& value)
{
    colors.insert_or_assign(std::string(property), value);
}

bool Material::hasColor(std::string_view property) const
{
    return findOrNull(colors, property) != nullptr;
}

Vector4 Material::getVector(std::string_view property) const
{
    const Vector4* value = findOrNull(vectors, property);
    return value != nullptr ? *value : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
}

void Material::setVector(std::string_view property, const Vector4& value)
{
    vectors.insert_or_assign(std::string(property), value);
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const
{
    const TextureSlot* slot = findOrNull(textures, property);
    // Null also when the slot exists only because a scale or offset was set.
    return slot != nullptr ? slot->texture : nullptr;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> value)
{
    // Creates the slot with scale (1, 1) and offset (0, 0) if needed; in an existing slot the
    // tiling stays as it was.
    textures[std::string(property)].texture = std::move(value);
}

bool Material::hasTexture(std::string_view property) const
{
    return findOrNull(textures, property) != nullptr;
}

Vector2 Material::getTextureScale(std::string_view property) const
{
    const TextureSlot* slot = findOrNull(textures, property);
    return slot != nullptr ? slot->scale : Vector2{1.0f, 1.0f};
}

void Material::setTextureScale(std::string_view property, const Vector2& value)
{
    textures[std::string(property)].scale = value;
}

Vector2 Material::getTextureOffset(std::string_view property) const
{
    const TextureSlot* slot = findOrNull(textures, property);
    return slot != nullptr ? slot->offset : Vector2{0.0f, 0.0f};
}

void Material::setTextureOffset(std::string_view property, const Vector2& value)
{
    textures[std::string(property)].offset = value;
}

void Material::copyPropertiesFromMaterial(const Material& other)
{
    // Must be saved first, because the assignment replaces every member, the name and render queue
    // included. Textures end up shared with the other material.
    const std::string keep = name;
    *this = other;
    name = keep;
}

} // namespace engine
