/*
 * Turns meshes, textures and skin weights into bytes and back, with the fields in a fixed order.
 * The encoders write in the order the matching decoders read, so a change on one side needs the
 * same change on the other. Decoders move the caller's pos past what they consume, which lets
 * records follow one another in one buffer. The codecs work on bytes alone except EncodeTexture,
 * which hands its pixel list to the serializer it is given.
 */
#include "engine/render/Texture2D.h"
#include "framework/serializer_codecs/SceneSerializer.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/Serializer.h"

namespace Ostrel {

namespace {

// Texture format codes as the data numbers them: our textures are always 32-bit RGBA.
constexpr int32_t kFormatRGBA32 = 4;
constexpr int32_t kFormatARGB32 = 5;

// Appends 12 bytes, the element size that DecodeMesh passes along with its vertex count.
void PutVector3(core::Bytes& out, const core::Vector3& v) {
    wire::PutFloat(out, v.x);
    wire::PutFloat(out, v.y);
    wire::PutFloat(out, v.z);
}

}  // namespace

// Writes the name, then vertices, texture coordinates and triangle indices, each array behind its
// own int32 count. Normals, tangents, colors and bone data are left out.
core::Bytes SceneSerializer::EncodeMesh(const Mesh& mesh) {
    const core::Bytes name = Serializer::EncodeString(mesh.name());
    core::Bytes out;
    // The lone 12 covers the three counts of 4 bytes. With 4 vertices, 4 coordinates and 6 indices
    // the body takes 12 + 48 + 32 + 24 = 116 bytes after the name.
    out.reserve(name.size() + 12 + 12 * mesh.vertices.size() + 8 * mesh.uv.size() +
                4 * mesh.triangles.size());
    out.insert(out.end(), name.begin(), name.end());
    wire::PutInt32(out, static_cast<int32_t>(mesh.vertices.size()));
    for (const core::Vector3& v : mesh.vertices) {
        PutVector3(out, v);
    }
    wire::PutInt32(out, static_cast<int32_t>(mesh.uv.size()));
    for (const core::Vector2& uv : mesh.uv) {
        wire::PutFloat(out, uv.x);
        wire::PutFloat(out, uv.y);
    }
    const core::Bytes triangles = Serializer::ConvertArray(mesh.triangles);
    // Counts indices, not triangles: two triangles are written as 6.
    wire::PutInt32(out, static_cast<int32_t>(mesh.triangles.size()));
    out.insert(out.end(), triangles.begin(), triangles.end());
    return out;
}

std::shared_ptr<Mesh> SceneSerializer::DecodeMesh(ByteView bytes, size_t& pos) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(Serializer::DecodeString(bytes, pos));
    // The number passed with a count is the byte size of one element: 12 for a vertex, 8 for a
    // coordinate pair, 4 for an index.
    const int32_t v = wire::GetCount(bytes, pos, 12, "a mesh's vertex count");
    mesh->vertices.reserve(static_cast<size_t>(v));
    for (int32_t i = 0; i < v; ++i) {
        const float x = wire::GetFloat(bytes, pos, "a vertex");
        const float y = wire::GetFloat(bytes, pos, "a vertex");
        const float z = wire::GetFloat(bytes, pos, "a vertex");
        mesh->vertices.push_back({x, y, z});
    }
    const int32_t u = wire::GetCount(bytes, pos, 8, "a mesh's coordinate count");
    mesh->uv.reserve(static_cast<size_t>(u));
    for (int32_t i = 0; i < u; ++i) {
        const float x = wire::GetFloat(bytes, pos, "a texture coordinate");
        const float y = wire::GetFloat(bytes, pos, "a texture coordinate");
        mesh->uv.push_back({x, y});
    }
    const int32_t t = wire::GetCount(bytes, pos, 4, "a mesh's triangle count");
    mesh->triangles.reserve(static_cast<size_t>(t));
    for (int32_t i = 0; i < t; ++i) {
        mesh->triangles.push_back(wire::GetInt32(bytes, pos, "a triangle index"));
    }
    // Reads both vertices and triangles, so it has to come after the two are filled.
    mesh->RecalculateNormals();
    return mesh;
}

