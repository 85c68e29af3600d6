// PNG encoding and decoding of tightly packed RGBA8 images, rows top first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// An RGBA8 image: width × height pixels, 4 bytes each, row 0 at the top (file order).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Thin wrapper over the image library; the engine's textures go through it and nothing else does.
class PngCodec {
public:
    /// Largest side accepted either way, so a corrupt header cannot ask for gigabytes. [Units: pixels]
    static constexpr int MAX_SIDE = 16384;

    /// PNG bytes of `image`; empty (and one error line) when the image is empty, too large or
    /// its byte count does not match width × height × 4.
    static std::vector<std::uint8_t> encode(const RgbaImage& image);
    /// The image in `bytes`, converted to RGBA8; nothing (and one error line) when the bytes are not a
    /// readable image or exceed MAX_SIDE.
    static std::optional<RgbaImage> decode(std::span<const std::uint8_t> bytes);
};

} // namespace engine
