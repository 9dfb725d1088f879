/*
 * Hands whirlwinds from a pool to the side's living heroes, merges them when a fast carrier meets
 * an ally, and spends them as damage on opponents. A whirlwind's trigger leads to
 * OnLightningCollide, which decides on the client that owns the turn, updates the whirlwind lists
 * and carrier states, and dispatches a record that OnReceiveReplayArgs plays back. Both maps are
 * keyed by uniqueID, while the records carry the hero's index. A spent carrier turns inactive, and
 * once none is left in the default state the next turn switch hands out a new set.
 */
#include "match/items/attached/ItemLightning.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/RecordedHero.h"
#include "match/items/powers/PowerContext.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace {

constexpr const char* kLog = "items";
constexpr const char* kSpellEffectPath =
    "Animated_Graphics_Container/Animated_Graphics/SpellEffect";

// Records hold heroes as index text. A missing key arrives here as null and gives a null hero,
// which the callers test before acting.
HeroScript* HeroAtIndex(const std::string* text) {
    if (text == nullptr) {
        return nullptr;
    }
    return RecordedHero(*text, "lightning", kLog);
}

void AddAnalytics(GameConstants::PLAYER_ID side, const char* key, int32_t value) {
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsSceneObjects(side, key, value, false);
    }
}

// Adds to the current speed rather than setting it, so every transfer of a whirlwind makes it spin
// faster. Without the child or its particle system nothing happens.
void AddTimeScale(engine::GameObject* whirlwind, float delta) {
    engine::Transform* child = whirlwind->transform()->Find("WhirlWind");
    auto* system =
        child != nullptr ? child->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    if (system != nullptr) {
        system->main.simulationSpeed += delta;
    }
}

// Squared, so it must be compared with squared limits: a velocity of (3, 4) gives 25, not 5. A
// hero without a body counts as standing still.
float SquaredSpeed(const HeroScript& hero) {
    const engine::Rigidbody2D* body = hero.RigidbodyHero();
    if (body == nullptr) {
        return 0.0f;
    }
    const core::Vector2 v = body->velocity();
    return v.x * v.x + v.y * v.y;
}

}  // namespace

// --- ItemLigthningEntity ---

engine::CircleCollider2D* ItemLigthningEntity::trigger() const {
    return gameObject()->GetComponent<engine::CircleCollider2D>();
}

engine::GameObject* ItemLigthningEntity::fullLook() const {
    engine::Transform* found = transform()->Find("WhirlWind/UP2");
    return found != nullptr ? found->gameObject() : nullptr;
}

