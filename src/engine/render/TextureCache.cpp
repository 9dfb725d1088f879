/*
 * Keeps one shared texture per name, and reads the picture file behind a name that is not held
 * yet. Load is the only path from a file into the map; Add puts in textures made in code, and
 * ReleaseUnused and Clear take them out. They all work on the one map behind Cache(), which has no
 * lock.
 */
#include "engine/render/TextureCache.h"

#include <map>
#include <vector>

#include "core/Statics.h"
#include "engine/scene/Assets.h"
#include "engine/scene/MissingPiece.h"

namespace engine {

namespace {

// Ordered so that releases and listings are predictable.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    // The reset is registered once, on first use, so a cache that was never touched has none to
    // run.
    static const bool registered = [] {
        core::Statics::Register("engine::TextureCache", [] { cache.clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

std::vector<uint8_t> ReadCapped(const Assets::OpenedFile& file, const std::string& name) {
    // The size is checked before the buffer is made, so an oversized file costs no memory.
    if (file.size() > Texture2D::kMaxEncodedBytes) {
        throw TextureError("picture '" + name + "' is larger than " +
                           std::to_string(Texture2D::kMaxEncodedBytes) + " bytes");
    }
    std::vector<uint8_t> bytes(file.size());
    if (!file.ReadExactly(bytes.data(), bytes.size())) {
        throw TextureError("picture '" + name + "' cannot be read");
    }
    return bytes;
}

}  // namespace

std::shared_ptr<Texture2D> TextureCache::Load(std::string_view name) {
    auto& cache = Cache();
    // The map is searched before the name is checked, so a texture put in by Add is found whatever
    // its name.
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    if (!Assets::IsValidName(name)) {
        throw TextureError("invalid picture name '" + std::string(name) + "'");
    }
    const std::string key(name);
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        const Assets::OpenedFile file(Assets::Root() / (key + ext));
        if (!file.regular()) {
            continue;
        }
        std::shared_ptr<Texture2D> texture;
        try {
            texture = Texture2D::DecodeWhenRead(ReadCapped(file, key), key);
        } catch (const TextureError& e) {
            // A .png that is there but fails ends the search here: the .jpg beside it is not
            // tried, and nothing is cached for the name.
            throw TextureError("picture '" + key + ext + "': " + e.what());
        }
        cache.emplace(key, texture);
        return texture;
    }
    throw TextureError("picture '" + key +
                       "' not found (.png, .jpg or .jpeg under the assets folder)");
}

std::shared_ptr<Texture2D> TextureCache::TryLoad(std::string_view name) {
    try {
        return Load(name);
    } catch (const TextureError& e) {
        // Asked for by name, so a picture the game ships: its absence is a missing piece.
        WarnMissingPiece("assets", "picture \"" + std::string(name) + "\" (" + e.what() + ")");
        return nullptr;
    }
}

void TextureCache::Add(std::string name, std::shared_ptr<Texture2D> texture) {
    if (!texture) {
        Cache().erase(name);
        return;
    }
    if (texture->name().empty()) {
        // Done while name still holds its text, which the last line moves away.
        texture->SetName(name);
    }
    Cache()[std::move(name)] = std::move(texture);
}

bool TextureCache::Contains(std::string_view name) {
    return Cache().find(name) != Cache().end();
}

int32_t TextureCache::Count() {
    return static_cast<int32_t>(Cache().size());
}

int32_t TextureCache::ReleaseUnused() {
    int32_t released = 0;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 is the map's own reference; a texture held under two names counts 2 and
        // stays.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void TextureCache::Clear() {
    Cache().clear();
}

}  // namespace engine
