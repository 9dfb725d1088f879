/*
 * Makes new textures out of existing ones by copying single pixels, and writes textures out as PNG
 * files. CreateTrimed asks ScanTrim for the four visible borders and copies what lies between
 * them, while Crop computes its window from the sizes and offsets alone. A render target is first
 * read back into a texture, then takes the same PNG route as any other texture. Source textures
 * are only read; the one shared state touched is the active render target, which is swapped during
 * the read-back.
 */
#include "app/pictures/ImageUtils.h"

#include <filesystem>
#include <fstream>

#include "app/pictures/RenderTexture.h"
#include "core/Color.h"
#include "core/Log.h"

namespace {

constexpr const char* kLog = "pictures";

// Carries over name, filter and wrap mode but no pixels: the caller fills them and then calls
// Apply.
std::shared_ptr<engine::Texture2D> NewLike(const engine::Texture2D& source, int32_t width,
                                           int32_t height) {
    auto texture = engine::Texture2D::Create(width, height, source.name());
    texture->filterMode = source.filterMode;
    texture->wrapMode = source.wrapMode;
    return texture;
}

// A row is walked along x and a column along y, so for a 4 x 3 texture a vertical scan tests 4
// pixels per line.
bool LineHasVisiblePixel(const engine::Texture2D& texture, int32_t line, bool vertical) {
    const int32_t length = vertical ? texture.width() : texture.height();
    for (int32_t i = 0; i < length; ++i) {
        const core::Color32 pixel =
            vertical ? texture.GetPixel32(i, line) : texture.GetPixel32(line, i);
        if (pixel.a > 0) {
            return true;
        }
    }
    return false;
}

// The PNG is encoded before the file is opened, so a texture that cannot be encoded leaves an
// existing file untouched.
void WritePng(const engine::Texture2D& texture, const std::string& path) {
    try {
        const std::vector<uint8_t> png = texture.EncodeToPNG();
        std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffered bytes, so the test below also catches a write that fails
        // only at that point.
        out.close();
        if (!out) {
            core::Log::Error(kLog, "could not write " + path);
        }
    } catch (const engine::TextureError& e) {
        core::Log::Error(kLog, "could not encode a PNG for " + path + ": " + e.what());
    }
}

}  // namespace

int32_t ImageUtils::ScanTrim(const engine::Texture2D& texture, bool startToEnd, bool vertical) {
    const int32_t count = vertical ? texture.height() : texture.width();
    for (int32_t k = 0; k < count; ++k) {
        const int32_t line = startToEnd ? k : count - 1 - k;
        if (LineHasVisiblePixel(texture, line, vertical)) {
            return line;
        }
    }
    return startToEnd ? 0 : count - 1;
}

// Both borders are inclusive, hence the + 1 in the sizes: visible columns 3 to 6 give a width of
// 4. In a fully transparent picture 10 wide, the scans fall back to 0 and 9, which keeps all 10
// columns.
std::shared_ptr<engine::Texture2D> ImageUtils::CreateTrimed(const engine::Texture2D& image) {
    const int32_t left = ScanTrim(image, true, false);
    const int32_t right = ScanTrim(image, false, false);
    const int32_t top = ScanTrim(image, false, true);
    const int32_t bottom = ScanTrim(image, true, true);
    if (image.width() == 0 || image.height() == 0) {
        return NewLike(image, 0, 0);
    }
    auto trimmed = NewLike(image, right - left + 1, top - bottom + 1);
    for (int32_t j = 0; j < trimmed->height(); ++j) {
        for (int32_t i = 0; i < trimmed->width(); ++i) {
            trimmed->SetPixel32(i, j, image.GetPixel32(left + i, bottom + j));
        }
    }
    trimmed->Apply();
    return trimmed;
}

std::shared_ptr<engine::Texture2D> ImageUtils::Crop(const engine::Texture2D& image,
                                                    int32_t targetWidth, int32_t targetHeight,
                                                    int32_t offsetX, int32_t offsetY) {
    if (image.width() < targetWidth || image.height() < targetHeight) {
        core::Log::Error(
            kLog, "CreateLittlerTextureFromTexture error target image is bigger then source");
        return nullptr;
    }
    if (targetWidth < 0 || targetHeight < 0) {
        core::Log::Error(kLog, "Crop: negative target size");
        return nullptr;
    }
    auto cropped = NewLike(image, targetWidth, targetHeight);
    // The margin is halved as an integer: a source 10 wide, a target of 5 and an offset of 1 start
    // at 1 + 5 / 2 = 3. The size checks above keep the margin from being negative.
    const int32_t startX = offsetX + (image.width() - targetWidth) / 2;
    const int32_t startY = offsetY + (image.height() - targetHeight) / 2;
    for (int32_t j = 0; j < targetHeight; ++j) {
        for (int32_t i = 0; i < targetWidth; ++i) {
            cropped->SetPixel32(i, j, image.GetPixel32(startX + i, startY + j));
        }
    }
    cropped->Apply();
    return cropped;
}

std::shared_ptr<engine::Texture2D> ImageUtils::GetTexture2DFromRenderTexture(RenderTexture& rt) {
    // ReadPixels takes no source argument and reads the active target, so rt must be active during
    // the call and the previous one put back after it.
    RenderTexture* previous = RenderTexture::active();
    auto texture = engine::Texture2D::Create(rt.width(), rt.height());
    RenderTexture::SetActive(&rt);
    RenderTexture::ReadPixels(
        core::Rect(0.0f, 0.0f, static_cast<float>(rt.width()), static_cast<float>(rt.height())),
        *texture, 0, 0);
    texture->Apply();
    RenderTexture::SetActive(previous);
    return texture;
}

void ImageUtils::DumpRenderTexture(RenderTexture& rt, const std::string& pngOutPath) {
    WritePng(*GetTexture2DFromRenderTexture(rt), pngOutPath);
}

void ImageUtils::SaveTextureToLocation(const engine::Texture2D& texture,
                                       const std::string& outPath) {
    WritePng(texture, outPath);
}

// The comparison is strict: at 50 percent, 50 white pixels out of 100 give false and 51 give true,
// and 100 percent is never exceeded. An empty texture returns early, which avoids a division by
// zero.
bool ImageUtils::IsWhite(const engine::Texture2D& texture, float percentageOfWhite) {
    const int64_t total = static_cast<int64_t>(texture.width()) * texture.height();
    if (total == 0) {
        return false;
    }
    int64_t white = 0;
    for (const core::Color32& pixel : texture.GetPixels32()) {
        if (core::Color(pixel) == core::Color::white()) {
            ++white;
        }
    }
    return static_cast<float>(white) / static_cast<float>(total) > percentageOfWhite / 100.0f;
}
