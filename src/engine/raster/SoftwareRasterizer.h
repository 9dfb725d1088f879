#pragma once

#include <functional>
#include <string>

#include "core/Color.h"
#include "core/Rect.h"
#include "engine/render/Presenter.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Text;

// Draws a frame into an RGBA picture of the screen's size (row 0 at the bottom, as screen
// points count): the camera's background, the scene's draw list through the main camera (sprites
// turned and scaled with their object), the graphics that no canvas holds (the match's rect
// tree) through the same camera, then the graphics of every canvas in draw order. Images are drawn
// plain or nine-sliced (sliced images with a border), raw images through their uv rect, masks clip
// what lies below them to their rectangle, and every graphic takes its displayed colour (tint and
// canvas-group alpha). A graphic whose material has the grey-scale shader is drawn in shades of
// grey (the luma of each tinted texel). A simple or raw image turned or mirrored on the screen is
// drawn along its own edges. Texts go through a hook, since glyphs come from a font library above
// the engine; without one they are not drawn.
class SoftwareRasterizer {
public:
    // The shader name of the materials that grey what they draw.
    static constexpr const char* kGrayScaleShader = "GrayScale";

    // Draws `text` with its displayed colour in its screen rectangle, nothing outside clip;
    // scale is the canvas's scale factor (font pixels per font-size unit).
    using TextHook =
        std::function<void(Texture2D& target, const Text& text, const core::Rect& rect,
                           const core::Rect& clip, const core::Color& color, float scale)>;

    void SetTextHook(TextHook hook) { textHook_ = std::move(hook); }

    // The whole frame into target, resized to the screen when its size differs.
    void Draw(const DrawList& list, Texture2D& target) const;

    // Blending helpers (source over), clipped to clip and to the target.
    static void FillRect(Texture2D& target, const core::Rect& rect, const core::Rect& clip,
                         const core::Color& color);
    // The uv part of source stretched over rect (nearest texel), times tint; in grey when asked.
    static void DrawTexture(Texture2D& target, const Texture2D& source, const core::Rect& rect,
                            const core::Rect& uv, const core::Rect& clip, const core::Color& tint,
                            bool grey = false);
    // A parallelogram given by three corners (bottom-left, top-left, bottom-right), filled with
    // the uv part of source (or with tint alone when source is null).
    static void DrawQuad(Texture2D& target, core::Vector2 bottomLeft, core::Vector2 topLeft,
                         core::Vector2 bottomRight, const Texture2D* source, const core::Rect& uv,
                         const core::Rect& clip, const core::Color& tint, bool grey = false);
    // A colour's luma in its three channels, its alpha kept.
    static core::Color32 Grey(core::Color32 color);
    // A segment of the given width in pixels.
    static void DrawSegment(Texture2D& target, core::Vector2 a, core::Vector2 b, float width,
                            const core::Rect& clip, const core::Color& color);
    static void Blend(Texture2D& target, int32_t x, int32_t y, const core::Color& color);
    static void Blend32(Texture2D& target, int32_t x, int32_t y, core::Color32 color);

private:
    void DrawScene(const DrawList& list, Texture2D& target) const;
    void DrawUI(Texture2D& target) const;
    void DrawWorldGraphics(Texture2D& target) const;

    TextHook textHook_;
};

// The current frame as a PNG at path: the current presenter's own picture when it takes one,
// else the frame drawn by rasterizer. False (logged) when the file cannot be written.
bool SaveFrameScreenshot(const std::string& path, const SoftwareRasterizer& rasterizer);

}  // namespace engine
