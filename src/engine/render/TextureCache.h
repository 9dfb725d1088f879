#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture2D.h"

namespace engine {

// The pictures shipped under the assets folder, loaded once by name ("ui/frame" reads
// ui/frame.png, else ui/frame.jpg or .jpeg) and shared. At the end of every frame
// (Hook::ReleaseResources, see MediaSystems) the cache drops the pictures nobody else holds any
// more, so a picture lives while an image, a sprite or a renderer uses it.
class TextureCache {
public:
    // Throws TextureError for an invalid name, a missing file or a bad image header; the
    // pixels are decoded when first read (Texture2D::DecodeWhenRead).
    static std::shared_ptr<Texture2D> Load(std::string_view name);
    // Null instead of throwing, warned as a missing piece (engine/scene/MissingPiece.h): a
    // picture asked for by name is one the game ships.
    static std::shared_ptr<Texture2D> TryLoad(std::string_view name);
    // Puts a texture made in code under a name (tests, generated pictures).
    static void Add(std::string name, std::shared_ptr<Texture2D> texture);
    static bool Contains(std::string_view name);
    static int32_t Count();
    // Frees the pictures only the cache holds; returns how many went.
    static int32_t ReleaseUnused();
    static void Clear();
};

}  // namespace engine
