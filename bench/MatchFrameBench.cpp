// One frame of the match on the test arena (assets/scenes/Game.json) with all eight heroes
// moving: the physics, the move sampler and every match script, beside a raw Box2D world of
// the same bodies stepped the same way (0.02 s steps fed by 1/60 s frames). Heroes that slow
// down are launched again, through MoveHero in the match and by setting the velocity in the
// raw world, from the same seeded random directions.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pictures/PictureComponents.h"
#include "app/pools/PoolComponents.h"
#include "core/Quaternion.h"
#include "core/Random.h"
#include "core/Statics.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MediaSystems.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIRegistration.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchEntry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/projectiles/SpellFireBall.h"
#include "match/spells/projectiles/SpellMinigun.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

constexpr float kRelaunchSqrSpeed = 300.0f * 300.0f;
constexpr float kLaunchAmplitude = 300.0f;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 0.02f;
constexpr float kUnitsPerMeter = 100.0f;
// The arrow's stretch at the strongest launch.
constexpr float kAimStretch = 8.0f;

void SetDefine(const std::string& key, const char* type, const std::string& value) {
    GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
}

// Every roster slot with a hero that sees 300 units around it, with a life no collision of the
// run exhausts (so that all eight keep moving).
void SetRoster() {
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    for (int32_t id = 0; id < 8; ++id) {
        auto info = std::make_shared<HeroInfo_Manager::HeroInfo>();
        info->tier = 1;
        info->impactForce = 10;
        info->base_HP = 1000000;
        info->current_hp = 1000000;
        info->base_speed = 4.0f;
        info->base_visionRange = 300;
        info->image_name = "knight";
        info->uniqueID = id;
        info->heroID = 1 + id;
        info->spell1_id = -1;
        info->spell2_id = -1;
        auto& side = id < 4 ? roster.player1HeroesInfo : roster.player2HeroesInfo;
        side[static_cast<size_t>(id % 4)] = info;
    }
}

