#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/record/RecordArgs.h"

class HeroScript;
class GoColliderIndexed;
class HeroSoulScript;
class LevelSpikeOnGround;
class Jungle;
class Bush;

namespace engine {
class Collision2D;
class Collider2D;
}  // namespace engine

// One hero spell. A plain object owned by the hero's spell registry for the whole match: it
// has no frame callback of its own; the registry's hooks, the player's tap and the playback of
// its spell record drive it. The base gives every spell the quick-time event (a tap circle
// that slows the game while it shows and drains when unanswered), the activation test, the
// spell record and the finish that lets the move end. Tap spells show the event from a hook
// and run on the tap; automatic spells call their own OnExecution from a hook.
class SpellBase : public engine::Object {
public:
    // The arguments of a spell record. The record keeps the map itself: what a spell adds to
    // it after the dispatch, until the move is sent, travels with the record.
    using SpellArgs = std::shared_ptr<RecordArgs>;

    SpellBase(int32_t _id, HeroScript* _heroOwner);
    ~SpellBase() override;

    int32_t id = 0;
    engine::Ref<HeroScript> heroOwner;
    // Dispatched (recorded) and not finished.
    bool isInProgress = false;
    // The quick-time event shows, or the spell was cast and has not finished.
    bool isActivated = false;
    engine::Ref<engine::GameObject> LineSource;
    engine::Ref<engine::GameObject> LineDestination;
    bool QTELine = false;
    // Pool category of the spell image shown at the owner during the event (-1: none).
    int32_t prefImageName = -1;
    engine::Ref<engine::GameObject> prefQTE;
    // The tap circle while shown.
    engine::Ref<engine::GameObject> prefGlowingQTE;
    // Pool category of the marker on the event's target (-1: none).
    int32_t prefQteFeedbackKey = -1;
    engine::Ref<engine::GameObject> goQteFeedback;
    // What is left of the event's minimal showing time (scaled seconds).
    float lockQteTimer = 0.0f;
    bool isQTE_Succeeded = false;
    bool isQTEFade_Launched = false;
    // The event was raised for the computer's turn against it, which shows no spell image: its
    // forced hide still ends it, or the spell would hold the move open for good.
    bool qteWithoutImage = false;

    // --- virtual operations ---
    virtual bool ShowQTE(engine::GameObject* _targetQTEFeedback);
    virtual void ShowBrokenQTE(HeroScript* hero);
    virtual void SetLine(engine::GameObject* source, engine::GameObject* destination);
    virtual bool Force_ShowQTE(engine::GameObject* _targetQTEFeedback);
    virtual bool HideQTE(bool _forceHide);
    virtual void FadeOutQTE(float _fadeDuration);
    virtual bool CanActivate() const;
    virtual bool IsInProgress() const { return isInProgress; }
    virtual bool IsActived() const { return isActivated; }
    virtual bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                     GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit);
    virtual void OnUpdate();
    virtual void DrawLine(engine::GameObject* objectOne, engine::GameObject* objectTwo);
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
        (void)target;
        (void)spellArgs;
    }
    virtual void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs);
    virtual void OnBeginTurn();
    virtual void OnCollide(const engine::Collision2D& _col, bool breakQTE) {
        (void)_col;
        (void)breakQTE;
    }
    virtual void OnCollideTerraformingTrigger(engine::Collider2D* _col) { (void)_col; }
    virtual void OnJungleCollide(Jungle* jungle) { (void)jungle; }
    virtual void OnDead();
    virtual void OnMove() {}
    virtual void OnEndMove() {}
    virtual void OnMovement(core::Vector2 _previousPosition, core::Vector2 _currentPosition) {
        (void)_previousPosition;
        (void)_currentPosition;
    }
    virtual void OnHeroReceiveDamage(HeroScript* _srcHero, int32_t _damageReceived) {
        (void)_srcHero;
        (void)_damageReceived;
    }
    virtual void OnHeroChangeAllegiance(HeroScript* _srcHero) { (void)_srcHero; }
    virtual void OnOctopusRemove(HeroScript* _srcHero) { (void)_srcHero; }
    virtual void OnCollideLevelSpike(LevelSpikeOnGround* _levelSpike) { (void)_levelSpike; }
    virtual void OnBushEnter(Bush* _bush) { (void)_bush; }
    virtual void OnHeroRefreshColliderRadius(float newColliderRadius) { (void)newColliderRadius; }
    virtual void OnCollide_GrowForest_Trigger(engine::Collider2D* _col) { (void)_col; }

    // The hero rolled over a team mate's soul (the necromancy spell acts on it).
    virtual void onCollideWithSoul(HeroSoulScript* heroSoul) { (void)heroSoul; }
    // A damage-absorbing spell still holding: the hit that reached it is absorbed whole.
    virtual bool IsAbsorbingDamage() const { return false; }

    // --- the rest ---
    // Records the execution: in progress, sampling started, the spell record written.
    void DispatchSpell(GoColliderIndexed* target, SpellArgs spellArgs);
    // Clears both flags and lets the move end; on the client that does not own the turn of a
    // match against a person it does nothing.
    void FinishSpell();
    // Waits `_delay` scaled seconds on the owner hero, then finishes.
    engine::Routine FinishSpellAfterDelay(float _delay);
    void ReleaseQTEFeeback();
    void DecrementLockQteTimer();
    void Reset();
    // Automatic spells call it when they trigger; nothing is shown.
    void OnPassiveSpellActivation() {}
    void setInProgress(bool _isInProgress) { isInProgress = _isInProgress; }
    bool IsActivated() const { return isActivated; }
    int32_t GetID() const { return id; }
    HeroScript* Get_heroOwner() const { return heroOwner.get(); }
    engine::GameObject* GetQTE() const { return prefGlowingQTE.get(); }
    int32_t get_prefQteFeedbackKey() const { return prefQteFeedbackKey; }

    // The sampler's label of a dispatch ("Spell : " and the id).
    static std::string SamplerLabel(int32_t spellID);

private:
    // The drain of the tap circle (run on the owner hero).
    engine::Routine FillOutQteFeedbackImage(float duration);
    engine::Coroutine drain_;
};

// Most users of a spell reach it through its hero's registry.
#include "match/spells/framework/HeroSpellsManager.h"  // IWYU pragma: export
