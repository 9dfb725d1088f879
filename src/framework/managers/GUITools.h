#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {
class Camera;
}

namespace Ostrel {

// Picture helpers and value steppers drawn with the framework's immediate-mode GUI
// (ImmediateGui::Current()).
class GUITools {
public:
    // Renders a camera into a new texture. Needs an off-screen renderer installed by the
    // presenter; without one (the headless build) it logs that off-screen rendering is not
    // available and returns null.
    using OffscreenRenderer =
        std::function<std::shared_ptr<engine::Texture2D>(engine::Camera&, int32_t, int32_t)>;
    static OffscreenRenderer offscreenRenderer;
    static std::shared_ptr<engine::Texture2D> ScreenShoot(engine::Camera& srcCamera, int32_t width,
                                                          int32_t height);

    // Blends alphaTexture over texture pixel by pixel, in place. Throws TextureError when
    // alphaTexture has fewer pixels than texture.
    static void LerpTexture(const engine::Texture2D& alphaTexture, engine::Texture2D& texture);

    static int32_t NumStep(int32_t val, int32_t minVal, int32_t maxVal);
    // Throws std::out_of_range for an empty key list.
    static int32_t NumStepArr(const std::vector<int32_t>& keys, int32_t& current);
    static int32_t NumStep(int32_t val, const std::string& label, int32_t minVal, int32_t maxVal,
                           int32_t valueWidth);
    static int32_t NumStep(int32_t val, const std::string& label, int32_t minVal, int32_t maxVal,
                           int32_t valueWidth, bool leftLabel);

    // A new texture of whole tiles covering the screen (the smallest multiples of the tile
    // size above the screen size). Throws TextureError for an empty tile.
    static std::shared_ptr<engine::Texture2D> RepeatTexture(const engine::Texture2D& src);
};

}  // namespace Ostrel
