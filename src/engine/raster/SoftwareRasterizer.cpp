#include "engine/raster/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

core::Rect Intersect(const core::Rect& a, const core::Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0)
        return {};
    return core::Rect::MinMaxRect(x0, y0, x1, y1);
}

core::Rect TargetRect(const Texture2D& target) {
    return {0.0f, 0.0f, static_cast<float>(target.width()), static_cast<float>(target.height())};
}

// Whole pixels whose centres lie in the rectangle: [x0, x1) x [y0, y1).
struct PixelSpan {
    int32_t x0, y0, x1, y1;
};

PixelSpan SpanOf(const core::Rect& r) {
    return {static_cast<int32_t>(std::ceil(r.xMin() - 0.5f)),
            static_cast<int32_t>(std::ceil(r.yMin() - 0.5f)),
            static_cast<int32_t>(std::ceil(r.xMax() - 0.5f)),
            static_cast<int32_t>(std::ceil(r.yMax() - 0.5f))};
}

// A texel times a tint, channel by channel.
core::Color32 Tinted(core::Color32 t, core::Color32 tint) {
    auto mul = [](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((uint32_t{a} * b + 127u) / 255u);
    };
    return {mul(t.r, tint.r), mul(t.g, tint.g), mul(t.b, tint.b), mul(t.a, tint.a)};
}

// The frame's own pixels, written in place: every loop below has clipped its span to the
// target first, so the bounds check that SetPixel32 makes for each pixel is not needed. (The
// target is a texture the caller handed over to be drawn into, never a const one.)
core::Color32* PixelsOf(Texture2D& target) {
    return const_cast<core::Color32*>(target.GetPixels32().data());
}

// Source over, in Blend32's integer arithmetic.
inline void BlendInto(core::Color32& d, core::Color32 c) {
    if (c.a == 0)
        return;
    if (c.a == 255) {
        d = c;
        return;
    }
    const uint32_t a = c.a, k = 255u - a;
    auto mix = [a, k](uint8_t s, uint8_t t) {
        return static_cast<uint8_t>((s * a + t * k + 127u) / 255u);
    };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
         static_cast<uint8_t>(a + (d.a * k + 127u) / 255u)};
}

// n pixels of one colour, written as words so that the loop is a few wide stores.
void FillSpan(core::Color32* to, size_t n, core::Color32 c) {
    uint32_t word = 0;
    std::memcpy(&word, &c, sizeof word);
    for (size_t i = 0; i < n; ++i)
        std::memcpy(static_cast<void*>(to + i), &word, sizeof word);
}

// One row of one colour blended over the target.
void BlendSpan(core::Color32* row, int32_t x0, int32_t x1, core::Color32 c) {
    if (x1 <= x0)
        return;
    if (c.a == 255) {
        FillSpan(row + x0, static_cast<size_t>(x1 - x0), c);
        return;
    }
    for (int32_t x = x0; x < x1; ++x)
        BlendInto(row[x], c);
}

// A texel of source: read in place inside the texture, else through its wrap mode.
inline core::Color32 TexelAt(const Texture2D& source, const core::Color32* texels, int32_t tx,
                             int32_t ty) {
    if (tx >= 0 && ty >= 0 && tx < source.width() && ty < source.height())
        return texels[static_cast<size_t>(ty) * static_cast<size_t>(source.width()) +
                      static_cast<size_t>(tx)];
    return source.GetPixel32(tx, ty);
}

// What a texel becomes under a tint: a white tint leaves it as it is (the product rounds back to
// the texel), so the multiplication is skipped then.
struct Shader {
    core::Color32 tint;
    bool grey;
    bool white;
    Shader(core::Color32 t, bool g)
        : tint(t), grey(g), white(t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255) {}
    core::Color32 operator()(core::Color32 texel) const {
        const core::Color32 c = white ? texel : Tinted(texel, tint);
        return grey ? SoftwareRasterizer::Grey(c) : c;
    }
};

// Per-column scratch of the texture loops, kept between calls.
template <class T>
std::vector<T>& Scratch(size_t n) {
    thread_local std::vector<T> scratch;
    if (scratch.size() < n)
        scratch.resize(n);
    return scratch;
}

