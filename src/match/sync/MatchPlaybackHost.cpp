/*
 * Connects the playback of a move stream to the running match. Each call looks up the object
 * concerned at that moment (game, round manager, replay UI, hero) and does nothing, or returns a
 * default, when it is absent. Records name their objects by index; HeroAt turns an index into a
 * hero through Network_Synchronizator, and the record is passed to that hero's replay hook. The
 * host keeps no match state here, so the order of calls comes from the playback that drives it.
 */
#include "match/sync/MatchPlaybackHost.h"

#include <charconv>
#include <string_view>

#include "core/Color.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "match/api/GameConstants.h"
#include "match/arena/StructurePlayback.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/session/Round_Manager.h"
#include "match/sync/GameReplay.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/ReplayUI.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;
using Kind = MoveRecordFormat::CollisionType;

// The blink's colours: clear white to the selection's yellow.
const core::Color kBlinkFrom{1.0f, 1.0f, 1.0f, 0.0f};
const core::Color kBlinkTo{1.0f, 0.9215686f, 0.0156863f, 1.0f};

// Null both when there is no synchronizer and when the index belongs to something other than a
// hero, such as a structure. Callers therefore have to test the result before using it.
HeroScript* HeroAt(int32_t objectIndex) {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    return sync != nullptr ? dynamic_cast<HeroScript*>(sync->GetCollider(objectIndex)) : nullptr;
}

// Reads a whole number from a record's text arguments. False when the arguments or the key are
// missing, or when the text is not entirely a number that fits an int32_t.
bool ArgInt(const RecordArgsRef& args, MoveRecordFormat::CollisionKeyArgsAdditional key,
            int32_t& out) {
    const std::string* text = args ? args->Find(MoveRecordFormat::Name(key)) : nullptr;
    if (text == nullptr) {
        return false;
    }
    // The end check refuses trailing characters: "12" gives 12 and true, while "12a" parses 12 but
    // returns false. In that second case out has already been changed, so it may be used only
    // after a true result.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), out);
    return error == std::errc() && end == text->data() + text->size();
}
}  // namespace

MatchPlaybackHost& MatchPlaybackHost::Shared() {
    // Built on the first call and shared by every later one.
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
    // Without a PlayerControl the local side is taken to be PLAYER_1.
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
    // The message names only the side that begins: nextSide 2 means side 1 is ending its turn, and
    // the reported gold belongs to that ending side.
    const int32_t endingSide = nextSide == 1 ? 2 : 1;
    Round_Manager* rounds = Round_Manager::instance.get();
    // The turn's line tells the purse the sender reported with this switch.
    if (rounds != nullptr && opponentGold != -1) {
        // Taken before the round manager's OnSwitchTurn below, so the purse is already known when
        // the switch itself runs. A gold of -1 means none was reported and skips this step.
        rounds->TakeReportedGold(static_cast<PLAYER_ID>(endingSide), opponentGold, timerBonus);
    }
    // Runs even without a round manager, and before the switch is passed on, so a listener is
    // called while the round manager has not yet been told of the new turn.
    if (onOpponentTurnPlayed) {
        onOpponentTurnPlayed(endingSide);
    }
    if (rounds != nullptr) {
        rounds->OnSwitchTurn(static_cast<PLAYER_ID>(nextSide), timerBonus, levelUps, opponentGold);
    }
}

bool MatchPlaybackHost::TurnSwitchUnderWay() const {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr && rounds->SwitchUnderWay();
}

