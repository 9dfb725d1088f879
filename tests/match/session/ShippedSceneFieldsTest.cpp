// The shipped match scene gives each of its managers every object and every colour it works with:
// a reference left empty, a list with an empty slot or a gradient without colours fails here
// instead of leaving a part of the match that can never show.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/pools/Material_Manager.h"
#include "core/Reflect.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/anim/Gradient.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/SceneManager.h"
#include "match/heroes/HeroScript.h"
#include "match/support/MatchArena.h"

namespace {

// Members no operation of the client reads, or that hold run-time state rather than a scene
// setting: the scene has nothing to give them.
bool NotASceneSetting(const std::string& component, const std::string& member) {
    static const std::set<std::pair<std::string, std::string>> kNone = {
        // The shop's upgrade pictures: the shop draws its levels itself (MenuItem_LevelUp).
        {"Player_Items", "graphicShopItemLevel1"},
        {"Player_Items", "graphicShopItemLevel2"},
        {"Player_Items", "graphicShopItemLevel3"},
        {"Player_Items", "graphicShopProgressLevel1"},
        {"Player_Items", "graphicShopProgressLevel2"},
        {"Player_Items", "graphicShopProgressLevel3"},
        // The range picture last shown, set while aiming (a link that may be empty).
        {"PlayerControl", "lastRange"},
        // The tutorial's cover over a loading screen: this client's match opens from its own
        // loading screen (GameScreenLoading), so nothing stays over the arena to be lifted.
        {"Round_Manager", "loadingScreen"},
        {"Round_Manager", "fadeOut"},
        // The octopus's camera shake: the pointer and the recorded launches reach the arena
        // through the main camera, so a shaking camera would move a launch (and a seeded match
        // would play otherwise); the match's camera keeps still.
        {"Round_Manager", "gameCamera"},
    };
    return kNone.contains({component, member});
}

// The names of the members of the component that the shipped scene leaves without a value.
std::vector<std::string> UnsetMembers(const engine::Component& component) {
    std::vector<std::string> unset;
    const core::ReflectClass* cls = core::Reflect::FindByObject(component);
    if (cls == nullptr) {
        return unset;
    }
    for (const core::ReflectMember& member : cls->Members()) {
        if (NotASceneSetting(cls->Name(), member.name)) {
            continue;
        }
        const std::string& type = member.typeName;
        const core::Value value = member.get(component);
        if (type.starts_with("Ref<")) {
            if (value.IsNull()) {
                unset.push_back(member.name);
            }
        } else if (type.starts_with("List<Ref<") || type.starts_with("vector<Ref<")) {
            // A list may hold nothing (no object of that kind in this arena), never an empty slot.
            if (!value.IsList()) {
                continue;
            }
            for (size_t i = 0; i < value.AsList()->Count(); ++i) {
                if ((*value.AsList())[i].IsNull()) {
                    unset.push_back(member.name + "[" + std::to_string(i) + "]");
                }
            }
        } else if (type == "Gradient") {
            if (engine::Gradient::FromValue(value).colorKeys().empty()) {
                unset.push_back(member.name);
            }
        }
    }
    return unset;
}

class ShippedSceneFieldsTest : public matchtest::MatchFixture {};

// The managers of the match: the components of its "Match" object and of the rotation manager.
TEST_F(ShippedSceneFieldsTest, EveryManagerOfTheMatchSceneCarriesEveryFieldItWorksWith) {
    LoadArena();
    int32_t managers = 0;
    for (const char* holder : {"Match", "Rotation_Manager"}) {
        engine::GameObject* object = engine::GameObject::Find(holder);
        ASSERT_NE(object, nullptr) << holder;
        for (engine::Component* component : object->GetComponents<engine::Component>()) {
            const core::ReflectClass* cls = core::Reflect::FindByObject(*component);
            if (cls == nullptr || cls->Name() == "Transform") {
                continue;
            }
            ++managers;
            const std::vector<std::string> unset = UnsetMembers(*component);
            std::string list;
            for (const std::string& name : unset) {
                list += " " + name;
            }
            EXPECT_TRUE(unset.empty()) << cls->Name() << " lacks:" << list;
        }
    }
    EXPECT_GE(managers, 14);
}

// The heroes' two physics materials: a map buff puts the buffed one on the hero's collider, its
// end the plain one back with the hero's own bounce.
TEST_F(ShippedSceneFieldsTest, TheMatchSceneGivesTheHeroesAPlainAndABuffedPhysicsMaterial) {
    LoadArena();
    const Material_Manager* materials = Material_Manager::Instance.get();
    ASSERT_NE(materials, nullptr);
    const auto plain = materials->getPhysicalMaterial2D(Material_Manager::HERO_PHYSIC_MAT);
    const auto buffed = materials->getPhysicalMaterial2D(Material_Manager::BUFFED_HERO_PHYSIC_MAT);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(buffed, nullptr);
    EXPECT_NE(plain, buffed);
    EXPECT_NE(plain->bounciness(), buffed->bounciness());
    HeroScript& h = hero(0);
    engine::CircleCollider2D* circle = h.circleCollider();
    ASSERT_NE(circle, nullptr);
    const float own = circle->bounciness();
    h.AddNonCumulableAlteration(GameConstants::ALTERATION_TYPES::ALT_PORTAL_REGEN, 1, false);
    EXPECT_EQ(circle->sharedMaterial(), buffed);
    EXPECT_EQ(circle->bounciness(), buffed->bounciness());
    h.EndEffect_NonCumulableAlteration();
    EXPECT_EQ(circle->bounciness(), own);
}

// The mummy's and the statue's physics materials: a mummified hero (from the item's first
// upgrade) and a statue below level 3 take the mummy's, and the list holds the level-3 statue's
// after it, so that every index the code asks for names a material of its own.
TEST_F(ShippedSceneFieldsTest, TheMatchSceneGivesTheMummyAndTheStatueTheirPhysicsMaterials) {
    LoadArena();
    const Material_Manager* materials = Material_Manager::Instance.get();
    ASSERT_NE(materials, nullptr);
    ASSERT_EQ(materials->physicalsMaterials2D.size(), 4u);
    const auto hero = materials->getPhysicalMaterial2D(Material_Manager::HERO_PHYSIC_MAT);
    const auto mummy = materials->getPhysicalMaterial2D(Material_Manager::ITEM_MUMMY_PHYSIC_MAT);
    const auto statue =
        materials->getPhysicalMaterial2D(Material_Manager::ENTITY_STATUE_LEVEL3_MAT);
    ASSERT_NE(mummy, nullptr);
    ASSERT_NE(statue, nullptr);
    EXPECT_NE(mummy, hero);
    EXPECT_NE(statue, mummy);
    EXPECT_LT(mummy->bounciness(), hero->bounciness());
}

}  // namespace