// Rows [y0, y1) of a picture drawn over the pixel columns [from, to), column x showing texel
// column texelColumns[x - from] and row y texel row rowOf(y) (false: the row is not drawn). A
// picture stretched over the screen (the arena's backdrop) repeats each texel row over many
// pixel rows, so a row's shaded texels are made once for its texel row, and a row whose texels
// are all opaque is copied in: blending an opaque texel writes it as it is.
template <class RowOf>
void DrawTexelRows(core::Color32* pixels, size_t w, const Texture2D& source,
                   const core::Color32* texels, const int32_t* texelColumns, int32_t from,
                   int32_t to, int32_t y0, int32_t y1, const Shader& shade, RowOf rowOf) {
    const auto n = static_cast<size_t>(to - from);
    std::vector<core::Color32>& shaded = Scratch<core::Color32>(n);
    bool made = false, opaque = false;
    int32_t madeRow = 0;
    for (int32_t y = y0; y < y1; ++y) {
        int32_t ty = 0;
        if (!rowOf(y, ty))
            continue;
        if (!made || ty != madeRow) {
            opaque = true;
            for (size_t i = 0; i < n; ++i) {
                shaded[i] = shade(TexelAt(source, texels, texelColumns[i], ty));
                opaque = opaque && shaded[i].a == 255;
            }
            made = true;
            madeRow = ty;
        }
        core::Color32* row = pixels + static_cast<size_t>(y) * w + from;
        if (opaque) {
            std::memcpy(static_cast<void*>(row), shaded.data(), n * sizeof(core::Color32));
            continue;
        }
        for (size_t i = 0; i < n; ++i)
            BlendInto(row[i], shaded[i]);
    }
}

// Drawn through a grey-scale material.
bool Greyed(const Graphic& g) {
    const auto& material = g.materialForRendering();
    return material != nullptr && material->shader() == SoftwareRasterizer::kGrayScaleShader;
}

// The screen rectangle of a world box seen by the camera.
core::Rect ScreenBox(const Camera& camera, const core::Bounds& bounds) {
    const core::Vector3 a = camera.WorldToScreenPoint(bounds.min());
    const core::Vector3 b = camera.WorldToScreenPoint(bounds.max());
    return core::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                  std::max(a.y, b.y));
}

core::Vector2 ScreenPoint(const Camera& camera, const core::Vector3& world) {
    return core::Vector2(camera.WorldToScreenPoint(world));
}

// Screen pixels per world unit at the camera's distance (orthographic: exact).
float PixelsPerUnit(const Camera& camera) {
    const core::Vector2 a = ScreenPoint(camera, {0.0f, 0.0f, 0.0f});
    const core::Vector2 b = ScreenPoint(camera, {1.0f, 0.0f, 0.0f});
    return std::fabs(b.x - a.x);
}

void DrawPolyline(Texture2D& target, const Camera& camera, const std::vector<core::Vector3>& points,
                  float width, const core::Rect& clip, const core::Color& color) {
    const float pixels = std::max(1.0f, width * PixelsPerUnit(camera));
    for (size_t i = 1; i < points.size(); ++i) {
        SoftwareRasterizer::DrawSegment(target, ScreenPoint(camera, points[i - 1]),
                                        ScreenPoint(camera, points[i]), pixels, clip, color);
    }
}

// The clip of a graphic: the screen cut down by every enabled mask on its object and above.
core::Rect MaskClip(const GameObject* obj, core::Rect clip) {
    for (Transform* t = obj ? obj->transform() : nullptr; t != nullptr; t = t->parent()) {
        const Mask* mask = t->gameObject()->GetComponent<Mask>();
        if (mask == nullptr || !mask->isActiveAndEnabled())
            continue;
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt != nullptr)
            clip = Intersect(clip, RectTransformUtility::ScreenRect(*rt));
    }
    return clip;
}