// Adds only what the object lacks, so a reused whirlwind keeps its parts. The child names must
// match the paths that fullLook, Init and AddTimeScale look up. A child created here has no
// particle system, which is why those lookups allow for none.
void ItemLigthningEntity::EnsureParts() {
    engine::GameObject* go = gameObject();
    if (go->GetComponent<engine::Rigidbody2D>() == nullptr) {
        // Its own body: a whirlwind meets heroes apart from the hero that carries it.
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (trigger() == nullptr) {
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        circle->SetRadius(kTriggerRadius);
    }
    engine::Transform* wind = transform()->Find("WhirlWind");
    if (wind == nullptr) {
        wind = engine::GameObject::Create("WhirlWind", transform())->transform();
    }
    if (wind->Find("UP2") == nullptr) {
        engine::GameObject::Create("UP2", wind);
    }
}

// Falls back to the hero's own transform when it has no effect container, so the whirlwind follows
// its new carrier either way.
void ItemLigthningEntity::Attach(HeroScript* hero) {
    if (engine::GameObject* container = hero->GetSpellEffectContainer()) {
        transform()->SetParent(container->transform(), true);
    } else {
        transform()->SetParent(hero->transform(), true);
    }
}

// Undoes what an earlier use may have left behind: a running flight, a trigger switched off by a
// transfer and a raised spin speed. The local position is set to zero relative to the current
// parent, so the caller must attach the whirlwind before calling this.
void ItemLigthningEntity::Init(ItemLightning* _item, int32_t index, HeroScript* _originHeroOwner) {
    (void)index;
    EnsureParts();
    item = _item;
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    originHeroOwner = _originHeroOwner;
    currentHeroOwner = _originHeroOwner;
    timeMove = kStoppedMove;
    flight_.Stop();
    trigger()->SetEnabled(true);
    engine::Transform* child = transform()->Find("WhirlWind");
    if (auto* system = child != nullptr
                           ? child->gameObject()->GetComponent<engine::ParticleSystem>()
                           : nullptr) {
        // Base speed for the steps of 0.2 added later: one merge brings it to 1.0, and a strike
        // after that merge to 1.2.
        system->main.simulationSpeed = 0.8f;
    }
}

// Sends the whirlwind flying to a hero, an ally in a merge or an opponent in a strike. The item's
// lists must already be in their final state, because the last call judges the full look by their
// sizes.
void ItemLigthningEntity::LaunchStack(HeroScript* _currentHeroOwner) {
    currentHeroOwner = _currentHeroOwner;
    Attach(_currentHeroOwner);
    // Read after Attach, so the flight starts from where the whirlwind stands under its new
    // parent.
    originPos = transform()->position();
    timeMove = 0.0f;
    flight_.Begin(originPos, _currentHeroOwner->transform(), ItemLightning::MOVE_DURATION);
    // A whirlwind handed on no longer reports contacts. In a merge the receiver's own whirlwind
    // keeps its trigger and speaks for the whole stack; in a strike this keeps the same whirlwind
    // from hitting again on its way.
    trigger()->SetEnabled(false);
    AddTimeScale(gameObject(), 0.2f);
    if (item != nullptr) {
        item->ActivateLastLightningEffect();
    }
}

// The counterpart of LaunchStack without a flight: the whirlwind is at the hero's position at
// once, and any flight under way is stopped so that Update does not pull it back.
void ItemLigthningEntity::MoveStack(HeroScript* _currentHeroOwner) {
    currentHeroOwner = _currentHeroOwner;
    Attach(_currentHeroOwner);
    transform()->SetPosition(_currentHeroOwner->transform()->position());
    timeMove = kStoppedMove;
    flight_.Stop();
    trigger()->SetEnabled(false);
    AddTimeScale(gameObject(), 0.2f);
    if (item != nullptr) {
        item->ActivateLastLightningEffect();
    }
}

void ItemLigthningEntity::Update() {
    if (timeMove == kStoppedMove || !currentHeroOwner) {
        return;
    }
    // Step returning false marks the end of the flight; kStoppedMove then makes Update return
    // early until the next launch.
    if (flight_.Step(*transform())) {
        timeMove = flight_.elapsed();
    } else {
        timeMove = kStoppedMove;
    }
}

void ItemLigthningEntity::OnTriggerEnter2D(engine::Collider2D* other) {
    // A null item marks a whirlwind that DesactiveLightning has handed back, so contacts it still
    // meets are ignored.
    if (other == nullptr || !other->CompareTag("HERO") || item == nullptr) {
        return;
    }
    HeroScript* hero = other->gameObject()->GetComponent<HeroScript>();
    if (hero != nullptr) {
        // The origin hero is passed, not the current one. They are the same while the trigger is
        // on, since Init sets both and each transfer turns the trigger off.
        item->OnLightningCollide(originHeroOwner.get(), hero);
    }
}

void ItemLigthningEntity::Register() {
    engine::ComponentRegistry::Register<ItemLigthningEntity>("ItemLigthningEntity");
}

// --- ItemLightning ---

ItemLightning::ItemLightning(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_LIGHTNING, _owner, _upgrade) {}

// The number of whirlwinds a carrier may take on top of its own, by upgrade level. A level outside
// the table, or an empty table, gives 0; the negative test comes first because the cast would turn
// a negative level into a huge index.
int32_t ItemLightning::Max() const {
    if (upgrade < 0 || static_cast<size_t>(upgrade) >= MAX_FUSION_PER_UPGRADE.size()) {
        return 0;
    }
    return MAX_FUSION_PER_UPGRADE[static_cast<size_t>(upgrade)];
}

int32_t ItemLightning::Carried(const HeroScript* hero) const {
    const auto found = prefabLightningDict.find(hero->uniqueID);
    return found == prefabLightningDict.end() ? 0 : static_cast<int32_t>(found->second.size());
}

void ItemLightning::Dispatch(std::initializer_list<std::pair<const char*, std::string>> entries) {
    Player_Items* slots = Player_Items::get_Instance();
    if (slots == nullptr) {
        return;
    }
    auto args = std::make_shared<RecordArgs>();
    for (const auto& [key, value] : entries) {
        args->Set(key, value);
    }
    slots->DispatchItemArgs(owner, id, std::move(args));
}

// Also runs again from CheckLastAndReset to hand out a new set. The maps are cleared without
// returning any whirlwind to the pool, so whirlwinds still listed must have been given back
// through DesactiveLightning before.
void ItemLightning::OnActivation() {
    prefabLightningDict.clear();
    lightningStateDict.clear();
    hasMaps = true;
    MAX_FUSION_PER_UPGRADE.clear();
    constexpr const char* kMaxFusion = "LIGHTNING_BOLT_MAX_FUSION_PER_UPGRADE";
    // Without the table no merge is needed: every carrier strikes at once.
    if (!MatchDefines::Has(kMaxFusion)) {
        core::Log::Info(kLog, std::string("no ") + kMaxFusion + ": whirlwinds strike unmerged");
    } else if (const core::ListPtr list = GDDefines::GetArray(kMaxFusion)) {
        for (size_t i = 0; i < list->Count(); ++i) {
            MAX_FUSION_PER_UPGRADE.push_back(static_cast<int32_t>((*list)[i].ToInt64()));
        }
    }
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        // Dead heroes, and heroes for whom the pool gives nothing, get a state but no list. They
        // count as inactive, so they do not hold back the next handing out.
        if (hero->deadNbRound > 0) {
            lightningStateDict[hero->uniqueID] = STATE_INACTIVE;
            continue;
        }
        engine::GameObject* whirlwind = powerctx::TakeFromPool(
            Prefabs_Container::PREFAB_ITEM_LIGHTNING, hero->transform()->position());
        if (whirlwind == nullptr) {
            lightningStateDict[hero->uniqueID] = STATE_INACTIVE;
            continue;
        }
        auto* entity = powerctx::Ensure<ItemLigthningEntity>(whirlwind);
        if (engine::GameObject* container = hero->GetSpellEffectContainer()) {
            whirlwind->transform()->SetParent(container->transform(), true);
        }
        // Comes after the parenting above, because Init centres the whirlwind on its parent.
        entity->Init(this, 0, hero);
        if (engine::GameObject* look = entity->fullLook()) {
            look->SetActive(false);
        }
        whirlwind->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        prefabLightningDict[hero->uniqueID] = {whirlwind};
        lightningStateDict[hero->uniqueID] = STATE_DEFAULT;
    }
}