void MatchPlaybackHost::OnMoveTaken() {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    // Played-back heroes follow their samples: as kinematic bodies at rest they neither push
    // nor are pushed, and their contacts decide nothing here (the records carry the outcomes).
    for (const auto& hero : control->globalHeroesScriptList) {
        // The list may hold empty entries, and a hero may have no body; both are passed over.
        engine::Rigidbody2D* body = hero ? hero->RigidbodyHero() : nullptr;
        if (body != nullptr) {
            body->SetIsKinematic(true);
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
    }
}

void MatchPlaybackHost::PlayCollision(const CollisionInfo& record) {
    // May be null, for example when the record's source is a structure. The cases that need a hero
    // test it themselves; TIMER_INJECTING and the structures do without one.
    HeroScript* source = HeroAt(record.idSrc);
    switch (record.type) {
        case Kind::HERO_HEAL: {
            int32_t heal = 0;
            // An optional flag: absent arguments or an absent key count as not forced, and only
            // the exact text "True" sets it. The heal value is required, and without a readable
            // one no heal is played.
            const std::string* forced = record.args
                                            ? record.args->Find(MoveRecordFormat::Name(
                                                  MoveRecordFormat::CollisionKeyArgsAdditional::
                                                      COL_KEY_HEAL_FEEDBACK_FORCED))
                                            : nullptr;
            if (source != nullptr &&
                ArgInt(record.args,
                       MoveRecordFormat::CollisionKeyArgsAdditional::COL_KEY_HEAL_VALUE, heal)) {
                source->HealHero_Replay(heal, forced != nullptr && *forced == "True");
            }
            return;
        }
        case Kind::HERO_DEATH:
            if (source != nullptr) {
                // The target can resolve to null, when the index does not lead to a hero; the
                // death is still played, with a null argument.
                source->OnDeath(HeroAt(record.idTarget));
            }
            return;
        case Kind::HERO_REMOVE_DEATH_ROUND:
            if (source != nullptr) {
                source->DecrementDeath(true);
            }
            return;
        case Kind::TIMER_INJECTING:
            if (Round_Manager* rounds = Round_Manager::instance.get()) {
                rounds->OnReplaySimulation_TimerInjecting();
            }
            return;
        default:
            break;
    }
    // Structures get the first look at the remaining types. The source hero's general hook
    // receives only what StructurePlayback declines, so a record handled there is not played a
    // second time.
    if (StructurePlayback::Play(record)) {
        return;
    }
    if (source != nullptr) {
        source->OnReplaySimulation_CollisionEnter(record);
    }
}

void MatchPlaybackHost::PlaySpell(const MoveRecordFormat::SpellInfo& record) {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (HeroScript* source = HeroAt(record.idSrc); source != nullptr && sync != nullptr) {
        // The target goes through as a plain collider rather than through HeroAt, because a spell
        // may be aimed at something that is not a hero. The arguments stay owned by the record and
        // may be null.
        source->OnReplaySimulation_SpellExecution(
            record.idSpell, sync->GetCollider(record.idTarget), record.args.get());
    }
}

void MatchPlaybackHost::PlayItem(const MoveRecordFormat::ItemInfo& record) {
    // The slots check the side, the id, the slot and the level themselves.
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->ItemReplay(record.owner, record.idItem, record.upgrade, record.index,
                          record.args.get());
    }
}

void MatchPlaybackHost::PlayEntity(const MoveRecordFormat::EntityInfo& record) {
    // The power registry checks the side, the id and the arguments itself.
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance()) {
        powers->EntityReplay(record.owner, record.idEntity, record.args.get());
    }
}

void MatchPlaybackHost::ReleaseHeroesWaitingEndMove() {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    // Covers both sides, since the end of a move releases all heroes and not just those of the
    // side that played.
    for (const auto* list :
         {&control->playerHeroesScriptList(), &control->opponentHeroesScriptList()}) {
        for (const auto& hero : *list) {
            if (hero) {
                hero->set_isWaitingEndMoveToBeResurrected(false);
            }
        }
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
    // The impulse needs both the control and the hero, whereas the trail below needs only the
    // hero. A missing control therefore still leaves the trail to be shown.
    if (PlayerControl* control = PlayerControl::Instance(); control != nullptr && hero != nullptr) {
        control->AddFluidImpulse(*hero, record.collisionPosition);
    }
    if (engine::GameObject* trail = hero != nullptr ? hero->_trailFluidEffect.get() : nullptr) {
        trail->SetActive(true);
    }
}

// Sets one frame of the blink. False tells the caller that there is no hero or no image to
// animate.
bool MatchPlaybackHost::ShowHeroBlink(int32_t objectIndex, float mix) {
    HeroScript* hero = HeroAt(objectIndex);
    engine::Image* image = hero != nullptr ? hero->_heroBlinkImageColor.get() : nullptr;
    if (image == nullptr) {
        return false;
    }
    // A mix of 0 gives fully transparent white and 1 gives opaque yellow; 0.5 gives a
    // half-transparent pale yellow with alpha 0.5. The colour is set before the image is
    // activated, so it does not appear with the colour left by an earlier blink.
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
    // An object without a HeroScript is ignored, so the caller may pass any sampled object, or
    // null.
    if (auto* script = hero != nullptr ? hero->GetComponent<HeroScript>() : nullptr) {
        script->ShowDamage();
    }
}

void MatchPlaybackHost::HeroDeselected(int32_t objectIndex) {
    if (HeroScript* hero = HeroAt(objectIndex)) {
        hero->OnReplaySimulation_HeroDeselection();
    }
}
