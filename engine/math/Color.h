// Colours: Color holds linear float channels (usually 0..1, not clamped), Color32 holds bytes.
// Converting to Color32 clamps each channel to [0, 1] and rounds channel * 255 to nearest (halves
// to even); converting back divides by 255.
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    /// approximatelyEqual(): default tolerance per channel.
    static constexpr float COMPARE_EPSILON = 1e-5f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    /// (v.x, v.y, v.z, v.w) as (r, g, b, a).
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// A warm yellow (235/255 green, 4/255 blue), not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    /// Transparent black.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Vector4 toVector4() const { return {r, g, b, a}; }
    /// Channel 0..3 (r, g, b, a); any other index logs an error and reads 0.
    float operator[](int i) const;
    float& operator[](int i);
    /// Perceived brightness of r, g, b (alpha ignored).
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return std::max(r, std::max(g, b)); }
    /// This colour with alpha replaced.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// a + (b - a) * t per channel, t clamped to [0, 1].
    static Color lerp(const Color& a, const Color& b, float t);
    static Color lerpUnclamped(const Color& a, const Color& b, float t);
    /// Hue, saturation and value (each 0..1) from r, g, b.
    static void rgbToHSV(const Color& color, float& hue, float& saturation, float& value);
    /// Opaque colour from hue (wrapped into [0, 1)), saturation and value (clamped to [0, 1]).
    static Color hsvToRGB(float hue, float saturation, float value);
    static Color fromColor32(const Color32& c);
    static bool approximatelyEqual(const Color& a, const Color& b, float eps = COMPARE_EPSILON);

    constexpr Color& operator+=(const Color& c)
    {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        return *this;
    }
    constexpr Color& operator-=(const Color& c)
    {
        r -= c.r;
        g -= c.g;
        b -= c.b;
        a -= c.a;
        return *this;
    }
    constexpr Color& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    constexpr Color& operator/=(float s)
    {
        r /= s;
        g /= s;
        b /= s;
        a /= s;
        return *this;
    }
};

constexpr Color operator+(const Color& x, const Color& y)
{
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y)
{
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Channel-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y)
{
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s)
{
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c)
{
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator/(const Color& c, float s)
{
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
/// Exact comparison.
constexpr bool operator==(const Color& x, const Color& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color& x, const Color& y)
{
    return !(x == y);
}

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha)
    {}

    /// Each channel clamped to [0, 1], times 255, rounded to nearest. NaN reads 0.
    static Color32 fromColor(const Color& c);
    /// Each channel / 255.
    Color toColor() const { return Color::fromColor32(*this); }
    /// Per-channel interpolation, rounded; t clamped to [0, 1].
    static Color32 lerp(const Color32& a, const Color32& b, float t);
};

constexpr bool operator==(const Color32& x, const Color32& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y)
{
    return !(x == y);
}

inline Color Color::fromColor32(const Color32& c)
{
    constexpr float inverse255 = 1.0f / 255.0f;
    return {c.r * inverse255, c.g * inverse255, c.b * inverse255, c.a * inverse255};
}

} // namespace engine
