/*
 * Checks how outside codecs extend the serializer, through two routes. Plug-in codecs are
 * registered in static tables, by object type and tag byte or by component class name, and are
 * consulted during encoding and decoding. Scene codecs are sets of functions given to SceneCodecs,
 * together with hooks that replace a value before it is written. Registration is static while
 * permission to decode scene data belongs to a single Serializer, so a codec must be registered
 * before use and a reader must also opt in.
 */
#include <string>
#include <typeindex>

#include "SerializerTestSupport.h"
#include "ValueCompare.h"
#include "core/Reflect.h"
#include "serializer/PluginManager.h"
#include "serializer/SceneCodecs.h"
#include "serializer/Serializer.h"

namespace {

using core::Bytes;
using core::Value;
using Ostrel::Serializer;
using sertest::Golden;
using sertest::Hex;
using sertest::ToHex;

struct Point : core::Reflectable {
    int32_t x = 0;
};

// Writes Points as entries of tag 240 with one int32.
class PointCodec : public Ostrel::IOstrelPlugin,
                   public Ostrel::ISerializePlugin,
                   public Ostrel::IObjectSerializer {
public:
    std::string PluginType() const override { return Ostrel::UPluginType::Serialize; }
    void Activate() override {}
    void Added() override {}
    void Remove() override {}
    std::type_index ObjectType() const override { return typeid(Point); }
    uint8_t ObjectCode() const override { return 240; }
    // The returned bytes are the whole entry, so the codec writes its own tag first. It must equal
    // ObjectCode, or reading would not find its way back to this codec.
    Bytes ObjectEncode(const Value& v, Serializer&) override {
        Bytes out{240};
        Ostrel::wire::PutInt32(out, v.AsObjectOf<Point>()->x);
        return out;
    }
    // p already stands behind the tag when this is called, and GetInt32 moves it past the four
    // bytes it reads.
    Value ObjectDecode(Ostrel::ByteView b, size_t& p, Serializer&) override {
        auto point = std::make_shared<Point>();
        point->x = Ostrel::wire::GetInt32(b, p);
        return Value(point);
    }
};

// Takes over the reading of hash tables (tag 12) and marks what it read.
class TableReader : public PointCodec {
public:
    // Registration files a codec under a type as well as a tag. Naming this class keeps the
    // inherited encoder from being filed under Point.
    std::type_index ObjectType() const override { return typeid(TableReader); }
    uint8_t ObjectCode() const override { return 12; }
    Value ObjectDecode(Ostrel::ByteView b, size_t& p, Serializer& s) override {
        // Hands the built-in table reader the same position, just behind the tag. The list with
        // "plugin" in front proves which decoder ran.
        return Value::List({"plugin", s.DecodeHashtable(b, p)});
    }
};

// Only its registration is tested, so the encode and decode bodies are minimal.
class ComponentCodec : public Ostrel::IOstrelPlugin,
                       public Ostrel::ISerializePlugin,
                       public Ostrel::IComponentSerializer {
public:
    std::string PluginType() const override { return Ostrel::UPluginType::Serialize; }
    void Activate() override {}
    void Added() override {}
    void Remove() override {}
    std::string ClassName() const override { return "Game.Spinner"; }
    Bytes ComponentEncode(const Value&, Serializer&) override { return {1}; }
    Value ComponentDecode(Ostrel::ByteView, size_t&, Value&, Serializer&) override {
        return Value();
    }
};

// Announces the serializer type without implementing the codec interface, so the type name alone
// must not be enough to register it.
class NotACodec : public Ostrel::IOstrelPlugin {
public:
    std::string PluginType() const override { return Ostrel::UPluginType::Serialize; }
    void Activate() override {}
    void Added() override {}
    void Remove() override {}
};

using PluginCodecTest = sertest::SerializerTest;

TEST_F(PluginCodecTest, ObjectCodecWritesAndReadsItsKindAsAnEntry) {
    ASSERT_TRUE(Serializer::PluginHandler(std::make_shared<PointCodec>()));
    auto point = std::make_shared<Point>();
    point->x = 0x11223344;
    Serializer s;
    // Both Values wrap one object, so the point is written once, as entry 0 (F0 and 0x11223344
    // lowest byte first). Entry 1 is the list: tag 0B, a count of 2 and two references to entry 0,
    // 15 bytes in all. The final reference names entry 1.
    const Bytes bytes = s.Encode(Value::List({Value(point), Value(point)}));
    EXPECT_EQ(ToHex(bytes),
              "04 00 FA 02 00 00 00 05 00 00 00 F0 44 33 22 11 "
              "0F 00 00 00 0B 02 00 00 00 FB 00 00 00 00 FB 00 00 00 00 FB 01 00 00 00");
    const Value back = s.Decode(bytes);
    const auto p0 = back.AsList()->At(0).AsObjectOf<Point>();
    ASSERT_TRUE(p0);
    EXPECT_EQ(p0->x, 0x11223344);
    EXPECT_EQ(back.AsList()->At(1).SharedIdentity(), p0.get());
}

TEST_F(PluginCodecTest, PluginDecoderIsAskedBeforeTheBuiltInTag) {
    Serializer::PluginHandler(std::make_shared<TableReader>());
    Serializer s;
    const Value v = s.Decode(Golden("table-a1"));
    ASSERT_TRUE(v.IsList());
    EXPECT_EQ(v.AsList()->At(0), Value("plugin"));
    EXPECT_EQ(v.AsList()->At(1).AsTable()->Get("a"), Value(1));
}

TEST_F(PluginCodecTest, RegisteringTwiceFailsAndRemovalIsByKey) {
    const auto codec = std::make_shared<PointCodec>();
    Serializer::PluginHandler(codec);
    // The failed second attempt must leave the first registration in place, which the size check
    // after it confirms.
    EXPECT_THROW(Serializer::PluginHandler(codec), Ostrel::DuplicateKeyError);
    EXPECT_EQ(Serializer::Codecs().TypeEncoders.size(), 1u);

    // This codec has tag 12 and a type of its own, so removing it reports success and leaves the
    // entry for tag 240 alone.
    EXPECT_TRUE(Serializer::PluginRemove(std::make_shared<TableReader>())) << "never registered";
    EXPECT_EQ(Serializer::Codecs().TypeDecoders.size(), 1u);
    EXPECT_TRUE(Serializer::PluginRemove(codec));
    EXPECT_TRUE(Serializer::Codecs().TypeEncoders.empty());
    EXPECT_TRUE(Serializer::Codecs().TypeDecoders.empty());
    Serializer s;
    sertest::FrameworkLog log;
    // A tag that nobody knows decodes to null and does not throw.
    EXPECT_TRUE(s.Decode(Hex("04 00 F0 01 00 00 00")).IsNull()) << "tag 240 is unknown again";
}

TEST_F(PluginCodecTest, ComponentCodecsGoToTheirTablesByClassName) {
    const auto codec = std::make_shared<ComponentCodec>();
    // Goes through PluginManager instead of calling the serializer directly, so the routing by
    // plug-in type is exercised as well.
    Ostrel::PluginManager::AddPlugin(codec);
    EXPECT_TRUE(Serializer::Codecs().ComponentEncoders.contains("Game.Spinner"));
    EXPECT_TRUE(Serializer::Codecs().ComponentDecoders.contains("Game.Spinner"));
    Ostrel::PluginManager::RemovePlugin(codec);
    EXPECT_TRUE(Serializer::Codecs().ComponentEncoders.empty());
}

TEST_F(PluginCodecTest, OnlyCodecPluginsAreTaken) {
    EXPECT_THROW(Serializer::PluginHandler(std::make_shared<NotACodec>()),
                 Ostrel::InvalidCastError);
    // A null plug-in counts as handled and does not throw.
    EXPECT_TRUE(Serializer::PluginHandler(nullptr));
}

// The destroyed flag means something only to the null test installed in
// DestroyedObjectsAndTransformsAreReplaced.
struct Mesh : core::Reflectable {
    int32_t vertices = 0;
    bool destroyed = false;
};
// No codec accepts this type; it can be written only because a hook puts its owner in its place.
struct Transform : core::Reflectable {
    core::ObjectPtr owner;
};
struct Spinner : core::Reflectable {};

class SceneHookTest : public sertest::SerializerTest {
protected:
    void SetUp() override {
        SerializerTest::SetUp();
        Ostrel::SceneCodec mesh;
        // dynamic_cast on a pointer gives null for any other type, so the codec declines it
        // without an exception.
        mesh.accepts = [](const core::Reflectable& o) {
            return dynamic_cast<const Mesh*>(&o) != nullptr;
        };
        mesh.encode = [](const Value& v, Serializer&) {
            // Returns just the four payload bytes. Unlike a plug-in codec, a scene codec leaves
            // the tag, 0x16 for a mesh, to the serializer.
            return Serializer::EncodeInteger(v.AsObjectOf<Mesh>()->vertices);
        };
        mesh.decode = [](Ostrel::ByteView b, size_t& p, Serializer&) {
            auto m = std::make_shared<Mesh>();
            m->vertices = Serializer::DecodeInteger(b, p);
            return Value(m);
        };
        Ostrel::SceneCodecs::Set(Ostrel::SceneKind::Mesh, mesh);
    }
};

TEST_F(SceneHookTest, SceneKindsGoThroughTheirCodec) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = 3;
    Serializer s;
    const Bytes bytes = s.Encode(Value(mesh));
    EXPECT_EQ(ToHex(bytes), "04 00 FA 01 00 00 00 05 00 00 00 16 03 00 00 00 FB 00 00 00 00");
    // Writing needs no permission, but reading does: the same bytes are refused here and accepted
    // once the flag is set on this serializer.
    EXPECT_THROW(s.Decode(bytes), Ostrel::DecodeError) << "scene data is refused by default";
    s.AllowSceneKinds(true);
    EXPECT_EQ(s.Decode(bytes).AsObjectOf<Mesh>()->vertices, 3);
}

