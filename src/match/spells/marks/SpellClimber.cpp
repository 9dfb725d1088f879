/*
 * Touching an ally marks it with a flag, and the second marked ally completes a triangle of ropes
 * that hurt and slow enemies crossing them. Control runs from OnCollide through OnExecution to
 * ApplyFlag, which fills heroList and listFlags in step and builds the ropes on the second call. A
 * rope's trigger calls back into OnLineCollideCB, where the client that owns the turn settles the
 * crossing and dispatches a record for replay. Teardown has two entries, RemoveAllLines for the
 * whole set and OnRemoveEffect for one mark, and removingLines_ tells the second that the first is
 * already running.
 */
#include "match/spells/marks/SpellClimber.h"

#include <algorithm>
#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/GameManager.h"
#include "data/GDDefines.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "match/api/GameConstants.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroLine.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/common/FlagVision.h"
#include "match/spells/common/ScenePlacement.h"
#include "match/spells/common/SpellObjectParts.h"
#include "match/spells/common/TriggerZone.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
using PLAYER_ID = GameConstants::PLAYER_ID;
// A climber flag's vision circle (scene units).
constexpr float kFlagVisionRadius = 150.0f;
constexpr const char* kHiddenLayer = "Animated_Graphics_Container/Animated_Graphics/SpellEffect";
constexpr const char* kVisibleLayer =
    "Animated_Graphics_Container/Animated_Graphics/EffectAlwaysVisible";

// Any value other than PLAYER_1 maps to PLAYER_1, so the result is always one of the two sides.
PLAYER_ID Opposite(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

void CountInt(const HeroScript* caster, const char* key, int32_t value) {
    if (Analytics_Manager::instance && caster != nullptr) {
        Analytics_Manager::instance->SetAnalyticsGameSkills(caster->owner, key, value);
    }
}

// Returns null for a null flag, a flag without the vision child or a child without the component,
// so callers can test the result alone.
VisionCollider* VisionOf(engine::GameObject* flag) {
    engine::Transform* child =
        flag == nullptr ? nullptr : flag->transform()->Find("pref_VisionCollider");
    return child == nullptr ? nullptr : child->gameObject()->GetComponent<VisionCollider>();
}

// The flag picture, size and pivot, at the layer's origin.
void DressFlag(engine::GameObject* flag) {
    // Pooled flags keep the pose of their last use, and a change of parent changes what local
    // values mean. The pose is therefore reset after every SetParent, including the first flag's
    // move to the visible layer.
    flag->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    flag->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* rect = dynamic_cast<engine::RectTransform*>(flag->transform())) {
        rect->SetSizeDelta({100.0f, 100.0f});
        rect->SetPivot({0.45f, 0.35f});
    }
    auto* image = flag->GetComponent<engine::Image>();
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (image != nullptr && pool != nullptr) {
        image->sprite = pool->sprite_spellClimberFlagAlly;
    }
}

void Play(const char* sound) {
    if (auto sounds = QGSoundManager::instance()) {
        sounds->Play(sound);
    }
}

// True only outside a replay and only while the local player is the one whose turn it is. Before
// the control or the round manager exists the answer is false, so nothing is decided.
bool DecidingClient() {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    return GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::REPLAY &&
           control != nullptr && rounds != nullptr && control->player_owner == rounds->player_turn;
}

