/*
 * Runs the hook from trigger to clean-up. OnCollide picks the holder, dispatches the cast and
 * calls ShowLine, which places the flags and the line and changes the holder's attack; a replay
 * reaches the same ShowLine through OnExecutionReplay. While heroFlagHolder is set, OnUpdate draws
 * the line, watches the distance and carries out the pull that OnBeginTurn arms. HideLine takes
 * down the objects, the attack change and the effect, then clears the holder, which also stops the
 * work in OnUpdate. Two timers drive the phases, timerLaunchHook for the growing line and
 * timeTargetting for the pull, and -1 means idle in both.
 */
#include "match/spells/marks/SpellFlag.h"

#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "data/GDDefines.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/common/FlagVision.h"
#include "match/spells/common/ScenePlacement.h"
#include "match/spells/common/SpellObjectParts.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/support/SpellConcentration.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
using PLAYER_ID = GameConstants::PLAYER_ID;
// Path below a hero's transform where the flags are attached. Callers fall back to the hero's own
// transform when the path is not found.
constexpr const char* kVisibleLayer =
    "Animated_Graphics_Container/Animated_Graphics/EffectAlwaysVisible";
constexpr float kFlagVisionRadius = 20.0f;

PLAYER_ID Opposite(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

// Gives false when either singleton is absent, so no client ends a hook before the match objects
// exist.
bool LocalSideOwnsTheTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    return control != nullptr && rounds != nullptr && control->player_owner == rounds->player_turn;
}

// Null-tolerant at both steps: a missing flag or a flag without the named child gives null, and
// callers then skip the vision work.
VisionCollider* VisionOf(engine::GameObject* flag) {
    engine::Transform* child =
        flag == nullptr ? nullptr : flag->transform()->Find("pref_VisionCollider");
    return child == nullptr ? nullptr : child->gameObject()->GetComponent<VisionCollider>();
}

void Count(const HeroScript* caster, const char* key, int32_t value) {
    if (Analytics_Manager::instance && caster != nullptr) {
        Analytics_Manager::instance->SetAnalyticsGameSkills(caster->owner, key, value);
    }
}

void OneShot(const char* sound) {
    if (auto sounds = QGSoundManager::instance()) {
        sounds->PlayOneShot(sound);
    }
}

}  // namespace

// Example: reduction 0.5 with holder attack 5 gives 2.5, which rounds to 2; ratio 1.5 is cut to 1,
// so a caster attack of 3 adds 3, and the result is 5. The result is added to the holder's attack
// as it stands, so its sign decides between loss and gain.
int32_t SpellFlag::AttackChange(float reduction, int32_t holderAttack, float ratio,
                                int32_t casterAttack) {
    return SpellMath::RoundHalfEven(reduction * static_cast<float>(holderAttack)) +
           casterAttack * static_cast<int32_t>(ratio);
}

SpellFlag::SpellFlag(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_FLAG;
}

SpellFlag::~SpellFlag() = default;

// Moves an object under the pool's container for inactive objects and switches it off. Without the
// move, the flag would stay a child of the last holder. If the container is absent, the object is
// still switched off where it is.
void SpellFlag::Park(engine::GameObject* object) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (object == nullptr) {
        return;
    }
    if (pool != nullptr && pool->transform_DesactivatePrefabsContainer) {
        object->transform()->SetParent(pool->transform_DesactivatePrefabsContainer.get(), false);
    }
    object->SetActive(false);
}

// The flags and the line belong to the spell for the whole match; they are made on first use.
void SpellFlag::EnsureObjects() {
    // Each object has its own null test, so one that the pool could not supply is asked for again
    // on the next call while the others are kept.
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    HeroScript* caster = heroOwner.get();
    if (pool == nullptr || caster == nullptr) {
        return;
    }
    const core::Vector3 at = caster->transform()->position();
    if (!prefFlag) {
        prefFlag = pool->GetGO(Prefabs_Container::PREFAB_SPELL_FLAG_FLAG, at, core::Quaternion());
        if (prefFlag) {
            SpellObjectParts::EnsureVision(*prefFlag, kFlagVisionRadius);
            prefFlag->SetName("SpellFlag");
            Park(prefFlag.get());
        }
    }
    if (!prefLine) {
        prefLine = pool->GetGO(Prefabs_Container::PREFAB_SPELL_FLAG_LINE, at, core::Quaternion());
        Park(prefLine.get());
    }
    if (!prefFlagHeroOwner) {
        prefFlagHeroOwner =
            pool->GetGO(Prefabs_Container::PREFAB_SPELL_FLAG_FLAG, at, core::Quaternion());
        if (prefFlagHeroOwner) {
            SpellObjectParts::EnsureVision(*prefFlagHeroOwner, kFlagVisionRadius);
            prefFlagHeroOwner->SetName("SpellFlag");
            // The caster's own flag is attached here once and stays on the caster, so HideLine
            // just deactivates it. prefFlag changes holder from hook to hook, so CreateFlag
            // attaches it again each time and HideLine parks it.
            engine::Transform* layer = caster->transform()->Find(kVisibleLayer);
            prefFlagHeroOwner->transform()->SetParent(
                layer != nullptr ? layer : caster->transform(), false);
            prefFlagHeroOwner->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            prefFlagHeroOwner->SetActive(false);
        }
    }
}