// The whirlwinds go back before the maps are cleared, since DesactiveLightning finds them through
// those maps. With hasMaps false, later contacts and turn switches do nothing.
void ItemLightning::OnEndActivation() {
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        DesactiveLightning(hero);
    }
    prefabLightningDict.clear();
    lightningStateDict.clear();
    hasMaps = false;
}

void ItemLightning::OnUpgrade(int32_t _upgrade) {
    ItemBase::OnUpgrade(_upgrade);
    // The size of a full stack depends on the upgrade level, so the looks are judged again once
    // the base class has handled the new level.
    ActivateLastLightningEffect();
}

void ItemLightning::OnSwitchTurn(int32_t round) {
    (void)round;
    CheckLastAndReset();
}

// A bump against an opponent's body costs a visible carrier its whirlwinds, without damage from
// them. A carrier the opponent cannot see keeps them.
void ItemLightning::OnCollide(HeroScript* hero, const engine::Collision2D& _col) {
    engine::Collider2D* other = _col.collider();
    if (hero == nullptr || other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    const HeroScript* bumped = other->gameObject()->GetComponent<HeroScript>();
    if (bumped != nullptr && bumped->owner != hero->owner && hero->isVisibleByOpponent()) {
        DesactiveLightning(hero);
        AddAnalytics(owner, "tornado_charge", 1);
    }
}

void ItemLightning::OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget) {
    if (heroSrc != nullptr && heroTarget != nullptr && heroSrc->owner != heroTarget->owner &&
        heroSrc->isVisibleByOpponent()) {
        DesactiveLightning(heroSrc);
    }
}