TEST_F(SceneHookTest, DestroyedObjectsAndTransformsAreReplaced) {
    // The test receives other kinds of object too, so it must answer false for anything that is
    // not a Mesh.
    Ostrel::SceneCodecs::SetNullTest([](const core::Reflectable& o) {
        auto* m = dynamic_cast<const Mesh*>(&o);
        return m && m->destroyed;
    });
    Ostrel::SceneCodecs::SetTransformOwner([](const Value& v) {
        auto t = v.AsObjectOf<Transform>();
        // Values that are not a Transform have to come back unchanged, because the result takes
        // the place of the input.
        return t ? Value(t->owner) : v;
    });
    auto gone = std::make_shared<Mesh>();
    gone->destroyed = true;
    Serializer s;
    // The destroyed mesh becomes the single null byte 00 and gets no entry. The list is the only
    // one, 6 bytes long: tag, four bytes of count, null.
    EXPECT_EQ(ToHex(s.Encode(Value::List({Value(gone)}))),
              "04 00 FA 01 00 00 00 06 00 00 00 0B 01 00 00 00 00 FB 00 00 00 00");
    auto owner = std::make_shared<Mesh>();
    owner->vertices = 9;
    auto transform = std::make_shared<Transform>();
    transform->owner = owner;
    s.AllowSceneKinds(true);
    // What comes back is the owner, a Mesh with 9 vertices, and not a Transform.
    EXPECT_EQ(s.Decode(s.Encode(Value(transform))).AsObjectOf<Mesh>()->vertices, 9);
}