// The flag falls onto its hero from above and shrinks to its size.
engine::Routine AnchorFall(engine::Ref<engine::GameObject> flag) {
    if (!flag) {
        co_return;
    }
    // The resting scale is read before the first step overwrites it; DressFlag has just set it to
    // 1. Halfway, at 0.5 s, the flag hangs at height 75 with a scale of 4.5.
    const core::Vector3 s0 = flag->transform()->localScale();
    float elapsed = 0.0f;
    // The reference is tested again after each frame, because the flag can be destroyed while the
    // routine waits.
    while (flag && elapsed <= 1.0f) {
        flag->transform()->SetLocalPosition(
            core::Vector3::Lerp({0.0f, 150.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, elapsed));
        flag->transform()->SetLocalScale(core::Vector3::Lerp({8.0f, 8.0f, 1.0f}, s0, elapsed));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // Frame times rarely land on exactly 1 s, so the final pose is written explicitly.
    if (flag) {
        flag->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        flag->transform()->SetLocalScale(s0);
    }
}

// With a null or inactive host the routine is dropped without running. For a falling flag this
// only loses the animation, since DressFlag has already put it at its resting pose.
void StartOn(HeroScript* host, engine::Routine routine) {
    if (host != nullptr && host->gameObject()->activeInHierarchy()) {
        host->StartCoroutine(std::move(routine));
    }
}

}  // namespace

// --- the rope ---

void SpellClimberLine::SetTargets(SpellClimber* _spell, HeroScript* _hero1, HeroScript* _hero2) {
    spell = _spell;
    hero1 = _hero1;
    hero2 = _hero2;
    // A pooled rope comes back with this flag false from its last use. Raising it again stops
    // heroes already standing on the new rope from counting as crossings.
    spawned = true;
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(OnSpawnDelay());
    }
}

engine::Routine SpellClimberLine::OnSpawnDelay() {
    co_await engine::WaitForSeconds(0.5f);
    // A hero may have died or been switched off during the half second, in which case the rope
    // hides. SpellClimber::OnUpdate shows it again once both ends are active.
    if (!hero1 || !hero2 || !hero1->gameObject()->activeInHierarchy() ||
        !hero2->gameObject()->activeInHierarchy()) {
        gameObject()->SetActive(false);
    }
    spawned = false;
}

void SpellClimberLine::Awake() {
    TriggerZone* zone = gameObject()->GetComponent<TriggerZone>();
    if (zone == nullptr) {
        zone = gameObject()->AddComponent<TriggerZone>();
    }
    zone->filter.tag = "HERO";
    zone->filter.ignoreWhileTurnBegins = true;
    // The callback reads spawned and spell at the moment of contact, so one registration in Awake
    // serves each later pair of heroes given by SetTargets.
    zone->onEnter = [this](engine::Collider2D* other) {
        if (!spawned && spell) {
            spell->OnLineCollideCB(other, this);
        }
    };
}

void SpellClimberLine::Update() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    // The texture repeats along the rope instead of stretching: a width of 384 gives 384 / 128 = 3
    // repeats.
    if (auto* picture = gameObject()->GetComponent<engine::RawImage>();
        picture != nullptr && rect) {
        picture->uvRect = {picture->uvRect.x, picture->uvRect.y,
                           rect->sizeDelta().x / kTextureLength, 1.0f};
    }
    if (!hero1 || !hero2 || rect == nullptr) {
        return;
    }
    const core::Vector3 a = hero1->transform()->position();
    const core::Vector3 b = hero2->transform()->position();
    // One measurement drives both the picture and the box collider, so the area that detects
    // crossings follows the visible rope as the heroes move.
    HeroLine::Measure(core::Vector2(a), core::Vector2(b))
        .ApplyTo(*rect, gameObject()->GetComponent<engine::BoxCollider2D>());
}

engine::Routine SpellClimberLine::Swing() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (rect == nullptr) {
        co_return;
    }
    // The rect pointer is raw, so this reference is what shows after each wait that the rope still
    // exists. It must be tested before rect is touched.
    engine::Ref<engine::GameObject> self(gameObject());
    const float h0 = rect->sizeDelta().y;
    float t = 0.0f;
    const auto clamp01 = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
    const auto lerp = [&](float from, float to, float f) {
        return from + (to - from) * clamp01(f);
    };
    // With a resting height of 30 the rope shrinks to 10 at 0.1 s and swells to 75 at 0.35 s. In
    // the last phase the factor reaches 1 at 0.5 s, and the clamp then holds 30 until the loop
    // ends. Deactivating the rope also ends the loop.
    while (self && self->activeInHierarchy() && t <= 0.6f) {
        float h = 0.0f;
        if (t <= 0.1f) {
            h = lerp(h0, h0 / 3.0f, t / 0.1f);
        } else if (t <= 0.35f) {
            h = lerp(h0 / 3.0f, 2.5f * h0, (t - 0.1f) * 4.0f);
        } else {
            // The third phase starts from 0.25 s, as the other hero lines do.
            h = lerp(2.5f * h0, h0, (t - 0.25f) * 4.0f);
        }
        rect->SetSizeDelta({rect->sizeDelta().x, h});
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    // The height goes back to its starting value even when the loop stopped early, so that a rope
    // returned to the pool does not keep a half-finished swing.
    if (self) {
        rect->SetSizeDelta({rect->sizeDelta().x, h0});
    }
}

