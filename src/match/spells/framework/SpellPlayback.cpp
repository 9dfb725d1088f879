/*
 * Tests a spell record step by step and, if it holds, hands it to the source hero's replay entry.
 * Refusals that blame the record go through Drop and are logged; a missing synchronizator or spell
 * registry just returns false. Nothing is passed to the hero until the last test is over.
 */
#include "match/spells/framework/SpellPlayback.h"

#include <string>

#include "core/Log.h"
#include "match/api/GameConstants.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/sync/Network_Synchronizator.h"

namespace SpellPlayback {

namespace {
bool Drop(const MoveRecordFormat::SpellInfo& record, const std::string& why) {
    core::Log::Warning("spells", "spell record dropped (spell " + std::to_string(record.idSpell) +
                                     ", source " + std::to_string(record.idSrc) + "): " + why);
    return false;
}
}  // namespace

bool Play(const MoveRecordFormat::SpellInfo& record) {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return false;
    }
    if (!HeroSpellsManager::IsSpellID(record.idSpell)) {
        return Drop(record, "no such spell id");
    }
    GoColliderIndexed* source = sync->GetCollider(record.idSrc);
    auto* hero = source != nullptr ? dynamic_cast<HeroScript*>(source) : nullptr;
    if (hero == nullptr) {
        return Drop(record, "the source is not a hero");
    }
    GoColliderIndexed* target = nullptr;
    // An idTarget of -1 stands for no target and goes on as null; another id has to resolve to a
    // collider.
    if (record.idTarget != -1) {
        target = sync->GetCollider(record.idTarget);
        if (target == nullptr) {
            return Drop(record, "no such target");
        }
    }
    const bool activation = record.args == nullptr || record.args->Empty();
    if (activation && GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::PVP) {
        const Round_Manager* rounds = Round_Manager::Instance();
        // Without a Round_Manager the playing side counts as NEUTRAL, which refuses activations by
        // either player's heroes.
        const GameConstants::PLAYER_ID playing =
            rounds != nullptr ? rounds->player_turn : GameConstants::PLAYER_ID::NEUTRAL;
        // One match is enough, so a hero turned to the other side passes for its drafted side and
        // for its current one.
        if (hero->owner != playing && hero->GetOwner() != playing) {
            return Drop(record, "an activation for the side whose move is not playing");
        }
    }
    if (hero->GetSpellMgr() == nullptr) {
        return false;
    }
    hero->OnReplaySimulation_SpellExecution(record.idSpell, target, record.args.get());
    return true;
}

}  // namespace SpellPlayback