// A 17-byte header (width, height, format, wrap byte, PNG length) comes first, then the name, then
// the PNG. The length stands ahead of the name although the image follows it.
core::Bytes SceneSerializer::EncodeImageTexture(const engine::Texture2D& texture) {
    const core::Bytes name = Serializer::EncodeString(texture.name());
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    core::Bytes out;
    out.reserve(17 + name.size() + png.size());
    wire::PutInt32(out, texture.width());
    wire::PutInt32(out, texture.height());
    wire::PutInt32(out, kFormatRGBA32);
    wire::PutByte(out, texture.wrapMode == engine::TextureWrapMode::Clamp ? 1 : 0);
    wire::PutInt32(out, static_cast<int32_t>(png.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

std::shared_ptr<engine::Texture2D> SceneSerializer::DecodeImageTexture(ByteView bytes,
                                                                       size_t& pos) {
    const int32_t width = wire::GetInt32(bytes, pos, "a texture width");
    const int32_t height = wire::GetInt32(bytes, pos, "a texture height");
    const int32_t format = wire::GetInt32(bytes, pos, "a texture format");
    (void)format;  // every format arrives as PNG and is kept as RGBA
    const uint8_t clamp = wire::GetByte(bytes, pos, "a texture wrap mode");
    const int32_t length = wire::GetCount(bytes, pos, 1, "a texture's image length");
    const std::string name = Serializer::DecodeString(bytes, pos);
    // The name was read after the length and has used up bytes of its own, so the room for the
    // image is tested at the new position before subspan cuts it out.
    wire::Need(bytes, pos, static_cast<size_t>(length), "a texture's image");
    const ByteView png = bytes.subspan(pos, static_cast<size_t>(length));
    pos += static_cast<size_t>(length);
    // The stated size serves as a range check ahead of decoding; the pixels themselves come from
    // the PNG.
    if (width < 0 || height < 0 || width > engine::Texture2D::kMaxDimension ||
        height > engine::Texture2D::kMaxDimension) {
        throw DecodeError("Serializer: a texture of " + std::to_string(width) + " x " +
                          std::to_string(height));
    }
    std::shared_ptr<engine::Texture2D> texture;
    // Image errors are rethrown as DecodeError, so a caller meets the same exception type as for a
    // bad size.
    try {
        texture = engine::Texture2D::Decode(png, name);
    } catch (const engine::TextureError& e) {
        throw DecodeError(std::string("Serializer: a texture's image: ") + e.what());
    }
    texture->wrapMode =
        clamp != 0 ? engine::TextureWrapMode::Clamp : engine::TextureWrapMode::Repeat;
    return texture;
}

// Four weights, then four bone indices: 8 values of 4 bytes make the fixed 32, so no count is
// written.
core::Bytes SceneSerializer::EncodeSkinWeight(const BoneWeight& weight) {
    core::Bytes out;
    out.reserve(32);
    for (float w : weight.weight) {
        wire::PutFloat(out, w);
    }
    for (int32_t b : weight.boneIndex) {
        wire::PutInt32(out, b);
    }
    return out;
}

core::Value SceneSerializer::DecodeSkinWeight(ByteView bytes, size_t& pos) {
    std::array<float, 4> w{};
    std::array<int32_t, 4> b{};
    for (float& f : w) {
        f = wire::GetFloat(bytes, pos, "a bone weight");
    }
    for (int32_t& i : b) {
        i = wire::GetInt32(bytes, pos, "a bone index");
    }
    return BoneWeight::Make(w, b);
}

// Unlike EncodeImageTexture, this stores pixels as a "Color" array encoded by the serializer and
// writes no format code, so the header is 13 bytes: width, height, wrap byte and length.
core::Bytes SceneSerializer::EncodeTexture(const engine::Texture2D& texture,
                                           Serializer& serializer) {
    const core::Bytes name = Serializer::EncodeString(texture.name());
    auto colors = core::List::Make();
    for (const core::Color& c : texture.GetPixels()) {
        colors->Add(core::Value(c));
    }
    const core::Bytes pixels = serializer.EncodeArray(core::TypedList{"Color", colors, true});
    core::Bytes out;
    out.reserve(13 + name.size() + pixels.size());
    wire::PutInt32(out, texture.width());
    wire::PutInt32(out, texture.height());
    wire::PutByte(out, texture.wrapMode == engine::TextureWrapMode::Clamp ? 1 : 0);
    // The length is that of the encoded array in bytes, not the number of pixels.
    wire::PutInt32(out, static_cast<int32_t>(pixels.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace Ostrel
