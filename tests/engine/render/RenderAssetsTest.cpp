/*
 * Checks how pictures, sprites and materials are built from files and scene values, and how long
 * the cache keeps a picture. The fixture writes one good and one broken picture into a temporary
 * folder and makes it the asset root, so a name such as "ui/frame" is found there. The cache loads
 * pictures by name, and the reflection traits build on it to turn scene values into shared
 * textures, sprites and materials. The last test covers materials alone and needs no fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Json.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Material.h"
#include "engine/render/MediaSystems.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TempAssets.h"
#include "support/EngineFixture.h"

namespace {

using engine::Sprite;
using engine::Texture2D;
using engine::TextureCache;
using SpriteTraits = core::ReflectTraits<std::shared_ptr<Sprite>>;
using TextureTraits = core::ReflectTraits<std::shared_ptr<Texture2D>>;
using MaterialTraits = core::ReflectTraits<std::shared_ptr<engine::Material>>;

class RenderAssetsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Built from iterators, not from a C string, which would end at the first zero byte of the
        // picture.
        assets.Write("ui/frame.png",
                     std::string(rendertest::kTwoByTwo.begin(), rendertest::kTwoByTwo.end()));
        // Starts with the PNG signature and goes on as text, so a look at the first bytes alone
        // would accept it.
        assets.Write("ui/broken.png", "\x89PNG\r\n\x1a\n not really");
        engine::Assets::SetRoot(assets.root());
    }
    // Googletest builds a new fixture object for each test, so each test writes to its own set.
    scenetest::TempAssets assets;
};

TEST_F(RenderAssetsTest, SpriteGeometry) {
    auto texture = Texture2D::Create(200, 100);
    // At 50 pixels a unit the 100 by 50 rect is 2 by 1 units. The pivot is the lower left corner,
    // so the centre lies at (1, 0.5). The uv rect is relative to the 200 by 100 texture: 50/200 =
    // 0.25 and 100/200 = 0.5.
    auto s = Sprite::Create(texture, core::Rect(50, 0, 100, 50), {0.0f, 0.0f}, 50.0f);
    EXPECT_EQ(s->size(), core::Vector2(2.0f, 1.0f));
    EXPECT_EQ(s->pivot(), core::Vector2(0.0f, 0.0f));
    EXPECT_EQ(s->bounds().center, core::Vector3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(s->uvRect(), core::Rect(0.25f, 0.0f, 0.5f, 0.5f));
    // Takes the whole picture with its pivot in the middle, so the bounds are centred on the
    // origin.
    auto whole = Sprite::FromTexture(texture);
    EXPECT_EQ(whole->rect(), core::Rect(0, 0, 200, 100));
    EXPECT_EQ(whole->bounds().center, core::Vector3());
    // 150 + 100 = 250 runs past the texture's width of 200.
    EXPECT_THROW(Sprite::Create(texture, core::Rect(150, 0, 100, 10)), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(texture, core::Rect(0, 0, 10, 10), {}, 0.0f),
                 std::invalid_argument);
    EXPECT_THROW(Sprite::Create(texture, core::Rect(0, 0, -1, 10)), std::invalid_argument);
}

TEST_F(RenderAssetsTest, PicturesLoadOnceByNameAndGoWhenUnused) {
    auto a = TextureCache::Load("ui/frame");
    auto b = TextureCache::Load("ui/frame");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->width(), 2);
    // Its size is known from the header; the pixels wait for their first reader.
    EXPECT_FALSE(a->decoded());
    // Asking for the pixels is what decodes them; they must equal those of a direct decode.
    EXPECT_EQ(a->GetPixels32(), Texture2D::Decode(rendertest::kTwoByTwo)->GetPixels32());
    // Nothing goes while a caller still holds the picture. Both a and b share it, so both have to
    // be reset before it counts as unused.
    EXPECT_EQ(TextureCache::ReleaseUnused(), 0);
    a.reset();
    b.reset();
    EXPECT_EQ(TextureCache::ReleaseUnused(), 1);
    EXPECT_FALSE(TextureCache::Contains("ui/frame"));
}

// A picture asked for by name that the assets lack is a missing piece of the shipped game.
TEST_F(RenderAssetsTest, APictureNotShippedIsWarnedAsAMissingPiece) {
    core::LogCapture log;
    // TryLoad answers a missing picture with null and a warning, where Load throws.
    EXPECT_EQ(TextureCache::TryLoad("ui/no_such_picture"), nullptr);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning,
                             "missing piece: assets has no picture \"ui/no_such_picture\""));
    EXPECT_NE(TextureCache::TryLoad("ui/frame"), nullptr);
}

TEST_F(RenderAssetsTest, ReleaseRunsAtTheEndOfTheFrame) {
    // The release at the end of a frame is done by these hooks, so they have to be in place before
    // the first frame.
    engine::MediaSystems::EnsureHooks();
    auto held = TextureCache::Load("ui/frame");
    // The result is dropped at once, but the entry survives the frame because the first handle is
    // still held.
    TextureCache::Load("ui/frame");
    Frames(1);
    EXPECT_TRUE(TextureCache::Contains("ui/frame"));
    held.reset();
    Frames(1);
    EXPECT_FALSE(TextureCache::Contains("ui/frame"));
}

TEST_F(RenderAssetsTest, BadPictureNamesAndFilesFailWithTheirName) {
    // The first two are refused for the name itself, as it climbs out of the asset root or is
    // absolute; the others are valid names whose file is absent or unreadable.
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"../secret", "invalid picture name"},
        {"/etc/passwd", "invalid picture name"},
        {"ui/missing", "not found"},
        {"ui/broken", "ui/broken.png"},
    };
    for (const auto& c : cases) {
        try {
            TextureCache::Load(c.name);
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const engine::TextureError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderAssetsTest, SceneValuesNamePicturesSpritesAndMaterials) {
    auto texture = TextureTraits::FromValue(core::Value("ui/frame"));
    ASSERT_NE(texture, nullptr);
    auto whole = SpriteTraits::FromValue(core::Value("ui/frame"));
    // The sprite shares the cached texture instead of loading its own.
    EXPECT_EQ(whole->texture(), texture);
    EXPECT_EQ(whole->rect(), core::Rect(0, 0, 2, 2));
    auto part = SpriteTraits::FromValue(core::ParseJson(
        R"({"texture": "ui/frame", "rect": [1, 0, 1, 2], "pivot": [0, 1], "pixelsPerUnit": 2, "border": [1, 0, 0, 0]})"));
    EXPECT_EQ(part->rect(), core::Rect(1, 0, 1, 2));
    EXPECT_EQ(part->pixelsPerUnit(), 2.0f);
    EXPECT_EQ(part->border.x, 1.0f);
    // A size without a texture gives a sprite with a rect but no picture.
    auto placeholder = SpriteTraits::FromValue(core::ParseJson(R"({"size": [64, 32]})"));
    EXPECT_EQ(placeholder->texture(), nullptr);
    EXPECT_EQ(placeholder->rect().width, 64.0f);
    auto material = MaterialTraits::FromValue(core::ParseJson(
        R"({"shader": "UI/Grey", "floats": {"_Amount": 0.75}, "colors": {"_Color": "#FF000080"}, "texture": "ui/frame"})"));
    EXPECT_EQ(material->shader(), "UI/Grey");
    EXPECT_EQ(material->GetFloat("_Amount"), 0.75f);
    // The last two digits are the alpha: 0x80 is 128, so about 0.5.
    EXPECT_NEAR(material->color().a, 128.0f / 255.0f, 1e-3f);
    // The "texture" key fills the main texture, again from the cache.
    EXPECT_EQ(material->mainTexture, texture);

    // In turn: no such file, a rect reaching 1 + 5 = 6 in a 2 by 2 picture, a negative scale, and
    // a plain number. Errors from loading and from sprite creation also arrive as ReflectError, so
    // a caller has one type to catch.
    for (const char* bad : {R"("ui/missing")", R"({"texture": "ui/frame", "rect": [1, 1, 5, 5]})",
                            R"({"size": [1, 1], "pixelsPerUnit": -3})", R"(12)"}) {
        EXPECT_THROW(SpriteTraits::FromValue(core::ParseJson(bad)), core::ReflectError) << bad;
    }
    EXPECT_THROW(MaterialTraits::FromValue(core::ParseJson(R"({"floats": {"_A": "x"}})")),
                 core::ReflectError);
    EXPECT_THROW(MaterialTraits::FromValue(core::ParseJson(R"({"floats": [1]})")),
                 core::ReflectError);
}

TEST(Material, NamedPropertiesAndCopies) {
    engine::Material m("Sprites/Default");
    EXPECT_FALSE(m.HasProperty("_Color"));
    // Reading a colour that was never set gives clear and doesn't throw.
    EXPECT_EQ(m.GetColor("_Color"), core::Color::clear());
    m.SetColor("_Color", core::Color::red());
    m.SetFloat("_Fill", 0.25f);
    m.SetInt("_Stencil", 3);
    m.SetFloat("_Fill", 0.5f);  // replaced in place
    EXPECT_TRUE(m.HasColor("_Color"));
    // Colours and floats are looked up apart: a name set as a colour isn't found as a float.
    EXPECT_FALSE(m.HasFloat("_Color"));
    EXPECT_EQ(m.GetInt("_Stencil"), 3);
    // Integers are kept among the floats, so "_Fill" and "_Stencil" make two. Setting "_Fill"
    // again neither adds an entry nor moves it from first place.
    ASSERT_EQ(m.floats().size(), 2u);
    EXPECT_EQ(m.floats()[0].first, "_Fill");
    EXPECT_EQ(m.floats()[0].second, 0.5f);
    auto copy = engine::Material::CopyOf(m);
    // Changing the copy must leave the source red, so the two can't share their property lists.
    copy->SetColor("_Color", core::Color::blue());
    EXPECT_EQ(m.color(), core::Color::red());
    EXPECT_EQ(copy->shader(), "Sprites/Default");
    EXPECT_EQ(copy->GetFloat("_Fill"), 0.5f);
}

}  // namespace
