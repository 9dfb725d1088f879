#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "core/ReflectTraits.h"
#include "engine/Object.h"

namespace engine {

// An image that could not be decoded, or a size beyond the caps.
class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// A picture kept in memory as 8-bit RGBA. Row 0 is the bottom row (pixel (0, 0) is the
// lower-left corner, as sprite rects and UV rects count); PNG and JPEG files store the top row
// first, so decoding and encoding flip rows.
//
// Textures are shared: UI images, sprites and renderers hold them by shared_ptr, and the picture
// cache (TextureCache) frees those nobody else holds at the end of a frame.
//
// A picture made by DecodeWhenRead keeps its file's bytes and decodes them at the first read or
// write of its pixels: most pictures a scene names are never drawn (panels not opened yet, the
// headless client), and their header tells the size the layout needs.
class Texture2D : public Object {
public:
    // Caps on what outside bytes may make us allocate.
    static constexpr int32_t kMaxDimension = 8192;
    static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;
    static constexpr std::size_t kMaxEncodedBytes = std::size_t{32} << 20;

    // 0 x 0.
    Texture2D();
    // Filled with transparent black. Throws TextureError for a negative size or one beyond
    // the caps.
    Texture2D(int32_t width, int32_t height);

    static std::shared_ptr<Texture2D> Create(int32_t width, int32_t height, std::string name = {});
    // Decodes PNG or JPEG bytes (any channel count; grey and RGB get alpha 1). Throws
    // TextureError naming the problem on empty, truncated, corrupt, unsupported or oversized
    // input; nothing is allocated for dimensions beyond the caps.
    static std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes, std::string name = {});
    // Reads only the header now (throwing TextureError as Decode does for bad, unsupported or
    // oversized headers) and keeps the bytes; the pixels are decoded when first read. Bytes
    // that then fail to decode are logged as a warning and read as transparent black.
    static std::shared_ptr<Texture2D> DecodeWhenRead(std::vector<uint8_t> bytes,
                                                     std::string name = {});

    // Replaces size and pixels with the decoded bytes. On failure the texture is unchanged,
    // the problem is logged and false returned.
    bool LoadImage(std::span<const uint8_t> bytes);
    // PNG of the current pixels (RGBA, top row first as files keep it).
    std::vector<uint8_t> EncodeToPNG() const;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // Coordinates outside the texture are resolved by wrapMode (Clamp clamps, Repeat wraps,
    // Mirror and MirrorOnce reflect). An empty texture reads clear.
    core::Color GetPixel(int32_t x, int32_t y) const;
    core::Color32 GetPixel32(int32_t x, int32_t y) const;
    // Bilinear sample at UV (0..1 across the texture), wrapped like GetPixel.
    core::Color GetPixelBilinear(float u, float v) const;
    // Writes outside the texture are ignored.
    void SetPixel(int32_t x, int32_t y, const core::Color& color);
    void SetPixel32(int32_t x, int32_t y, const core::Color32& color);

    // Row by row from the bottom, width() * height() entries.
    const std::vector<core::Color32>& GetPixels32() const { return Pixels(); }
    std::vector<core::Color> GetPixels() const;
    // Throws TextureError unless the count is width() * height().
    void SetPixels32(std::span<const core::Color32> pixels);
    void SetPixels(std::span<const core::Color> pixels);
    // Every pixel to one colour.
    void Fill(const core::Color32& color);

    // New size, pixels cleared. Throws TextureError beyond the caps.
    void Reinitialize(int32_t width, int32_t height);

    // Marks pixel changes as final; a presenter re-uploads a texture whose version moved.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // A shared 4 x 4 white texture (the picture of an image without sprite).
    static const std::shared_ptr<Texture2D>& whiteTexture();

    // False while the pixels of DecodeWhenRead wait to be decoded.
    bool decoded() const { return !packed_.load(std::memory_order_acquire); }

private:
    const std::vector<core::Color32>& Pixels() const {
        if (packed_.load(std::memory_order_acquire)) [[unlikely]] {
            Unpack();
        }
        return pixels_;
    }
    std::vector<core::Color32>& Pixels() {
        std::as_const(*this).Pixels();
        return pixels_;
    }
    void Unpack() const;
    // Whatever waits to be decoded is dropped (the pixels are about to be replaced).
    void DropPacked();

    int32_t Index(int32_t x, int32_t y) const;  // -1 for an empty texture
    int32_t Wrap(int32_t c, int32_t size) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    mutable std::vector<core::Color32> pixels_;
    uint64_t version_ = 0;
    // The file's bytes while packed_; pixels_ is empty until Unpack fills it (once, whichever
    // thread reads first).
    mutable std::vector<uint8_t> encoded_;
    mutable std::atomic<bool> packed_{false};
    mutable std::mutex unpack_;
};

}  // namespace engine

namespace core {
// Scene fields: an Object value, or the text name of a picture under the assets folder
// ("ui/frame" reads ui/frame.png or .jpg through TextureCache).
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::Texture2D>);
}  // namespace core
