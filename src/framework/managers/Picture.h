#pragma once

#include <memory>

#include "core/Reflectable.h"
#include "core/Value.h"
#include "engine/render/Texture2D.h"

namespace Ostrel {

// A picture as a dynamic value: what a reply carries under a picture key (a captcha, an icon)
// once decoded. Anything else under such a key is not a picture.
struct UPicture : core::Reflectable {
    explicit UPicture(std::shared_ptr<engine::Texture2D> t = nullptr) : texture(std::move(t)) {}
    std::shared_ptr<engine::Texture2D> texture;
};

inline bool IsPicture(const core::Value& value) {
    return value.AsObjectOf<UPicture>() != nullptr;
}

}  // namespace Ostrel
