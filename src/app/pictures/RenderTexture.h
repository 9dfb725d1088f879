#pragma once

#include <cstdint>
#include <memory>

#include "core/Rect.h"
#include "engine/render/Texture2D.h"

// A drawing target other than the screen: a 32-bit colour buffer of a fixed size. Nothing is
// drawn in a headless run, so a target holds what code puts in it (Blit, or writes into
// colorBuffer()); ReadPixels reads the active target back into a texture, as a graphics
// platform reads its GPU target.
class RenderTexture {
public:
    // Throws engine::TextureError for a negative size or one beyond the texture caps.
    RenderTexture(int32_t width, int32_t height);

    int32_t width() const { return buffer_->width(); }
    int32_t height() const { return buffer_->height(); }
    engine::Texture2D& colorBuffer() { return *buffer_; }
    const engine::Texture2D& colorBuffer() const { return *buffer_; }

    // The target that reads and draws go to; null means the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // Draws source over the whole target (bilinear when the sizes differ).
    static void Blit(const engine::Texture2D& source, RenderTexture& target);
    // Copies the area of the active target into destination with its lower-left corner at
    // (destX, destY); pixels outside either picture are skipped. Without an active target
    // nothing is read (the screen is not ours to read here).
    static void ReadPixels(const core::Rect& area, engine::Texture2D& destination, int32_t destX,
                           int32_t destY);

private:
    std::shared_ptr<engine::Texture2D> buffer_;
};
