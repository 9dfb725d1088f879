#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

class RenderTexture;

// Texture operations done pixel by pixel on the main thread: trimming transparent borders,
// cropping, copying a render target into a texture or a PNG file, and measuring how white a
// picture is. Pixel (0, 0) is the lower-left corner; rows count upwards.
class ImageUtils {
public:
    // The first line, from the start or from the end, holding a pixel with alpha above 0;
    // lines are rows when vertical, else columns. With none: 0 from the start, the last index
    // from the end.
    static int32_t ScanTrim(const engine::Texture2D& texture, bool startToEnd, bool vertical);
    // A new texture without the transparent borders (a copy of the whole picture when every
    // pixel is transparent); filter and wrap modes copied. The source is not changed.
    static std::shared_ptr<engine::Texture2D> CreateTrimed(const engine::Texture2D& image);
    // targetWidth x targetHeight taken around the centre, moved by the offsets; source pixels
    // outside the picture follow its wrap mode. None (logged) when the target is larger than the
    // source or has a negative size.
    static std::shared_ptr<engine::Texture2D> Crop(const engine::Texture2D& image,
                                                   int32_t targetWidth, int32_t targetHeight,
                                                   int32_t offsetX, int32_t offsetY);
    // The render target's PNG written to pngOutPath (replacing the file).
    static void DumpRenderTexture(RenderTexture& rt, const std::string& pngOutPath);
    // The texture's PNG written to outPath (replacing the file). Failures are logged.
    static void SaveTextureToLocation(const engine::Texture2D& texture, const std::string& outPath);
    // A new 32-bit texture holding the whole render target; the active target is restored.
    static std::shared_ptr<engine::Texture2D> GetTexture2DFromRenderTexture(RenderTexture& rt);
    // Whether the share of opaque white pixels is above percentageOfWhite / 100.
    static bool IsWhite(const engine::Texture2D& texture, float percentageOfWhite);
};