void SpellClimberLine::Register() {
    engine::ComponentRegistry::Register<SpellClimberLine>("SpellClimberLine");
}

// --- the spell ---

SpellClimber::~SpellClimber() = default;

// Only the product is truncated, as the base is already whole: base 10, ratio 0.25 and attack 50
// give 10 + 12 = 22, the 12.5 losing its fraction.
int32_t SpellClimber::CrossingDamage(int32_t base, float ratio, int32_t attack) {
    return base + static_cast<int32_t>(ratio * static_cast<float>(attack));
}

void SpellClimber::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* caster = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    HeroScript* ally =
        other != nullptr && other->CompareTag("HERO") ? other->GetComponent<HeroScript>() : nullptr;
    // An ally counts only if it is alive, not yet marked and free of SPELL_EFFECT_FLAG, while the
    // caster is playing and not octopus-transformed. A held goAllyTarget limits the spell to one
    // ally per move, and a running roundCounter means the ropes already stand.
    if (caster == nullptr || ally == nullptr || ally->GetOwner() != caster->owner ||
        ally->deadNbRound > 0 || ally->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG) ||
        goAllyTarget || !caster->playing ||
        caster->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) ||
        std::find(heroList.begin(), heroList.end(), engine::Ref<HeroScript>(ally)) !=
            heroList.end() ||
        roundCounter > 0) {
        return;
    }
    goAllyTarget = ally;
    OnPassiveSpellActivation();
    OnExecution(nullptr, nullptr);
}

void SpellClimber::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    // The ally comes from goAllyTarget, set by OnCollide just before, and not from the parameters,
    // which that call leaves null.
    HeroScript* ally = goAllyTarget.get();
    if (ally == nullptr) {
        return;
    }
    CountInt(heroOwner.get(), "climber_qte_success", 0);
    ApplyFlag(ally);
    Play("AudioS Anchor");
    SpellBase::OnExecution(ally, nullptr);
    StartOn(heroOwner.get(), FinishSpellAfterDelay(0.5f));
}

void SpellClimber::OnMove() {
    SpellBase::OnMove();
    // Frees the slot that OnCollide filled, so the next move can mark another ally.
    goAllyTarget = nullptr;
}

void SpellClimber::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    if (roundCounter != 0) {
        // The counter runs only while ropes stand. Set to 2, it drops to 1 at the first turn start
        // and to 0 at the second, where the old value 1 triggers the removal. At 0 it is left
        // alone and cannot go negative.
        const int32_t was = roundCounter--;
        if (was == 1) {
            RemoveAllLines();
        }
    }
}

void SpellClimber::OnDead() {
    SpellBase::OnDead();
    RemoveAllLines();
}

void SpellClimber::OnUpdate() {
    SpellBase::OnUpdate();
    for (const auto& line : lineList) {
        auto* rope = line ? line->GetComponent<SpellClimberLine>() : nullptr;
        if (rope == nullptr) {
            continue;
        }
        // The check runs in the spell and not in the rope, so a rope that was switched off can be
        // switched on again when both its heroes are back.
        const bool endsActive = rope->hero1 && rope->hero2 &&
                                rope->hero1->gameObject()->activeInHierarchy() &&
                                rope->hero2->gameObject()->activeInHierarchy();
        if (line->activeSelf() != endsActive) {
            line->SetActive(endsActive);
        }
    }
}

