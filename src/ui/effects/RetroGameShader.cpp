#include "ui/effects/RetroGameShader.h"

namespace {

void Copy(const engine::Texture2D& source, engine::Texture2D& destination) {
    if (&source == &destination)
        return;
    destination.Reinitialize(source.width(), source.height());
    destination.SetPixels32(source.GetPixels32());
}

}  // namespace

void RetroGameShader::Start() {
    EnsureMaterial();
}

void RetroGameShader::EnsureMaterial() {
    if (!pixelizeMaterial && !shader.empty())
        pixelizeMaterial = std::make_shared<PostEffectMaterial>(shader);
}

std::shared_ptr<engine::Texture2D> RetroGameShader::WhiteTexture() {
    static const std::shared_ptr<engine::Texture2D> white = [] {
        auto t = engine::Texture2D::Create(4, 4, "white");
        t->Fill(core::Color32(255, 255, 255, 255));
        return t;
    }();
    return white;
}

void RetroGameShader::OnRenderImage(const engine::Texture2D& source,
                                    engine::Texture2D& destination) {
    EnsureMaterial();
    if (!pixelizeMaterial) {
        Copy(source, destination);
        return;
    }
    // The CRT size comes from the texture actually bound, so that a filter without a CRT
    // texture gets the white one's size rather than nothing.
    const std::shared_ptr<engine::Texture2D> crt = crtTexture ? crtTexture : WhiteTexture();
    PostEffectMaterial& m = *pixelizeMaterial;
    m.SetVector("_PixelParam",
                {static_cast<float>(pixelSize), gamma, gradation, dither ? 1.0f : 0.0f});
    m.SetVector("_CRTParam", {crtTextureScale * static_cast<float>(crt->width()),
                              crtTextureScale * static_cast<float>(crt->height()), crtColorGain,
                              crtCurve + 1.0f});
    m.SetVector("_GrayScaleParam",
                {grayScaleFactor.x, grayScaleFactor.y, grayScaleFactor.z, grayScaleRatio});
    m.SetTexture("_CRTTex", crt);
    // Drawing through the material: no filter programs run here, the picture passes through.
    Copy(source, destination);
}
