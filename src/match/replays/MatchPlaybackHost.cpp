#include "match/replays/MatchPlaybackHost.h"

#include <string>

#include "core/Color.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "match/api/GameConstants.h"
#include "match/arena/Bush.h"
#include "match/arena/StructurePlayback.h"
#include "match/control/LevelPlayback.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/replays/GameReplay.h"
#include "match/replays/ReplayUI.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellPlayback.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;
using Kind = MoveRecordFormat::CollisionType;

// The blink's colours: clear white to the selection's yellow.
const core::Color kBlinkFrom{1.0f, 1.0f, 1.0f, 0.0f};
const core::Color kBlinkTo{1.0f, 0.9215686f, 0.0156863f, 1.0f};

HeroScript* HeroAt(int32_t objectIndex) {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    return sync != nullptr ? dynamic_cast<HeroScript*>(sync->GetCollider(objectIndex)) : nullptr;
}

}  // namespace

MatchPlaybackHost& MatchPlaybackHost::Shared() {
    static MatchPlaybackHost host;
    return host;
}

void MatchPlaybackHost::SendRequestToServer(const std::string& rqName,
                                            const platform::SocketObject& args) {
    if (Game* game = Game::instance) {
        game->SendRequestToServer(rqName, args);
    }
}

int32_t MatchPlaybackHost::LocalSide() const {
    const PlayerControl* control = PlayerControl::Instance();
    return static_cast<int32_t>(control != nullptr ? control->player_owner : PLAYER_ID::PLAYER_1);
}

bool MatchPlaybackHost::IsReplayMode() const {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY;
}

void MatchPlaybackHost::OnReceiveTurn(const platform::SocketObject& message) {
    if (GameReplay* replay = GameReplay::instance()) {
        replay->OnReceiveTurn(message);
    }
}

bool MatchPlaybackHost::IsReplayEnded() const {
    const GameReplay* replay = GameReplay::instance();
    return replay != nullptr && replay->IsEndGame();
}

void MatchPlaybackHost::EndGame(int32_t winner, bool opponentLeft, bool opponentSurrendered) {
    if (Base_Manager* base = Base_Manager::instance.get()) {
        base->EndGame(static_cast<PLAYER_ID>(winner), opponentLeft, opponentSurrendered, false,
                      false);
    }
}

void MatchPlaybackHost::UpdatePlayerGolds(int32_t side, int32_t gold) {
    if (ReplayUI* ui = ReplayUI::instance.get()) {
        ui->UpdatePlayerGolds(side, gold);
    }
}

void MatchPlaybackHost::OnLaunchRound() {
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->OnLaunchRound();
    }
}

void MatchPlaybackHost::OnSwitchTurn(int32_t nextSide, float timerBonus, int32_t levelUps,
                                     int32_t opponentGold) {
    const int32_t endingSide = nextSide == 1 ? 2 : 1;
    Round_Manager* rounds = Round_Manager::instance.get();
    // The turn's line tells the purse the sender reported with this switch.
    if (rounds != nullptr && opponentGold != -1) {
        rounds->TakeReportedGold(static_cast<PLAYER_ID>(endingSide), opponentGold, timerBonus);
    }
    LevelPlayback::OnTurnHandedOver(levelUps);
    if (onOpponentTurnPlayed) {
        onOpponentTurnPlayed(endingSide);
    }
    if (rounds != nullptr) {
        rounds->OnSwitchTurn(static_cast<PLAYER_ID>(nextSide), timerBonus, levelUps, opponentGold);
    }
}

bool MatchPlaybackHost::TurnSwitchUnderWay() const {
    const Round_Manager* rounds = Round_Manager::instance.get();
    // The first player's first move (a power bought as its first turn began) may come while
    // this client still opens the match: played before its first turn is set, the record was
    // taken for the wrong side's and dropped. A replay's feed may come first too, and the
    // opening's switch then counted down what the first turn's records had just given. The
    // stream waits for that turn.
    return rounds != nullptr && (rounds->SwitchUnderWay() || !rounds->isStarted);
}

bool MatchPlaybackHost::HeroesReturning() const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return false;
    }
    // A hero still dying counts too, and one back in place whose life is still to come: the
    // deciding client's move goes on over the death's shrink and the return that follows it,
    // and its switch comes after them. Here the death may play just before the switch (its
    // records went in a move of their own after a full table, played at once), and the turn
    // would change over a hero neither dead nor back.
    for (const auto& [id, hero] : control->heroesIDsDict) {
        (void)id;
        if (hero && (hero->IsComingBack() || hero->isDying)) {
            return true;
        }
    }
    return false;
}

