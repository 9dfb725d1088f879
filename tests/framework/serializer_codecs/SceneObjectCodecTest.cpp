/*
 * Sends live engine objects through the serializer and back, then compares what returns with what
 * was sent: hierarchies, components, materials, textures, meshes and sprites. Where default
 * settings suffice, a test hands its object to the fixture's RoundTrip; tests about refusal,
 * hand-made records or changed property lists use Serializer directly, because they need control
 * over the reader or the bytes. GenericRecord makes one component record and WithRecord wraps it
 * in a complete message. The name counter, shader properties, component registry and plugins are
 * reached through static calls, so a test sets up what it relies on before encoding or decoding.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/FrameworkFakes.h"
#include "framework/files/FileManager.h"
#include "framework/serializer_codecs/SceneCodecTestSupport.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/OstrelPlugins.h"
#include "serializer/Serializer.h"
#include "serializer/ULog.h"

namespace Ostrel {
namespace {

using frameworktest::Hex;
using SceneObjectCodecTest = frameworktest::SceneCodecTest;

// A component that travels only through its registered members. The defaults matter: a member that
// is not carried shows up as its default on the object read back, so tests assign other values
// before encoding.
class Spinner : public engine::Component {
public:
    float speed = 1.0f;
    int32_t turns = 0;
    std::string label;
    double precise = 0.0;  // a kind the format does not carry
};

// The string "Spinner" is the class name that incoming records are matched against, and the member
// names are the keys looked up in the record's table. Each test that needs the class calls this
// itself, so none relies on another having run first.
void RegisterSpinner() {
    engine::ComponentRegistry::Register<Spinner>("Spinner")
        .Member("speed", &Spinner::speed)
        .Member("turns", &Spinner::turns)
        .Member("label", &Spinner::label)
        .Member("precise", &Spinner::precise);
}

// Create hands out raw pointers, while a Value holds a shared one. shared_from_this joins the
// existing ownership instead of starting a second, which requires that the object is already owned
// by a shared_ptr.
core::Value EncodedOf(engine::Object* object) {
    return core::Value(object->shared_from_this());
}

// Names come out in sibling order, so comparing the result with a list also checks that the order
// of the children survived.
std::vector<std::string> ChildNames(const engine::GameObject& go) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < go.transform()->childCount(); ++i) {
        names.push_back(go.transform()->GetChild(i)->gameObject()->name());
    }
    return names;
}

// A name already taken by an earlier sibling gets the counter appended, and the counter moves on.
// In the second case the second "Arm" becomes "Arm2" with counter 2; the real "Arm2" now collides
// with that new name and becomes "Arm23" with counter 3, leaving 4.
TEST_F(SceneObjectCodecTest, DuplicateChildNamesAreRenamedOnTheWrittenCopyOnly) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> written;
        // Starts at 2 and grows by one for each rename: two renames leave 4, no rename leaves 2.
        int32_t counterAfter;
    };
    const std::vector<Case> cases = {
        {{"Arm", "Arm", "Arm"}, {"Arm", "Arm2", "Arm3"}, 4},
        {{"Arm", "Arm", "Arm2"}, {"Arm", "Arm2", "Arm23"}, 4},
        {{"a", "b"}, {"a", "b"}, 2},
    };
    for (const Case& c : cases) {
        // The counter is static and carries over between encodings. Without this reset the second
        // case would start at 4 and write "Arm4" instead of "Arm2".
        SceneSerializer::_nameKey = 2;
        engine::GameObject* body = engine::GameObject::Create("body");
        for (const std::string& n : c.names) {
            engine::GameObject::Create(n, body->transform());
        }
        auto back = RoundTrip(EncodedOf(body)).AsObjectOf<engine::GameObject>();
        ASSERT_TRUE(back);
        EXPECT_EQ(ChildNames(*back), c.written);
        EXPECT_EQ(ChildNames(*body), c.names) << "the live children keep their names";
        EXPECT_EQ(SceneSerializer::_nameKey, c.counterAfter);
    }
}

// The root is moved away from the origin on purpose. Were the child's position written in world
// space, its x would come back as 11 rather than 1.
TEST_F(SceneObjectCodecTest, HierarchiesKeepTheirLocalPlacementAndState) {
    engine::GameObject* root = engine::GameObject::Create("root");
    root->transform()->SetLocalPosition({10, 0, 0});
    engine::GameObject* child = engine::GameObject::Create("child", root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    child->transform()->SetLocalScale({2, 2, 2});
    child->SetLayer(5);
    child->SetTag("Player");
    // An inactive child must still be written and read, so the flag is checked on the child found
    // below the returned root.
    child->SetActive(false);
    auto back = RoundTrip(EncodedOf(root)).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->transform()->localPosition(), (core::Vector3{10, 0, 0}));
    ASSERT_EQ(back->transform()->childCount(), 1);
    engine::GameObject* c = back->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(c->transform()->localPosition(), (core::Vector3{1, 2, 3}));
    EXPECT_EQ(c->transform()->localScale(), (core::Vector3{2, 2, 2}));
    EXPECT_EQ(c->layer(), 5);
    EXPECT_EQ(c->tag(), "Player");
    EXPECT_FALSE(c->activeSelf());
}

TEST_F(SceneObjectCodecTest, BuiltInComponentsRoundTrip) {
    engine::GameObject* go = engine::GameObject::CreateUI("panel");
    // The layout values exist only on RectTransform, so both the source and the result are cast. A
    // result rebuilt with a plain Transform gives null here and stops the test before any field is
    // read.
    auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    ASSERT_TRUE(rect);
    rect->SetAnchoredPosition({3, 4});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({30, 40});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 7.5f;
    camera->depth = 2;
    auto* light = go->AddComponent<Light>();
    light->range = 42;
    light->color = {1, 0, 0, 1};
    // The cookie is an object referenced by a component, not a plain value. Finding its name on
    // the far side shows that the texture was carried along with the light.
    light->cookie = engine::Texture2D::Create(2, 2, "cookie");

    auto back = RoundTrip(EncodedOf(go)).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    auto* r = dynamic_cast<engine::RectTransform*>(back->transform());
    ASSERT_TRUE(r) << "a layout rectangle is read back";
    EXPECT_EQ(r->anchoredPosition(), (core::Vector2{3, 4}));
    EXPECT_EQ(r->anchorMax(), (core::Vector2{1, 1}));
    EXPECT_EQ(r->pivot(), (core::Vector2{0, 1}));
    EXPECT_EQ(r->sizeDelta(), (core::Vector2{30, 40}));
    auto* cam = back->GetComponent<engine::Camera>();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 7.5f);
    EXPECT_EQ(cam->depth, 2.0f);
    auto* l = back->GetComponent<Light>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->range, 42.0f);
    EXPECT_EQ(l->color, (core::Color{1, 0, 0, 1}));
    ASSERT_TRUE(l->cookie);
    EXPECT_EQ(l->cookie->name(), "cookie");
}

TEST_F(SceneObjectCodecTest, RegisteredComponentsTakeTheGenericBody) {
    RegisterSpinner();
    engine::GameObject* go = engine::GameObject::Create("wheel");
    auto* spinner = go->AddComponent<Spinner>();
    spinner->speed = 2.5f;
    spinner->turns = 3;
    spinner->label = "fast";
    // Has to differ from the default of 0.0. Otherwise the last check would pass whether or not
    // the double was carried.
    spinner->precise = 0.1;
    auto back = RoundTrip(EncodedOf(go)).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    auto* s = back->GetComponent<Spinner>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->turns, 3);
    EXPECT_EQ(s->label, "fast");
    EXPECT_EQ(s->precise, 0.0) << "a double stays out of the body";
}

// Builds a message of one scene object whose component record is given by hand.
core::Bytes WithRecord(const core::Bytes& record) {
    core::Bytes table = Hex(R"(
        19  02 00 00 00
        05 04 00 00 00 6E 61 6D 65   05 01 00 00 00 67
        05 0F 00 00 00 63 6F 6D 70 6F 6E 65 6E 74 73 63 6F 75 6E 74   03 01 00 00 00
        FB 00 00 00 00)");
    core::Bytes out = Hex("04 00 FA 02 00 00 00");
    // The record and the table each go in behind their own byte count. Both counts are taken from
    // the actual sizes, so a record of any length can be passed without adjusting the fixed bytes
    // around it.
    wire::PutInt32(out, static_cast<int32_t>(record.size()));
    out.insert(out.end(), record.begin(), record.end());
    wire::PutInt32(out, static_cast<int32_t>(table.size()));
    out.insert(out.end(), table.begin(), table.end());
    const core::Bytes top = Hex("FB 01 00 00 00");
    out.insert(out.end(), top.begin(), top.end());
    return out;
}

// Lays out one component record in reading order: a tag byte, an encoded name, then a table with
// the class and its members. The name is deliberately not a registered class; since a Spinner is
// still created, the "class" entry decides what gets built.
core::Bytes GenericRecord(const std::string& className) {
    core::Bytes record{199};
    const core::Bytes name = Serializer::EncodeString("Anything");
    record.insert(record.end(), name.begin(), name.end());
    auto table = core::Table::Make();
    table->Set("class", className);
    // Differs from Spinner's default of 1.0, so a speed of 9.0 on the result can only come from
    // the record.
    table->Set("speed", 9.0f);
    Serializer s;
    const core::Bytes body = s.EncodeHashtable(*table);
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

// The class name in the data is looked up in the registry, and nothing is created for a name that
// is not there. The first message uses "spinner" in lower case to show that the lookup ignores
// case.
TEST_F(SceneObjectCodecTest, OnlyRegisteredComponentClassesAreCreatedFromData) {
    RegisterSpinner();
    Serializer reader;
    // Without this call the reader rejects scene data with a DecodeError before the component
    // record would matter.
    reader.AllowSceneKinds(true);
    auto ok = reader.Decode(WithRecord(GenericRecord("spinner"))).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ok->GetComponent<Spinner>()) << "found ignoring case";
    EXPECT_EQ(ok->GetComponent<Spinner>()->speed, 9.0f);

    ULog::UseDebug = true;
    core::LogCapture log;
    Serializer again;
    again.AllowSceneKinds(true);
    auto refused =
        again.Decode(WithRecord(GenericRecord("Ostrel::Evil"))).AsObjectOf<engine::GameObject>();
    // An unknown class costs only that one component. The message still decodes and the object
    // arrives with the transform it has anyway, hence a count of 1 and not 0.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->componentCount(), 1u) << "only its transform";
    EXPECT_TRUE(log.Contains("the class Ostrel::Evil is not a known component"));
}

TEST_F(SceneObjectCodecTest, ARecordWithoutItsTagIsLoggedAndReadAnyway) {
    core::Bytes record = GenericRecord("Spinner");
    // Overwrites the tag byte that GenericRecord puts first. The rest of the record stays intact,
    // which is why the Spinner can still be read after the complaint.
    record[0] = 7;
    RegisterSpinner();
    ULog::UseDebug = true;
    core::LogCapture log;
    Serializer reader;
    reader.AllowSceneKinds(true);
    auto go = reader.Decode(WithRecord(record)).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->GetComponent<Spinner>());
    ASSERT_FALSE(log.Messages().empty());
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test.
    // The text shows the wrong byte as the number 7 and then opens a byte dump with it; the dump
    // goes on with the encoded name, whose remainder is left unchecked.
    EXPECT_EQ(log.Messages()[0].text.rfind("SetComponent: get not component code ( 7 )07-08-00", 0),
              0u)
        << log.Messages()[0].text;
}

TEST_F(SceneObjectCodecTest, SceneDataIsReadOnlyByAReaderThatOptsIn) {
    engine::GameObject* go = engine::GameObject::Create("g");
    Serializer writer;
    const core::Bytes bytes = writer.Encode(EncodedOf(go));
    // Keeps its default settings, without AllowSceneKinds. Writing needs no such permission, so
    // the same object encodes without trouble and fails only on reading.
    Serializer gateway;
    EXPECT_THROW(gateway.Decode(bytes), DecodeError);
    // A mesh on its own, outside any game object, is refused as well, so the gate covers assets
    // and not just objects.
    const core::Bytes mesh = writer.Encode(core::Value(std::make_shared<Mesh>()));
    EXPECT_THROW(gateway.Decode(mesh), DecodeError);

    frameworktest::TempFolder folder;
    const std::string file = folder.Path("scene.obj");
    FileManager::SaveObject(file, EncodedOf(go), true, true);
    auto loaded = FileManager::LoadObject(file).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(loaded) << "object files opt in";
    EXPECT_EQ(loaded->name(), "g");
}

// Replaces the codec for the class that ClassName returns. It writes a single marker byte instead
// of a transform body and counts its calls, so a test can see both that it ran and that the
// regular body was not written.
class TransformPlugin : public IOstrelPlugin, public ISerializePlugin, public IComponentSerializer {
public:
    std::string PluginType() const override { return UPluginType::Serialize; }
    void Activate() override {}
    void Added() override {}
    void Remove() override {}
    std::string ClassName() const override { return "Transform"; }
    core::Bytes ComponentEncode(const core::Value&, Serializer&) override {
        ++encoded;
        return {0xAB};
    }
    // The cursor is shared with the rest of the decoder, so exactly the bytes that ComponentEncode
    // wrote must be consumed. One byte was written and pos moves by one; anything else would make
    // the reader take the following data from the wrong place.
    core::Value ComponentDecode(ByteView bytes, size_t& pos, core::Value& go,
                                Serializer&) override {
        ++decoded;
        lastByte = bytes[pos++];
        // Returns the transform the object already has. Its position is left untouched, which the
        // test below depends on.
        return core::Value(go.AsObjectOf<engine::GameObject>()->transform()->shared_from_this());
    }
    int encoded = 0;
    int decoded = 0;
    uint8_t lastByte = 0;
};

TEST_F(SceneObjectCodecTest, PluginCodecsTakePrecedenceOverTheBuiltInOnes) {
    auto plugin = std::make_shared<TransformPlugin>();
    ASSERT_TRUE(Serializer::PluginHandler(plugin));
    engine::GameObject* go = engine::GameObject::Create("g");
    // A position other than the origin is needed to tell the two codecs apart: the regular body
    // would bring back 5, 5, 5, while the plugin's byte carries no position and leaves 0, 0, 0.
    go->transform()->SetLocalPosition({5, 5, 5});
    auto back = RoundTrip(EncodedOf(go)).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    EXPECT_EQ(plugin->encoded, 1);
    EXPECT_EQ(plugin->decoded, 1);
    EXPECT_EQ(plugin->lastByte, 0xAB);
    EXPECT_EQ(back->transform()->localPosition(), (core::Vector3{0, 0, 0}))
        << "the built-in transform body was not used";
}

// The shader name "Custom/Glow" does not survive and is read as "Diffuse", while name, colour,
// float and texture do. The second half shows that "Default" is kept as it is.
TEST_F(SceneObjectCodecTest, MaterialsFallBackToDiffuseAndIgnoreUnknownProperties) {
    auto material = engine::Material::Create("Custom/Glow");
    material->SetName("glow");
    material->SetColor("_Color", {0, 1, 0, 1});
    material->SetFloat("_Shininess", 0.5f);
    material->SetFloat("_Extra", 3.0f);
    material->mainTexture = engine::Texture2D::Create(2, 1, "tex");
    // The property list is static and serves writer and reader alike. It has to contain _Extra
    // while encoding and lack it while decoding, so the two halves run separately here instead of
    // through RoundTrip.
    SceneSerializer::AddShaderProperty("_Extra", "Float");
    Serializer writer;
    const core::Bytes bytes = writer.Encode(core::Value(material));
    SceneSerializer::RemoveShaderProperty("_Extra");
    Serializer reader;
    reader.AllowSceneKinds(true);
    auto back = reader.Decode(bytes).AsObjectOf<engine::Material>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shader(), "Diffuse");
    EXPECT_EQ(back->name(), "glow");
    EXPECT_EQ(back->GetColor("_Color"), (core::Color{0, 1, 0, 1}));
    EXPECT_EQ(back->GetFloat("_Shininess"), 0.5f);
    EXPECT_FALSE(back->HasFloat("_Extra")) << "written, then ignored by this reader";
    ASSERT_TRUE(back->mainTexture);
    EXPECT_EQ(back->mainTexture->width(), 2);

    material->SetShader("Default");
    EXPECT_EQ(RoundTrip(core::Value(material)).AsObjectOf<engine::Material>()->shader(), "Default");
}

TEST_F(SceneObjectCodecTest, TexturesKeepPixelsAndWrapMode) {
    auto texture = engine::Texture2D::Create(3, 2, "pic");
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    // Opposite corners get different colours, so a flipped or rotated image would not compare
    // equal. The half-transparent alpha checks that the fourth channel is kept too.
    texture->SetPixel(2, 1, {0, 0, 1, 0.5f});
    for (auto wrap : {engine::TextureWrapMode::Clamp, engine::TextureWrapMode::Repeat,
                      engine::TextureWrapMode::Mirror}) {
        texture->wrapMode = wrap;
        auto back = RoundTrip(core::Value(texture)).AsObjectOf<engine::Texture2D>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name(), "pic");
        EXPECT_EQ(back->GetPixels32(), texture->GetPixels32());
        // Only Clamp is told apart from the rest, so Mirror goes in and Repeat comes out.
        EXPECT_EQ(back->wrapMode, wrap == engine::TextureWrapMode::Clamp
                                      ? engine::TextureWrapMode::Clamp
                                      : engine::TextureWrapMode::Repeat);
    }
    const core::Bytes body = SceneSerializer::EncodeImageTexture(*texture);
    EXPECT_EQ(body[8], 4) << "32-bit RGBA";
    // The image follows the name inside the body, so the offset of 24 belongs to the name "pic"
    // and has to be revisited if the texture is renamed.
    EXPECT_EQ(core::Bytes(body.begin() + 24, body.begin() + 28), Hex("89 50 4E 47"))
        << "the image after the name";
}

TEST_F(SceneObjectCodecTest, MeshesAndSpritesReadBack) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->triangles = {0, 1, 2};
    // Deliberately wrong normals. The triangle's edges (1,0,0) and (0,1,0) have the cross product
    // (0,0,1), so reading that value back proves the normals were recomputed and not copied.
    mesh->normals = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    auto back = RoundTrip(core::Value(mesh)).AsObjectOf<Mesh>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->uv.empty());
    ASSERT_EQ(back->normals.size(), 3u);
    EXPECT_EQ(back->normals[0], (core::Vector3{0, 0, 1})) << "normals come from the triangles";

    auto sprite = engine::Sprite::Create(engine::Texture2D::Create(16, 16), {2, 2, 8, 4},
                                         {0.25f, 0.5f}, 32.0f);
    sprite->border = {1, 2, 3, 4};
    // The sprite travels inside a list, so this also covers a scene value nested in a container.
    auto s = RoundTrip(core::Value::List({core::Value(sprite)})).AsList()->At(0);
    auto read = s.AsObjectOf<engine::Sprite>();
    ASSERT_TRUE(read) << "sprites are read back";
    EXPECT_EQ(read->rect(), sprite->rect());
    EXPECT_EQ(read->normalizedPivot(), sprite->normalizedPivot());
    EXPECT_EQ(read->pixelsPerUnit(), 32.0f);
    EXPECT_EQ(read->border, sprite->border);
}

}  // namespace
}  // namespace Ostrel
