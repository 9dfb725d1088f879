// One frame of the match on the test arena (assets/scenes/Game.json) with all eight heroes
// moving: the physics, the move sampler and every match script, beside a raw Box2D world of
// the same bodies stepped the same way (0.02 s steps fed by 1/60 s frames). Heroes that slow
// down are launched again, through MoveHero in the match and by setting the velocity in the
// raw world, from the same seeded random directions.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppComponents.h"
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
#include "match/spells/projectiles/ProjectileRules.h"
#include "match/spells/projectiles/SpellFireBall.h"
#include "match/spells/projectiles/SpellMinigun.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/camera/CameraComponents.h"
#include "ui/curves/CurveComponents.h"
#include "ui/widgets/WidgetComponents.h"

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
    RegisterAppComponents();  // the application's kinds the match scene places
    RegisterMatchComponents();
    RegisterCurveComponents();   // the heroes' idle animations
    RegisterCameraComponents();  // the camera's fit to the window
    RegisterWidgetComponents();  // the top bar's opening hook
    engine::Assets::SetRoot({});
    core::Random::Shared().Seed(1);
    // The template pools' limits (those content/defines.json ships): the scene's pool starts
    // with them, and the coins a hit drops are taken from it.
    SetDefine("POOL_PREFAB_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "200");
    SetDefine("POOL_PREFAB_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "120");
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

core::Vector2 RandomDirection(core::Random& random = core::Random::Shared()) {
    const float a = random.Range(0.0f, 6.2831853f);
    return {std::cos(a), std::sin(a)};
}

// With `aiming`, side 1's first hero is held selected under the shown arrow, which turns a
// little every frame: the arrow's layout, first-contact cast and close-contact circle run in
// every frame, as they do while a person aims; that hero is not relaunched.
//
// `arm` runs once the arena has loaded, `rearm` before every frame (the projectile case keeps
// its spells firing through them). `beside` runs after every frame measured, timed apart:
// "frame_us" is then the match frame alone, "beside_us" what `beside` took.
void RunMatchFrames(benchmark::State& state, bool aiming,
                    const std::function<void()>& arm = nullptr,
                    const std::function<void()>& rearm = nullptr,
                    const std::function<void()>& beside = nullptr) {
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
    using Clock = std::chrono::steady_clock;
    Clock::duration inFrame{};
    Clock::duration inBeside{};
    for (auto _ : state) {
        const Clock::time_point start = beside ? Clock::now() : Clock::time_point{};
        keepMoving();
        runtime.Step(kFrame);
        contacts += aiming && arrow->GetCurrentHit().Collider ? 1 : 0;
        if (beside) {
            const Clock::time_point framed = Clock::now();
            beside();
            inFrame += framed - start;
            inBeside += Clock::now() - framed;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    if (beside) {
        const auto us = [&](Clock::duration d) {
            return std::chrono::duration<double, std::micro>(d).count() / frames;
        };
        state.counters["frame_us"] = us(inFrame);
        state.counters["beside_us"] = us(inBeside);
    }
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

// The spells a projectile case keeps firing.
struct Gunnery {
    std::vector<SpellMinigun*> guns;
    std::vector<SpellFireBall*> shooters;
};

bool Has(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The minigun of the heroes of `gunners` (without the hold, so that they keep rolling: about 50
// bouncing bullets a second each) and the fireball of those of `fireballers`, on the loaded
// arena.
Gunnery ArmSpells(const std::vector<int32_t>& gunners, const std::vector<int32_t>& fireballers) {
    Gunnery armed;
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
        if (Has(gunners, hero->uniqueID)) {
            armed.guns.push_back(hero->GetSpellMgr()->AddSpellOfClass<SpellMinigun>(
                HeroSpellsManager::SPELL_MINIGUN, hero));
        } else if (Has(fireballers, hero->uniqueID)) {
            hero->FireballHeroesDamage = 1.0f;
            armed.shooters.push_back(hero->GetSpellMgr()->AddSpellOfClass<SpellFireBall>(
                HeroSpellsManager::SPELL_FIREBALL, hero));
        }
    }
    return armed;
}

HeroScript* NearestOpponent(const HeroScript& hero) {
    HeroScript* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : PlayerControl::Instance()->globalHeroesScriptList) {
        HeroScript* other = ref.get();
        if (other->owner == hero.owner) {
            continue;
        }
        const float d =
            core::Vector3::Distance(other->transform()->position(), hero.transform()->position());
        if (best == nullptr || d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

// Each spell again as soon as its previous burst or shot is over.
void Rearm(const Gunnery& armed) {
    for (SpellMinigun* gun : armed.guns) {
        if (!gun->goSpellComponent) {
            gun->OnExecution(NearestOpponent(*gun->Get_heroOwner()), nullptr);
        }
    }
    for (SpellFireBall* shooter : armed.shooters) {
        if (shooter->WeaponShot.empty()) {
            shooter->OnExecution(NearestOpponent(*shooter->Get_heroOwner()), nullptr);
        }
    }
}

// The minigun bullets in flight: those under the projectiles' container, launched.
int64_t BulletsInFlight() {
    engine::GameObject* container =
        engine::GameObject::Find(ProjectileRules::kProjectilesContainer);
    if (container == nullptr) {
        return 0;
    }
    int64_t n = 0;
    engine::Transform* t = container->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const auto* bullet = t->GetChild(i)->gameObject()->GetComponent<SpellMinigunBullet>();
        n += bullet != nullptr && bullet->isInit ? 1 : 0;
    }
    return n;
}

// Projectile spells kept firing all the time (ArmSpells, Rearm). "bullets": the minigun bullets
// in flight in a frame.
void RunProjectileFrames(benchmark::State& state, const std::vector<int32_t>& gunners,
                         const std::vector<int32_t>& fireballers,
                         const std::function<void()>& beside = nullptr) {
    Gunnery armed;
    int64_t bullets = 0;
    int64_t frames = 0;
    const auto arm = [&] { armed = ArmSpells(gunners, fireballers); };
    const auto rearm = [&] {
        Rearm(armed);
        // Counted in one frame of 30 only: no part of the frame measured.
        if (++frames % 30 == 0) {
            bullets += BulletsInFlight();
        }
    };
    RunMatchFrames(state, false, arm, rearm, beside);
    state.counters["bullets"] = frames >= 30 ? static_cast<double>(bullets) / (frames / 30) : 0.0;
}

// Heroes 0 and 4 fire the minigun, 1 and 5 the fireball.
void BM_MatchFrameProjectiles(benchmark::State& state) {
    RunProjectileFrames(state, {0, 4}, {1, 5});
}

// The gunners of BM_MatchFrameBullets/N: one for about every 50 bullets asked (none for 0, then
// heroes 0, 4, 2 and 6).
std::vector<int32_t> GunnersFor(int64_t bullets) {
    static const int32_t kGunners[] = {0, 4, 2, 6};
    std::vector<int32_t> gunners;
    for (int64_t i = 0; i < bullets / 50 && i < 4; ++i) {
        gunners.push_back(kGunners[i]);
    }
    return gunners;
}

// The frame over the number of minigun bullets in flight: one gunner for about every 50
// bullets asked (none for 0, then heroes 0, 4, 2 and 6), no fireballs. The cost should grow
// by the same amount for every 50 bullets.
void BM_MatchFrameBullets(benchmark::State& state) {
    RunProjectileFrames(state, GunnersFor(state.range(0)), {});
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
    // A solid contact of a bullet (a body whose user data is its index + 1) that ended.
    struct Ended {
        size_t bullet;
        const b2Body* other;
    };

    bool collides[32][32] = {};
    int64_t begins = 0;
    int64_t sensorBegins = 0;
    int64_t ends = 0;
    std::vector<Ended> ended;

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
    void EndContact(b2Contact* contact) override {
        ++ends;
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor()) {
            return;
        }
        for (const auto& [mine, other] : {std::pair{a, b}, std::pair{b, a}}) {
            if (const uintptr_t tag = mine->GetBody()->GetUserData().pointer; tag != 0) {
                ended.push_back({static_cast<size_t>(tag - 1), other->GetBody()});
            }
        }
    }
};

// A minigun bullet as the match's world holds it, and the gun's settings.
struct TwinBulletKind {
    b2BodyDef body;
    b2MassData mass{};
    b2CircleShape shape;
    b2FixtureDef fixture;
    float rateOfFire = 0.0f;  // seconds
    float burst = 0.0f;       // seconds
    float turns = 0.0f;       // full turns a burst
    int32_t bounces = 0;      // contacts that may end before the last
    float lifetime = 0.0f;    // seconds
    float speed = 0.0f;       // metres / s
    int32_t layers[2] = {};   // each side's bullets' layer
};

struct TwinBullet {
    b2Body* body = nullptr;
    float age = 0.0f;
    int32_t bouncesLeft = 0;
    int32_t side = 0;
    bool live = false;
};

// A gunner of the twin: one bullet every rateOfFire seconds of its burst from its hero's
// centre, the direction turning so that a burst makes `turns` full turns.
struct TwinGun {
    size_t hero = 0;
    int32_t side = 0;  // 0 for side 1
    bool firing = false;
    float life = 0.0f;
    float pending = 0.0f;
    b2Vec2 direction{1.0f, 0.0f};
};

struct TwinArena {
    TwinListener listener;
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> heroes;
    std::vector<int32_t> heroSides;  // 0 for side 1
    std::vector<float> speeds;
    int64_t sensors = 0;
    core::Random random{1};
    double accumulator = 0.0;
    TwinBulletKind kind;
    std::vector<TwinGun> guns;
    std::vector<TwinBullet> bullets;
    std::vector<size_t> parked;  // bullets out of play, their bodies disabled
    int64_t inFlight = 0;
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

// The bullet of a minigun already fired in the loaded match, read from the match's world.
void ReadBulletKind(TwinArena& twin, const SpellMinigun& gun) {
    const SpellMinigunBullet* bullet = nullptr;
    for (int i = 0; i < 60 && bullet == nullptr; ++i) {
        engine::Runtime::Get().Step(kFrame);
        for (SpellMinigunBullet* b : engine::Object::FindObjectsOfType<SpellMinigunBullet>()) {
            bullet = b->isInit ? b : bullet;
        }
    }
    if (bullet == nullptr) {
        return;
    }
    const b2Body* body = bullet->GetComponent<engine::Rigidbody2D>()->physicsBinding().body;
    const b2Fixture* f = body->GetFixtureList();
    TwinBulletKind& kind = twin.kind;
    kind.body.type = body->GetType();
    kind.body.linearDamping = body->GetLinearDamping();
    kind.body.angularDamping = body->GetAngularDamping();
    kind.body.fixedRotation = body->IsFixedRotation();
    kind.body.bullet = body->IsBullet();
    kind.body.allowSleep = body->IsSleepingAllowed();
    kind.body.gravityScale = body->GetGravityScale();
    body->GetMassData(&kind.mass);
    kind.shape = *static_cast<const b2CircleShape*>(f->GetShape());
    kind.fixture.shape = &kind.shape;
    kind.fixture.friction = f->GetFriction();
    kind.fixture.restitution = f->GetRestitution();
    kind.fixture.restitutionThreshold = f->GetRestitutionThreshold();
    kind.fixture.density = 0.0f;
    kind.rateOfFire = gun.weaponRateOfFire;
    kind.burst = gun.weaponRafaleOfShootingTime;
    kind.turns = gun.weaponNumberOfTurns;
    kind.bounces = gun.bulletCollisionMax;
    kind.lifetime = gun.bulletLifeTime;
    kind.speed = gun.bulletVelocity / kUnitsPerMeter;
    kind.layers[0] = ProjectileRules::NoAllyLayer(GameConstants::PLAYER_ID::PLAYER_1);
    kind.layers[1] = ProjectileRules::NoAllyLayer(GameConstants::PLAYER_ID::PLAYER_2);
}

// With `gunners`, the twin fires the minigun's bullets from those heroes as the match does.
std::unique_ptr<TwinArena> BuildTwin(const std::vector<int32_t>& gunners = {}) {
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
                const int32_t side = hero->GetOwner() == GameConstants::PLAYER_ID::PLAYER_1 ? 0 : 1;
                if (Has(gunners, hero->uniqueID)) {
                    twin->guns.push_back({.hero = twin->heroes.size(), .side = side});
                }
                twin->heroes.push_back(copy);
                twin->heroSides.push_back(side);
                twin->speeds.push_back(hero->get_speed() * kLaunchAmplitude / kUnitsPerMeter);
            }
        }
    }
    if (!twin->guns.empty()) {
        const Gunnery armed = ArmSpells(gunners, {});
        Rearm(armed);
        ReadBulletKind(*twin, *armed.guns.front());
    }
    core::Statics::ResetAll();
    core::Random::Shared().Seed(1);
    return twin;
}

b2Vec2 TurnedBy(b2Vec2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void ParkBullet(TwinArena& twin, size_t i) {
    TwinBullet& bullet = twin.bullets[i];
    bullet.live = false;
    bullet.body->SetLinearVelocity(b2Vec2_zero);
    bullet.body->SetEnabled(false);
    twin.parked.push_back(i);
}

// One bullet of `gun` as the minigun fires it: a little off the hero's centre and off the
// gun's direction, at 90 to 110 % of the speed, a parked one again when there is one.
void FireBullet(TwinArena& twin, const TwinGun& gun) {
    const TwinBulletKind& kind = twin.kind;
    core::Random& random = twin.random;
    const b2Vec2 at =
        twin.heroes[gun.hero]->GetPosition() +
        (1.0f / kUnitsPerMeter) * b2Vec2(random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f));
    b2Vec2 direction(gun.direction.x * (1.0f + random.Range(-0.05f, 0.05f)),
                     gun.direction.y * (1.0f + random.Range(-0.05f, 0.05f)));
    direction.Normalize();
    const float angle = std::atan2(direction.y, direction.x) - 3.14159265f / 2.0f;
    size_t i = twin.bullets.size();
    if (!twin.parked.empty()) {
        i = twin.parked.back();
        twin.parked.pop_back();
    } else {
        b2BodyDef def = kind.body;
        def.enabled = false;
        def.userData.pointer = static_cast<uintptr_t>(i + 1);
        b2Body* body = twin.world->CreateBody(&def);
        body->CreateFixture(&kind.fixture);
        body->SetMassData(&kind.mass);
        twin.bullets.push_back({.body = body});
    }
    TwinBullet& bullet = twin.bullets[i];
    bullet.age = 0.0f;
    bullet.bouncesLeft = kind.bounces;
    bullet.side = gun.side;
    bullet.live = true;
    bullet.body->GetFixtureList()->GetUserData().pointer =
        static_cast<uintptr_t>(kind.layers[gun.side] + 1);
    bullet.body->SetTransform(at, angle);
    bullet.body->SetEnabled(true);
    bullet.body->SetLinearVelocity(kind.speed * random.Range(0.9f, 1.1f) * direction);
    bullet.body->SetAwake(true);
}

// What the guns do before a step: a burst starts toward the nearest opponent once the last
// is over (at the frame's start, `starting`), each firing gun fires what its rate owes.
void ArmTwinGuns(TwinArena& twin, bool starting, float dt) {
    const TwinBulletKind& kind = twin.kind;
    for (TwinGun& gun : twin.guns) {
        if (starting && !gun.firing) {
            const b2Vec2 from = twin.heroes[gun.hero]->GetPosition();
            b2Vec2 best = from;
            float bestDistance = -1.0f;
            for (size_t h = 0; h < twin.heroes.size(); ++h) {
                const float d = b2Distance(from, twin.heroes[h]->GetPosition());
                if (twin.heroSides[h] != gun.side && (bestDistance < 0.0f || d < bestDistance)) {
                    best = twin.heroes[h]->GetPosition();
                    bestDistance = d;
                }
            }
            gun.direction = best - from;
            gun.direction.Normalize();
            gun.firing = true;
            gun.life = 0.0f;
            gun.pending = 0.0f;
        }
        if (starting || !gun.firing || kind.rateOfFire <= 0.0f) {
            continue;
        }
        gun.life += dt;
        gun.pending += dt;
        const float turn =
            kind.rateOfFire * kind.turns * (gun.side == 0 ? 1.0f : -1.0f) * 360.0f / kind.burst;
        while (gun.pending >= kind.rateOfFire) {
            gun.direction = TurnedBy(gun.direction, turn);
            gun.pending -= kind.rateOfFire;
            FireBullet(twin, gun);
        }
        gun.firing = gun.life < kind.burst;
    }
}

// The bullets' contacts that ended in a step: an opponent hero is hit (the bullet is done),
// anything else is a bounce (the bullet turns, or is done once its bounces are spent).
void SettleTwinBullets(TwinArena& twin) {
    for (const TwinListener::Ended& e : twin.listener.ended) {
        TwinBullet& bullet = twin.bullets[e.bullet];
        if (!bullet.live) {
            continue;
        }
        bool hero = false;
        for (size_t h = 0; h < twin.heroes.size(); ++h) {
            hero = hero || (twin.heroes[h] == e.other && twin.heroSides[h] != bullet.side);
        }
        if (!hero && --bullet.bouncesLeft >= 0) {
            const b2Vec2 v = bullet.body->GetLinearVelocity();
            const float degrees = std::atan2(v.y, v.x) * 180.0f / 3.14159265f - 90.0f +
                                  twin.random.Range(-30.0f, 30.0f);
            bullet.body->SetTransform(bullet.body->GetPosition(), degrees * 3.14159265f / 180.0f);
            continue;
        }
        ParkBullet(twin, e.bullet);
    }
    twin.listener.ended.clear();
}

// One 1/60 s frame of the twin: heroes relaunched, then the steps the accumulator owes, each
// with its guns and bullets, then the bullets age.
void TwinFrame(TwinArena& twin, const engine::detail::PhysicsSettings& settings) {
    const float relaunch = kRelaunchSqrSpeed / (kUnitsPerMeter * kUnitsPerMeter);
    for (size_t i = 0; i < twin.heroes.size(); ++i) {
        if (twin.heroes[i]->GetLinearVelocity().LengthSquared() < relaunch) {
            const core::Vector2 d = RandomDirection(twin.random);
            twin.heroes[i]->SetLinearVelocity(b2Vec2(d.x * twin.speeds[i], d.y * twin.speeds[i]));
        }
    }
    ArmTwinGuns(twin, true, 0.0f);
    twin.accumulator += kFrame;
    while (twin.accumulator >= kStep) {
        ArmTwinGuns(twin, false, kStep);
        twin.world->Step(kStep, settings.velocityIterations, settings.positionIterations);
        SettleTwinBullets(twin);
        twin.accumulator -= kStep;
    }
    for (size_t i = 0; i < twin.bullets.size(); ++i) {
        TwinBullet& bullet = twin.bullets[i];
        if (bullet.live && (bullet.age += static_cast<float>(kFrame)) >= twin.kind.lifetime) {
            ParkBullet(twin, i);
        }
        twin.inFlight += bullet.live ? 1 : 0;
    }
}

// The twin stepped as the match steps (1/60 s frames, 0.02 s steps), its heroes relaunched the
// same way.
void BM_RawBox2DTwinFrame(benchmark::State& state) {
    std::unique_ptr<TwinArena> twin = BuildTwin();
    const engine::detail::PhysicsSettings settings;
    for (int i = 0; i < 120; ++i) {
        TwinFrame(*twin, settings);
    }
    twin->listener.begins = 0;
    twin->listener.sensorBegins = 0;
    for (auto _ : state) {
        TwinFrame(*twin, settings);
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

// The twin with the bullets of BM_MatchFrameBullets/N: the same guns fire the same bullets (the
// body, shape, material and flags read from a bullet the match fired) at the same rate, speed,
// spread and turn, living as long and bouncing as often. "bullets": in flight in a frame.
void BM_RawBox2DTwinBullets(benchmark::State& state) {
    std::unique_ptr<TwinArena> twin = BuildTwin(GunnersFor(state.range(0)));
    const engine::detail::PhysicsSettings settings;
    for (int i = 0; i < 120; ++i) {
        TwinFrame(*twin, settings);
    }
    twin->inFlight = 0;
    for (auto _ : state) {
        TwinFrame(*twin, settings);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["bullets"] = static_cast<double>(twin->inFlight) / frames;
    state.counters["contacts"] = static_cast<double>(twin->world->GetContactCount());
}

// BM_MatchFrameBullets/N and its twin with bullets frame by frame in one run, each timed apart:
// "frame_us" the match frame, "twin_us" the twin's, "facade_us" the difference (what the match
// adds to Box2D), and over the /0 run of the same process the cost a bullet of each
// ("facade_per_bullet_us", "twin_per_bullet_us": the growth from /0 over the bullets in flight).
void BM_MatchFrameBulletsBesideTwin(benchmark::State& state) {
    static double facadeAtZero = -1.0;
    static double twinAtZero = -1.0;
    const std::vector<int32_t> gunners = GunnersFor(state.range(0));
    std::unique_ptr<TwinArena> twin = BuildTwin(gunners);
    const engine::detail::PhysicsSettings settings;
    for (int i = 0; i < 120; ++i) {
        TwinFrame(*twin, settings);
    }
    int64_t twinFrames = 0;
    twin->inFlight = 0;
    RunProjectileFrames(state, gunners, {}, [&] {
        TwinFrame(*twin, settings);
        ++twinFrames;
    });
    const double frame = state.counters["frame_us"];
    const double raw = state.counters["beside_us"];
    state.counters.erase("beside_us");
    state.counters["twin_us"] = raw;
    state.counters["facade_us"] = frame - raw;
    const double twinBullets =
        twinFrames > 0 ? static_cast<double>(twin->inFlight) / static_cast<double>(twinFrames)
                       : 0.0;
    state.counters["twin_bullets"] = twinBullets;
    if (state.range(0) == 0) {
        facadeAtZero = frame - raw;
        twinAtZero = raw;
    } else if (facadeAtZero >= 0.0) {
        const double bullets = state.counters["bullets"];
        if (bullets > 0.0) {
            state.counters["facade_per_bullet_us"] = (frame - raw - facadeAtZero) / bullets;
        }
        if (twinBullets > 0.0) {
            state.counters["twin_per_bullet_us"] = (raw - twinAtZero) / twinBullets;
        }
    }
}

}  // namespace

BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameAiming)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameProjectiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameBullets)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DTwinFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DTwinBullets)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameBulletsBesideTwin)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