void ItemLightning::OnDead(HeroScript* hero) {
    DesactiveLightning(hero);
}

// Safe to call twice: the second call finds an empty list. A hero without a state entry is left
// alone, and the entry in the whirlwind map stays, only emptied.
void ItemLightning::DesactiveLightning(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    const auto state = lightningStateDict.find(hero->uniqueID);
    if (state == lightningStateDict.end()) {
        return;
    }
    state->second = STATE_INACTIVE;
    const auto found = prefabLightningDict.find(hero->uniqueID);
    if (found == prefabLightningDict.end()) {
        return;
    }
    const std::vector<engine::Ref<engine::GameObject>> whirlwinds = std::move(found->second);
    found->second.clear();
    for (const auto& whirlwind : whirlwinds) {
        if (auto* entity = whirlwind ? whirlwind->GetComponent<ItemLigthningEntity>() : nullptr) {
            // Cuts the link before the object goes to the pool, so that a contact there cannot
            // reach this item.
            entity->item = nullptr;
        }
        powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_LIGHTNING, whirlwind.get());
    }
}

void ItemLightning::Reset() {
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        DesactiveLightning(hero);
    }
}

int32_t ItemLightning::CheckLastStack() const {
    return static_cast<int32_t>(
        std::count_if(lightningStateDict.begin(), lightningStateDict.end(),
                      [](const auto& entry) { return entry.second == STATE_DEFAULT; }));
}

// Only a count of 0 hands out a new set: with even one default carrier left, the heroes already
// spent stay without whirlwinds.
void ItemLightning::CheckLastAndReset() {
    if (!hasMaps) {
        return;
    }
    if (CheckLastStack() == 0) {
        OnActivation();
    }
}

void ItemLightning::ActivateLastLightningEffect() {
    // A full stack is the carrier's own whirlwind plus Max() others: with Max() = 2, three in the
    // list turn the look on. Only the front one shows it, which is the carrier's own, since
    // LaunchStack appends the ones it moves.
    const int32_t full = Max() + 1;
    for (const auto& [heroID, list] : prefabLightningDict) {
        if (list.empty() || !list.front()) {
            continue;
        }
        auto* entity = list.front()->GetComponent<ItemLigthningEntity>();
        engine::GameObject* look = entity != nullptr ? entity->fullLook() : nullptr;
        if (look != nullptr) {
            look->SetActive(static_cast<int32_t>(list.size()) >= full);
        }
    }
}