void DrawSliced(Texture2D& target, const Image& image, const Sprite& sprite, const core::Rect& rect,
                const core::Rect& clip, const core::Color& color, float scale, bool grey) {
    const Texture2D& texture = *sprite.texture();
    const core::Rect sr = sprite.rect();
    const float ppu = std::max(image.pixelsPerUnit(), 1e-6f);
    // Borders in screen pixels, shrunk evenly when the rectangle is smaller than they are.
    float l = sprite.border.x / ppu * scale, b = sprite.border.y / ppu * scale;
    float r = sprite.border.z / ppu * scale, t = sprite.border.w / ppu * scale;
    if (l + r > rect.width && l + r > 0) {
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        const float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + b, rect.yMax() - t, rect.yMax()};
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float us[4] = {sr.xMin() / tw, (sr.xMin() + sprite.border.x) / tw,
                         (sr.xMax() - sprite.border.z) / tw, sr.xMax() / tw};
    const float vs[4] = {sr.yMin() / th, (sr.yMin() + sprite.border.y) / th,
                         (sr.yMax() - sprite.border.w) / th, sr.yMax() / th};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !image.fillCenter)
                continue;
            const core::Rect part = core::Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            const core::Rect uv = core::Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]);
            if (part.width > 0 && part.height > 0)
                SoftwareRasterizer::DrawTexture(target, texture, part, uv, clip, color, grey);
        }
    }
}

// A filled image's shown part: horizontal and vertical fills cut the rectangle and its uv
// from their origin (0: left or bottom, 1: right or top); radial fills show it whole. False
// when nothing is shown.
bool CutToFill(const Image& image, core::Rect& rect, core::Rect& uv) {
    const float f = image.fillAmount();
    if (f <= 0.0f)
        return false;
    const bool fromEnd = image.fillOrigin == 1;
    if (image.fillMethod == FillMethod::Horizontal) {
        const float w = rect.width * f, u = uv.width * f;
        rect = {fromEnd ? rect.xMax() - w : rect.x, rect.y, w, rect.height};
        uv = {fromEnd ? uv.x + uv.width - u : uv.x, uv.y, u, uv.height};
    } else if (image.fillMethod == FillMethod::Vertical) {
        const float h = rect.height * f, v = uv.height * f;
        rect = {rect.x, fromEnd ? rect.yMax() - h : rect.y, rect.width, h};
        uv = {uv.x, fromEnd ? uv.y + uv.height - v : uv.y, uv.width, v};
    }
    return true;
}

// The screen corners of a graphic turned or mirrored on the screen (bottom-left, top-left,
// bottom-right); false when its edges stand along the screen's axes the right way round (it is
// then drawn in its rectangle). A mirrored one (a negative scale on one axis or on both, the
// pointing hand turned over at the screen's edge) must be drawn along its corners, else its
// picture shows the right way round in the box and what it points with lands at the box's other
// end.
bool TurnedCorners(RectTransform& rt, core::Vector2& bl, core::Vector2& tl, core::Vector2& br) {
    const RectTransformUtility::Corners c = RectTransformUtility::GetWorldCorners(rt);
    bl = RectTransformUtility::WorldToScreenPoint(rt, c[0]);
    tl = RectTransformUtility::WorldToScreenPoint(rt, c[1]);
    br = RectTransformUtility::WorldToScreenPoint(rt, c[3]);
    constexpr float kUpright = 0.01f;
    const bool alongTheAxes =
        std::fabs(bl.y - br.y) <= kUpright && std::fabs(bl.x - tl.x) <= kUpright;
    return !alongTheAxes || br.x < bl.x || tl.y < bl.y;
}

}  // namespace

core::Color32 SoftwareRasterizer::Grey(core::Color32 c) {
    // Rec. 709 luma weights, as the grey-scale shader's.
    const float luma = 0.2126f * static_cast<float>(c.r) + 0.7152f * static_cast<float>(c.g) +
                       0.0722f * static_cast<float>(c.b);
    const auto v = static_cast<uint8_t>(std::clamp(std::lround(luma), 0L, 255L));
    return {v, v, v, c.a};
}

void SoftwareRasterizer::Blend(Texture2D& target, int32_t x, int32_t y, const core::Color& c) {
    if (c.a > 0.0f)
        Blend32(target, x, y, core::Color32(c));
}

void SoftwareRasterizer::Blend32(Texture2D& target, int32_t x, int32_t y, core::Color32 c) {
    if (c.a == 0 || x < 0 || y < 0 || x >= target.width() || y >= target.height())
        return;
    BlendInto(PixelsOf(target)[static_cast<size_t>(y) * static_cast<size_t>(target.width()) +
                               static_cast<size_t>(x)],
              c);
}