void SpellFlag::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* caster = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    HeroScript* hit =
        other != nullptr && other->CompareTag("HERO") ? other->GetComponent<HeroScript>() : nullptr;
    // A holder already set blocks a second hook, so one spell binds one enemy at a time. A gripped
    // caster, or one whose GetOwner() differs from its owner field, triggers neither the hook nor
    // the ally cleanse.
    if (caster == nullptr || hit == nullptr || caster->GetOwner() != caster->owner ||
        heroFlagHolder ||
        caster->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DEADLY_GRIP)) {
        return;
    }
    if (hit->owner != caster->owner) {
        // Both heroes must pass the same tests, so a dead or octopus-transformed hero on either
        // side prevents the hook. The isRespawningWithoutCollision test matters after a pull:
        // OnUpdate sets that flag on the caster, which keeps the contact at the end of the pull
        // from starting a new hook while it is set.
        for (const HeroScript* h : {hit, caster}) {
            if (h->deadNbRound > 0 ||
                h->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) ||
                h->isRespawningWithoutCollision) {
                return;
            }
        }
        DispatchSpell(hit, nullptr);
        // Must be set before ShowLine, which reads the holder from this field and returns at once
        // when it is null.
        heroFlagHolder = hit;
        ShowLine();
        FinishSpell();
        Count(caster, "flag_passive", 0);
    } else if (hit->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_SPORE)) {
        hit->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_SPORE, true);
        // The presence of the "ally_debuff" key is what lets OnExecutionReplay tell a cleanse from
        // a hook, since both are dispatched with a hero as target. Its value is not read there.
        auto args = std::make_shared<RecordArgs>();
        args->Set("ally_debuff", "a");
        DispatchSpell(hit, args);
        FinishSpell();
    }
}

void SpellFlag::ShowLine() {
    HeroScript* caster = heroOwner.get();
    HeroScript* holder = heroFlagHolder.get();
    if (caster == nullptr || holder == nullptr) {
        return;
    }
    // Comes first because it runs EnsureObjects, which creates prefLine on the first hook.
    CreateFlag(holder);
    OneShot("AudioS Whip");
    if (prefLine) {
        PlaceUnder(*prefLine, "GameCanvas/GameCanvasContent/Elements/Elements_Top");
        prefLine->SetActive(true);
    }
    // The effects are stripped before get_heroAttack is read, so the attack change is computed
    // from the holder's state after the strip.
    Flag_RemoveSpellEffectsOnTarget();
    const int32_t change = AttackChange(
        GDDefines::GetFloat("SPELL_FLAG_ATTACK_REDUCTION"), holder->get_heroAttack(false),
        GDDefines::GetFloat("SPELL_FLAG_ATTACK_REDUCTION_RATIO"), caster->get_heroAttack(false));
    // The returned handle is kept so that HideLine can take off exactly this alteration when the
    // hook ends early.
    currentAlteration =
        holder->heroAlterationMgr.AddAlterationCaract("heroAttack", static_cast<float>(change), 1);
    Count(caster, "flag_debuff_attack", change);
    spellEffect = holder->spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_FLAG, -1);
    holder->RefreshDisplayInfos();
}

