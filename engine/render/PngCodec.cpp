/*
 * Converts between RGBA images and PNG bytes through the stb libraries. Both directions check
 * sizes first, and on failure log one line and return an empty result.
 */
#include "engine/render/PngCodec.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <limits>
#include <string>

namespace engine {
namespace {

constexpr int CHANNELS = 4;

// The encoder may hand over its output in several pieces, so each is appended to the vector passed
// as context.
void appendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool sideInRange(int side)
{
    return side > 0 && side <= PngCodec::MAX_SIDE;
}

} // namespace

std::vector<std::uint8_t> PngCodec::encode(const RgbaImage& image)
{
    std::vector<std::uint8_t> out;
    if (!sideInRange(image.width) || !sideInRange(image.height)) {
        Log::error("PngCodec::encode: bad size " + std::to_string(image.width) + " x " + std::to_string(image.height));
        return out;
    }
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * CHANNELS;
    // The encoder gets a bare pointer without a length and would read past the end of a shorter
    // buffer.
    if (image.rgba.size() != expected) {
        Log::error("PngCodec::encode: pixel buffer holds " + std::to_string(image.rgba.size()) + " bytes, expected " +
                   std::to_string(expected));
        return out;
    }
    const int ok = stbi_write_png_to_func(appendBytes, &out, image.width, image.height, CHANNELS, image.rgba.data(),
                                          image.width * CHANNELS);
    if (ok == 0) {
        Log::error("PngCodec::encode: encoder failed");
        // Drops partial output, so that empty means failure to the caller.
        out.clear();
    }
    return out;
}

std::optional<RgbaImage> PngCodec::decode(std::span<const std::uint8_t> bytes)
{
    // The library takes the length as int, so larger inputs are refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::error("PngCodec::decode: no data");
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so an oversized picture is turned away before its pixels are decoded
    // and allocated.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        Log::error(std::string("PngCodec::decode: not an image (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    if (!sideInRange(width) || !sideInRange(height)) {
        Log::error("PngCodec::decode: size " + std::to_string(width) + " x " + std::to_string(height) +
                   " out of range");
        return std::nullopt;
    }
    // The last argument forces four channels, while `channels` receives the count in the file; the
    // buffer size must therefore use CHANNELS.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, CHANNELS);
    if (pixels == nullptr) {
        Log::error(std::string("PngCodec::decode: ") + stbi_failure_reason());
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    // The pixels belong to the library, so they are copied before being freed.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * CHANNELS);
    stbi_image_free(pixels);
    return image;
}

} // namespace engine
