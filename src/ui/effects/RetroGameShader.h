#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/render/Texture2D.h"
#include "ui/effects/PostEffectMaterial.h"

// A pixel-art filter on a camera: after the camera renders an image, the image goes through
// the filter material with the pixel, CRT and grey-scale parameters below. The filter program
// (`shader`, a name) comes with the scene; without one the image passes through untouched.
// Headless there is no program to run, so the filtered image is the image itself too: what
// this component decides is the material and its parameters.
class RetroGameShader : public engine::Behaviour {
public:
    int32_t pixelSize = 3;
    float gamma = 0.6f;
    float gradation = 8.0f;
    bool dither = true;
    std::shared_ptr<engine::Texture2D> crtTexture;
    float crtColorGain = 1.0f;
    float crtTextureScale = 1.0f;
    float crtCurve = 0.0f;
    core::Vector3 grayScaleFactor{0.2126f, 0.7152f, 0.0722f};  // Rec. 709 luma weights
    float grayScaleRatio = 0.0f;
    std::string shader;
    std::shared_ptr<PostEffectMaterial> pixelizeMaterial;

    void Start() override;

    // The camera's hook, once per rendered image: destination gets the filtered source.
    void OnRenderImage(const engine::Texture2D& source, engine::Texture2D& destination);

    // The texture bound as "_CRTTex" when no CRT texture is set (4 x 4 white).
    static std::shared_ptr<engine::Texture2D> WhiteTexture();

private:
    void EnsureMaterial();
};