void SpellFlag::CreateFlag(HeroScript* holder) {
    OnPassiveSpellActivation();
    EnsureObjects();
    HeroScript* caster = heroOwner.get();
    if (!prefFlag || holder == nullptr || caster == nullptr) {
        return;
    }
    // Zero starts the growth of the line; OnUpdate leaves the timer alone while it is -1.
    timerLaunchHook = 0.0f;
    engine::Transform* layer = holder->transform()->Find(kVisibleLayer);
    prefFlag->transform()->SetParent(layer != nullptr ? layer : holder->transform(), false);
    prefFlag->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    prefFlag->SetActive(true);
    holder->forceVisionInBush = true;
    ui::SetChildShown(prefFlag.get(), "FOGRevealer", true);
    // The flag on the holder gives vision to the caster's side. The collider is set up now but
    // activated 0.15 s later by a coroutine, which is started just when the caster is active in
    // the hierarchy.
    if (VisionCollider* vision = VisionOf(prefFlag.get())) {
        FlagVision::Register(vision);
        vision->InitDynamicInstatiatedVisionCollider(kFlagVisionRadius, caster->owner);
        if (caster->gameObject()->activeInHierarchy()) {
            caster->StartCoroutine(FlagVision::ActivateAfterDelay(0.15f, vision));
        }
    }
    holder->set_OpponentVisibility(true, false);
    if (prefFlagHeroOwner) {
        prefFlagHeroOwner->SetActive(true);
        caster->forceVisionInBush = true;
        // The fog revealer on the caster's flag follows ShowsSide in a replay and its opposite in
        // live play, because this flag serves the side facing the caster.
        const bool shown = GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY
                               ? FlagVision::ShowsSide(caster->owner)
                               : !FlagVision::ShowsSide(caster->owner);
        ui::SetChildShown(prefFlagHeroOwner.get(), "FOGRevealer", shown);
        if (VisionCollider* vision = VisionOf(prefFlagHeroOwner.get())) {
            FlagVision::Register(vision);
            // Mirror of the holder's flag: registered for the opposing side, so that the holder's
            // team sees the caster in return.
            vision->InitDynamicInstatiatedVisionCollider(kFlagVisionRadius,
                                                         Opposite(caster->owner));
            if (caster->gameObject()->activeInHierarchy()) {
                caster->StartCoroutine(FlagVision::ActivateAfterDelay(0.15f, vision));
            }
        }
        caster->set_OpponentVisibility(true, false);
    }
}

// Strips a fixed list of effects from the holder. Nothing here is kept for later, so the end of
// the hook does not bring these effects back.
void SpellFlag::Flag_RemoveSpellEffectsOnTarget() {
    HeroScript* holder = heroFlagHolder.get();
    if (holder == nullptr) {
        return;
    }
    Effects& effects = holder->spellEffectMgr;
    // Concentration needs its own spell to let go of the stocked damage, the shield and the
    // feedback. This must precede the removal below, because the shield entry is looked up through
    // the effect that the removal deletes.
    if (effects.HasSpellEffect(Effects::SPELL_EFFECT_CONCENTRATION)) {
        HeroSpellsManager* spells = holder->GetSpellMgr();
        auto* concentration =
            spells == nullptr ? nullptr
                              : dynamic_cast<SpellConcentration*>(
                                    spells->GetSpellByID(HeroSpellsManager::SPELL_CONCENTRATION));
        if (concentration != nullptr) {
            concentration->RemoveStockedDamage();
            const auto shields = effects.GetSpellEffects(Effects::SPELL_EFFECT_CONCENTRATION);
            // The list can be empty, in which case null is passed; otherwise the first entry is
            // released.
            concentration->ReleaseConcentration(shields.empty() ? nullptr : shields.front());
            concentration->ReleaseConcentrationFeedback();
        }
        effects.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_CONCENTRATION, true);
    }
    effects.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_CONCENTRATION_STOCK, true);
    effects.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_POISON_INCREASE_SIZE, true);
    // Scale is refreshed after each of the two size effects is removed, so the holder's size
    // follows the effects that remain.
    holder->RefreshLocalScale(-1);
    effects.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_POISON_REDUCE_SIZE, true);
    holder->RefreshLocalScale(-1);
    effects.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_CHARGE, true);
    effects.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_CLIMBER, true);
}

// Common end for a completed pull and for a line that breaks. HideLine clears the holder first, so
// the next OnUpdate returns early and cannot end the same hook twice. The dispatch without a
// target matches the branch of OnExecutionReplay that hides the line.
void SpellFlag::EndHook(float finishDelay) {
    HideLine();
    DispatchSpell(nullptr, nullptr);
    if (heroOwner && heroOwner->gameObject()->activeInHierarchy()) {
        heroOwner->StartCoroutine(FinishSpellAfterDelay(finishDelay));
    }
}

