/*
 * Hides heroes of the bush's side and keeps the picture, the shadow and the hero list in step with
 * who is inside. Live triggers filter the collider through HeroOf, apply the entry or exit rules,
 * then write a record; PlayRecord feeds the same two rule methods from a record. Entry adds a hero
 * to heroList and may move the pieces out through SeeThrough, and the exit of the last hero puts
 * them back through resetInParent. That return needs the container and sibling index that Start
 * reads from the hierarchy, so Start must run before a hero enters.
 */
#include "match/arena/Bush.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Obstacle.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroVisionHooks.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using GAME_MODE = GameConstants::GAME_MODE;

constexpr const char* kLog = "bush";
constexpr const char* kProjectiles = "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";
constexpr float kFadeWait = 1.0f;

// The static `registered` makes the clearing hook register once, at the first call, whichever bush
// makes it. The list holds Refs, so a reader must expect null entries: All skips them, and
// OnDestroy sweeps them out along with the leaving bush.
std::vector<engine::Ref<Bush>>& Live() {
    static std::vector<engine::Ref<Bush>> bushes;
    static const bool registered = [] {
        core::Statics::Register("Bush::live", [] { Live().clear(); });
        return true;
    }();
    (void)registered;
    return bushes;
}

bool Gone(const engine::Object& object) {
    return object.IsDestroyed() || object.IsDestroyPending() || object.IsTearingDown();
}

bool Has(const std::vector<engine::Ref<HeroScript>>& list, const HeroScript* hero) {
    return std::any_of(list.begin(), list.end(),
                       [hero](const engine::Ref<HeroScript>& held) { return held.get() == hero; });
}

// Works from a Ref and not from `this`, because the bush can go away during a wait. The loop
// fetches the bush and its image again at each frame before touching them.
engine::Routine FadeOut(engine::Ref<Bush> bush) {
    co_await engine::WaitForSeconds(kFadeWait);
    Bush* alive = bush.get();
    engine::Image* image = alive != nullptr ? alive->bushImage.get() : nullptr;
    if (image == nullptr) {
        if (alive != nullptr) {
            alive->resetInParent();
        }
        co_return;
    }
    const core::Color start = image->color;
    const float from = alive->bushTransparency;
    float t = 0.0f;
    while (t < 1.0f) {
        alive = bush.get();
        image = alive != nullptr ? alive->bushImage.get() : nullptr;
        if (image == nullptr) {
            co_return;
        }
        // Only the alpha moves: from 0.5, t = 0.5 gives 0.5 + (0 - 0.5) * 0.5 = 0.25. The colour
        // is rebuilt from `start`, so a colour set elsewhere during the fade is overwritten at the
        // next frame.
        image->color = core::Color{start.r, start.g, start.b, from + (0.0f - from) * t};
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if ((alive = bush.get()) != nullptr) {
        alive->resetInParent();
    }
}

}  // namespace

// --- the bush ---

void Bush::Awake() {
    ui::SetShown(tapDetector, false);
}

void Bush::Start() {
    GoCIRoundBased::Start();
    // SeeThrough and FadeOut both read this value, so a fade starts from the alpha that a
    // see-through bush already has.
    if (const Round_Manager* rounds = Round_Manager::instance.get()) {
        bushTransparency = rounds->bushTransparency;
    }
    // Read while the group is still in its home place. Once SeeThrough has moved the group, its
    // parent would be the projectiles container, and resetInParent would send it there.
    engine::Transform* group = transform()->parent();
    if (group != nullptr) {
        bushContainer = engine::Ref<engine::Transform>(group->parent());
        bush_IndexInChildren = group->GetSiblingIndex();
    }
    engine::Transform* container = bushContainer.get();
    auto* obstacle = container != nullptr
                         ? container->gameObject()->GetComponent<CollidableObstacle>()
                         : nullptr;
    // A bush with neither an obstacle nor a spot is logged. Without a spot Side answers NEUTRAL,
    // so such a bush hides nobody.
    if (obstacle != nullptr) {
        obstacle->bushChild = engine::Ref<Bush>(this);
    } else if (!spellGrowForestParent) {
        core::Log::Error(kLog, "bush " + gameObject()->name() + " has no grow spot");
    }
    std::vector<engine::Ref<Bush>>& live = Live();
    // The search keeps a bush from being listed twice, which would make All return it twice.
    if (std::none_of(live.begin(), live.end(),
                     [this](const engine::Ref<Bush>& held) { return held.get() == this; })) {
        live.emplace_back(this);
    }
}

void Bush::OnDisable() {
    ReleaseLoot();
}

void Bush::OnDestroy() {
    std::erase_if(Live(), [this](const engine::Ref<Bush>& held) {
        return held.get() == nullptr || held.get() == this;
    });
    GoCIRoundBased::OnDestroy();
}