void SoftwareRasterizer::FillRect(Texture2D& target, const core::Rect& rect, const core::Rect& clip,
                                  const core::Color& color) {
    if (color.a <= 0.0f)
        return;
    const core::Color32 c(color);
    if (c.a == 0)
        return;
    const PixelSpan s = SpanOf(Intersect(Intersect(rect, clip), TargetRect(target)));
    core::Color32* pixels = PixelsOf(target);
    const auto w = static_cast<size_t>(target.width());
    for (int32_t y = s.y0; y < s.y1; ++y)
        BlendSpan(pixels + static_cast<size_t>(y) * w, s.x0, s.x1, c);
}

void SoftwareRasterizer::DrawTexture(Texture2D& target, const Texture2D& source,
                                     const core::Rect& rect, const core::Rect& uv,
                                     const core::Rect& clip, const core::Color& tint, bool grey) {
    if (source.width() <= 0 || source.height() <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    const PixelSpan s = SpanOf(Intersect(Intersect(rect, clip), TargetRect(target)));
    if (s.x1 <= s.x0 || s.y1 <= s.y0)
        return;
    const float tw = static_cast<float>(source.width()), th = static_cast<float>(source.height());
    const Shader shade(core::Color32(tint), grey);
    // The texel column of each pixel column, the same for every row.
    std::vector<int32_t>& columns = Scratch<int32_t>(static_cast<size_t>(s.x1 - s.x0));
    for (int32_t x = s.x0; x < s.x1; ++x) {
        const float u = uv.x + (static_cast<float>(x) + 0.5f - rect.x) / rect.width * uv.width;
        columns[static_cast<size_t>(x - s.x0)] = static_cast<int32_t>(std::floor(u * tw));
    }
    DrawTexelRows(PixelsOf(target), static_cast<size_t>(target.width()), source,
                  source.GetPixels32().data(), columns.data(), s.x0, s.x1, s.y0, s.y1, shade,
                  [&](int32_t y, int32_t& ty) {
                      const float v =
                          uv.y + (static_cast<float>(y) + 0.5f - rect.y) / rect.height * uv.height;
                      ty = static_cast<int32_t>(std::floor(v * th));
                      return true;
                  });
}

void SoftwareRasterizer::DrawQuad(Texture2D& target, core::Vector2 bl, core::Vector2 tl,
                                  core::Vector2 br, const Texture2D* source, const core::Rect& uv,
                                  const core::Rect& clip, const core::Color& tint, bool grey) {
    const core::Vector2 ex{br.x - bl.x, br.y - bl.y};  // along u
    const core::Vector2 ey{tl.x - bl.x, tl.y - bl.y};  // along v
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-6f)
        return;
    const core::Vector2 tr{br.x + ey.x, br.y + ey.y};
    const core::Rect box = core::Rect::MinMaxRect(
        std::min({bl.x, tl.x, br.x, tr.x}), std::min({bl.y, tl.y, br.y, tr.y}),
        std::max({bl.x, tl.x, br.x, tr.x}), std::max({bl.y, tl.y, br.y, tr.y}));
    const PixelSpan s = SpanOf(Intersect(Intersect(box, clip), TargetRect(target)));
    if (s.x1 <= s.x0 || s.y1 <= s.y0)
        return;
    const bool textured = source != nullptr && source->width() > 0 && source->height() > 0;
    const Shader shade(core::Color32(tint), grey);
    const core::Color32 flat = grey ? Grey(core::Color32(tint)) : core::Color32(tint);
    const float tw = textured ? static_cast<float>(source->width()) : 0.0f;
    const float th = textured ? static_cast<float>(source->height()) : 0.0f;
    const core::Color32* texels = textured ? source->GetPixels32().data() : nullptr;
    core::Color32* pixels = PixelsOf(target);
    const auto w = static_cast<size_t>(target.width());
    // A pixel's place in the quad, u = (px ey.y - py ey.x) / det and v = (ex.x py - ex.y px) /
    // det, with px and py its centre from bl: the products of px are the same in every row, so
    // they are made once per column (the same products, so the same u and v to the last bit).
    const auto n = static_cast<size_t>(s.x1 - s.x0);
    std::vector<float>& columns = Scratch<float>(2 * n);
    float* pxEy = columns.data();
    float* exPx = columns.data() + n;
    for (int32_t x = s.x0; x < s.x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f - bl.x;
        pxEy[x - s.x0] = px * ey.y;
        exPx[x - s.x0] = ex.y * px;
    }
    const auto texelOf = [&](float u, float v) {
        const int32_t tx = static_cast<int32_t>(std::floor((uv.x + u * uv.width) * tw));
        const int32_t ty = static_cast<int32_t>(std::floor((uv.y + v * uv.height) * th));
        return shade(TexelAt(*source, texels, tx, ty));
    };
    if (ex.y == 0.0f && ey.x == 0.0f) {
        // Upright (most sprites): u follows the column alone and v the row alone (the other
        // product is a zero, which changes neither the tests nor the texel), so the columns
        // inside and their texel columns are found once.
        std::vector<int32_t>& texelColumns = Scratch<int32_t>(n);
        const float pyEx = (static_cast<float>(s.y0) + 0.5f - bl.y) * ey.x;
        int32_t from = s.x1, to = s.x0, inside = 0;
        for (int32_t x = s.x0; x < s.x1; ++x) {
            const float u = (pxEy[x - s.x0] - pyEx) / det;
            if (u < 0.0f || u >= 1.0f)
                continue;
            from = std::min(from, x);
            to = std::max(to, x + 1);
            ++inside;
            if (textured)
                texelColumns[static_cast<size_t>(x - s.x0)] =
                    static_cast<int32_t>(std::floor((uv.x + u * uv.width) * tw));
        }
        if (inside == 0)
            return;
        if (inside == to - from) {  // one run of columns (else the general loop below)
            const auto vOf = [&](int32_t y, float& v) {
                const float py = static_cast<float>(y) + 0.5f - bl.y;
                v = (ex.x * py - exPx[0]) / det;
                return v >= 0.0f && v < 1.0f;
            };
            if (!textured) {
                for (int32_t y = s.y0; y < s.y1; ++y) {
                    float v = 0.0f;
                    if (vOf(y, v))
                        BlendSpan(pixels + static_cast<size_t>(y) * w, from, to, flat);
                }
                return;
            }
            DrawTexelRows(pixels, w, *source, texels, texelColumns.data() + (from - s.x0), from, to,
                          s.y0, s.y1, shade, [&](int32_t y, int32_t& ty) {
                              float v = 0.0f;
                              if (!vOf(y, v))
                                  return false;
                              ty = static_cast<int32_t>(std::floor((uv.y + v * uv.height) * th));
                              return true;
                          });
            return;
        }
    }
    for (int32_t y = s.y0; y < s.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - bl.y;
        const float pyEx = py * ey.x;
        const float exPy = ex.x * py;
        core::Color32* row = pixels + static_cast<size_t>(y) * w;
        for (int32_t x = s.x0; x < s.x1; ++x) {
            const float u = (pxEy[x - s.x0] - pyEx) / det;
            const float v = (exPy - exPx[x - s.x0]) / det;
            if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f)
                continue;
            BlendInto(row[x], textured ? texelOf(u, v) : flat);
        }
    }
}

