/*
 * Converts scene objects, materials, physics materials, terrain data and sprites to bytes and
 * back. Scene objects and materials are written as a hashtable through the serializer, while the
 * other three use fixed binary layouts in which offsets and order must agree between encoder and
 * decoder. A scene object's table is followed by its children and then its components, and the
 * counts in the table tell the decoder how many of each to read. Nested objects go back through
 * the serializer, and a shared map of replacement names carries a renamed child into its own
 * encoding.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "core/Log.h"
#include "core/TextForm.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "framework/serializer_codecs/CodecBytes.h"
#include "framework/serializer_codecs/SceneSerializer.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/Serializer.h"

namespace Ostrel {

namespace {

// The name a child is written under, when it differs from its own (duplicate names among
// siblings): the written copy is renamed, never the live object.
std::map<const engine::GameObject*, std::string>& WrittenNames() {
    // One map shared by all calls and keyed by raw pointer, without a lock. Entries live just for
    // the encoding of one child; a leftover one could rename a later object created at the same
    // address.
    static std::map<const engine::GameObject*, std::string> names;
    return names;
}

const core::Value& Entry(const core::Table& table, const char* key) {
    return table.Get(key);
}

using codec::ObjectValue;
using codec::PutFloats;

}  // namespace

// Output order is table, children, components. The two blocks are built first because the table
// holds the number of components written, which is known only after the ignored ones have been
// skipped.
core::Bytes SceneSerializer::EncodeSceneObject(const engine::GameObject& go,
                                               Serializer& serializer) {
    auto table = core::Table::Make();
    // The caller that encodes this object as a child may have left a replacement name for it;
    // otherwise the object's own name is used.
    auto written = WrittenNames().find(&go);
    table->Set("name", written != WrittenNames().end() ? written->second : go.name());
    table->Set("layer", go.layer());
    table->Set("active", go.activeSelf());
    table->Set("tag", go.tag());
    table->Set("childcount", 0);
    table->Set("componentscount", 0);

    const engine::Transform* transform = go.transform();
    // An object without a transform is written with no children.
    const int32_t children = transform ? transform->childCount() : 0;
    table->Set("childcount", children);
    core::Bytes childBlock;
    // Reserves 5 bytes per child, the same minimum that DecodeSceneObject uses to test the counts.
    childBlock.reserve(5 * static_cast<size_t>(children));
    std::vector<std::string> seen;
    for (int32_t i = 0; i < children; ++i) {
        const engine::GameObject* child = transform->GetChild(i)->gameObject();
        std::string name = child->name();
        // A name already used by an earlier sibling gets the running key appended: with _nameKey
        // at 7, a second "Arm" is written as "Arm7" and a third as "Arm8". The key is a member and
        // is not reset here, so it goes on counting across objects.
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            name += std::to_string(_nameKey);
            ++_nameKey;
        }
        seen.push_back(name);
        const bool renamed = name != child->name();
        if (renamed) {
            // Has to be set before Encoding, since the child's name is looked up while the child
            // itself is being encoded.
            WrittenNames()[child] = name;
        }
        core::Bytes reference;
        try {
            reference = serializer.Encoding(ObjectValue(child));
        } catch (...) {
            // The entry is removed on failure too, or the replacement name would outlast this
            // call.
            WrittenNames().erase(child);
            throw;
        }
        WrittenNames().erase(child);
        childBlock.insert(childBlock.end(), reference.begin(), reference.end());
    }

    core::Bytes componentBlock;
    int32_t components = 0;
    for (const engine::Component* component : go.components()) {
        // Ignored components are neither written nor counted, so the count matches the block that
        // follows.
        if (IgnoreComponents.contains(RecordName(*component))) {
            continue;
        }
        const core::Bytes reference = EncodeComponent(ObjectValue(component), serializer);
        componentBlock.insert(componentBlock.end(), reference.begin(), reference.end());
        ++components;
    }
    table->Set("componentscount", components);

    core::Bytes out = serializer.EncodeHashtable(*table);
    out.insert(out.end(), childBlock.begin(), childBlock.end());
    out.insert(out.end(), componentBlock.begin(), componentBlock.end());
    return out;
}

// Builds the object from its table, then reads children and components in the order
// EncodeSceneObject wrote them. If anything throws after creation, the half-built object is
// destroyed and the exception passed on.
core::Value SceneSerializer::DecodeSceneObject(ByteView bytes, size_t& pos,
                                               Serializer& serializer) {
    const core::Value tableValue = serializer.DecodeHashtable(bytes, pos);
    const core::Table& table = *tableValue.AsTable();
    engine::GameObject* go = engine::GameObject::Create(core::ToText(Entry(table, "name")));
    core::Value result = ObjectValue(go);
    try {
        // Layer and tag are optional: a null entry leaves the value the object was created with.
        if (const core::Value& layer = Entry(table, "layer"); !layer.IsNull()) {
            go->SetLayer(layer.ToInt32());
        }
        if (const core::Value& tag = Entry(table, "tag"); !tag.IsNull()) {
            go->SetTag(core::ToText(tag));
        }
        if (const core::Value& count = Entry(table, "childcount"); !count.IsNull()) {
            const int32_t n = count.ToInt32();
            // A child takes at least 5 bytes, so a count the remaining input cannot hold is
            // refused before the loop starts. With 23 bytes left, 4 passes and 5 throws.
            if (n < 0 || static_cast<size_t>(n) > (bytes.size() - pos) / 5) {
                throw DecodeError("Serializer: a scene object's child count " + std::to_string(n));
            }
            for (int32_t i = 0; i < n; ++i) {
                const core::Value child = serializer.Decoding(bytes, pos);
                // The decoded value may be null or of another type; both give a null pointer here
                // and are rejected below.
                auto* childObject = dynamic_cast<engine::GameObject*>(
                    child.IsObject() ? child.AsObject().get() : nullptr);
                if (!childObject) {
                    throw DecodeError("Serializer: a scene object's child is not a scene object");
                }
                childObject->transform()->SetParent(go->transform(), true);
            }
        }
        if (const core::Value& count = Entry(table, "componentscount"); !count.IsNull()) {
            const int32_t n = count.ToInt32();
            // The same 5-byte minimum applies to components, measured from the position after the
            // children.
            if (n < 0 || static_cast<size_t>(n) > (bytes.size() - pos) / 5) {
                throw DecodeError("Serializer: a scene object's component count " +
                                  std::to_string(n));
            }
            for (int32_t i = 0; i < n; ++i) {
                SetComponent(bytes, pos, *go, serializer);
            }
        }
        // Applied last, when children and components are in place. A value that is not a bool
        // leaves the state as it is.
        if (const core::Value& active = Entry(table, "active"); active.IsBool()) {
            go->SetActive(active.AsBool());
        }
    } catch (...) {
        engine::Object::DestroyImmediate(go);
        throw;
    }
    return result;
}

// ShaderPropertys decides what is written: floats and colors go in only if the material has them,
// so DecodeMaterial can tell an absent property from a set one. The texture entry is written even
// when it is null.
core::Bytes SceneSerializer::EncodeMaterial(const engine::Material& material,
                                            Serializer& serializer) {
    auto table = core::Table::Make();
    table->Set("name", material.name());
    table->Set("shader", material.shader());
    for (const auto& [name, kind] : ShaderPropertys) {
        if (kind == "Texture") {
            if (name == "_MainTex") {  // our materials have the one texture slot
                table->Set(
                    name, material.mainTexture ? core::Value(material.mainTexture) : core::Value());
            }
        } else if (kind == "Float") {
            if (material.HasFloat(name)) {
                table->Set(name, material.GetFloat(name));
            }
        } else if (material.HasColor(name)) {
            table->Set(name, material.GetColor(name));
        }
    }
    return serializer.EncodeHashtable(*table);
}

core::Value SceneSerializer::DecodeMaterial(ByteView bytes, size_t& pos, Serializer& serializer) {
    const core::Value tableValue = serializer.DecodeHashtable(bytes, pos);
    const core::Table& table = *tableValue.AsTable();
    const std::string shader = core::ToText(Entry(table, "shader"));
    // A shader name not found in Shaders falls back to "Diffuse" instead of failing.
    auto material = engine::Material::Create(Shaders.contains(shader) ? shader : "Diffuse");
    material->SetName(core::ToText(Entry(table, "name")));
    for (const auto& [name, kind] : ShaderPropertys) {
        // Properties missing from the table keep what the new material started with.
        if (!table.Contains(std::string_view(name))) {
            continue;
        }
        const core::Value& value = Entry(table, name.c_str());
        if (kind == "Texture") {
            if (name == "_MainTex") {
                material->mainTexture = value.AsObjectOf<engine::Texture2D>();
            }
        } else if (kind == "Float") {
            // Any kind other than "Texture" and "Float" is taken as a color, and a value that does
            // not hold one is passed over.
            material->SetFloat(name, static_cast<float>(value.ToDouble()));
        } else if (const auto* color = value.GetIf<core::Color>()) {
            material->SetColor(name, *color);
        }
    }
    return core::Value(material);
}

// After the name comes a block of 52 bytes: three floats at offsets 0 to 11, the two combine modes
// at 32 to 39, and zeros elsewhere.
core::Bytes SceneSerializer::EncodeFrictionMaterial(const PhysicsMaterial& material) {
    core::Bytes out = Serializer::EncodeString(material.name());
    const size_t block = out.size();
    // Zero-fills the whole block first, so the copies below need to touch only the bytes they own.
    out.resize(block + 52, 0);
    core::Bytes head;
    PutFloats(head, {material.dynamicFriction, material.staticFriction, material.bounciness});
    std::copy(head.begin(), head.end(), out.begin() + static_cast<std::ptrdiff_t>(block));
    core::Bytes modes;
    wire::PutInt32(modes, material.frictionCombine);
    wire::PutInt32(modes, material.bounceCombine);
    std::copy(modes.begin(), modes.end(), out.begin() + static_cast<std::ptrdiff_t>(block + 32));
    return out;
}

std::shared_ptr<PhysicsMaterial> SceneSerializer::DecodeFrictionMaterial(ByteView bytes,
                                                                         size_t& pos) {
    auto material = std::make_shared<PhysicsMaterial>();
    material->SetName(Serializer::DecodeString(bytes, pos));
    // One check covers the whole block, including the gaps that are jumped over by setting pos
    // directly.
    wire::Need(bytes, pos, 52, "a physics material");
    const size_t block = pos;
    material->dynamicFriction = wire::GetFloat(bytes, pos);
    material->staticFriction = wire::GetFloat(bytes, pos);
    material->bounciness = wire::GetFloat(bytes, pos);
    pos = block + 32;
    material->frictionCombine = wire::GetInt32(bytes, pos);
    material->bounceCombine = wire::GetInt32(bytes, pos);
    // Steps over the unused tail, so that the next record starts at the right place whatever was
    // read from the block.
    pos = block + 52;
    return material;
}

core::Bytes SceneSerializer::EncodeHeightfieldData(const TerrainData& data) {
    core::Bytes out;
    out.reserve(24);
    // The layout has three resolution fields, and all of them get the same value. With the three
    // scale floats that makes 24 bytes.
    for (int i = 0; i < 3; ++i) {
        wire::PutInt32(out, data.heightmapResolution);
    }
    PutFloats(out, {data.heightmapScale.x, data.heightmapScale.y, data.heightmapScale.z});
    return out;
}

std::shared_ptr<TerrainData> SceneSerializer::DecodeHeightfieldData(ByteView bytes, size_t& pos) {
    // The body is read back in full, so that terrain data round-trips.
    auto data = std::make_shared<TerrainData>();
    // The first of the three resolutions is kept; the other two are read just to move pos on to
    // the scale.
    data->heightmapResolution = wire::GetInt32(bytes, pos, "a heightmap resolution");
    (void)wire::GetInt32(bytes, pos, "a heightmap resolution");
    (void)wire::GetInt32(bytes, pos, "a heightmap resolution");
    const float x = wire::GetFloat(bytes, pos, "a heightmap scale");
    const float y = wire::GetFloat(bytes, pos, "a heightmap scale");
    const float z = wire::GetFloat(bytes, pos, "a heightmap scale");
    data->heightmapScale = {x, y, z};
    return data;
}

// Writes 91 fixed bytes and then vertices, triangles and texture coordinates, each behind an int32
// count. The three counts bring the fixed part to the 103 bytes reserved below.
core::Bytes SceneSerializer::EncodeSprite(const engine::Sprite& sprite) {
    // Our sprites are quads: four corners around the pivot, two triangles.
    const core::Rect& rect = sprite.rect();
    const float ppu = sprite.pixelsPerUnit();
    const core::Vector2 pivot = sprite.pivot();
    // The pivot is in pixels and becomes the origin. A 64 x 32 rectangle with pivot (32, 16) at 16
    // pixels per unit runs from -2 to 2 across and from -1 to 1 upwards.
    const float left = -pivot.x / ppu;
    const float bottom = -pivot.y / ppu;
    const float right = (rect.width - pivot.x) / ppu;
    const float top = (rect.height - pivot.y) / ppu;
    const std::vector<core::Vector2> vertices{
        {left, top}, {right, top}, {left, bottom}, {right, bottom}};
    // Corners are numbered top left, top right, bottom left, bottom right; 0-1-3 and 3-2-0 share
    // the diagonal and wind the same way.
    const std::vector<uint16_t> triangles{0, 1, 3, 3, 2, 0};
    const core::Rect uv = sprite.uvRect();
    // Must keep the corner order of vertices, since one index selects both a position and its
    // texture coordinate.
    const std::vector<core::Vector2> uvs{{uv.x, uv.y + uv.height},
                                         {uv.x + uv.width, uv.y + uv.height},
                                         {uv.x, uv.y},
                                         {uv.x + uv.width, uv.y}};
    const core::Bounds bounds = sprite.bounds();
    core::Bytes out;
    out.reserve(103 + 8 * vertices.size() + 2 * triangles.size() + 8 * uvs.size());
    PutFloats(out, {sprite.border.x, sprite.border.y, sprite.border.z, sprite.border.w});
    const core::Vector3 size = bounds.size();
    PutFloats(out, {bounds.center.x, bounds.center.y, bounds.center.z, size.x, size.y, size.z});
    wire::PutByte(out, 0);  // packing mode: tight
    wire::PutByte(out, 0);  // packing rotation: none
    PutFloats(out, {pivot.x, pivot.y});
    // The format gives this value one byte, so the fraction is dropped: 100.5 is written as 100.
    wire::PutByte(out, static_cast<uint8_t>(static_cast<int32_t>(std::trunc(ppu)) & 0xFF));
    PutFloats(out, {rect.x, rect.y, rect.width, rect.height});
    PutFloats(out, {rect.x, rect.y, rect.width, rect.height});  // texture rectangle
    PutFloats(out, {0.0f, 0.0f});                               // its offset
    wire::PutInt32(out, static_cast<int32_t>(vertices.size()));
    for (const core::Vector2& v : vertices) {
        PutFloats(out, {v.x, v.y});
    }
    wire::PutInt32(out, static_cast<int32_t>(triangles.size()));
    for (uint16_t t : triangles) {
        wire::PutRaw(out, t);
    }
    wire::PutInt32(out, static_cast<int32_t>(uvs.size()));
    for (const core::Vector2& v : uvs) {
        PutFloats(out, {v.x, v.y});
    }
    return out;
}

// Rebuilds the sprite from border, pivot, scale and rectangle. The stored geometry is stepped
// over, because the quad follows from those. The sprite is created without a texture.
core::Value SceneSerializer::DecodeSprite(ByteView bytes, size_t& pos) {
    // 91 is everything before the first count: 16 border, 24 bounds, 2 packing, 8 pivot, 1 scale,
    // 32 for two rectangles and 8 offset. The reads and jumps up to there rely on this check.
    wire::Need(bytes, pos, 91, "a sprite");
    core::Vector4 border;
    border.x = wire::GetFloat(bytes, pos);
    border.y = wire::GetFloat(bytes, pos);
    border.z = wire::GetFloat(bytes, pos);
    border.w = wire::GetFloat(bytes, pos);
    pos += 24 + 2;  // bounds and packing follow from the rest
    const float pivotX = wire::GetFloat(bytes, pos);
    const float pivotY = wire::GetFloat(bytes, pos);
    const uint8_t ppu = wire::GetByte(bytes, pos);
    core::Rect rect;
    rect.x = wire::GetFloat(bytes, pos);
    rect.y = wire::GetFloat(bytes, pos);
    rect.width = wire::GetFloat(bytes, pos);
    rect.height = wire::GetFloat(bytes, pos);
    pos += 16 + 8;  // texture rectangle and offset: the same rectangle on our sprites
    const int32_t v = wire::GetCount(bytes, pos, 8, "a sprite's vertex count");
    // Tested before pos jumps, since no read of the skipped elements would notice that they are
    // missing.
    wire::Need(bytes, pos, 8 * static_cast<size_t>(v), "a sprite's vertices");
    pos += 8 * static_cast<size_t>(v);
    const int32_t t = wire::GetCount(bytes, pos, 2, "a sprite's triangle count");
    wire::Need(bytes, pos, 2 * static_cast<size_t>(t), "a sprite's triangles");
    pos += 2 * static_cast<size_t>(t);
    const int32_t u = wire::GetCount(bytes, pos, 8, "a sprite's coordinate count");
    wire::Need(bytes, pos, 8 * static_cast<size_t>(u), "a sprite's coordinates");
    pos += 8 * static_cast<size_t>(u);
    // Comes before the divisions by width and height below. Written as a negated comparison so
    // that NaN is rejected along with zero and negative sizes.
    if (!(rect.width > 0) || !(rect.height > 0)) {
        throw DecodeError("Serializer: a sprite without area");
    }
    std::shared_ptr<engine::Sprite> sprite;
    try {
        // The stored pivot is in pixels, while Create is given a fraction of the rectangle: 32 of
        // 64 becomes 0.5. A scale byte of 0 is replaced by 1.
        sprite = engine::Sprite::Create(nullptr, rect, {pivotX / rect.width, pivotY / rect.height},
                                        ppu == 0 ? 1.0f : static_cast<float>(ppu));
    } catch (const std::invalid_argument& e) {
        throw DecodeError(std::string("Serializer: a sprite: ") + e.what());
    }
    sprite->border = border;
    return core::Value(sprite);
}

}  // namespace Ostrel