engine::GameObject* SpellClimber::TakeFlag(HeroScript& hero, const char* layer) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    engine::GameObject* flag = pool == nullptr
                                   ? nullptr
                                   : pool->GetGO(Prefabs_Container::PREFAB_SPELL_CLIMBER_FLAG,
                                                 hero.transform()->position(), core::Quaternion());
    if (flag == nullptr) {
        return nullptr;
    }
    SpellObjectParts::EnsureVision(*flag, kFlagVisionRadius);
    engine::Transform* parent = hero.transform()->Find(layer);
    // If the hero has no such layer the flag hangs directly on the hero, so a missing layer costs
    // the layering but not the flag.
    flag->transform()->SetParent(parent != nullptr ? parent : hero.transform(), false);
    DressFlag(flag);
    return flag;
}

void SpellClimber::ApplyFlag(HeroScript* target) {
    HeroScript* caster = heroOwner.get();
    // At most two heroes are held and none twice. Replay calls this method directly, without the
    // checks in OnCollide, so the limits have to be enforced here as well.
    if (target == nullptr || caster == nullptr || heroList.size() >= 2 ||
        std::find(heroList.begin(), heroList.end(), engine::Ref<HeroScript>(target)) !=
            heroList.end()) {
        return;
    }
    heroList.emplace_back(target);
    // The first mark only waits: its flag sits on the hidden layer and no rope exists yet. Its
    // vision belongs to the opposing side and is registered now, but the activation routine is
    // started only when the second ally joins.
    if (heroList.size() == 1) {
        engine::GameObject* flag = TakeFlag(*target, kHiddenLayer);
        if (flag != nullptr) {
            listFlags.emplace_back(flag);
            if (VisionCollider* vision = VisionOf(flag)) {
                vision->owner = Opposite(target->owner);
                FlagVision::Register(vision);
            }
            if (target->owner == caster->owner) {
                StartOn(caster, AnchorFall(flag));
            }
        }
        // The effect manager owns the flag's return from here on: the prefab id tells it which
        // pool entry to use, and -1 stands for no visual. When the mark ends, OnRemoveEffect
        // clears the spell's own lists.
        target->spellEffectMgr.AddSpellEffect(
            this, Effects::SPELL_EFFECT_CLIMBER, GDDefines::GetInt("SPELL_CLIMBER_MARKER_DURATION"),
            flag == nullptr ? -1 : Prefabs_Container::PREFAB_SPELL_CLIMBER_FLAG, flag,
            [this](const Effects::SpellEffectPtr& e) { OnRemoveEffect(e); });
        return;
    }
    // The second step needs the first hero's flag to move it to the visible layer. Without it the
    // new hero is taken out again, which leaves heroList as it was before the call.
    if (listFlags.size() != 1 || !listFlags.front()) {
        heroList.pop_back();
        return;
    }
    HeroScript* first = heroList.front().get();
    engine::GameObject* firstFlag = listFlags.front().get();
    // CreateLinks needs both allies in heroList, and the counter must be set before it is passed
    // to the second mark as its duration.
    CreateLinks();
    roundCounter = GDDefines::GetInt("SPELL_CLIMBER_DURATION");

    engine::GameObject* secondFlag = TakeFlag(*target, kVisibleLayer);
    if (secondFlag != nullptr) {
        listFlags.emplace_back(secondFlag);
    }
    target->set_OpponentVisibility(true, false);
    target->forceVisionInBush = true;
    if (VisionCollider* vision = VisionOf(secondFlag)) {
        vision->owner = Opposite(target->owner);
        ui::SetChildShown(secondFlag, "FOGRevealer", FlagVision::ShowsSide(vision->owner));
        FlagVision::Register(vision);
        StartOn(target, FlagVision::ActivateAfterDelay(0.15f, vision));
    }
    if (first != nullptr) {
        engine::Transform* visible = first->transform()->Find(kVisibleLayer);
        // The waiting flag now moves to the layer shown to both sides. Its vision was registered
        // with the first mark, so it is only activated here, not registered again.
        firstFlag->transform()->SetParent(visible != nullptr ? visible : first->transform(), false);
        DressFlag(firstFlag);
        if (VisionCollider* vision = VisionOf(firstFlag)) {
            ui::SetChildShown(firstFlag, "FOGRevealer", FlagVision::ShowsSide(vision->owner));
            StartOn(caster, FlagVision::ActivateAfterDelay(0.15f, vision));
        }
        first->set_OpponentVisibility(true, false);
        first->forceVisionInBush = true;
    }
    if (target->owner == caster->owner && secondFlag != nullptr) {
        StartOn(caster, AnchorFall(secondFlag));
    }
    target->spellEffectMgr.AddSpellEffect(
        this, Effects::SPELL_EFFECT_CLIMBER, roundCounter,
        secondFlag == nullptr ? -1 : Prefabs_Container::PREFAB_SPELL_CLIMBER_FLAG, secondFlag,
        [this](const Effects::SpellEffectPtr& e) { OnRemoveEffect(e); });
    if (first != nullptr) {
        const auto marks = first->spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_CLIMBER);
        if (!marks.empty()) {
            // The first mark was placed with the marker duration and may be close to its end.
            // Giving it the ropes' duration makes both marks and the ropes run out together.
            marks.front()->roundCounter = roundCounter;
        }
    }
    // The caster carries a flag but no mark, so no effect will hand this flag back. It is kept
    // apart from listFlags, and RemoveAllLines releases it.
    heroOwnerFlag = TakeFlag(*caster, kVisibleLayer);
    if (VisionCollider* vision = VisionOf(heroOwnerFlag.get())) {
        vision->owner = Opposite(caster->owner);
        // The caster's flag shows its fog to the viewer of the other side.
        const bool shown = GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY
                               ? FlagVision::ShowsSide(caster->owner)
                               : !FlagVision::ShowsSide(caster->owner);
        ui::SetChildShown(heroOwnerFlag.get(), "FOGRevealer", shown);
        FlagVision::Register(vision);
        StartOn(caster, FlagVision::ActivateAfterDelay(0.15f, vision));
    }
    caster->forceVisionInBush = true;
    caster->set_OpponentVisibility(true, false);
    if (heroOwnerFlag) {
        StartOn(caster, AnchorFall(heroOwnerFlag));
    }
}

