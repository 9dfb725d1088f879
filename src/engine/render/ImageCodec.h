#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/Color.h"

namespace engine::imagecodec {

// Decoded 8-bit RGBA pixels, top row first as image files keep them.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<core::Color32> pixels;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;
};

// The dimensions of PNG or JPEG bytes from their header alone, checked against the caps.
// Throws TextureError.
Size ReadSize(std::span<const uint8_t> bytes, int32_t maxDimension, int64_t maxPixels,
              std::size_t maxBytes);

// PNG or JPEG only. Checks the header's dimensions against the caps before anything is
// decoded (ReadSize). Throws TextureError.
Image Decode(std::span<const uint8_t> bytes, int32_t maxDimension, int64_t maxPixels,
             std::size_t maxBytes);

// PNG, RGBA; pixels top row first. Throws TextureError when encoding fails.
std::vector<uint8_t> EncodePng(int32_t width, int32_t height,
                               std::span<const core::Color32> pixels);

}  // namespace engine::imagecodec
