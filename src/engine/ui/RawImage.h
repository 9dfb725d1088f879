#pragma once

#include <memory>

#include "core/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture (or the part of it given by uvRect, in 0..1 units) drawn in its rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    core::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Size delta = the texture's pixels covered by uvRect.
    void SetNativeSize() override;
};

}  // namespace engine
