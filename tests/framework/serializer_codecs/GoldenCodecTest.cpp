#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/serializer_codecs/SceneCodecTestSupport.h"
#include "serializer/OstrelExceptions.h"

namespace Ostrel {
namespace {

using frameworktest::Hex;

// The golden messages, also the fuzz seeds of the scene kinds.
core::Bytes Fixture(const std::string& name) {
    std::ifstream in(std::string(ARENA_FRAMEWORK_FIXTURES) + "/scene/" + name);
    EXPECT_TRUE(in) << name;
    return Hex(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
using GoldenCodecTest = frameworktest::SceneCodecTest;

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
    auto terrain = std::make_shared<TerrainData>();
    terrain->heightmapResolution = 65;
    terrain->heightmapScale = {1, 2, 3};
    struct Case {
        const char* file;
        core::Value value;
    };
    const std::vector<Case> cases = {
        {"mesh.hex", core::Value(SmallMesh())},
        {"physics-material.hex", core::Value(physics)},
        {"terrain-data.hex", core::Value(terrain)},
    };
    for (const Case& c : cases) {
        const core::Bytes golden = Fixture(c.file);
        Serializer writer;
        const core::Bytes bytes = writer.Encode(c.value);
        EXPECT_EQ(bytes, golden) << c.file;
        Serializer reader;
        reader.AllowSceneKinds(true);
        const core::Value back = reader.Decode(golden);
        ASSERT_TRUE(back.IsObject()) << c.file;
        EXPECT_EQ(writer.Encode(back), bytes) << c.file << " reads back to the same bytes";
    }
}

TEST_F(GoldenCodecTest, AnEmptySceneObjectWithItsTransformRecord) {
    engine::GameObject* go = engine::GameObject::Create("g");
    const core::Bytes expected = Fixture("scene-object.hex");
    Serializer writer;
    EXPECT_EQ(writer.Encode(core::Value(go->shared_from_this())), expected);
    Serializer topTransform;
    EXPECT_EQ(topTransform.Encode(core::Value(go->transform()->shared_from_this())), expected)
        << "a transform at the top stands for its object";

    Serializer reader;
    reader.AllowSceneKinds(true);
    auto back = reader.Decode(expected).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "g");
    EXPECT_EQ(back->transform()->childCount(), 0);
    EXPECT_EQ(back->componentCount(), 1u);
}

TEST_F(GoldenCodecTest, ExactBodySizes) {
    Serializer s;
    auto empty = std::make_shared<Mesh>();
    EXPECT_EQ(SceneSerializer::EncodeMesh(*empty), core::Bytes(16, 0));
    auto mesh = SmallMesh();
    mesh->SetName("");
    EXPECT_EQ(SceneSerializer::EncodeMesh(*mesh).size(), 16u + 12 + 8 + 12);

    engine::GameObject* go = engine::GameObject::Create("lamp");
    auto* light = go->AddComponent<Light>();
    const core::Bytes body = SceneSerializer::EncodeLight(*light, s);
    ASSERT_EQ(body.size(), 61u);
    EXPECT_EQ(core::Bytes(body.begin() + 36, body.begin() + 44), core::Bytes(8, 0))
        << "the reserved floats";
    EXPECT_EQ(body[60], 1) << "no cookie";
    light->cookie = engine::Texture2D::Create(1, 1);
    const core::Bytes withCookie = SceneSerializer::EncodeLight(*light, s);
    ASSERT_EQ(withCookie.size(), 66u);
    EXPECT_EQ(withCookie[60], 2);
    EXPECT_EQ(withCookie[61], 0xFB);

    EXPECT_EQ(SceneSerializer::EncodeTransform(*go->transform()).size(), 40u);
    EXPECT_EQ(SceneSerializer::EncodeCamera(*go->AddComponent<engine::Camera>()).size(), 65u);
    EXPECT_EQ(SceneSerializer::EncodeLayoutRect(*go->AddComponent<engine::RectTransform>()).size(),
              64u);

    auto sprite = engine::Sprite::Create(engine::Texture2D::Create(8, 8), {0, 0, 8, 8});
    EXPECT_EQ(SceneSerializer::EncodeSprite(*sprite).size(), 103u + 8 * 4 + 2 * 6 + 8 * 4);
    auto weight = BoneWeight::Make({0.5f, 0.25f, 0.125f, 0.125f}, {1, 2, 3, 4});
    EXPECT_EQ(SceneSerializer::EncodeSkinWeight(*weight.AsObjectOf<BoneWeight>()),
              Hex("00 00 00 3F 00 00 80 3E 00 00 00 3E 00 00 00 3E "
                  "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"));
}

TEST_F(GoldenCodecTest, ShortBodiesFailCleanly) {
    const core::Bytes mesh = SceneSerializer::EncodeMesh(*SmallMesh());
    for (size_t cut : {size_t{0}, size_t{3}, size_t{10}, mesh.size() - 1}) {
        size_t pos = 0;
        EXPECT_THROW(SceneSerializer::DecodeMesh(ByteView(mesh.data(), cut), pos), DecodeError)
            << cut;
    }
    const core::Bytes huge = Hex("00 00 00 00  FF FF FF 7F");  // two billion vertices
    size_t pos = 0;
    EXPECT_THROW(SceneSerializer::DecodeMesh(huge, pos), DecodeError);
    pos = 0;
    EXPECT_THROW(SceneSerializer::DecodeFrictionMaterial(Hex("00 00 00 00 01 02"), pos),
                 DecodeError);
}

}  // namespace
}  // namespace Ostrel