Bush::PLAYER_ID Bush::Side() const {
    const SpellGrowForest_Trigger* spot = spellGrowForestParent.get();
    return spot != nullptr ? spot->player_owner() : PLAYER_ID::NEUTRAL;
}

engine::Collider2D* Bush::BushCollider() const {
    return gameObject()->GetComponent<engine::PolygonCollider2D>();
}

HeroScript* Bush::HeroOf(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag("HERO")) {
        return nullptr;
    }
    HeroScript* hero = other->gameObject()->GetComponent<HeroScript>();
    // A hero whose destruction has begun (the scene is unloading) is no longer in play.
    if (hero == nullptr || Gone(*hero) || Gone(*hero->gameObject())) {
        return nullptr;
    }
    return hero;
}

void Bush::Record(HeroScript& hero, MoveRecordFormat::CollisionType type) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        const core::Vector3 at = transform()->position();
        sync->AddCollisionInfo_Sampler(this, &hero, core::Vector2(at), type);
    }
}

// The record and the spells' notice follow whatever the entry rules decided. A hero of the other
// side is therefore recorded too, and playback turns him away by the same side test.
void Bush::OnTriggerEnter2D(engine::Collider2D* other) {
    HeroScript* hero = HeroOf(other);
    if (hero == nullptr) {
        return;
    }
    OnReplaySimulation_CollisionEnter(hero);
    Record(*hero, MoveRecordFormat::CollisionType::BUSH_COLLIDER_ENTER);
    BushSpells::Current().OnBushEnter(*hero, *this);
}

void Bush::OnTriggerExit2D(engine::Collider2D* other) {
    HeroScript* hero = HeroOf(other);
    if (hero == nullptr) {
        return;
    }
    OnReplaySimulation_CollisionExit(hero);
    Record(*hero, MoveRecordFormat::CollisionType::BUSH_COLLIDER_EXIT);
}

// In a local game the heroes of both sides are seen through the bush. Outside local games and
// replays, a missing PlayerControl answers false, so the bush stays opaque.
bool Bush::ViewerSees(const HeroScript& hero) {
    switch (GameConstants::GAME_MODE_CURRENT) {
        case GAME_MODE::LOCAL:
            return true;
        case GAME_MODE::REPLAY:
            return HeroReplayView::IsWatchingPlayer(hero.GetOwner());
        default: {
            const PlayerControl* control = PlayerControl::Instance();
            return control != nullptr && control->player_owner == hero.GetOwner();
        }
    }
}

// A hero already listed is ignored, so a repeated entry changes nothing. NEUTRAL is refused on its
// own, since a hero whose owner equals it would otherwise pass the comparison.
void Bush::OnReplaySimulation_CollisionEnter(HeroScript* hero) {
    if (hero == nullptr || Has(heroList, hero)) {
        return;
    }
    const PLAYER_ID side = Side();
    if (side == PLAYER_ID::NEUTRAL || hero->GetOwner() != side) {
        return;
    }
    heroList.emplace_back(hero);
    // Such a hero is listed but not marked as hidden here. Being in heroList is what lets his exit
    // run later.
    if (hero->forceVisionInBush) {
        resetInParent();
        SetAlpha(1.0f);
        return;
    }
    hero->set_isInBush(true, this);
    hero->set_OpponentVisibility(false, false);
    if (ViewerSees(*hero)) {
        SeeThrough();
    }
}

// Acts only for a listed hero, so when an exit is both called directly and raised by the trigger,
// the second one does nothing. With two heroes inside, the first to leave keeps the see-through
// picture for the other.
void Bush::OnReplaySimulation_CollisionExit(HeroScript* hero) {
    if (hero == nullptr || !Has(heroList, hero) || hero->GetOwner() != Side()) {
        return;
    }
    std::erase_if(heroList,
                  [hero](const engine::Ref<HeroScript>& held) { return held.get() == hero; });
    hero->set_isInBush(false, nullptr);
    hero->CheckVisibility(false);
    if (heroList.empty()) {
        resetInParent();
        SetAlpha(1.0f);
    }
}

void Bush::SeeThrough() {
    engine::Transform* group = transform()->parent();
    // The shadow is a child of the group, so it moves to the container first; otherwise it would
    // follow the group among the projectiles.
    if (engine::GameObject* shade = shadow.get()) {
        if (engine::Transform* container = bushContainer.get()) {
            shade->transform()->SetParent(container, true);
        }
    }
    engine::GameObject* projectiles = engine::GameObject::Find(kProjectiles);
    if (group != nullptr && projectiles != nullptr) {
        group->SetParent(projectiles->transform(), true);
    }
    SetAlpha(bushTransparency);
}

