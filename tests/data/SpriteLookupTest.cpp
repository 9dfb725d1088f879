/*
 * Checks the look-ups of sprites and materials by index or name. The managers are components that
 * a test fills directly or through reflection, as a scene file would; static getters then read the
 * lists of the current SpriteManager. Timing differs between them: the two sprite managers can be
 * found as soon as they are added, while Material_Manager needs a first frame to publish itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/pictures/GameSpriteManager.h"
#include "app/pictures/SpriteManager.h"
#include "app/pools/Material_Manager.h"
#include "core/Json.h"
#include "core/Reflect.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/EngineFixture.h"

namespace {

class SpriteLookupTest : public testsupport::EngineFixture {};

// It has no texture and measures 1 by 1, since the tests compare these sprites by pointer and
// never look at a picture.
std::shared_ptr<engine::Sprite> MakeSprite() {
    return engine::Sprite::Create(nullptr, core::Rect(0, 0, 1, 1));
}

// Each entry is a sprite of its own, so a look-up that returns the wrong index fails the
// comparison.
SpriteManager::SpriteList Sprites(int n) {
    SpriteManager::SpriteList list;
    for (int i = 0; i < n; ++i) {
        list.push_back(MakeSprite());
    }
    return list;
}

TEST_F(SpriteLookupTest, PackLookupsClampToTheBiggestPack) {
    EXPECT_EQ(SpriteManager::getSoftCurrencyPack(0), nullptr);  // no instance yet
    auto* sprites = engine::GameObject::Create("Sprites")->AddComponent<SpriteManager>();
    EXPECT_EQ(SpriteManager::getInstance(), sprites);
    // An empty list gives null, so clamping must not try to take its last entry.
    EXPECT_EQ(SpriteManager::getSoftCurrencyPack(7), nullptr);  // an empty list
    sprites->softCurrencyPackImages = Sprites(4);
    sprites->hardCurrencyPackImages = Sprites(2);
    // Index 7 is cut to 3, the last of four soft packs, and index 2 to 1, the last of two hard
    // ones. An index within the list, such as 1, is used unchanged.
    EXPECT_EQ(SpriteManager::getSoftCurrencyPack(7), sprites->softCurrencyPackImages[3]);
    EXPECT_EQ(SpriteManager::getSoftCurrencyPack(1), sprites->softCurrencyPackImages[1]);
    EXPECT_EQ(SpriteManager::getHardCurrencyPack(2), sprites->hardCurrencyPackImages[1]);
    // Clamping works at the upper end only; a negative index throws.
    EXPECT_THROW(SpriteManager::getHardCurrencyPack(-1), std::out_of_range);
}

TEST_F(SpriteLookupTest, IndexedLookupsAndTheEmptySlot) {
    auto* sprites = engine::GameObject::Create("Sprites")->AddComponent<SpriteManager>();
    sprites->buildItemBakground = Sprites(6);
    sprites->currencyImages = Sprites(2);
    sprites->playerRankBadgesSprites = Sprites(3);
    EXPECT_EQ(SpriteManager::getEmptySlotSprite(),
              SpriteManager::getBuildItemBakgroundSprite(SpriteManager::EMPTY_SLOT_BACKGROUND));
    // Pins the empty slot's background to index 2, so reordering the list would change what empty
    // slots show.
    EXPECT_EQ(SpriteManager::getEmptySlotSprite(), sprites->buildItemBakground[2]);
    EXPECT_EQ(SpriteManager::getSoftCurrencySprite(), sprites->currencyImages[0]);
    EXPECT_EQ(SpriteManager::getHardCurrencySprite(), sprites->currencyImages[1]);
    EXPECT_EQ(SpriteManager::getPlayerRankBadgeSprite(2), sprites->playerRankBadgesSprites[2]);
    // Unlike the pack look-ups these do not clamp: index 3 of three badges throws, and so does
    // index 0 of the team badges, which were never filled.
    EXPECT_THROW(SpriteManager::getPlayerRankBadgeSprite(3), std::out_of_range);
    EXPECT_THROW(SpriteManager::getTeamRankBadgeSprite(0), std::out_of_range);

    // Destroyed at once rather than at the end of a frame, so the next line can check that the
    // static instance is cleared with its object.
    engine::DestroyImmediate(sprites->gameObject());
    EXPECT_FALSE(SpriteManager::getInstance());
}

TEST_F(SpriteLookupTest, MaterialsAreIndexedFromTheFirstFrame) {
    auto* object = engine::GameObject::Create("Materials");
    auto* materials = object->AddComponent<Material_Manager>();
    // Both recall materials have the same name, so only a comparison by pointer can tell blue from
    // red.
    materials->blue_recall_mat = engine::Material::Create("Recall");
    materials->red_recall_mat = engine::Material::Create("Recall");
    materials->Hero_physicMat = std::make_shared<engine::PhysicsMaterial2D>("Hero", 0.1f, 0.8f);
    materials->Buffed_Hero_physicMat =
        std::make_shared<engine::PhysicsMaterial2D>("Buffed", 0.1f, 1.0f);
    materials->Item_Mummy_physicMat =
        std::make_shared<engine::PhysicsMaterial2D>("Mummy", 0.5f, 0.2f);
    materials->Entity_StatueLevel3_physicMat =
        std::make_shared<engine::PhysicsMaterial2D>("Statue", 0.9f, 0.0f);
    EXPECT_FALSE(Material_Manager::Instance);  // not before the scene's first frame
    // The materials are assigned before this frame, because the manager builds its index from the
    // fields then.
    Frames(1);
    ASSERT_EQ(Material_Manager::Instance, materials);
    EXPECT_EQ(materials->getMaterial(Material_Manager::BLUE_RECALL_MAT),
              materials->blue_recall_mat);
    EXPECT_EQ(materials->getMaterial(Material_Manager::RED_RECALL_MAT), materials->red_recall_mat);
    // The bare 3 pins the number of the statue's material, while the next look-up goes through the
    // named constant.
    EXPECT_EQ(materials->getPhysicalMaterial2D(3), materials->Entity_StatueLevel3_physicMat);
    EXPECT_EQ(materials->getPhysicalMaterial2D(Material_Manager::BUFFED_HERO_PHYSIC_MAT),
              materials->Buffed_Hero_physicMat);
    // Blue and red recall are the only two materials, so index 2 is the first one past the end.
    EXPECT_THROW(materials->getMaterial(2), std::out_of_range);

    // No frame passes between adding this manager and finding it.
    auto* buffs = object->AddComponent<GameSpriteManager>();
    EXPECT_EQ(GameSpriteManager::getInstance(), buffs);
}

TEST_F(SpriteLookupTest, SceneFilesSetTheListsAndMaterialsByName) {
    // Registration links a component to the name that a scene file uses for it, so it has to come
    // before the look-ups by name.
    SpriteManager::Register();
    GameSpriteManager::Register();
    Material_Manager::Register();
    for (const char* name : {"SpriteManager", "GameSpriteManager", "Material_Manager"}) {
        EXPECT_TRUE(engine::ComponentRegistry::Find(name)) << name;
    }
    auto* object = engine::GameObject::Create("Lookups");
    auto* sprites = object->AddComponent<SpriteManager>();
    // The field is addressed by its name as text, so renaming the member without its registered
    // name would break scenes that set it.
    core::Reflect::Set(*sprites, "softCurrencyPackImages",
                       core::ParseJson(R"([{"size": [4, 4]}, {"size": [8, 8]}])"));
    ASSERT_EQ(sprites->softCurrencyPackImages.size(), 2u);
    // The two sprites differ in size: index 9 is cut to the last one, and its width of 8 shows
    // that the order of the JSON list was kept.
    EXPECT_EQ(SpriteManager::getSoftCurrencyPack(9)->rect().width, 8.0f);
    auto* materials = object->AddComponent<Material_Manager>();
    core::Reflect::Set(*materials, "Item_Mummy_physicMat",
                       core::ParseJson(R"({"name": "Mummy", "friction": 0.5, "bounciness": 0.2})"));
    // The material is set first and the frame follows, so that the index built in that frame
    // contains it.
    Frames(1);
    EXPECT_EQ(materials->getPhysicalMaterial2D(Material_Manager::ITEM_MUMMY_PHYSIC_MAT)->friction(),
              0.5f);
    auto* buffs = object->AddComponent<GameSpriteManager>();
    core::Reflect::Set(*buffs, "buff_portal_regen", core::ParseJson(R"({"size": [2, 2]})"));
    // A single sprite field is set from one object, where the pack list above took an array.
    EXPECT_TRUE(buffs->buff_portal_regen);
}

}  // namespace