// Moves the whole stack of hero to heroCollide, in the maps and in the scene. The giver turns
// inactive even if a list is missing, and its emptied list stays in the map.
void ItemLightning::LaunchStack(HeroScript* hero, HeroScript* heroCollide, bool replay) {
    lightningStateDict[hero->uniqueID] = STATE_INACTIVE;
    const auto from = prefabLightningDict.find(hero->uniqueID);
    const auto to = prefabLightningDict.find(heroCollide->uniqueID);
    if (from == prefabLightningDict.end() || to == prefabLightningDict.end()) {
        return;
    }
    // Both lists are brought to their final state before any whirlwind is launched, because each
    // launch calls ActivateLastLightningEffect, which reads their sizes.
    const std::vector<engine::Ref<engine::GameObject>> moving = std::move(from->second);
    from->second.clear();
    to->second.insert(to->second.end(), moving.begin(), moving.end());
    // In a replay, a receiver the opponent cannot see gets the stack at once, with no flight
    // leading to it.
    const bool jump = replay && !heroCollide->isVisibleByOpponent();
    for (const auto& whirlwind : moving) {
        if (auto* entity = whirlwind ? whirlwind->GetComponent<ItemLigthningEntity>() : nullptr) {
            if (jump) {
                entity->MoveStack(heroCollide);
            } else {
                entity->LaunchStack(heroCollide);
            }
        }
    }
}

// Unlike in a merge, the whirlwinds stay in the attacker's list while they fly to the target.
// DesactiveLightning on the attacker later finds them there and returns them to the pool.
void ItemLightning::LaunchStackAttack(HeroScript* hero, HeroScript* heroCollide) {
    lightningStateDict[hero->uniqueID] = STATE_INACTIVE;
    const auto from = prefabLightningDict.find(hero->uniqueID);
    if (from == prefabLightningDict.end()) {
        return;
    }
    for (const auto& whirlwind : from->second) {
        if (auto* entity = whirlwind ? whirlwind->GetComponent<ItemLigthningEntity>() : nullptr) {
            entity->LaunchStack(heroCollide);
        }
    }
}

void ItemLightning::OnLightningCollide(HeroScript* hero, HeroScript* heroCollide) {
    const PlayerControl* control = PlayerControl::Instance();
    // The whirlwinds act on the client that owns the turn; the other one plays their records.
    if (hero == nullptr || heroCollide == nullptr || hero == heroCollide ||
        (control != nullptr && control->isBeginningTurn) || heroCollide->deadNbRound > 0 ||
        !powerctx::IsPlayerTurn() || !hasMaps) {
        return;
    }
    const int32_t a = CheckLastStack();
    const int32_t max = Max();
    const bool sameSide = hero->owner == heroCollide->owner;
    // Opponents can be struck only once few enough carriers are left. With max = 2 the limit is 2:
    // four carriers cannot strike, but each merge makes one giver inactive, so after two merges
    // the count is 2 and strikes begin. With max = 0 four carriers may strike at once. Contacts
    // between allies enter this branch whatever the count.
    if (a > 4 - max || sameSide) {
        // Beyond this point only allies remain, and the whirlwind's carrier must be moving faster
        // than the limit; resting side by side merges nothing.
        if (!sameSide || SquaredSpeed(*hero) <= kFusionSquaredSpeed) {
            return;
        }
        const auto stateOf = [this](const HeroScript* h) {
            const auto found = lightningStateDict.find(h->uniqueID);
            return found == lightningStateDict.end() ? STATE_INACTIVE : found->second;
        };
        if (stateOf(hero) != STATE_DEFAULT || stateOf(heroCollide) != STATE_DEFAULT) {
            return;
        }
        AddAnalytics(owner, "tornado_stacks", 1);
        // The faster hero gives its stack to the slower one. At equal speeds heroCollide gives.
        HeroScript* giver = SquaredSpeed(*hero) > SquaredSpeed(*heroCollide) ? hero : heroCollide;
        HeroScript* receiver = giver == hero ? heroCollide : hero;
        // A merge is all or nothing: with max = 1, 1 + 1 fits the limit of 2, while 2 + 1 is
        // refused and both stacks stay as they are.
        if (Carried(hero) + Carried(heroCollide) > max + 1) {
            return;
        }
        LaunchStack(giver, receiver, false);
        Dispatch(
            {{"src", std::to_string(giver->index)}, {"target", std::to_string(receiver->index)}});
        return;
    }
    // Read before the stack is launched and cleared. Merged whirlwinds count too: a carrier with
    // three deals three times the load.
    const int32_t damage = Carried(hero) * GDDefines::GetInt("LIGHTNING_BOLT_ATTACK_LOAD");
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance();
        sync != nullptr && heroCollide->CanLoseLife()) {
        sync->Start_Sampler("OnLightningCollide");
    }
    heroCollide->LoseHPRecorded(damage, hero, "OnLightningCollide",
                                core::Vector2(heroCollide->transform()->position()));
    AddAnalytics(owner, "tornado_damages", damage);
    LaunchStackAttack(hero, heroCollide);
    if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
        if (engine::GameObject* flash =
                particles->SpawnParticle(Particles_Manager::PARTICLE_ITEM_LIGHTNING_ATTACK,
                                         heroCollide->transform()->position())) {
            if (engine::Transform* parent = heroCollide->transform()->Find(kSpellEffectPath)) {
                flash->transform()->SetParent(parent, true);
            }
        }
    }
    // The key "target_opp" tells a strike from a merge, which uses "target"; the replay chooses
    // its branch by it.
    Dispatch(
        {{"src", std::to_string(hero->index)}, {"target_opp", std::to_string(heroCollide->index)}});
    if (Player_Items* slots = Player_Items::get_Instance()) {
        // The value of a was taken before this strike, so 1 means that the striker was the last
        // default carrier and that the whole side is to be reset afterwards.
        slots->StartCoroutine(ClearAfterStrike(lifetime_, hero, a == 1));
    }
}

