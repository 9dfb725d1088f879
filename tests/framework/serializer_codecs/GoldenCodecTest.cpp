/*
 * Pins the byte layout that the scene codecs write, so that a change in field order, width or
 * default value shows as a mismatch. Some tests encode an object, compare it with a commented hex
 * file, then decode that file and encode the result again. Others call the body encoders of
 * SceneSerializer directly and compare sizes, or bytes spelled out with a small builder. Cut and
 * oversized bodies have to end in DecodeError. The shared fixture registers the scene codecs
 * before each test, and readers of whole messages opt in with AllowSceneKinds first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/serializer_codecs/SceneCodecTestSupport.h"
#include "framework/serializer_codecs/SceneComponents.h"
#include "serializer/OstrelExceptions.h"

namespace Ostrel {
namespace {

using frameworktest::Hex;

// The golden messages, also the fuzz seeds of the scene kinds.
core::Bytes Fixture(const std::string& name) {
    std::ifstream in(std::string(ARENA_FRAMEWORK_FIXTURES) + "/scene/" + name);
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value. A missing file gives empty bytes, so the comparison in the caller fails as well.
    EXPECT_TRUE(in) << name;
    return Hex(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
using GoldenCodecTest = frameworktest::SceneCodecTest;

// The smallest mesh with something in each array: one vertex, one uv and one triangle whose three
// indices all name vertex 0. The size and truncation tests below rely on these counts.
std::shared_ptr<Mesh> SmallMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("m");
    mesh->vertices = {{1, 2, 3}};
    mesh->uv = {{0.5f, 1}};
    mesh->triangles = {0, 0, 0};
    return mesh;
}

TEST_F(GoldenCodecTest, WholeMessagesOfTheDataKinds) {
    auto physics = std::make_shared<PhysicsMaterial>();
    physics->SetName("p");
    physics->dynamicFriction = 0.5f;
    physics->staticFriction = 0.25f;
    physics->bounciness = 1.0f;
    physics->frictionCombine = 2;
    physics->bounceCombine = 3;
    auto material = engine::Material::Create("Diffuse");
    material->SetName("m");
    material->SetColor("_Color", {0, 1, 0, 1});
    material->SetFloat("_Shininess", 0.5f);
    auto terrain = std::make_shared<TerrainData>();
    terrain->heightmapResolution = 65;
    terrain->heightmapScale = {1, 2, 3};
    struct Case {
        const char* file;
        core::Value value;
    };
    // Each file holds the whole message for its value, so changing a value set above means
    // changing the file too.
    const std::vector<Case> cases = {
        {"mesh.hex", core::Value(SmallMesh())},
        {"physics-material.hex", core::Value(physics)},
        {"terrain-data.hex", core::Value(terrain)},
        {"material.hex", core::Value(material)},
    };
    for (const Case& c : cases) {
        const core::Bytes golden = Fixture(c.file);
        Serializer writer;
        const core::Bytes bytes = writer.Encode(c.value);
        EXPECT_EQ(bytes, golden) << c.file;
        Serializer reader;
        // Scene kinds are off until a reader asks for them, so this must come before Decode.
        reader.AllowSceneKinds(true);
        const core::Value back = reader.Decode(golden);
        ASSERT_TRUE(back.IsObject()) << c.file;
        // Comparing bytes covers each encoded field without comparing the objects one by one. It
        // also shows that the writer gives the same result on a second use.
        EXPECT_EQ(writer.Encode(back), bytes) << c.file << " reads back to the same bytes";
    }
}

TEST_F(GoldenCodecTest, AnEmptySceneObjectWithItsTransformRecord) {
    engine::GameObject* go = engine::GameObject::Create("g");
    const core::Bytes expected = Fixture("scene-object.hex");
    Serializer writer;
    EXPECT_EQ(writer.Encode(core::Value(go->shared_from_this())), expected);
    // Encoding the transform gives the same message as encoding its object, so a reader gets the
    // whole object back either way.
    Serializer topTransform;
    EXPECT_EQ(topTransform.Encode(core::Value(go->transform()->shared_from_this())), expected)
        << "a transform at the top stands for its object";

    Serializer reader;
    reader.AllowSceneKinds(true);
    auto back = reader.Decode(expected).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "g");
    EXPECT_EQ(back->transform()->childCount(), 0);
    // The one component is the transform that every object is created with; reading its record
    // must not add a second.
    EXPECT_EQ(back->componentCount(), 1u);
}

TEST_F(GoldenCodecTest, ExactBodySizes) {
    Serializer s;
    auto empty = std::make_shared<Mesh>();
    // Sixteen zero bytes are four int32 lengths of zero: an empty mesh writes its counts and
    // nothing else.
    EXPECT_EQ(SceneSerializer::EncodeMesh(*empty), core::Bytes(16, 0));
    auto mesh = SmallMesh();
    // The name is cleared because its characters would add to the size. What remains is the 16
    // bytes of lengths plus 12 for a three-float vertex, 8 for a two-float uv and 12 for three
    // int32 indices.
    mesh->SetName("");
    EXPECT_EQ(SceneSerializer::EncodeMesh(*mesh).size(), 16u + 12 + 8 + 12);

    engine::GameObject* go = engine::GameObject::Create("lamp");
    auto* light = go->AddComponent<Light>();
    const core::Bytes body = SceneSerializer::EncodeLight(*light, s);
    // The 61 bytes are three int32s around the colour, intensity and shadow fields, eleven floats
    // in all, one more int32 and a closing byte for the cookie. The reserved floats start at 36: 4
    // + 20 + 4 + 8.
    ASSERT_EQ(body.size(), 61u);
    EXPECT_EQ(core::Bytes(body.begin() + 36, body.begin() + 44), core::Bytes(8, 0))
        << "the reserved floats";
    EXPECT_EQ(body[60], 1) << "no cookie";
    light->cookie = engine::Texture2D::Create(1, 1);
    const core::Bytes withCookie = SceneSerializer::EncodeLight(*light, s);
    // With a cookie the last byte turns from 1 to 2, and five bytes follow: the tag 0xFB and four
    // more.
    ASSERT_EQ(withCookie.size(), 66u);
    EXPECT_EQ(withCookie[60], 2);
    EXPECT_EQ(withCookie[61], 0xFB);

    EXPECT_EQ(SceneSerializer::EncodeTransform(*go->transform()).size(), 40u);
    EXPECT_EQ(SceneSerializer::EncodeCamera(*go->AddComponent<engine::Camera>()).size(), 65u);
    EXPECT_EQ(SceneSerializer::EncodeLayoutRect(*go->AddComponent<engine::RectTransform>()).size(),
              64u);

    auto sprite = engine::Sprite::Create(engine::Texture2D::Create(8, 8), {0, 0, 8, 8});
    // Past the 103 fixed bytes come four vertices of two floats, six two-byte indices and four uvs
    // of two floats.
    EXPECT_EQ(SceneSerializer::EncodeSprite(*sprite).size(), 103u + 8 * 4 + 2 * 6 + 8 * 4);
    auto weight = BoneWeight::Make({0.5f, 0.25f, 0.125f, 0.125f}, {1, 2, 3, 4});
    // The weights come first as floats, then the indices as int32s, low byte first: 0.5 has the
    // bits 3F000000 and is written 00 00 00 3F.
    EXPECT_EQ(SceneSerializer::EncodeSkinWeight(*weight.AsObjectOf<BoneWeight>()),
              Hex("00 00 00 3F 00 00 80 3E 00 00 00 3E 00 00 00 3E "
                  "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"));
}

TEST_F(GoldenCodecTest, ShortBodiesFailCleanly) {
    const core::Bytes mesh = SceneSerializer::EncodeMesh(*SmallMesh());
    // The cuts leave nothing at all, part of the first length field, a piece of the body, and
    // everything but the last byte.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{10}, mesh.size() - 1}) {
        size_t pos = 0;
        EXPECT_THROW(SceneSerializer::DecodeMesh(ByteView(mesh.data(), cut), pos), DecodeError)
            << cut;
    }
    // An empty name is followed by a count of 2147483647 with no data behind it. The decoder has
    // to refuse the count because the bytes are not there.
    const core::Bytes huge = Hex("00 00 00 00  FF FF FF 7F");  // two billion vertices
    size_t pos = 0;
    EXPECT_THROW(SceneSerializer::DecodeMesh(huge, pos), DecodeError);
    // A decode that throws may already have moved the position, so each attempt starts again from
    // zero.
    pos = 0;
    EXPECT_THROW(SceneSerializer::DecodeFrictionMaterial(Hex("00 00 00 00 01 02"), pos),
                 DecodeError);
}

}  // namespace
}  // namespace Ostrel

namespace Ostrel {
namespace {

// Expected bodies spelled field by field: floats, int32s and single bytes, little-endian.
struct Body {
    core::Bytes bytes;
    // Copying the bits with memcpy is the defined way to see a float as an integer. Shifting then
    // writes the low byte first whatever the byte order of the host.
    Body& F(std::initializer_list<float> values) {
        for (float f : values) {
            uint32_t u;
            std::memcpy(&u, &f, 4);
            for (int i = 0; i < 4; ++i) {
                bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
            }
        }
        return *this;
    }
    // The cast to unsigned makes the shift well defined for negative values; -1 becomes four FF
    // bytes.
    Body& I(int32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    // Flags also go through here: in the bodies below false is written as 1 and true as 2.
    Body& B(uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
};

TEST_F(GoldenCodecTest, FixedComponentBodiesFieldByField) {
    engine::GameObject* go = engine::GameObject::Create("g");
    auto* light = go->AddComponent<Light>();
    light->type = 2;
    light->color = {1, 0.5f, 0, 1};
    light->intensity = 3;
    light->shadows = 1;
    light->shadowStrength = 0.5f;
    light->shadowBias = 0.25f;
    light->range = 12;
    light->spotAngle = 45;
    light->renderMode = 1;
    light->cullingMask = 7;
    auto* camera = go->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 100;
    camera->depth = 3;
    auto* rect = go->AddComponent<engine::RectTransform>();
    // With the pivot in the middle, a 100 by 50 rectangle at (10, 20) has its corners at 10 ± 50
    // and 20 ± 25. The expected body also holds the lower corner relative to the pivot, (-50,
    // -25).
    rect->SetAnchoredPosition({10, 20});
    rect->SetSizeDelta({100, 50});
    // At 16 pixels per unit the 32 by 16 rectangle measures 2 by 1 units, so the vertices lie at
    // ±1 and ±0.5 and the pivot at (16, 8) pixels. On the 64 pixel texture the uvs reach 32/64 =
    // 0.5 and 16/64 = 0.25.
    auto sprite = engine::Sprite::Create(engine::Texture2D::Create(64, 64), {0, 0, 32, 16},
                                         {0.5f, 0.5f}, 16.0f);
    Serializer s;
    struct Case {
        const char* name;
        core::Bytes actual;
        core::Bytes expected;
    };
    // The encoders run while this list is built, so every property has to be set before it. The
    // sprite's six indices are spelled as byte pairs, low byte first: 0, 1, 3, 3, 2, 0.
    const std::vector<Case> cases = {
        {"light", SceneSerializer::EncodeLight(*light, s),
         Body{}
             .I(2)
             .F({1, 0.5f, 0, 1, 3})
             .I(1)
             .F({0.5f, 0.25f, 0, 0, 12, 45})
             .I(1)
             .I(7)
             .B(1)
             .bytes},
        {"camera", SceneSerializer::EncodeCamera(*camera),
         Body{}.I(2).F({0, 0, 1, 1}).I(-1).B(2).F({5, 60, 0.5f, 100, 0, 0, 1, 1, 3}).I(-1).bytes},
        {"layout rectangle", SceneSerializer::EncodeLayoutRect(*rect),
         Body{}
             .F({10, 20, 0.5f, 0.5f, 0.5f, 0.5f, 10 + 50, 20 + 25, 10 - 50, 20 - 25, 0.5f, 0.5f,
                 -50, -25, 100, 50})
             .bytes},
        {"sprite", SceneSerializer::EncodeSprite(*sprite),
         Body{}
             .F({0, 0, 0, 0})        // border
             .F({0, 0, 0, 2, 1, 0})  // bounds: centre, size
             .B(0)
             .B(0)                                   // packing
             .F({16, 8})                             // pivot in pixels
             .B(16)                                  // pixels per unit
             .F({0, 0, 32, 16, 0, 0, 32, 16, 0, 0})  // rectangle, texture rectangle, offset
             .I(4)
             .F({-1, 0.5f, 1, 0.5f, -1, -0.5f, 1, -0.5f})
             .I(6)
             .B(0)
             .B(0)
             .B(1)
             .B(0)
             .B(3)
             .B(0)
             .B(3)
             .B(0)
             .B(2)
             .B(0)
             .B(0)
             .B(0)
             .I(4)
             .F({0, 0.25f, 0.5f, 0.25f, 0, 0, 0.5f, 0})
             .bytes},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST_F(GoldenCodecTest, ThreeDimensionalRecordBodiesFieldByField) {
    engine::GameObject* go = engine::GameObject::Create("g");
    // Just a few properties are set; the other expected numbers are the component's defaults, so
    // changing a default breaks this test as well.
    auto* body = go->AddComponent<RigidBody3D>();
    body->velocity = {1, 2, 3};
    body->mass = 5;
    body->constraints = 126;
    auto* projector = go->AddComponent<Projector>();
    projector->orthographic = true;
    projector->ignoreLayers = 4;
    Serializer s;
    EXPECT_EQ(SceneSerializer::EncodePhysicsBody(*body),
              Body{}
                  .F({1, 2, 3, 0, 0, 0, 0, 0.05f})  // velocities, drags
                  .B(1)
                  .I(0)                               // kinematic, detection mode
                  .F({0, 0, 0, 0, 0, 0, 1, 1, 1, 1})  // centre, tensor rotation, tensor
                  .B(2)
                  .B(1)                      // detects collisions, cone friction
                  .F({0, 0, 0, 0, 0, 0, 1})  // position, rotation
                  .I(0)
                  .I(6)                        // interpolation, solver iterations
                  .F({0.005f, 0.0083f, 7, 5})  // sleep velocities, max angular, mass
                  .B(2)
                  .B(1)
                  .I(126)  // gravity, rotation, constraints
                  .bytes);
    // The closing 1 means that no material is attached; an attached one would add bytes after it.
    EXPECT_EQ(SceneSerializer::EncodeProjector(*projector, s),
              Body{}.F({0.1f, 100, 60, 1}).B(2).F({10}).I(4).B(1).bytes);
}

TEST_F(GoldenCodecTest, PixelTextureBodyHoldsEveryPixelAsAColour) {
    auto texture = engine::Texture2D::Create(2, 1, "px");
    texture->SetPixel(1, 0, {1, 0, 0, 1});
    Serializer s;
    const core::Bytes body = SceneSerializer::EncodeTexture(*texture, s);
    const core::Bytes head = Body{}.I(2).I(1).B(1).bytes;  // width, height, clamp
    // Stops the test before the reads at fixed offsets below if the body is too short for them.
    ASSERT_GE(body.size(), 20u);
    EXPECT_EQ(core::Bytes(body.begin(), body.begin() + 9), head);
    // After the 9 byte head comes the length of the pixel data, then the texture's name, then the
    // data. The length does not count the name, so it must equal what is left once the name has
    // been read.
    size_t pos = 9;
    const int32_t length = wire::GetInt32(body, pos);
    EXPECT_EQ(Serializer::DecodeString(body, pos), "px");
    EXPECT_EQ(static_cast<size_t>(length), body.size() - pos);
    // A colour is written as tag 20 and four floats. The pattern is searched for and not expected
    // at a fixed place, which leaves the bytes in front of the pixels open.
    const core::Bytes red = Body{}.B(20).F({1, 0, 0, 1}).bytes;
    EXPECT_TRUE(std::search(body.begin() + static_cast<std::ptrdiff_t>(pos), body.end(),
                            red.begin(), red.end()) != body.end())
        << "each pixel is a tagged colour";
}

}  // namespace
}  // namespace Ostrel