TEST_F(SceneHookTest, ComponentCodecFilesItsOwnEntry) {
    Ostrel::ComponentCodec component;
    component.accepts = [](const core::Reflectable& o) {
        return dynamic_cast<const Spinner*>(&o) != nullptr;
    };
    // This codec files its entry itself: tag 199, then the name as a length and its characters.
    // AddResource returns the index of the entry, and the codec hands back only a reference (251
    // and that index).
    component.encode = [](const Value& v, Serializer& s) {
        Bytes entry{199};
        const Bytes name = Serializer::EncodeString("Game.Spinner");
        entry.insert(entry.end(), name.begin(), name.end());
        Bytes reference{251};
        Ostrel::wire::PutInt32(reference, s.AddResource(v, entry));
        return reference;
    };
    Ostrel::SceneCodecs::SetComponentCodec(component);
    Serializer s;
    const Bytes bytes = s.Encode(Value(std::make_shared<Spinner>()));
    // Entry 0 is 0x11 = 17 bytes: the tag, a 4-byte length of 12 and 12 characters. The returned
    // reference is filed too, as the 5-byte entry 1, yet the message ends by pointing at entry 0.
    EXPECT_EQ(ToHex(bytes),
              "04 00 FA 02 00 00 00 11 00 00 00 C7 0C 00 00 00 47 61 6D 65 2E 53 70 69 6E 6E 65 72 "
              "05 00 00 00 FB 00 00 00 00 FB 00 00 00 00");
    sertest::FrameworkLog log;
    EXPECT_TRUE(s.Decode(bytes).IsNull()) << "the general decoder does not read tag 199";
}

}  // namespace