void SoftwareRasterizer::DrawSegment(Texture2D& target, core::Vector2 a, core::Vector2 b,
                                     float width, const core::Rect& clip,
                                     const core::Color& color) {
    const float half = std::max(width, 1.0f) * 0.5f;
    const core::Rect box =
        core::Rect::MinMaxRect(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half,
                               std::max(a.x, b.x) + half, std::max(a.y, b.y) + half);
    const PixelSpan s = SpanOf(Intersect(Intersect(box, clip), TargetRect(target)));
    const core::Vector2 ab{b.x - a.x, b.y - a.y};
    const float length2 = core::Vector2::Dot(ab, ab);
    for (int32_t y = s.y0; y < s.y1; ++y) {
        for (int32_t x = s.x0; x < s.x1; ++x) {
            const core::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const core::Vector2 ap{p.x - a.x, p.y - a.y};
            const float t =
                length2 > 0 ? std::clamp(core::Vector2::Dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
            const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
            if (dx * dx + dy * dy <= half * half)
                Blend(target, x, y, color);
        }
    }
}

void SoftwareRasterizer::Draw(const DrawList& list, Texture2D& target) const {
    const int32_t w = Screen::width(), h = Screen::height();
    if (target.width() != w || target.height() != h)
        target.Reinitialize(w, h);
    const Camera* camera = Camera::main();
    core::Color background = camera ? camera->backgroundColor : core::Color{0.1f, 0.1f, 0.12f, 1};
    background.a = 1.0f;
    FillSpan(PixelsOf(target), target.GetPixels32().size(), core::Color32(background));
    DrawScene(list, target);
    DrawWorldGraphics(target);
    DrawUI(target);
}

void SoftwareRasterizer::DrawScene(const DrawList& list, Texture2D& target) const {
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    const core::Rect clip = TargetRect(target);
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawKind::Sprite: {
                const Sprite* sprite = item.sprite;
                if (sprite == nullptr || item.source == nullptr) {
                    FillRect(target, ScreenBox(*camera, item.bounds), clip, item.color);
                    break;
                }
                // The sprite's rectangle around its pivot, in the object's space, then on screen.
                const Transform* t = item.source->transform();
                const core::Vector2 size = sprite->size();
                const core::Vector2 pivot = sprite->normalizedPivot();
                const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
                auto corner = [&](float x, float y) {
                    return ScreenPoint(*camera, t->TransformPoint({x, y, 0.0f}));
                };
                const core::Rect uv = item.texture != nullptr ? sprite->uvRect() : core::Rect{};
                DrawQuad(target, corner(x0, y0), corner(x0, y0 + size.y), corner(x0 + size.x, y0),
                         item.texture, uv, clip, item.color);  // no picture: its colour
                break;
            }
            case DrawKind::Line: {
                const auto* line = dynamic_cast<const LineRenderer*>(item.source);
                if (line == nullptr)
                    break;
                std::vector<core::Vector3> points = line->positions();
                if (!line->useWorldSpace) {
                    for (core::Vector3& p : points)
                        p = line->transform()->TransformPoint(p);
                }
                DrawPolyline(target, *camera, points, line->startWidth * line->widthMultiplier,
                             clip, item.color);
                break;
            }
            case DrawKind::Trail: {
                const auto* trail = dynamic_cast<const TrailRenderer*>(item.source);
                if (trail == nullptr)
                    break;
                std::vector<core::Vector3> points;
                for (int32_t i = 0; i < trail->positionCount(); ++i)
                    points.push_back(trail->GetPosition(i));
                DrawPolyline(target, *camera, points, 0.1f, clip, item.color);
                break;
            }
            case DrawKind::Particles: {
                // Particles are counted, not placed: a faint cloud over where they live.
                core::Color c = item.color;
                c.a *= 0.35f;
                FillRect(target, ScreenBox(*camera, item.bounds), clip, c);
                break;
            }
            case DrawKind::Light:
            case DrawKind::UI:
                break;
        }
    }
}