void Bush::SetAlpha(float alpha) {
    if (engine::Image* image = bushImage.get()) {
        image->color.a = alpha;
    }
}

void Bush::resetInParent() {
    engine::Transform* container = bushContainer.get();
    if (container == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    // Undoes SeeThrough: the shadow rejoins the group as its first child, then the group goes
    // home. The sibling index is set after the parent because it counts among the new parent's
    // children.
    engine::Transform* group = transform()->parent();
    if (engine::GameObject* shade = shadow.get()) {
        if (group != nullptr) {
            shade->transform()->SetParent(group, true);
            shade->transform()->SetAsFirstSibling();
        }
    }
    if (group != nullptr) {
        group->SetParent(container, true);
        group->SetSiblingIndex(bush_IndexInChildren);
    }
}

void Bush::ToDoBeforeDesactivation(bool fadeOut) {
    // The loop walks a copy, so a change to heroList made during the hero calls cannot invalidate
    // it.
    const std::vector<engine::Ref<HeroScript>> inside = heroList;
    for (const engine::Ref<HeroScript>& held : inside) {
        if (HeroScript* hero = held.get()) {
            hero->set_isInBush(false, this);
            hero->CheckVisibility(false);
        }
    }
    heroList.clear();
    if (fadeOut) {
        if (PlayerControl* control = PlayerControl::Instance()) {
            control->StartCoroutine(FadeOutBush());
        }
    }
}

engine::Routine Bush::FadeOutBush() {
    return FadeOut(engine::Ref<Bush>(this));
}

// Each call adds one entry, so the size of resources is both the count GetTimerBonusCount answers
// and the number of releases ReleaseLoot will make.
void Bush::AddResourceBonus() {
    Analytics_Manager::AddResource("bush_available", 1);
    resources.push_back({MatchDefines::Float("BUSH_LOOT_TIME_ON_GROUND", 0.0f)});
    if (BushTapDetector* tap = tapDetector.get()) {
        tap->gameObject()->SetActive(gameObject()->activeInHierarchy());
    }
}

// Gives back one timer bonus per entry held: three entries make three calls. The copy fixes that
// number even if resources changes meanwhile, and the clear makes a second call release nothing.
void Bush::ReleaseLoot() {
    const std::vector<TimerBonusInBush> held = resources;
    for (size_t i = 0; i < held.size(); ++i) {
        if (Resources_Manager* loot = Resources_Manager::instance.get()) {
            loot->ReleaseTimerBonus();
        }
    }
    resources.clear();
}

std::vector<Bush*> Bush::All() {
    std::vector<Bush*> found;
    for (const engine::Ref<Bush>& held : Live()) {
        if (Bush* bush = held.get()) {
            found.push_back(bush);
        }
    }
    return found;
}

bool Bush::PlayRecord(const MoveRecordFormat::CollisionInfo& record) {
    using Kind = MoveRecordFormat::CollisionType;
    if (record.type != Kind::BUSH_COLLIDER_ENTER && record.type != Kind::BUSH_COLLIDER_EXIT) {
        return false;
    }
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return false;
    }
    // Source and target follow the order in which Record passes them. The casts make an id that
    // resolves to another kind of collider count as missing.
    auto* bush = dynamic_cast<Bush*>(sync->GetCollider(record.idSrc));
    auto* hero = dynamic_cast<HeroScript*>(sync->GetCollider(record.idTarget));
    if (bush == nullptr || hero == nullptr) {
        return false;
    }
    if (record.type == Kind::BUSH_COLLIDER_ENTER) {
        bush->OnReplaySimulation_CollisionEnter(hero);
    } else {
        bush->OnReplaySimulation_CollisionExit(hero);
    }
    return true;
}

void Bush::Register() {
    // heroList, resources, bushContainer, bush_IndexInChildren and bushTransparency are left out:
    // they are run-time state, filled by Start or by the heroes and loot that come in.
    engine::ComponentRegistry::Register<Bush>("Bush")
        .Base<GoCIRoundBased>()
        .Member("spellGrowForestParent", &Bush::spellGrowForestParent)
        .Member("tapDetector", &Bush::tapDetector)
        .Member("animator", &Bush::animator)
        .Member("goldAndKeyFinalPositionTransform", &Bush::goldAndKeyFinalPositionTransform)
        .Member("bushImage", &Bush::bushImage)
        .Member("shadow", &Bush::shadow);
}

void BushTapDetector::OnMouseDown() {
    if (Bush* bush = targetBush.get()) {
        bush->OnTap();
    }
}

void BushTapDetector::Register() {
    engine::ComponentRegistry::Register<BushTapDetector>("BushTapDetector")
        .Member("targetBush", &BushTapDetector::targetBush);
}
