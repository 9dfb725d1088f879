/*
 * Provides the pieces for testing a single hero without a full match: typed defines, the component
 * types a hero's scene may name, and one bare hero. The integer and float setters both end in
 * SetDefine, which stores the value as text next to its type name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UIRegistration.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchEntry.h"
#include "match/heroes/HeroScript.h"
#include "match/support/HeroChildren.h"
#include "support/EngineFixture.h"

namespace lifecycletest {

inline void SetDefine(const std::string& key, const char* type, const std::string& value) {
    GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
}
inline void SetIntDefine(const std::string& key, int32_t value) {
    SetDefine(key, GDDefines::DEFINE_TYPE_INTEGER, std::to_string(value));
}
inline void SetFloatDefine(const std::string& key, float value) {
    // std::to_string writes a float with six decimals, so 0.1 is stored as "0.100000" and anything
    // below half a millionth becomes zero.
    SetDefine(key, GDDefines::DEFINE_TYPE_FLOAT, std::to_string(value));
}

// A bare engine with every component a hero's scene may name.
class ComponentsFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterPhysicsComponents();
        engine::RegisterUIComponents();
        RegisterMatchComponents();
    }
};

// A bare hero: tagged "HERO", a dynamic body and a circle of radius 50 at `at`.
inline HeroScript* MakeHero(GameConstants::PLAYER_ID owner, int32_t uniqueID,
                            core::Vector3 at = {}) {
    engine::GameObject* go = engine::GameObject::Create("Hero" + std::to_string(uniqueID));
    go->SetTag("HERO");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::CircleCollider2D>();
    // The children are put in place before HeroScript is added, so the script finds them from its
    // first moment. Owner and id come after it, so code that runs while the component is being
    // added does not see them yet.
    matchtest::AddHeroTemplateChildren(go);
    auto* hero = go->AddComponent<HeroScript>();
    hero->owner = owner;
    hero->uniqueID = uniqueID;
    return hero;
}

}  // namespace lifecycletest