void SoftwareRasterizer::DrawWorldGraphics(Texture2D& target) const {
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    const core::Rect screen = TargetRect(target);
    for (Graphic* g : FindObjectsOfType<Graphic>()) {
        if (!g->isActiveAndEnabled() || g->canvas() != nullptr)
            continue;
        const RectTransform* rt = g->rectTransform();
        if (rt == nullptr)
            continue;
        const core::Color color = g->displayedColor();
        if (color.a <= 0.0f)
            continue;
        // Read as placed: nothing lays these rectangles out, and drawing must not move them.
        core::Rect shown = RectTransformUtility::GetRect(*rt);
        const Texture2D* texture = nullptr;
        core::Rect uv{0, 0, 1, 1};
        const auto* image = dynamic_cast<const Image*>(g);
        if (image != nullptr) {
            if (const Sprite* sprite = image->activeSprite().get(); sprite && sprite->texture()) {
                texture = sprite->texture().get();
                uv = sprite->uvRect();
            }
            if (image->type == ImageType::Filled && !CutToFill(*image, shown, uv))
                continue;
        }
        const core::Vector3 local[4] = {{shown.xMin(), shown.yMin(), 0.0f},
                                        {shown.xMin(), shown.yMax(), 0.0f},
                                        {shown.xMax(), shown.yMax(), 0.0f},
                                        {shown.xMax(), shown.yMin(), 0.0f}};
        core::Vector2 s[4];
        for (size_t i = 0; i < 4; ++i)
            s[i] = ScreenPoint(*camera, rt->TransformPoint(local[i]));
        if (const auto* raw = image == nullptr ? dynamic_cast<const RawImage*>(g) : nullptr) {
            texture = raw->texture.get();
            uv = raw->uvRect;
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            if (textHook_ && !text->text().empty()) {
                const core::Rect box =
                    core::Rect::MinMaxRect(std::min({s[0].x, s[1].x, s[2].x, s[3].x}),
                                           std::min({s[0].y, s[1].y, s[2].y, s[3].y}),
                                           std::max({s[0].x, s[1].x, s[2].x, s[3].x}),
                                           std::max({s[0].y, s[1].y, s[2].y, s[3].y}));
                textHook_(target, *text, box, screen, color, PixelsPerUnit(*camera));
            }
            continue;
        }
        if (texture == nullptr)
            continue;  // an empty frame of the match's tree: nothing to show
        // Corners: bottom-left, top-left, top-right, bottom-right.
        DrawQuad(target, s[0], s[1], s[3], texture, uv, screen, color, Greyed(*g));
    }
}

