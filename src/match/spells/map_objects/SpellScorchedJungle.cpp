/*
 * Marks a camp as trapped for the caster's side when the caster enters it. A live contact passes
 * the caster checks in OnJungleCollide, then OnExecution traps the camp, runs the base execution
 * and finishes the spell; playback calls TrapJungle from OnExecutionReplay instead. The trap
 * itself lives in two fields of the camp, a flag and an owner, while the picture and the looping
 * effect appear just on clients of the trapping side.
 */
#include "match/spells/map_objects/SpellScorchedJungle.h"

#include <memory>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Jungle.h"
#include "match/spells/map_objects/MapObjectSpellRules.h"

namespace {

using POS = Jungle::JUNGLE_MAP_POSTION;

// The infected picture of a camp by its kind; null for a position without one.
std::shared_ptr<engine::Sprite> InfectedPicture(const Prefabs_Container& pool, POS position) {
    // Blue and red positions with the same last letter share a picture, so JUNGLE_B_A and
    // JUNGLE_R_A both give the Dot sprite.
    switch (position) {
        case POS::JUNGLE_B_A:
        case POS::JUNGLE_R_A:
            return pool.sprite_JungleInfected_Dot;
        case POS::JUNGLE_B_B:
        case POS::JUNGLE_R_B:
            return pool.sprite_JungleInfected_RangeAttack;
        case POS::JUNGLE_B_C:
        case POS::JUNGLE_R_C:
            return pool.sprite_JungleInfected_Retaliation;
    }
    return nullptr;
}

}  // namespace

bool SpellScorchedJungle::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                              GoColliderIndexed* jungleHit,
                                              GoColliderIndexed* bushHit) {
    const bool base = SpellBase::CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit);
    const HeroScript* caster = heroOwner.get();
    return caster != nullptr && MapObjectSpellRules::CampPreview(base, *caster, jungleHit);
}

void SpellScorchedJungle::OnExecutionReplay(GoColliderIndexed* goTarget,
                                            const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    if (auto* camp = dynamic_cast<Jungle*>(goTarget)) {
        TrapJungle(*camp);
    }
}

void SpellScorchedJungle::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    // A target that is not a camp leaves here before the base execution and FinishSpell, so
    // neither runs for it.
    auto* camp = dynamic_cast<Jungle*>(target);
    if (camp == nullptr) {
        return;
    }
    TrapJungle(*camp);
    SpellBase::OnExecution(target, std::move(spellArgs));
    FinishSpell();
}

void SpellScorchedJungle::OnJungleCollide(Jungle* jungle) {
    SpellBase::OnJungleCollide(jungle);
    const HeroScript* caster = heroOwner.get();
    if (jungle == nullptr || caster == nullptr || !MapObjectSpellRules::IsOnOwnSide(*caster) ||
        MapObjectSpellRules::IsOctopus(*caster)) {
        return;
    }
    OnExecution(jungle, nullptr);
}

void SpellScorchedJungle::TrapJungle(Jungle& _jungle) {
    const HeroScript* caster = heroOwner.get();
    if (caster == nullptr) {
        return;
    }
    const GameConstants::PLAYER_ID side = caster->owner;
    // Must be read before the flag and the owner are written below, or each entry would look like
    // a repeat. A camp held by the other side gives false, since its owner differs, and so counts
    // as a new trap.
    const bool alreadyOurs =
        _jungle.isAffectedBySpell_ScorchedJungle && _jungle.scorchedJungleOwner == side;
    _jungle.isAffectedBySpell_ScorchedJungle = true;
    if (ArenaSession::LocalSide() == side) {
        if (const Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            engine::Image* picture = _jungle.image();
            // A position without a picture, or a camp without an image, keeps what it shows; the
            // rest of the trap still applies.
            if (auto infected = InfectedPicture(*pool, _jungle.mapPosition);
                picture != nullptr && infected != nullptr) {
                picture->sprite = std::move(infected);
            }
        }
        // The delayed hiding runs on the session's long-lived host, so its coroutine is not tied
        // to this spell.
        if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
            host->StartCoroutine(_jungle.HideInfectedJungleImageAfterDelay());
        }
        if (Particles_Manager* particles = Particles_Manager::Instance().get()) {
            if (engine::GameObject* loop = particles->SpawnParticle(
                    Particles_Manager::PARTICLE_SPELL_SCORCHED_JUNGLE_LOOP,
                    _jungle.transform()->position(), core::Quaternion::identity(), true)) {
                // Parented to the camp so that the loop follows its transform, and named so that
                // it can be told from the camp's other children.
                loop->transform()->SetParent(_jungle.transform());
                loop->SetName(kLoopName);
            }
        }
        if (!alreadyOurs) {
            OnPassiveSpellActivation();
        }
    }
    // Written on both sides' clients, outside the local-side block, so that they agree on who owns
    // the trap.
    _jungle.scorchedJungleOwner = side;
}