void SpellFlag::OnUpdate() {
    SpellBase::OnUpdate();
    HeroScript* caster = heroOwner.get();
    HeroScript* holder = heroFlagHolder.get();
    if (holder == nullptr || caster == nullptr) {
        // HideLine leaves this timer as it is; it is put back to idle here once the holder is
        // gone.
        timerLaunchHook = -1.0f;
        return;
    }
    if (timerLaunchHook != -1.0f && timerLaunchHook < TIME_LAUNCH_HOOK) {
        // Clamped to TIME_LAUNCH_HOOK so that the last step lands exactly on the limit, which the
        // full-length branch and the sound test below both rely on.
        timerLaunchHook = std::min(TIME_LAUNCH_HOOK, timerLaunchHook + engine::Time::deltaTime());
    }
    const core::Vector2 c = core::Vector2(caster->transform()->position());
    const core::Vector2 h = core::Vector2(holder->transform()->position());
    const core::Vector2 toCaster = c - h;
    const float d = toCaster.magnitude();
    // The comparison is strict: at a distance of exactly 400 the hook holds, at 401 it ends.
    // Clients that do not own the turn keep drawing the line until HideLine reaches them.
    if ((d > static_cast<float>(MAX_LINE_SIZE) || holder->deadNbRound > 0) &&
        LocalSideOwnsTheTurn()) {
        EndHook(0.2f);
        return;
    }
    // Angle in degrees of the direction from holder to caster. With the caster directly to the
    // right it is 0, so the line lies flat and the flag is turned to 90.
    const float angle = std::atan2(toCaster.y, toCaster.x) * (180.0f / 3.14159265f);
    if (auto* rect =
            prefLine ? dynamic_cast<engine::RectTransform*>(prefLine->transform()) : nullptr) {
        rect->SetEulerAngles({0.0f, 0.0f, angle});
        // Two heroes at the same point give d = 0; the test avoids a division by zero.
        const core::Vector2 unit = d > 0.0f ? toCaster * (1.0f / d) : core::Vector2{};
        if (timerLaunchHook != -1.0f && timerLaunchHook < TIME_LAUNCH_HOOK) {
            // The line grows from the caster towards the holder. With d = 200 and half the time
            // gone, k is 0.5: the width is 100 and the centre lies 50 from the caster, so a line
            // with a centred pivot keeps one end on the caster.
            const float k = timerLaunchHook / TIME_LAUNCH_HOOK;
            rect->SetSizeDelta({d * k, rect->sizeDelta().y});
            const core::Vector2 p = c - unit * (d * 0.5f * k);
            rect->SetPosition({p.x, p.y, 0.0f});
        } else {
            rect->SetSizeDelta({d, rect->sizeDelta().y});
            const core::Vector2 mid = (c + h) * 0.5f;
            rect->SetPosition({mid.x, mid.y, rect->position().z});
        }
    }
    if (prefFlag) {
        prefFlag->transform()->SetEulerAngles({0.0f, 0.0f, angle + 90.0f});
    }
    // Reached in one frame per hook: the full-length line has just been drawn, the sound plays,
    // and the timer goes idle so that it does not play again.
    if (timerLaunchHook >= TIME_LAUNCH_HOOK) {
        timerLaunchHook = -1.0f;
        OneShot("AudioS Slash");
    }
    if (timeTargetting == -1.0f) {
        return;
    }
    // The pull, on the caster's client at the start of its turn.
    caster->SetPhysics(false, "SpellFlag");
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroColliderDisabled(caster);
    }
    if (GamePlayEntity_Manager* entities = GamePlayEntity_Manager::Get_Instance()) {
        entities->OnHeroColliderDisabled(caster);
    }
    // Worked out anew each frame from the holder's current position, so the pull follows a holder
    // that moves. The offset stays as OnBeginTurn fixed it.
    const core::Vector3 end = holder->transform()->position() + currentOffset;
    timeTargetting += engine::Time::deltaTime();
    // Fraction of the pull done: after 0.25 s of the 0.5 s, f is 0.5 and the caster is halfway
    // between fromTo and the end point.
    const float f = timeTargetting / TIME_ATTACK_EFFECT;
    if (f < 1.0f) {
        caster->transform()->SetPosition(core::Vector3::Lerp(fromTo, end, f));
        return;
    }
    caster->transform()->SetPosition(end);
    // Set before physics comes back on, because the caster now stands close to the holder and
    // OnCollide refuses to hook while this flag is set.
    caster->isRespawningWithoutCollision = true;
    caster->SetPhysics(true, "SpellFlag");
    timeTargetting = -1.0f;
    EndHook(0.5f);
}