void LoadArena() {
    core::Statics::ResetAll();
    engine::RegisterPhysicsComponents();
    engine::RegisterUIComponents();
    engine::RegisterMediaComponents();
    RegisterPictureComponents();
    RegisterPoolAndSoundComponents();
    RegisterMatchComponents();
    engine::Assets::SetRoot({});
    core::Random::Shared().Seed(1);
    SetDefine("POOL_PARTICLES_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "64");
    SetDefine("POOL_PARTICLES_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "64");
    for (const char* level : {"1", "2", "3"}) {
        SetDefine(std::string("VELOCITY_LOST_REGAIN_BOUNCE_") + level, GDDefines::DEFINE_TYPE_FLOAT,
                  "0.3");
    }
    SetDefine("MOVE_MAX_AMPLITUDE", GDDefines::DEFINE_TYPE_FLOAT, "300");
    SetDefine("HERO_MIN_VELOCITY", GDDefines::DEFINE_TYPE_FLOAT, "100");
    SetDefine("NUMBER_MOVABLE_HEROES_PER_ROUND", GDDefines::DEFINE_TYPE_INTEGER, "4");
    SetDefine("TELEPORT_SPEED_BONUS", GDDefines::DEFINE_TYPE_FLOAT, "2");
    SetDefine("HERO_BACK_TIMER", GDDefines::DEFINE_TYPE_FLOAT, "2");
    for (const char* level : {"1", "2", "3"}) {
        SetDefine(std::string("VELOCITY_LOST_REGAIN_BOUNCE_") + level, GDDefines::DEFINE_TYPE_FLOAT,
                  "0.3");
        SetDefine(std::string("BOOTS_LOST_REGAIN_BOUNCE_") + level, GDDefines::DEFINE_TYPE_FLOAT,
                  "0.5");
    }
    SetDefine("POOL_PARTICLES_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "64");
    SetDefine("POOL_PARTICLES_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "64");
    SetDefine("HEALTH_BAR_BLINK_FREQUENCY", GDDefines::DEFINE_TYPE_FLOAT, "0.1");
    SetDefine("HEALTH_BAR_BLINK_TIME", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    SetRoster();
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Single);
    engine::Runtime::Get().Frames(1);
}

core::Vector2 RandomDirection() {
    const float a = core::Random::Shared().Range(0.0f, 6.2831853f);
    return {std::cos(a), std::sin(a)};
}

// With `aiming`, side 1's first hero is held selected under the shown arrow, which turns a
// little every frame: the arrow's layout, first-contact cast and close-contact circle run in
// every frame, as they do while a person aims; that hero is not relaunched.
//
// `arm` runs once the arena has loaded, `rearm` before every frame (the projectile case keeps
// its spells firing through them).
void RunMatchFrames(benchmark::State& state, bool aiming,
                    const std::function<void()>& arm = nullptr,
                    const std::function<void()>& rearm = nullptr) {
    LoadArena();
    if (arm) {
        arm();
    }
    engine::Runtime& runtime = engine::Runtime::Get();
    PlayerControl* control = PlayerControl::Instance();
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    std::vector<HeroScript*> heroes;
    for (const auto& hero : control->globalHeroesScriptList) {
        heroes.push_back(hero.get());
    }
    HeroScript* aimed = aiming ? heroes.front() : nullptr;
    HeroArrow* arrow = control->goHeroArrow.get();
    float aimAngle = 0.0f;
    int64_t launches = 0;
    int64_t sampled = 0;
    int64_t contacts = 0;
    const auto keepMoving = [&] {
        if (rearm) {
            rearm();
        }
        if (!sync->isSamplerActive) {
            sync->Start_Sampler("bench");
        }
        sampled += sync->isSamplerActive ? 1 : 0;
        for (HeroScript* hero : heroes) {
            if (hero != aimed &&
                hero->RigidbodyHero()->velocity().sqrMagnitude() < kRelaunchSqrSpeed &&
                control->MoveHero(hero->gameObject(), RandomDirection(), kLaunchAmplitude, true,
                                  true)) {
                ++launches;
            }
        }
        if (aimed != nullptr) {
            // What the input step does while the button is held.
            control->goSelectedHero = aimed->gameObject();
            aimAngle += 3.0f;
            engine::Transform* pose = arrow->transform();
            pose->SetPosition(aimed->transform()->position());
            pose->SetRotation(core::Quaternion::Euler(0.0f, 0.0f, aimAngle));
            pose->SetLocalScale(
                {aimed->ColliderRadius() * PlayerControl::kArrowWidthPerRadius, kAimStretch, 0.0f});
            arrow->gameObject()->SetActive(true);
        }
    };
    for (int i = 0; i < 120; ++i) {  // warm up: lists at their working size
        keepMoving();
        runtime.Step(kFrame);
    }
    launches = 0;
    sampled = 0;
    for (auto _ : state) {
        keepMoving();
        runtime.Step(kFrame);
        contacts += aiming && arrow->GetCurrentHit().Collider ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["launches_per_frame"] = static_cast<double>(launches) / frames;
    state.counters["sampling"] = static_cast<double>(sampled) / frames;
    if (aiming) {
        state.counters["predicted_contact"] = static_cast<double>(contacts) / frames;
    }
    core::Statics::ResetAll();
}

void BM_MatchFrame(benchmark::State& state) {
    RunMatchFrames(state, false);
}

void BM_MatchFrameAiming(benchmark::State& state) {
    RunMatchFrames(state, true);
}

// Projectile spells kept firing all the time: the heroes of `gunners` fire the minigun
// (without the hold, so that they keep rolling: about 50 bouncing bullets a second each) and
// those of `shooters` the fireball at the nearest opponent, each again as soon as its
// previous burst or shot is over. "bullets": the minigun bullets in flight in a frame.
void RunProjectileFrames(benchmark::State& state, const std::vector<int32_t>& gunners,
                         const std::vector<int32_t>& fireballers) {
    std::vector<SpellMinigun*> guns;
    std::vector<SpellFireBall*> shooters;
    int64_t bullets = 0;
    int64_t frames = 0;
    const auto has = [](const std::vector<int32_t>& ids, int32_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    const auto arm = [&] {
        const char* F = GDDefines::DEFINE_TYPE_FLOAT;
        SetDefine("POOL_PREFAB_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "512");
        SetDefine("POOL_PREFAB_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "512");
        SetDefine("SPELL_MINIGUN_RATIO", F, "0");
        SetDefine("SPELL_MINIGUN_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "1");
        SetDefine("SPELL_MINIGUN_FREEZE_ON_ATTACK", GDDefines::DEFINE_TYPE_BOOL, "false");
        SetDefine("SPELL_MINIGUN_NUMBER_OF_TURNS", F, "2");
        SetDefine("SPELL_MINIGUN_RAFALE_OF_SHOOTING_TIME", F, "1");
        SetDefine("SPELL_MINIGUN_RATE_OF_FIRE", F, "0.02");
        SetDefine("SPELL_MINIGUN_BULLET_COLLISION_MAX", GDDefines::DEFINE_TYPE_INTEGER, "3");
        SetDefine("SPELL_MINIGUN_BULLET_LIFETIME", F, "1");
        SetDefine("SPELL_MINIGUN_BULLET_VELOCITY", F, "900");
        SetDefine("SPELL_MINIGUN_BULLET_MASS", F, "0.05");
        SetDefine("SPELL_MINIGUN_BULLET_LINEAR_DRAG", F, "0");
        SetDefine("SPELL_MINIGUN_BULLET_ANGULAR_DRAG", F, "0");
        engine::Instantiate("pools/Prefabs_Container");
        engine::Runtime::Get().Frames(1);
        PlayerControl* control = PlayerControl::Instance();
        for (const auto& ref : control->globalHeroesScriptList) {
            HeroScript* hero = ref.get();
            if (has(gunners, hero->uniqueID)) {
                guns.push_back(hero->GetSpellMgr()->AddSpellOfClass<SpellMinigun>(
                    HeroSpellsManager::SPELL_MINIGUN, hero));
            } else if (has(fireballers, hero->uniqueID)) {
                hero->FireballHeroesDamage = 1.0f;
                shooters.push_back(hero->GetSpellMgr()->AddSpellOfClass<SpellFireBall>(
                    HeroSpellsManager::SPELL_FIREBALL, hero));
            }
        }
    };
    const auto nearestOpponent = [](const HeroScript& hero) {
        HeroScript* best = nullptr;
        float bestDistance = 0.0f;
        for (const auto& ref : PlayerControl::Instance()->globalHeroesScriptList) {
            HeroScript* other = ref.get();
            if (other->owner == hero.owner) {
                continue;
            }
            const float d = core::Vector3::Distance(other->transform()->position(),
                                                    hero.transform()->position());
            if (best == nullptr || d < bestDistance) {
                best = other;
                bestDistance = d;
            }
        }
        return best;
    };
    const auto rearm = [&] {
        for (SpellMinigun* gun : guns) {
            if (!gun->goSpellComponent) {
                gun->OnExecution(nearestOpponent(*gun->Get_heroOwner()), nullptr);
            }
        }
        for (SpellFireBall* shooter : shooters) {
            if (shooter->WeaponShot.empty()) {
                shooter->OnExecution(nearestOpponent(*shooter->Get_heroOwner()), nullptr);
            }
        }
        // Counted in one frame of 30 only: the scene walk is no part of the frame measured.
        if (++frames % 30 == 0) {
            for (SpellMinigunBullet* bullet :
                 engine::Object::FindObjectsOfType<SpellMinigunBullet>()) {
                bullets += bullet->isInit ? 1 : 0;
            }
        }
    };
    RunMatchFrames(state, false, arm, rearm);
    state.counters["bullets"] = frames >= 30 ? static_cast<double>(bullets) / (frames / 30) : 0.0;
}

// Heroes 0 and 4 fire the minigun, 1 and 5 the fireball.
void BM_MatchFrameProjectiles(benchmark::State& state) {
    RunProjectileFrames(state, {0, 4}, {1, 5});
}

// The frame over the number of minigun bullets in flight: one gunner for about every 50
// bullets asked (none for 0, then heroes 0, 4, 2 and 6), no fireballs. The cost should grow
// by the same amount for every 50 bullets.
void BM_MatchFrameBullets(benchmark::State& state) {
    static const int32_t kGunners[] = {0, 4, 2, 6};
    std::vector<int32_t> gunners;
    for (int64_t i = 0; i < state.range(0) / 50 && i < 4; ++i) {
        gunners.push_back(kGunners[i]);
    }
    RunProjectileFrames(state, gunners, {});
}

// The same bodies in a bare Box2D world: read from the loaded arena, then the arena is dropped.
struct RawArena {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> heroes;
    std::vector<float> speeds;
};

RawArena BuildRaw() {
    LoadArena();
    RawArena raw;
    raw.world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    const auto place = [](engine::Component* c) {
        const core::Vector3 p = c->transform()->position();
        return b2Vec2(p.x / kUnitsPerMeter, p.y / kUnitsPerMeter);
    };
    for (auto* circle : engine::Object::FindObjectsOfType<engine::CircleCollider2D>()) {
        // Triggers (vision circles, the arrow's parts) are no bodies to bounce off.
        if (circle->isTrigger() || !circle->gameObject()->activeInHierarchy()) {
            continue;
        }
        const auto* hero = circle->gameObject()->GetComponent<HeroScript>();
        b2BodyDef def;
        def.position = place(circle);
        if (hero != nullptr) {
            def.type = b2_dynamicBody;
            def.linearDamping = 2.0f;
            def.fixedRotation = true;
            def.bullet = true;
        }
        b2Body* body = raw.world->CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = circle->radius() / kUnitsPerMeter;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        fixture.restitution = hero != nullptr ? 0.8f : 0.6f;
        body->CreateFixture(&fixture);
        if (hero != nullptr) {
            raw.heroes.push_back(body);
            raw.speeds.push_back(hero->get_speed() * kLaunchAmplitude / kUnitsPerMeter);
        }
    }
    for (auto* box : engine::Object::FindObjectsOfType<engine::BoxCollider2D>()) {
        if (box->isTrigger() || !box->gameObject()->activeInHierarchy()) {
            continue;
        }
        b2BodyDef def;
        def.position = place(box);
        b2Body* body = raw.world->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(box->size().x / 2.0f / kUnitsPerMeter,
                       box->size().y / 2.0f / kUnitsPerMeter);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.restitution = 0.6f;
        body->CreateFixture(&fixture);
    }
    core::Statics::ResetAll();
    core::Random::Shared().Seed(1);
    return raw;
}

void BM_RawBox2DFrame(benchmark::State& state) {
    RawArena raw = BuildRaw();
    double accumulator = 0.0;
    const float relaunch = kRelaunchSqrSpeed / (kUnitsPerMeter * kUnitsPerMeter);
    const auto frame = [&] {
        for (size_t i = 0; i < raw.heroes.size(); ++i) {
            if (raw.heroes[i]->GetLinearVelocity().LengthSquared() < relaunch) {
                const core::Vector2 d = RandomDirection();
                raw.heroes[i]->SetLinearVelocity(b2Vec2(d.x * raw.speeds[i], d.y * raw.speeds[i]));
            }
        }
        accumulator += kFrame;
        while (accumulator >= kStep) {
            raw.world->Step(kStep, 8, 3);
            accumulator -= kStep;
        }
    };
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["moving"] = static_cast<double>(raw.heroes.size());
}

// The twin of the match's own Box2D world: every body and every fixture of the loaded arena,
// sensors (the triggers) included, copied as they stand with their shapes, materials, damping,
// masses and flags, and the layer matrix as the contact filter. Box2D then finds the sensors'
// pairs itself (against dynamic bodies) and a listener counts the contacts and sensor
// overlaps that begin and end: the floor for a frame of the same bodies and fixtures.
class TwinListener : public b2ContactFilter, public b2ContactListener {
public:
    bool collides[32][32] = {};
    int64_t begins = 0;
    int64_t sensorBegins = 0;
    int64_t ends = 0;

    static int32_t LayerOf(const b2Fixture* f) {
        return static_cast<int32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer) - 1;
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const int32_t la = LayerOf(a);
        const int32_t lb = LayerOf(b);
        return la >= 0 && lb >= 0 && collides[la][lb];
    }
    void BeginContact(b2Contact* contact) override {
        ++begins;
        sensorBegins += contact->IsTouching() && (contact->GetFixtureA()->IsSensor() ||
                                                  contact->GetFixtureB()->IsSensor())
                            ? 1
                            : 0;
    }
    void EndContact(b2Contact*) override { ++ends; }
};

struct TwinArena {
    TwinListener listener;
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> heroes;
    std::vector<float> speeds;
    int64_t sensors = 0;
};

b2Shape* CopyShape(const b2Shape& shape, b2CircleShape& circle, b2PolygonShape& polygon,
                   b2EdgeShape& edge, b2ChainShape& chain) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            circle = static_cast<const b2CircleShape&>(shape);
            return &circle;
        case b2Shape::e_polygon:
            polygon = static_cast<const b2PolygonShape&>(shape);
            return &polygon;
        case b2Shape::e_edge:
            edge = static_cast<const b2EdgeShape&>(shape);
            return &edge;
        case b2Shape::e_chain: {
            const auto& from = static_cast<const b2ChainShape&>(shape);
            chain.Clear();
            chain.CreateChain(from.m_vertices, from.m_count, from.m_prevVertex, from.m_nextVertex);
            return &chain;
        }
        default:
            return nullptr;
    }
}

std::unique_ptr<TwinArena> BuildTwin() {
    LoadArena();
    auto twin = std::make_unique<TwinArena>();
    const engine::detail::PhysicsSettings& settings = engine::detail::PhysicsSettings::Get();
    for (int32_t a = 0; a < 32; ++a) {
        for (int32_t b = 0; b < 32; ++b) {
            twin->listener.collides[a][b] = settings.Collides(a, b);
        }
    }
    twin->world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    twin->world->SetContactFilter(&twin->listener);
    twin->world->SetContactListener(&twin->listener);
    b2World& from = engine::detail::PhysicsWorld::Current()->world();
    // Box2D keeps its lists newest first: copied oldest first, as they were made.
    std::vector<b2Body*> bodies;
    for (b2Body* body = from.GetBodyList(); body != nullptr; body = body->GetNext()) {
        bodies.insert(bodies.begin(), body);
    }
    std::vector<std::pair<b2Body*, b2Body*>> copies;
    for (b2Body* body : bodies) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.allowSleep = body->IsSleepingAllowed();
        b2Body* copy = twin->world->CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            fixtures.insert(fixtures.begin(), f);
        }
        for (b2Fixture* f : fixtures) {
            b2CircleShape circle;
            b2PolygonShape polygon;
            b2EdgeShape edge;
            b2ChainShape chain;
            b2FixtureDef fd;
            fd.shape = CopyShape(*f->GetShape(), circle, polygon, edge, chain);
            if (fd.shape == nullptr) {
                continue;
            }
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = 0.0f;
            fd.isSensor = f->IsSensor();
            const engine::Collider2D* collider = engine::detail::PhysicsWorld::ColliderOf(f);
            fd.userData.pointer = collider != nullptr
                                      ? static_cast<uintptr_t>(collider->physicsBinding().layer + 1)
                                      : 0;
            copy->CreateFixture(&fd);
            twin->sensors += f->IsSensor() ? 1 : 0;
        }
        if (body->GetType() == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        copies.emplace_back(body, copy);
    }
    for (const auto& ref : PlayerControl::Instance()->globalHeroesScriptList) {
        HeroScript* hero = ref.get();
        const b2Body* body = hero->RigidbodyHero()->physicsBinding().body;
        for (const auto& [original, copy] : copies) {
            if (original == body) {
                twin->heroes.push_back(copy);
                twin->speeds.push_back(hero->get_speed() * kLaunchAmplitude / kUnitsPerMeter);
            }
        }
    }
    core::Statics::ResetAll();
    core::Random::Shared().Seed(1);
    return twin;
}

// The twin stepped as the match steps (1/60 s frames, 0.02 s steps), its heroes relaunched the
// same way.
void BM_RawBox2DTwinFrame(benchmark::State& state) {
    std::unique_ptr<TwinArena> twin = BuildTwin();
    double accumulator = 0.0;
    const float relaunch = kRelaunchSqrSpeed / (kUnitsPerMeter * kUnitsPerMeter);
    const engine::detail::PhysicsSettings settings;
    const auto frame = [&] {
        for (size_t i = 0; i < twin->heroes.size(); ++i) {
            if (twin->heroes[i]->GetLinearVelocity().LengthSquared() < relaunch) {
                const core::Vector2 d = RandomDirection();
                twin->heroes[i]->SetLinearVelocity(
                    b2Vec2(d.x * twin->speeds[i], d.y * twin->speeds[i]));
            }
        }
        accumulator += kFrame;
        while (accumulator >= kStep) {
            twin->world->Step(kStep, settings.velocityIterations, settings.positionIterations);
            accumulator -= kStep;
        }
    };
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    twin->listener.begins = 0;
    twin->listener.sensorBegins = 0;
    for (auto _ : state) {
        frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["moving"] = static_cast<double>(twin->heroes.size());
    state.counters["sensors"] = static_cast<double>(twin->sensors);
    state.counters["bodies"] = static_cast<double>(twin->world->GetBodyCount());
    state.counters["begins_per_frame"] = static_cast<double>(twin->listener.begins) / frames;
    state.counters["sensor_begins_per_frame"] =
        static_cast<double>(twin->listener.sensorBegins) / frames;
    state.counters["contacts"] = static_cast<double>(twin->world->GetContactCount());
}

}  // namespace

BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameAiming)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameProjectiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameBullets)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DTwinFrame)->Unit(benchmark::kMicrosecond);
