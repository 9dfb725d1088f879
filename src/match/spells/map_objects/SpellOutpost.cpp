/*
 * Opens the spawn point linked to a camp for the caster's side when the caster touches that camp.
 * Both kinds of contact go through Trigger, which filters the caster and calls OnExecution; that
 * opens the point, runs the base execution and finishes the spell. Playback enters at
 * OnExecutionReplay and reaches the same Activate_JunglerSpawner without the filter or the finish.
 * What becomes visible depends on the game mode and on which side sees the camp.
 */
#include "match/spells/map_objects/SpellOutpost.h"

#include <string>

#include "core/Log.h"
#include "engine/physics/Collision2D.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Jungle.h"
#include "match/control/SpwanScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/map_objects/MapObjectSpellRules.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;

// A linked JungleVision decides alone, whatever the fog setting. Without one the camp counts as
// seen unless a round manager exists and its fog is active.
bool SideSees(const Jungle& camp, PLAYER_ID side) {
    if (camp.jungleVisionLinked) {
        if (const auto* vision = camp.jungleVisionLinked->GetComponent<JungleVision>()) {
            return vision->CheckVisibility(side);
        }
    }
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds == nullptr || !rounds->isFogActive;
}

}  // namespace

bool SpellOutpost::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                       GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) {
    const bool base = SpellBase::CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit);
    const HeroScript* caster = heroOwner.get();
    // The base answer is passed on to CampPreview rather than returned, so the camp rule has the
    // last word; a spell without a caster cannot be triggered.
    return caster != nullptr && MapObjectSpellRules::CampPreview(base, *caster, jungleHit);
}

void SpellOutpost::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    if (auto* camp = dynamic_cast<Jungle*>(goTarget)) {
        Activate_JunglerSpawner(*camp);
    }
}

void SpellOutpost::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    auto* camp = dynamic_cast<Jungle*>(target);
    if (camp == nullptr) {
        return;
    }
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get();
        analytics != nullptr && heroOwner) {
        analytics->SetAnalyticsGameSkills(heroOwner->owner, "outpost_passive", 0);
    }
    Activate_JunglerSpawner(*camp);
    SpellBase::OnExecution(target, std::move(spellArgs));
    FinishSpell();
}

void SpellOutpost::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    engine::GameObject* other = _col.gameObject();
    // Null when the object hit is not a camp, and Trigger drops it, so contacts with walls or
    // heroes end here.
    Trigger(other != nullptr ? other->GetComponent<Jungle>() : nullptr);
}

void SpellOutpost::OnJungleCollide(Jungle* jungle) {
    SpellBase::OnJungleCollide(jungle);
    Trigger(jungle);
}

void SpellOutpost::Trigger(GoColliderIndexed* target) {
    const HeroScript* caster = heroOwner.get();
    // Live contacts are checked here and not in OnExecution, so a direct call to OnExecution skips
    // the side and octopus tests.
    if (target == nullptr || caster == nullptr || !MapObjectSpellRules::IsOnOwnSide(*caster) ||
        MapObjectSpellRules::IsOctopus(*caster)) {
        return;
    }
    OnExecution(target, nullptr);
}

void SpellOutpost::Activate_JunglerSpawner(Jungle& _jungle) {
    engine::GameObject* spawnPoint = _jungle.spawnPointLinked.get();
    const HeroScript* caster = heroOwner.get();
    if (spawnPoint == nullptr || caster == nullptr) {
        return;
    }
    // What the board shows, for the census: a camp without a linked spawn point opens nothing.
    core::Log::Info("board", "outpost: the spawn point of camp " + _jungle.name() +
                                 " opens for side " +
                                 std::to_string(static_cast<int32_t>(caster->GetOwner())));
    const GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    if (mode == GAME_MODE::REPLAY) {
        // A replay has no single local viewer: each side gets its own teleporter flag, and the
        // flags are set before the visibility check that follows.
        for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            if (SideSees(_jungle, side)) {
                _jungle.SetTeleporterVisible(side, true);
            }
        }
        _jungle.ReplayCheckVisibility();
    } else if (mode == GAME_MODE::LOCAL || SideSees(_jungle, ArenaSession::LocalSide())) {
        spawnPoint->SetActive(true);
    }
    ArenaSession::PlaySound("AudioS Shockwave");
    OnPassiveSpellActivation();
    // Runs even when the point stayed hidden above, so owner, camp and activation are set on a
    // client that cannot see it.
    if (auto* spawner = spawnPoint->GetComponent<SpwanScript>()) {
        spawner->SetOwner(caster->GetOwner());
        spawner->jungle = _jungle.gameObject();
        spawner->isActivated = true;
    }
}
