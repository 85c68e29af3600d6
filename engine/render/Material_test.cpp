/*
 * Checks shader lookup by name and the values a material holds. Log output is captured to count
 * warnings, and materials are read through both the named and the main-property accessors to show
 * that they reach the same data.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Shader, UnknownNameGivesTheFallbackAndOneWarning)
{
    // Has to exist before the first lookup so that every warning below is counted.
    LogCapture capture;
    Shader* standard = Shader::find("Standard");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->name(), "Standard");
    EXPECT_EQ(Shader::find("Standard"), standard);
    EXPECT_EQ(capture.count(LogLevel::Warning), 0);

    Shader* missing = Shader::find("Custom/NoSuchShader");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isFallback());
    EXPECT_EQ(Shader::tryFind("Custom/NoSuchShader"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Shader::find: unknown shader 'Custom/NoSuchShader'"));

    Shader* added = Shader::add("Custom/Snowy");
    EXPECT_EQ(Shader::find("Custom/Snowy"), added);
    // Still one: neither tryFind nor looking up the added shader warned.
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
}

TEST(Material, MainPropertiesAreTheNamedOnes)
{
    Material material("Legacy Shaders/Diffuse");
    EXPECT_EQ(material.shader()->name(), "Legacy Shaders/Diffuse");
    material.setColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    // An unset colour would be white with green 1, so 0 proves the value came through the main
    // colour.
    EXPECT_EQ(material.getColor("_Color").g, 0.0f);
    auto texture = std::make_shared<Texture2D>(1, 1);
    material.setTexture("_MainTex", texture);
    // Set through the main accessor after the texture was set by name; both land in one slot, and
    // the offset keeps its default.
    material.setMainTextureScale(Vector2{4.0f, 2.0f});
    EXPECT_EQ(material.mainTexture(), texture);
    EXPECT_EQ(material.getTextureScale("_MainTex").x, 4.0f);
    EXPECT_EQ(material.getTextureOffset("_MainTex").x, 0.0f);
    // Unset names give defined defaults.
    EXPECT_EQ(material.getFloat("_BumpAmt"), 0.0f);
    EXPECT_FALSE(material.hasFloat("_BumpAmt"));
    EXPECT_EQ(material.getColor("_EmissionColor").r, 1.0f);
    EXPECT_EQ(material.getTexture("_BumpMap"), nullptr);
}

TEST(Material, CopiesAreIndependentButShareTextures)
{
    Material original("Standard");
    original.name = "wood";
    original.setFloat("_Glossiness", 0.3f);
    original.setVector("_Wind", Vector4{1, 2, 3, 4});
    auto texture = std::make_shared<Texture2D>(1, 1);
    original.setMainTexture(texture);

    // Changes to the copy must not reach the original, while the texture pointer stays the same
    // object.
    Material copy(original);
    copy.setFloat("_Glossiness", 0.9f);
    copy.setShader(Shader::find("Mobile/Diffuse"));
    EXPECT_EQ(original.getFloat("_Glossiness"), 0.3f);
    EXPECT_EQ(original.shader()->name(), "Standard");
    EXPECT_EQ(copy.getVector("_Wind").w, 4.0f);
    EXPECT_EQ(copy.mainTexture(), texture);

    Material other("Unlit/Color");
    other.name = "keep";
    // Replaces the shader as well as the values; only the name is kept.
    other.copyPropertiesFromMaterial(original);
    EXPECT_EQ(other.name, "keep");
    EXPECT_EQ(other.shader()->name(), "Standard");
    EXPECT_EQ(other.getFloat("_Glossiness"), 0.3f);
}

} // namespace
} // namespace engine