void SpellClimber::CreateLinks() {
    HeroScript* caster = heroOwner.get();
    if (caster == nullptr || heroList.size() < 2) {
        return;
    }
    // The order within each pair matters: hero1 is the hero sent with a crossing record, and
    // replay finds ropes by it.
    CreateLink(caster, heroList[0].get());
    CreateLink(caster, heroList[1].get());
    CreateLink(heroList[1].get(), heroList[0].get());
}

void SpellClimber::CreateLink(HeroScript* hero1, HeroScript* hero2) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    engine::GameObject* line =
        pool == nullptr
            ? nullptr
            : pool->GetGO(Prefabs_Container::PREFAB_SPELL_CLIMBER_LINE, {}, core::Quaternion());
    if (line == nullptr) {
        return;
    }
    auto* rope = line->GetComponent<SpellClimberLine>();
    // A pooled object gets its trigger box and rope component on first use only; later uses find
    // them in place.
    if (rope == nullptr) {
        auto* box = line->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        rope = line->AddComponent<SpellClimberLine>();
    }
    // The rope is placed in the scene before SetTargets, which starts the spawn delay only if the
    // rope is active in the hierarchy.
    PlaceUnder(*line, "GameCanvas/GameCanvasContent/Elements/Elements_Top");
    rope->SetTargets(this, hero1, hero2);
    lineList.emplace_back(line);
}

void SpellClimber::EndVision(engine::GameObject* flag) {
    if (VisionCollider* vision = VisionOf(flag)) {
        vision->ToDoBeforeDesactivation();
        if (auto* circle = vision->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            circle->SetEnabled(false);
        }
    }
}

