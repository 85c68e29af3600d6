/*
 * Implements the non-inline half of the colour types: indexed access, interpolation, HSV
 * conversion and the float-to-byte step. Both byte paths, fromColor and Color32::lerp, finish in
 * Mathf::round, so exact halves go to the even byte. Interpolation has one core per type, with
 * clamping of t done before it is called. rgbToHSV and hsvToRGB are inverses for opaque colours
 * with channels in 0..1, up to float rounding.
 */
#include "engine/math/Color.h"

namespace engine {

namespace {

std::uint8_t toByte(float channel)
{
    // NaN fails both comparisons inside clamp01 and would pass through; read it as 0.
    const float clamped = std::isnan(channel) ? 0.0f : Mathf::clamp01(channel);
    return static_cast<std::uint8_t>(Mathf::round(clamped * 255.0f));
}

// Expects t already in [0, 1]; outside it the result could leave 0..255, where the cast to a byte
// is undefined. From 0 to 3 at t = 0.5 gives 1.5, stored as 2.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t)
{
    return static_cast<std::uint8_t>(Mathf::round(a + (static_cast<float>(b) - a) * t));
}

} // namespace

float Color::operator[](int i) const
{
    switch (i) {
    case 0:
        return r;
    case 1:
        return g;
    case 2:
        return b;
    case 3:
        return a;
    default:
        return Mathf::badIndex("Color::operator[]", i);
    }
}

float& Color::operator[](int i)
{
    switch (i) {
    case 0:
        return r;
    case 1:
        return g;
    case 2:
        return b;
    case 3:
        return a;
    default:
        return Mathf::badIndex("Color::operator[]", i);
    }
}

Color Color::lerp(const Color& x, const Color& y, float t)
{
    return lerpUnclamped(x, y, Mathf::clamp01(t));
}

Color Color::lerpUnclamped(const Color& x, const Color& y, float t)
{
    return x + (y - x) * t;
}

void Color::rgbToHSV(const Color& color, float& hue, float& saturation, float& value)
{
    const float maxChannel = color.maxColorComponent();
    const float minChannel = std::min(color.r, std::min(color.g, color.b));
    const float range = maxChannel - minChannel;
    value = maxChannel;
    saturation = maxChannel > 0.0f ? range / maxChannel : 0.0f;
    // Greys have no hue, and returning here also avoids dividing by zero below.
    if (range <= 0.0f) {
        hue = 0.0f;
        return;
    }
    float sixths = 0.0f;
    // Exact comparison works because maxChannel is a copy of one of the channels; on a tie red is
    // tested first, then green.
    if (maxChannel == color.r) {
        sixths = (color.g - color.b) / range;
    } else if (maxChannel == color.g) {
        sixths = 2.0f + (color.b - color.r) / range;
    } else {
        sixths = 4.0f + (color.r - color.g) / range;
    }
    // The red branch can go negative: magenta gives (0 - 1) / 1 = -1, and -1/6 wraps to 5/6.
    hue = Mathf::repeat(sixths / 6.0f, 1.0f);
}

Color Color::hsvToRGB(float hue, float saturation, float value)
{
    const float h = Mathf::repeat(hue, 1.0f) * 6.0f;
    const float s = Mathf::clamp01(saturation);
    const float v = Mathf::clamp01(value);
    const int sector = std::min(static_cast<int>(h), 5);
    // f is the position inside the sector. Hue 1/3 gives h = 2, so sector 2 with f = 0; at full s
    // and v, {p, v, t} is (0, 1, 0), green.
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

bool Color::approximatelyEqual(const Color& x, const Color& y, float eps)
{
    return std::fabs(x.r - y.r) <= eps && std::fabs(x.g - y.g) <= eps && std::fabs(x.b - y.b) <= eps &&
           std::fabs(x.a - y.a) <= eps;
}

Color32 Color32::fromColor(const Color& c)
{
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color32 Color32::lerp(const Color32& x, const Color32& y, float t)
{
    t = Mathf::clamp01(t);
    return {lerpByte(x.r, y.r, t), lerpByte(x.g, y.g, t), lerpByte(x.b, y.b, t), lerpByte(x.a, y.a, t)};
}

} // namespace engine