void MatchPlaybackHost::OnMoveTaken() {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    // Played-back heroes follow their samples: as kinematic bodies at rest they neither push
    // nor are pushed, and their contacts decide nothing here (the records carry the outcomes).
    for (const auto& hero : control->globalHeroesScriptList) {
        engine::Rigidbody2D* body = hero ? hero->RigidbodyHero() : nullptr;
        if (body != nullptr) {
            body->SetIsKinematic(true);
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
    }
}

void MatchPlaybackHost::PlayCollision(const CollisionInfo& record) {
    if (!PlayCollisionRecord(record)) {
        core::Log::Warning("playback",
                           "record dropped: " + std::string(MoveRecordFormat::Name(record.type)) +
                               " from " + std::to_string(record.idSrc) + " to " +
                               std::to_string(record.idTarget) +
                               " names nothing of this match that plays it");
    }
}

bool MatchPlaybackHost::PlayCollisionRecord(const CollisionInfo& record) {
    HeroScript* source = HeroAt(record.idSrc);
    switch (record.type) {
        case Kind::HERO_OPPHERO:
        case Kind::HERO_ALLYHERO:
        case Kind::HERO_DAMAGE:
        case Kind::HERO_HEAL:
        case Kind::HERO_JUNGLE_DOT_TICK:
            // The source hero's own playback (a dead hero takes nothing, as live).
            if (source == nullptr) {
                return false;
            }
            source->OnReplaySimulation_CollisionEnter(record);
            return true;
        case Kind::HERO_VISION_COLLIDER_ENTER:
        case Kind::HERO_VISION_COLLIDER_EXIT:
            // Nothing writes them and their playback changes nothing.
            return source != nullptr;
        case Kind::HERO_DEATH: {
            if (source == nullptr) {
                return false;
            }
            HeroScript* killer = HeroAt(record.idTarget);
            if (killer == nullptr && record.idTarget != -1) {
                return false;
            }
            source->OnDeathReplay(killer, record.args.get());
            return true;
        }
        case Kind::HERO_REMOVE_DEATH_ROUND:
            if (source == nullptr) {
                return false;
            }
            source->DecrementDeath(true);
            return true;
        case Kind::TIMER_INJECTING:
            if (Round_Manager* rounds = Round_Manager::instance.get()) {
                rounds->OnReplaySimulation_TimerInjecting();
                return true;
            }
            return false;
        case Kind::HEROES_LEVEL_UP:
        case Kind::SINGLE_HERO_LEVEL_UP:
        case Kind::SINGLE_HERO_LEVEL_DOWN:
            return LevelPlayback::Play(record);
        case Kind::BUSH_COLLIDER_ENTER:
        case Kind::BUSH_COLLIDER_EXIT:
            return Bush::PlayRecord(record);
        case Kind::STOP_SAMPLER:
            ReleaseHeroesWaitingEndMove();
            return true;
        case Kind::SELECTED_HERO:
            // The stream's own handlers select the hero, blink it and play the launch effect.
            return source != nullptr;
        default:
            // Towers, portals, cores, camps, obstacles, bumpers and the octopus.
            return StructurePlayback::Play(record);
    }
}

void MatchPlaybackHost::PlaySpell(const MoveRecordFormat::SpellInfo& record) {
    // Drops (with a warning) a record naming a spell, hero or target this match lacks.
    SpellPlayback::Play(record);
}

void MatchPlaybackHost::PlayItem(const MoveRecordFormat::ItemInfo& record) {
    // The slots check the side, the id, the slot and the level themselves.
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->ItemReplay(record.owner, record.idItem, record.upgrade, record.index,
                          record.args.get());
    }
}

void MatchPlaybackHost::PlayEntity(const MoveRecordFormat::EntityInfo& record) {
    GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance();
    if (powers == nullptr) {
        return;
    }
    // The power registry checks the side, the id range and the arguments itself; a power
    // that is not in the side's deck of this match is not played at all.
    const auto side = static_cast<PLAYER_ID>(record.owner);
    if ((side == PLAYER_ID::PLAYER_1 || side == PLAYER_ID::PLAYER_2) &&
        !powers->HasEntityAvailable_WithOwner(record.idEntity, side)) {
        core::Log::Warning("playback", "power record dropped: side " +
                                           std::to_string(record.owner) + " has no power " +
                                           std::to_string(record.idEntity) + " in this match");
        return;
    }
    powers->EntityReplay(record.owner, record.idEntity, record.args.get());
}

void MatchPlaybackHost::ReleaseHeroesWaitingEndMove() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->ReleaseHeroesWaitingEndMove();
    }
}

void MatchPlaybackHost::HeroSelected(int32_t objectIndex) {
    if (HeroScript* hero = HeroAt(objectIndex)) {
        hero->OnReplaySimulation_HeroSelection();
    }
}

void MatchPlaybackHost::HeroLaunchEffect(const CollisionInfo& record) {
    // The launch's impulse in the fluid (the stored position is the launch velocity as the
    // other end sees it), then the hero's trail.
    HeroScript* hero = HeroAt(record.idSrc);
    if (PlayerControl* control = PlayerControl::Instance(); control != nullptr && hero != nullptr) {
        control->AddFluidImpulse(*hero, record.collisionPosition);
    }
    if (engine::GameObject* trail = hero != nullptr ? hero->_trailFluidEffect.get() : nullptr) {
        trail->SetActive(true);
    }
}

bool MatchPlaybackHost::ShowHeroBlink(int32_t objectIndex, float mix) {
    HeroScript* hero = HeroAt(objectIndex);
    engine::Image* image = hero != nullptr ? hero->_heroBlinkImageColor.get() : nullptr;
    if (image == nullptr) {
        return false;
    }
    image->color = core::Color::Lerp(kBlinkFrom, kBlinkTo, mix);
    image->gameObject()->SetActive(true);
    return true;
}

void MatchPlaybackHost::HideHeroBlink(int32_t objectIndex) {
    HeroScript* hero = HeroAt(objectIndex);
    if (engine::Image* image = hero != nullptr ? hero->_heroBlinkImageColor.get() : nullptr) {
        image->gameObject()->SetActive(false);
    }
}

void MatchPlaybackHost::ShowDamage(engine::GameObject* hero) {
    if (auto* script = hero != nullptr ? hero->GetComponent<HeroScript>() : nullptr) {
        script->ShowDamage();
    }
}

void MatchPlaybackHost::HeroDeselected(int32_t objectIndex) {
    if (HeroScript* hero = HeroAt(objectIndex)) {
        hero->OnReplaySimulation_HeroDeselection();
    }
}