void SpellClimber::ReleaseFlag(engine::GameObject* flag) {
    if (flag == nullptr) {
        return;
    }
    // Vision is shut down while the flag is still held, so a flag lying in the pool reveals
    // nothing.
    EndVision(flag);
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_CLIMBER_FLAG, flag);
    }
}

void SpellClimber::RemoveLine(engine::GameObject* line) {
    if (line == nullptr) {
        return;
    }
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_CLIMBER_LINE, line);
    }
    std::erase_if(lineList, [&](const auto& l) { return l.get() == line; });
}

void SpellClimber::RemoveAllLines() {
    // A lone waiting mark has no ropes, so it is left alone here and lasts for its own duration,
    // even when the caster dies.
    if (lineList.empty()) {
        return;
    }
    HeroScript* caster = heroOwner.get();
    roundCounter = 0;
    removingLines_ = true;
    // RemoveLine erases from lineList, so the loop walks a copy. The hero loop below copies
    // heroList for the same reason, because removing a mark leads to OnRemoveEffect, which erases
    // the hero.
    for (const auto& line : std::vector(lineList)) {
        RemoveLine(line.get());
    }
    lineList.clear();
    // The ropes end the marks too: each mark hands its flag back to the pool once (through the
    // effect manager) and its hero's bush vision is recomputed. Marked flags are not released
    // here, so no flag is handed back twice.
    for (const auto& hero : std::vector(heroList)) {
        if (!hero) {
            continue;
        }
        for (const auto& mark :
             hero->spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_CLIMBER)) {
            // A hero can carry a climber mark from another caster's spell; only marks placed by
            // this one are ended.
            if (mark->spellOwner.get() == this) {
                hero->spellEffectMgr.RemoveEffect(mark);
            }
        }
    }
    for (auto it = listFlags.rbegin(); it != listFlags.rend(); ++it) {
        ReleaseFlag(it->get());
    }
    listFlags.clear();
    ReleaseFlag(heroOwnerFlag.get());
    heroOwnerFlag = nullptr;
    for (const auto& hero : heroList) {
        if (hero) {
            hero->UpdateVisionCollisions();
        }
    }
    if (caster != nullptr) {
        // Other effects may still need the caster seen in bushes, so the flag takes the answer to
        // a request made for this effect instead of a plain false. Visibility is likewise dropped
        // only if nothing else shows the caster to the opponent.
        caster->forceVisionInBush =
            caster->RequestForceVisionInBushFalse(Effects::SPELL_EFFECT_CLIMBER);
        if (!caster->isVisibleByOpponent()) {
            caster->set_OpponentVisibility(false, false);
        }
        caster->UpdateVisionCollisions();
    }
    heroList.clear();
    removingLines_ = false;
}

void SpellClimber::OnRemoveEffect(const HeroSpellsEffectManager::SpellEffectPtr& spellEffect) {
    HeroScript* hero = spellEffect == nullptr ? nullptr : spellEffect->hero;
    const auto listed = std::find(heroList.begin(), heroList.end(), engine::Ref<HeroScript>(hero));
    // A hero no longer listed has already been handled, so a repeated call changes nothing.
    if (hero == nullptr || listed == heroList.end()) {
        return;
    }
    heroList.erase(listed);
    hero->forceVisionInBush = hero->RequestForceVisionInBushFalse(Effects::SPELL_EFFECT_CLIMBER);
    engine::GameObject* flag = spellEffect->visualObject.get();
    if (VisionCollider* vision = VisionOf(flag)) {
        vision->ToDoBeforeDesactivation();
    }
    if (!hero->isVisibleByOpponent()) {
        hero->set_OpponentVisibility(false, false);
    }
    hero->UpdateVisionCollisions();
    if (!removingLines_) {
        // When one mark ends alone, the two ropes tied to that hero go and the third, between the
        // caster and the other ally, stays. The loop uses a copy because RemoveLine shrinks
        // lineList.
        for (const auto& line : std::vector(lineList.rbegin(), lineList.rend())) {
            auto* rope = line ? line->GetComponent<SpellClimberLine>() : nullptr;
            if (rope != nullptr && (rope->hero1 == hero || rope->hero2 == hero)) {
                RemoveLine(line.get());
            }
        }
    }
    // The effect manager has handed the flag back: it leaves the list without a second release.
    std::erase_if(listFlags, [&](const auto& f) { return f.get() == flag; });
}

