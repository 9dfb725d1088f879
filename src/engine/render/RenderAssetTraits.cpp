// How textures, sprites and materials travel in scene files and through reflection.
#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace core {

namespace {

// Serves as the last step of each FromValue below, after null and the text or table forms have
// been handled. A value that holds no object of type T goes to the error call with typeName, so a
// wrong type is reported instead of being read as an empty reference.
template <class T>
std::shared_ptr<T> DirectObject(const Value& v, const char* typeName) {
    auto typed = v.AsObjectOf<T>();
    if (!typed)
        detail::ThrowReflectValue(typeName, v);
    return typed;
}

// A TextureError is rethrown as ReflectError with the same message, so a picture that fails to
// load is reported in the same way as a badly formed field.
std::shared_ptr<engine::Texture2D> LoadPicture(const std::string& name) {
    try {
        return engine::TextureCache::Load(name);
    } catch (const engine::TextureError& e) {
        throw ReflectError(e.what());
    }
}

// A missing key and an explicit null both give the fallback. A value that is present but does not
// convert is an error, not a fallback, and its message starts with the key, as in "pivot: ...".
template <class F>
F Field(const Table& table, const char* key, const F& fallback) {
    const Value* v = table.Find(key);
    if (v == nullptr || v->IsNull())
        return fallback;
    try {
        return ReflectTraits<F>::FromValue(*v);
    } catch (const std::exception& e) {
        throw ReflectError(std::string(key) + ": " + e.what());
    }
}

// Builds a new sprite on each call, so two fields with equal tables get separate sprites.
std::shared_ptr<engine::Sprite> SpriteFromTable(const Table& t) {
    std::shared_ptr<engine::Texture2D> texture;
    Rect rect;
    if (const Value* tex = t.Find("texture"); tex != nullptr && !tex->IsNull()) {
        texture = ReflectTraits<std::shared_ptr<engine::Texture2D>>::FromValue(*tex);
        // The default rect covers the whole texture: a 64 x 32 picture gives (0, 0, 64, 32).
        rect = Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                    static_cast<float>(texture->height()));
    } else {
        // "size" is read only when there is no texture; with a texture it is ignored.
        const Vector2 size = Field(t, "size", Vector2());
        rect = Rect(0.0f, 0.0f, size.x, size.y);
    }
    // The rect worked out above is passed as the fallback, so an explicit "rect" wins over both
    // the texture's size and "size".
    rect = Field(t, "rect", rect);
    // Sprite::Create reports a bad rect or pixelsPerUnit as std::invalid_argument; it is turned
    // into ReflectError here to match the other field errors.
    try {
        auto sprite = engine::Sprite::Create(texture, rect, Field(t, "pivot", Vector2(0.5f, 0.5f)),
                                             Field(t, "pixelsPerUnit", 100.0f),
                                             Field(t, "name", std::string()));
        // Create takes no border, so it is set afterwards and is not checked against the rect.
        sprite->border = Field(t, "border", Vector4());
        return sprite;
    } catch (const std::invalid_argument& e) {
        throw ReflectError(e.what());
    }
}

// An error in any entry throws before the return, so a caller gets either a fully filled material
// or none.
std::shared_ptr<engine::Material> MaterialFromTable(const Table& t) {
    auto material = engine::Material::Create(Field(t, "shader", std::string("Default")));
    if (const Value* floats = t.Find("floats"); floats != nullptr && !floats->IsNull()) {
        if (!floats->IsTable())
            throw ReflectError("floats: expected an object of numbers");
        for (const auto& [key, value] : *floats->AsTable()) {
            if (!key.IsText())
                throw ReflectError("floats: property names must be text");
            material->SetFloat(key.AsText(), ReflectTraits<float>::FromValue(value));
        }
    }
    if (const Value* colors = t.Find("colors"); colors != nullptr && !colors->IsNull()) {
        if (!colors->IsTable())
            throw ReflectError("colors: expected an object of colours");
        for (const auto& [key, value] : *colors->AsTable()) {
            if (!key.IsText())
                throw ReflectError("colors: property names must be text");
            material->SetColor(key.AsText(), ReflectTraits<Color>::FromValue(value));
        }
    }
    if (const Value* tex = t.Find("texture"); tex != nullptr && !tex->IsNull()) {
        // Takes the same forms as a texture field of its own: a picture name or a Texture2D
        // object.
        material->mainTexture = ReflectTraits<std::shared_ptr<engine::Texture2D>>::FromValue(*tex);
    }
    // Without the key the material keeps the queue it was created with, so no default has to be
    // repeated here.
    if (const Value* q = t.Find("renderQueue"); q != nullptr && !q->IsNull()) {
        material->renderQueue = ReflectTraits<int32_t>::FromValue(*q);
    }
    return material;
}

}  // namespace

Value ReflectTraits<std::shared_ptr<engine::Texture2D>>::ToValue(
    const std::shared_ptr<engine::Texture2D>& v) {
    // An empty pointer is written as a null value, which FromValue reads back as nullptr.
    return v ? Value(v) : Value();
}
std::shared_ptr<engine::Texture2D> ReflectTraits<std::shared_ptr<engine::Texture2D>>::FromValue(
    const Value& v) {
    if (v.IsNull())
        return nullptr;
    if (v.IsText())
        return LoadPicture(v.AsText());
    return DirectObject<engine::Texture2D>(v, "Texture2D");
}
std::string ReflectTraits<std::shared_ptr<engine::Texture2D>>::TypeName() {
    return "Texture2D";
}

Value ReflectTraits<std::shared_ptr<engine::Sprite>>::ToValue(
    const std::shared_ptr<engine::Sprite>& v) {
    return v ? Value(v) : Value();
}
std::shared_ptr<engine::Sprite> ReflectTraits<std::shared_ptr<engine::Sprite>>::FromValue(
    const Value& v) {
    if (v.IsNull())
        return nullptr;
    // The sprite is new on each call even when the same picture is named twice.
    if (v.IsText())
        return engine::Sprite::FromTexture(LoadPicture(v.AsText()));
    if (v.IsTable())
        return SpriteFromTable(*v.AsTable());
    return DirectObject<engine::Sprite>(v, "Sprite");
}
std::string ReflectTraits<std::shared_ptr<engine::Sprite>>::TypeName() {
    return "Sprite";
}

Value ReflectTraits<std::shared_ptr<engine::Material>>::ToValue(
    const std::shared_ptr<engine::Material>& v) {
    return v ? Value(v) : Value();
}
std::shared_ptr<engine::Material> ReflectTraits<std::shared_ptr<engine::Material>>::FromValue(
    const Value& v) {
    if (v.IsNull())
        return nullptr;
    // Text is not accepted for materials, unlike textures and sprites; it falls through to
    // DirectObject and is reported as a wrong type.
    if (v.IsTable())
        return MaterialFromTable(*v.AsTable());
    return DirectObject<engine::Material>(v, "Material");
}
std::string ReflectTraits<std::shared_ptr<engine::Material>>::TypeName() {
    return "Material";
}

}  // namespace core