void SoftwareRasterizer::DrawUI(Texture2D& target) const {
    std::vector<Graphic*> graphics;
    GraphicRaycaster::DrawOrder(graphics);
    const core::Rect screen = TargetRect(target);
    for (Graphic* g : graphics) {
        if (g == nullptr || !g->isActiveAndEnabled())
            continue;
        RectTransform* rt = g->rectTransform();
        if (rt == nullptr)
            continue;
        const Mask* ownMask = g->gameObject()->GetComponent<Mask>();
        if (ownMask != nullptr && ownMask->isActiveAndEnabled() && !ownMask->showMaskGraphic)
            continue;
        const core::Color color = g->displayedColor();
        if (color.a <= 0.0f)
            continue;
        const core::Rect rect = RectTransformUtility::ScreenRect(*rt);
        const core::Rect clip = MaskClip(g->gameObject(), screen);
        if (clip.width <= 0 || clip.height <= 0)
            continue;
        const Canvas* canvas = g->canvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const bool grey = Greyed(*g);
        const core::Color fill = grey ? core::Color(Grey(core::Color32(color))) : color;
        core::Vector2 bl, tl, br;
        const auto* plain = dynamic_cast<const Image*>(g);
        if ((plain == nullptr || plain->type == ImageType::Simple) &&
            dynamic_cast<const Text*>(g) == nullptr && TurnedCorners(*rt, bl, tl, br)) {
            // A turned picture (a spinning ring): drawn along its own edges.
            const Texture2D* texture = nullptr;
            core::Rect uv{0, 0, 1, 1};
            if (plain != nullptr) {
                if (const Sprite* sprite = plain->activeSprite().get();
                    sprite && sprite->texture()) {
                    texture = sprite->texture().get();
                    uv = sprite->uvRect();
                }
            } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
                texture = raw->texture.get();
                uv = raw->uvRect;
            }
            DrawQuad(target, bl, tl, br, texture, uv, clip, color, grey);
            continue;
        }
        if (const auto* image = plain) {
            const Sprite* sprite = image->activeSprite().get();
            core::Rect shown = rect;
            core::Rect uv = sprite != nullptr ? sprite->uvRect() : core::Rect{0, 0, 1, 1};
            if (image->type == ImageType::Filled && !CutToFill(*image, shown, uv))
                continue;
            if (sprite == nullptr || sprite->texture() == nullptr) {
                FillRect(target, shown, clip, fill);
            } else if ((image->type == ImageType::Sliced || image->type == ImageType::Tiled) &&
                       image->hasBorder()) {
                DrawSliced(target, *image, *sprite, rect, clip, color, scale, grey);
            } else {
                DrawTexture(target, *sprite->texture(), shown, uv, clip, color, grey);
            }
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            if (raw->texture != nullptr) {
                DrawTexture(target, *raw->texture, rect, raw->uvRect, clip, color, grey);
            } else {
                FillRect(target, rect, clip, fill);
            }
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            if (textHook_ && !text->text().empty())
                textHook_(target, *text, rect, clip, color, scale);
        } else {
            FillRect(target, rect, clip, color);
        }
    }
}

bool SaveFrameScreenshot(const std::string& path, const SoftwareRasterizer& rasterizer) {
    if (Presenters::Current().SaveScreenshot(path))
        return true;
    // What was loaded or changed after this frame's layout step is placed first.
    Canvas::ForceUpdateCanvases();
    Texture2D frame;
    rasterizer.Draw(Presenters::BuildDrawList(), frame);
    const std::vector<uint8_t> png = frame.EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        core::Log::Error("render", "could not write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace engine
