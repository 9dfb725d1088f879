#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "core/Vector.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroScript.h"
#include "match/support/ReplayHarness.h"

namespace matchtest {

// The two-client and replay fixture with what the projectile spells' tests share: the spells'
// defines, heroes placed by hand and collisions made up as the hero's contact would give them.
class ProjectileSpellFixture : public ReplayFixture {
protected:
    using Define = std::pair<std::string, std::pair<const char*, std::string>>;

    void SetUp() override {
        ReplayFixture::SetUp();
        for (const Define& d : defines_)
            SetDefine(d.first, d.second.first, d.second.second);
    }

    static void SetDefine(const std::string& key, const char* type, const std::string& value) {
        GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
    }
    // Kept for the second client too (StartWatcher runs SetUp again).
    void KeepDefine(const std::string& key, const char* type, const std::string& value) {
        defines_.push_back({key, {type, value}});
        SetDefine(key, type, value);
    }

    // Puts the hero at (x, y), standing still.
    static void Place(HeroScript& hero, float x, float y) {
        hero.transform()->SetPosition({x, y, 0.0f});
        if (engine::Rigidbody2D* body = hero.RigidbodyHero()) {
            body->SetPosition({x, y});
            body->SetVelocity({0.0f, 0.0f});
        }
    }
    // Every hero far apart, in a row along the bottom of the arena, out of each other's reach.
    void Spread() {
        for (int32_t id = 0; id < 8; ++id)
            Place(hero(id), -700.0f + 200.0f * static_cast<float>(id), -450.0f);
    }
    static core::Vector2 Position(const HeroScript& hero) {
        const core::Vector3 p = hero.transform()->position();
        return {p.x, p.y};
    }
    // The contact `owner` gets when it strikes `other`.
    static engine::Collision2D Hit(HeroScript& owner, engine::GameObject& other) {
        engine::Collision2D c;
        c.Set(other.GetComponent<engine::Collider2D>(), owner.circleCollider(),
              other.GetComponent<engine::Rigidbody2D>(), owner.RigidbodyHero(), &other,
              {0.0f, 0.0f}, {});
        return c;
    }

private:
    std::vector<Define> defines_;
};

}  // namespace matchtest