void SpellClimber::OnSpellSporeRemoved(HeroScript* hero) {
    HeroScript* caster = heroOwner.get();
    // Only a hero on the side opposing the caster loses the mark this way; the caster's allies
    // keep theirs.
    if (hero == nullptr || caster == nullptr ||
        !hero->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_CLIMBER) ||
        hero->owner == caster->owner) {
        return;
    }
    hero->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_CLIMBER, true);
}

void SpellClimber::OnLineCollideCB(engine::Collider2D* _col, SpellClimberLine* _line) {
    HeroScript* caster = heroOwner.get();
    HeroScript* enemy = TriggerZone::HeroOf(_col);
    const PlayerControl* control = PlayerControl::Instance();
    // Damage and slowing are decided by the client that owns the turn; the other client and
    // a replay get them from the records and the sampled positions.
    if (caster == nullptr || enemy == nullptr || _line == nullptr || !DecidingClient() ||
        (control != nullptr && control->isBeginningTurn) || enemy->GetOwner() == caster->owner ||
        std::find(heroList.begin(), heroList.end(), engine::Ref<HeroScript>(enemy)) !=
            heroList.end()) {
        return;
    }
    CountInt(caster, "climber_enemy_heroes", 1);
    // The boot item spares its wearer the slowing but not the damage below.
    if (!enemy->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_ITEM_BOOT)) {
        const float slowdown = GDDefines::GetFloat("SPELL_CLIMBER_SLOWDOWN");
        if (Analytics_Manager::instance) {
            Analytics_Manager::instance->SetAnalyticsGameSkills(caster->owner, "climber_slow",
                                                                slowdown);
        }
        if (engine::Rigidbody2D* body = enemy->RigidbodyHero()) {
            // The factor applies to the current velocity at each crossing, so crossings multiply:
            // with 0.5, a speed of 400 falls to 200 at one rope and to 100 at the next.
            body->SetVelocity(body->velocity() * slowdown);
        }
    }
    const int32_t damage = CrossingDamage(GDDefines::GetInt("SPELL_CLIMBER_BASE_DAMAGE"),
                                          GDDefines::GetFloat("SPELL_CLIMBER_RATIO_DAMAGE"),
                                          caster->get_heroAttack(false));
    enemy->LoseHPRecorded(damage, caster, "SpellClimber",
                          core::Vector2(enemy->transform()->position()));
    CountInt(caster, "climber_damages", damage);
    if (GameManager* host = GameManager::_instance.get()) {
        host->StartCoroutine(_line->Swing());
    } else {
        _line->StartCoroutine(_line->Swing());
    }
    auto args = std::make_shared<RecordArgs>();
    // The key is what separates this record from a marking, which carries no arguments.
    // OnExecutionReplay tests for its presence and ignores the value.
    args->Set("line", "l");
    DispatchSpell(_line->hero1.get(), args);
    StartOn(caster, FinishSpellAfterDelay(0.5f));
}

void SpellClimber::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    auto* hero = dynamic_cast<HeroScript*>(goTarget);
    // Empty arguments mean an ally was marked, so the flag is applied again. Otherwise the record
    // is a crossing, and only the swing is played, since damage is recorded separately through
    // LoseHPRecorded.
    if (spellArgs == nullptr || spellArgs->Empty()) {
        ApplyFlag(hero);
        Play("AudioS Anchor");
        return;
    }
    if (spellArgs->Find("line") == nullptr || hero == nullptr) {
        return;
    }
    for (const auto& line : lineList) {
        auto* rope = line ? line->GetComponent<SpellClimberLine>() : nullptr;
        if (rope != nullptr && rope->hero1 == hero) {
            rope->StartCoroutine(rope->Swing());
        }
    }
}