// Waits as long as a flight lasts, so the whirlwinds reach the target before they are taken away.
// The token and the hero reference are passed by value and so outlive the caller's frame during
// the wait.
engine::Routine ItemLightning::ClearAfterStrike(std::weak_ptr<int> alive,
                                                engine::Ref<HeroScript> hero, bool last) {
    co_await engine::WaitForSeconds(MOVE_DURATION);
    // Must come before any use of a member: after the wait the item or the hero may be gone.
    if (alive.expired() || !hero) {
        co_return;
    }
    DesactiveLightning(hero.get());
    Dispatch({{"desactive_lightning", std::to_string(hero->index)}});
    if (last) {
        // Leaves every hero that has a state inactive, so that the next turn switch finds a count
        // of 0 and hands out a new set.
        Reset();
        Dispatch({{"reset", "1"}});
    }
}

// Plays one record, and the order of the tests matters: strikes and merges both carry "src", so a
// strike is picked out by "target_opp" first and the merge is what remains. An index that gives no
// hero drops the record.
void ItemLightning::OnReceiveReplayArgs(const RecordArgs& args) {
    if (args.Find("reset") != nullptr) {
        Reset();
        return;
    }
    if (args.Find("target_opp") != nullptr) {
        HeroScript* src = HeroAtIndex(args.Find("src"));
        HeroScript* target = HeroAtIndex(args.Find("target_opp"));
        if (src == nullptr || target == nullptr) {
            return;
        }
        // Shows the strike only: no damage is dealt here and no timer is started. The whirlwinds
        // stay listed until the "desactive_lightning" record arrives.
        LaunchStackAttack(src, target);
        if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
            if (engine::GameObject* flash =
                    particles->SpawnParticle(Particles_Manager::PARTICLE_ITEM_LIGHTNING_ATTACK,
                                             target->transform()->position())) {
                if (engine::Transform* parent = target->transform()->Find(kSpellEffectPath)) {
                    flash->transform()->SetParent(parent, true);
                }
            }
        }
        return;
    }
    if (const std::string* cleared = args.Find("desactive_lightning")) {
        if (HeroScript* hero = HeroAtIndex(cleared)) {
            DesactiveLightning(hero);
        }
        return;
    }
    HeroScript* src = HeroAtIndex(args.Find("src"));
    HeroScript* target = HeroAtIndex(args.Find("target"));
    if (src != nullptr && target != nullptr) {
        LaunchStack(src, target, true);
    }
}