void SpellFlag::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    HeroScript* caster = heroOwner.get();
    HeroScript* holder = heroFlagHolder.get();
    const Round_Manager* rounds = Round_Manager::Instance();
    const PlayerControl* control = PlayerControl::Instance();
    // The pull is armed when it is the caster's turn and this client controls the caster's side; a
    // client playing the other side leaves timeTargetting idle.
    if (caster == nullptr || holder == nullptr || rounds == nullptr || control == nullptr ||
        rounds->player_turn != caster->owner || control->player_owner != caster->owner) {
        return;
    }
    timeTargetting = 0.0f;
    fromTo = caster->transform()->position();
    core::Vector3 toHolder = holder->transform()->position() - fromTo;
    const float length = toHolder.magnitude();
    // A vector of length kPullOvershoot pointing from caster to holder. With the holder 100 to the
    // right it is (25, 0), so the pull ends 125 from the start. Heroes at the same point give no
    // direction, hence a zero offset.
    currentOffset = length > 0.0f ? toHolder * (kPullOvershoot / length) : core::Vector3{};
}

// Also called with no holder, for instance from OnDead, so each part tests what it touches. The
// holder is cleared near the end because the steps before it still need it.
void SpellFlag::HideLine() {
    HeroScript* caster = heroOwner.get();
    HeroScript* holder = heroFlagHolder.get();
    for (engine::GameObject* flag : {prefFlag.get(), prefFlagHeroOwner.get()}) {
        if (flag == nullptr) {
            continue;
        }
        if (VisionCollider* vision = VisionOf(flag)) {
            // Must run while the flag is still active; the flags are switched off just after this
            // loop.
            vision->ToDoBeforeDesactivation();
            if (auto* circle = vision->gameObject()->GetComponent<engine::CircleCollider2D>()) {
                circle->SetEnabled(false);
            }
        }
    }
    Park(prefFlag.get());
    if (prefFlagHeroOwner) {
        prefFlagHeroOwner->SetActive(false);
    }
    Park(prefLine.get());
    if (currentAlteration && holder != nullptr) {
        holder->heroAlterationMgr.RemoveAlterationCaract(currentAlteration);
        if (spellEffect) {
            holder->spellEffectMgr.RemoveEffect(spellEffect);
        }
        holder->RefreshDisplayInfos();
    }
    if (holder != nullptr) {
        // The new value comes from the call rather than being a plain false, so the hero decides
        // whether its vision in bushes is still forced once this effect ends.
        holder->forceVisionInBush =
            holder->RequestForceVisionInBushFalse(Effects::SPELL_EFFECT_FLAG);
    }
    if (caster != nullptr) {
        caster->forceVisionInBush =
            caster->RequestForceVisionInBushFalse(Effects::SPELL_EFFECT_FLAG);
    }
    currentAlteration = nullptr;
    spellEffect = nullptr;
    heroFlagHolder = nullptr;
    timeTargetting = -1.0f;
}

void SpellFlag::OnDead() {
    SpellBase::OnDead();
    HideLine();
    // HideLine has run on this client whoever owns the turn; the dispatch is left to the one that
    // owns it, so it is not sent from both sides.
    if (LocalSideOwnsTheTurn()) {
        if (heroOwner && heroOwner->gameObject()->activeInHierarchy()) {
            heroOwner->StartCoroutine(FinishSpellAfterDelay(0.5f));
        }
        DispatchSpell(nullptr, nullptr);
    }
}

// Three cases: a hero with "ally_debuff" is cleansed of spore, a hero without it becomes the
// holder, and no hero means the hook has ended.
void SpellFlag::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    auto* hero = dynamic_cast<HeroScript*>(goTarget);
    if (hero != nullptr && spellArgs != nullptr && spellArgs->Find("ally_debuff") != nullptr) {
        hero->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_SPORE, true);
    } else if (hero != nullptr) {
        heroFlagHolder = hero;
        ShowLine();
    } else {
        HideLine();
    }
}
