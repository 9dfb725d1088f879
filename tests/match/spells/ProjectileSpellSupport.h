#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/pools/Particles_Manager.h"
#include "core/Value.h"
#include "core/Vector.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "match/heroes/HeroScript.h"
#include "match/support/ReplayHarness.h"

namespace matchtest {

// The moves as the other client's playback times them: its clock stands still for one frame
// at every sample step (a quarter of the time at 60 frames a second), so each record fires a
// third later than it was made, while that client's own timers (a death's animation, the
// respawn after it) keep the game's time.
inline std::vector<MoveMessage> AsTheOtherClientTimesThem(std::vector<MoveMessage> moves) {
    const auto late = [](auto& records) {
        for (auto& r : records)
            r.timeOffset *= 4.0f / 3.0f;
    };
    for (MoveMessage& m : moves) {
        late(m.collisions);
        late(m.spells);
        late(m.items);
        late(m.playerSpells);
        late(m.entities);
    }
    return moves;
}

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
    // Every hero out of the way, in two columns by the side borders, out of each other's reach
    // and of the middle of the arena. Call ClearMiddle first.
    void Spread() {
        for (int32_t id = 0; id < 8; ++id) {
            const bool left = id < 5;
            Place(hero(id), left ? -530.0f : 530.0f,
                  -220.0f + 110.0f * static_cast<float>(left ? id : id - 5));
        }
    }
    // Takes the map elements around the middle (camps, river, slow zones, bumpers, obstacles,
    // the octopus' tentacles) out of the arena, so that heroes placed there meet only heroes.
    // Call it from PrepareClient, so that both clients have the same arena.
    static void ClearMiddle() {
        for (const char* name :
             {"Jungles", "River", "SlowZones", "BoostBumpers", "Obstacles", "Octopus/Tentacles"}) {
            if (engine::GameObject* go = engine::GameObject::Find(
                    std::string("GameCanvas/GameCanvasContent/Map/Map_Elements/") + name))
                go->SetActive(false);
        }
    }
    // The effects of that particle template playing now, wherever they stand (the pool's
    // container or a hero's spell effects).
    static std::vector<engine::GameObject*> PlayingEffects(const std::string& templateName) {
        std::vector<engine::GameObject*> found;
        const Particles_Manager* particles = Particles_Manager::Instance().get();
        const engine::Transform* parked =
            particles != nullptr ? particles->transform_DesactivateParticlesContainer.get()
                                 : nullptr;
        for (engine::ParticleSystem* system :
             engine::FindObjectsOfType<engine::ParticleSystem>(true)) {
            engine::GameObject* go = system->gameObject();
            if (go->name() == templateName && go->transform()->parent() != parked)
                found.push_back(go);
        }
        return found;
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
