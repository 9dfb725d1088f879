#include "engine/render/ImageCodec.h"

#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Texture2D.h"

// Our own static copy of the decoder limited to the two formats we ship: every other stb
// decoder stays out of reach of outside bytes, and nothing needs the shared library.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine::imagecodec {

namespace {

bool IsPng(std::span<const uint8_t> b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The PNG without its empty IDAT chunks, or nothing when it has none. An empty IDAT is legal,
// but the decoder copies it from a null buffer when it comes first, which is undefined; the
// chunks carry their own checksums, so leaving an empty one out changes nothing else. A chunk
// that runs past the end stops the walk: the decoder reports that file as corrupt itself.
std::optional<std::vector<uint8_t>> WithoutEmptyIdat(std::span<const uint8_t> png) {
    std::optional<std::vector<uint8_t>> out;
    std::size_t at = 8;
    while (png.size() - at >= 12) {
        const uint32_t length = BigEndian32(png.data() + at);
        if (length > png.size() - at - 12)
            break;
        const std::size_t next = at + 12 + length;
        const bool emptyIdat = length == 0 && std::memcmp(png.data() + at + 4, "IDAT", 4) == 0;
        if (emptyIdat && !out)
            out.emplace(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
        else if (!emptyIdat && out)
            out->insert(out->end(), png.begin() + static_cast<std::ptrdiff_t>(at),
                        png.begin() + static_cast<std::ptrdiff_t>(next));
        at = next;
    }
    if (out)
        out->insert(out->end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.end());
    return out;
}

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Size ReadSize(std::span<const uint8_t> bytes, int32_t maxDimension, int64_t maxPixels,
              std::size_t maxBytes) {
    if (bytes.empty()) {
        throw TextureError("image data is empty");
    }
    if (bytes.size() > maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw TextureError("image data of " + std::to_string(bytes.size()) +
                           " bytes exceeds the cap of " + std::to_string(maxBytes));
    }
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        throw TextureError("image data is neither PNG nor JPEG");
    }
    const int len = static_cast<int>(bytes.size());
    int w = 0;
    int h = 0;
    int comp = 0;
    if (stbi_info_from_memory(bytes.data(), len, &w, &h, &comp) == 0) {
        throw TextureError(std::string("image header is unreadable: ") + stbi_failure_reason());
    }
    if (w <= 0 || h <= 0 || w > maxDimension || h > maxDimension ||
        static_cast<int64_t>(w) * h > maxPixels) {
        throw TextureError("image of " + std::to_string(w) + " x " + std::to_string(h) +
                           " pixels exceeds the caps");
    }
    return Size{w, h};
}

Image Decode(std::span<const uint8_t> bytes, int32_t maxDimension, int64_t maxPixels,
             std::size_t maxBytes) {
    const Size size = ReadSize(bytes, maxDimension, maxPixels, maxBytes);
    std::optional<std::vector<uint8_t>> cleaned;
    if (IsPng(bytes) && (cleaned = WithoutEmptyIdat(bytes)))
        bytes = *cleaned;
    const int len = static_cast<int>(bytes.size());
    int comp = 0;
    int dw = 0;
    int dh = 0;
    std::unique_ptr<stbi_uc, StbFree> data(
        stbi_load_from_memory(bytes.data(), len, &dw, &dh, &comp, 4));
    if (!data) {
        throw TextureError(std::string("image data is corrupt: ") + stbi_failure_reason());
    }
    if (dw != size.width || dh != size.height) {
        throw TextureError("image size changed while decoding");
    }
    Image image;
    image.width = dw;
    image.height = dh;
    const std::size_t count = static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh);
    image.pixels.resize(count);
    std::memcpy(image.pixels.data(), data.get(), count * 4);
    return image;
}

std::vector<uint8_t> EncodePng(int32_t width, int32_t height,
                               std::span<const core::Color32> pixels) {
    static_assert(sizeof(core::Color32) == 4, "Color32 must be packed RGBA");
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw TextureError("cannot encode an empty image or one whose pixel count is wrong");
    }
    std::vector<uint8_t> out;
    const int ok =
        stbi_write_png_to_func(&AppendBytes, &out, width, height, 4, pixels.data(), width * 4);
    if (ok == 0 || out.empty()) {
        throw TextureError("PNG encoding failed");
    }
    return out;
}

}  // namespace engine::imagecodec
