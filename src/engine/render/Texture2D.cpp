/*
 * Creates, decodes, samples and edits pictures held bottom row first. A texture from
 * DecodeWhenRead holds file bytes until Pixels() first needs them; Unpack then decodes under a
 * lock, and packed_ tells readers which state holds. Code that replaces the pixels calls
 * DropPacked first, so a late decode cannot overwrite them. Of the calls that change pixels here,
 * only LoadImage raises the version itself; after the others the caller must call Apply.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/Log.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {

// The product is taken in 64 bits and has its own cap: 8192 x 2048 just fits, while 8192 x 8192
// passes the side limits but has too many pixels.
void CheckSize(int32_t width, int32_t height) {
    if (width < 0 || height < 0 || width > Texture2D::kMaxDimension ||
        height > Texture2D::kMaxDimension ||
        static_cast<int64_t>(width) * height > Texture2D::kMaxPixels) {
        throw TextureError("texture size " + std::to_string(width) + " x " +
                           std::to_string(height) + " is out of range");
    }
}

// Works on a copy because EncodeToPNG must leave the texture's own pixels as they are.
std::vector<core::Color32> FlipRows(int32_t width, int32_t height,
                                    const std::vector<core::Color32>& in) {
    std::vector<core::Color32> out(in.size());
    const auto w = static_cast<std::size_t>(width);
    for (int32_t y = 0; y < height; ++y) {
        const auto src = in.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w);
        std::copy(src, src + static_cast<std::ptrdiff_t>(w),
                  out.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * w));
    }
    return out;
}

// The decoder's own buffer turned bottom row first in place: a picture costs one buffer of
// pixels instead of two.
std::vector<core::Color32> FlipRowsInPlace(int32_t width, int32_t height,
                                           std::vector<core::Color32> pixels) {
    const auto w = static_cast<std::ptrdiff_t>(width);
    // Stops at half the height, as going further would swap the rows back. With 5 rows, 0 and 4
    // then 1 and 3 change places, and row 2 stays.
    for (int32_t y = 0; y < height / 2; ++y) {
        const auto top = pixels.begin() + static_cast<std::ptrdiff_t>(y) * w;
        const auto bottom = pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * w;
        std::swap_ranges(top, top + w, bottom);
    }
    return pixels;
}

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::Texture2D(int32_t width, int32_t height) {
    Reinitialize(width, height);
}

std::shared_ptr<Texture2D> Texture2D::Create(int32_t width, int32_t height, std::string name) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetName(std::move(name));
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes, std::string name) {
    imagecodec::Image image =
        imagecodec::Decode(bytes, kMaxDimension, kMaxPixels, kMaxEncodedBytes);
    auto texture = std::make_shared<Texture2D>();
    texture->SetName(std::move(name));
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->pixels_ = FlipRowsInPlace(image.width, image.height, std::move(image.pixels));
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::DecodeWhenRead(std::vector<uint8_t> bytes, std::string name) {
    // A bad header throws here, before a texture exists; damage further into the data shows up
    // only in Unpack.
    const imagecodec::Size size =
        imagecodec::ReadSize(bytes, kMaxDimension, kMaxPixels, kMaxEncodedBytes);
    auto texture = std::make_shared<Texture2D>();
    texture->SetName(std::move(name));
    texture->width_ = size.width;
    texture->height_ = size.height;
    texture->encoded_ = std::move(bytes);
    // Set last, once the size and bytes it stands for are in place.
    texture->packed_.store(true, std::memory_order_release);
    return texture;
}

void Texture2D::Unpack() const {
    std::lock_guard lock(unpack_);
    // Checked again under the lock, since several threads may have seen packed_ set. Relaxed order
    // is enough because the mutex already orders the accesses.
    if (!packed_.load(std::memory_order_relaxed)) {
        return;  // another thread was first
    }
    try {
        imagecodec::Image image =
            imagecodec::Decode(encoded_, kMaxDimension, kMaxPixels, kMaxEncodedBytes);
        // The header's size has already been handed out through width() and height(), and Index
        // computes with it, so a different size is treated as a failed decode.
        if (image.width != width_ || image.height != height_) {
            throw TextureError("image size changed while decoding");
        }
        pixels_ = FlipRowsInPlace(image.width, image.height, std::move(image.pixels));
    } catch (const TextureError& e) {
        core::Log::Warning("render", "texture '" + name() + "': " + e.what());
        // Filled to the full size so that later indexing stays in range and the failed decode is
        // not tried again.
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                       core::Color32());
    }
    // Swapping with an empty temporary releases the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(encoded_);
    // Pairs with the acquire load in Pixels(): a reader that sees false also sees the finished
    // pixels_.
    packed_.store(false, std::memory_order_release);
}

void Texture2D::DropPacked() {
    std::lock_guard lock(unpack_);
    std::vector<uint8_t>().swap(encoded_);
    packed_.store(false, std::memory_order_release);
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    try {
        // Decoded into a local first, so a failure leaves the size, pixels and any waiting bytes
        // untouched.
        imagecodec::Image image =
            imagecodec::Decode(bytes, kMaxDimension, kMaxPixels, kMaxEncodedBytes);
        // If the old bytes stayed packed, the next read would decode them over the new pixels.
        DropPacked();
        pixels_ = FlipRowsInPlace(image.width, image.height, std::move(image.pixels));
        width_ = image.width;
        height_ = image.height;
        Apply();
        return true;
    } catch (const TextureError& e) {
        core::Log::Warning("render", "texture '" + name() + "': " + e.what());
        return false;
    }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return imagecodec::EncodePng(width_, height_, FlipRows(width_, height_, Pixels()));
}

// Needs size > 0, as it divides by it; Index rules out empty textures before calling. The result
// lies in 0 to size - 1.
int32_t Texture2D::Wrap(int32_t c, int32_t size) const {
    switch (wrapMode) {
        case TextureWrapMode::Repeat: {
            const int32_t m = c % size;
            // The remainder takes the sign of c: with size 4, c = -1 gives -1, moved up to 3.
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            const int32_t period = 2 * size;
            int32_t m = c % period;
            if (m < 0)
                m += period;
            // The second half of the period runs backwards and the edge texel repeats. With size
            // 4, c = 4 gives 3, and c = -1 becomes 7, then 0.
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            // Reflects once around the left edge (-1 gives 0, -2 gives 1), then holds the last
            // texel.
            const int32_t m = c < 0 ? -c - 1 : c;
            return std::min(m, size - 1);
        }
        case TextureWrapMode::Clamp:
        default:
            return std::clamp(c, 0, size - 1);
    }
}

int32_t Texture2D::Index(int32_t x, int32_t y) const {
    if (width_ == 0 || height_ == 0) {
        return -1;
    }
    return Wrap(y, height_) * width_ + Wrap(x, width_);
}

core::Color32 Texture2D::GetPixel32(int32_t x, int32_t y) const {
    const int32_t i = Index(x, y);
    return i < 0 ? core::Color32() : Pixels()[static_cast<std::size_t>(i)];
}

core::Color Texture2D::GetPixel(int32_t x, int32_t y) const {
    return core::Color(GetPixel32(x, y));
}

core::Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0) {
        return core::Color::clear();
    }
    // Texel centres sit at half-integers.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    // floor and not a plain cast, which rounds towards zero: at u = 0, fx is -0.5 and must give x0
    // = -1 with tx = 0.5. At u = 0.5 on a width of 4, fx = 1.5 blends texels 1 and 2 equally.
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const auto x0 = static_cast<int32_t>(x0f);
    const auto y0 = static_cast<int32_t>(y0f);
    // Neighbours past the edge go through GetPixel, so wrapMode decides what is blended in there.
    // filterMode is not consulted.
    const core::Color a = core::Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const core::Color b =
        core::Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return core::Color::LerpUnclamped(a, b, ty);
}

void Texture2D::SetPixel32(int32_t x, int32_t y, const core::Color32& color) {
    // Writes are not wrapped as reads are, whatever wrapMode says.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
             static_cast<std::size_t>(x)] = color;
}

void Texture2D::SetPixel(int32_t x, int32_t y, const core::Color& color) {
    SetPixel32(x, y, core::Color32(color));
}

std::vector<core::Color> Texture2D::GetPixels() const {
    std::vector<core::Color> out;
    const std::vector<core::Color32>& pixels = Pixels();
    out.reserve(pixels.size());
    for (const core::Color32& p : pixels) {
        out.emplace_back(p);
    }
    return out;
}

void Texture2D::SetPixels32(std::span<const core::Color32> pixels) {
    // Calling Pixels() also decodes waiting bytes, which is why pixels_ can be written directly
    // below.
    if (pixels.size() != Pixels().size()) {
        throw TextureError("SetPixels32 got " + std::to_string(pixels.size()) + " pixels for a " +
                           std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture2D::SetPixels(std::span<const core::Color> pixels) {
    if (pixels.size() != Pixels().size()) {
        throw TextureError("SetPixels got " + std::to_string(pixels.size()) + " pixels for a " +
                           std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    }
    std::transform(pixels.begin(), pixels.end(), pixels_.begin(),
                   [](const core::Color& c) { return core::Color32(c); });
}

void Texture2D::Fill(const core::Color32& color) {
    std::vector<core::Color32>& pixels = Pixels();
    std::fill(pixels.begin(), pixels.end(), color);
}

void Texture2D::Reinitialize(int32_t width, int32_t height) {
    // Checked before anything changes, so a refused size leaves the texture as it was.
    CheckSize(width, height);
    DropPacked();
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   core::Color32());
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Built on first call and shared by every caller, so a change to its pixels shows wherever it
    // is used.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        t->SetName("white");
        t->Fill(core::Color32(255, 255, 255, 255));
        return t;
    }();
    return white;
}

}  // namespace engine
