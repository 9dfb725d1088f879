// The end-of-motion check that closes every move, the delayed sampler stop, the overlap
// separation, the forced stop, and the count of heroes that can still move.
#include <string>
#include <vector>

#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/LayerMask.h"
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/MenuItem_LevelUp.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroRegistry.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchLayers.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
bool SamplerActive() {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    return sync != nullptr && sync->isSamplerActive;
}

// Why a hero keeps the board from being at rest, in the order the check asks.
enum class Busy { None, SpellInProgress, SpellActive, Moving };

Busy HeroBusy(const HeroScript& hero, bool countAreaAttack) {
    if (hero.get_hasSpellInProgress() != -1) {
        return Busy::SpellInProgress;
    }
    if (hero.get_hasSpellActive()) {
        return Busy::SpellActive;
    }
    if (hero.isMoving || hero.isRespawning ||
        (hero.isDying && !hero.isWaitingEndMoveToBeResurrected) ||
        (countAreaAttack && hero.bIsDoingAOEAttack)) {
        return Busy::Moving;
    }
    return Busy::None;
}

// What the last end-of-motion check of the recording under way found, or the last delayed stop
// that was given up: the watchdog names it, so that a move nothing closed can be traced.
std::string& LastRestCheck() {
    static std::string last;
    static const bool registered = [] {
        core::Statics::Register("PlayerControl last end-of-motion check", [] { last.clear(); });
        return true;
    }();
    (void)registered;
    return last;
}
}  // namespace

bool PlayerControl::OpenMoveForStrike(const char* label) {
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr || sync->isSamplerActive) {
        return false;
    }
    sync->Start_Sampler(label);
    return sync->isSamplerActive;
}

void PlayerControl::CloseMoveOfStrike(bool opened, const char* label) {
    if (PlayerControl* control = Instance(); opened && control != nullptr) {
        control->CheckAllHeroesInactive(label, false);
    }
}

bool PlayerControl::CheckAllHeroesInactive(const std::string& debug, bool checkOnly) {
    // The shop's level-up sequence keeps the move open until its last application.
    const SubMenuPanel* shop = SubMenuPanel::instance.get();
    const bool leveling =
        shop != nullptr && shop->levelUpScript && shop->levelUpScript->isLevelingUp;
    bool immobile = true;
    bool finished = true;
    bool notActivated = true;

    const auto scan = [&](const HeroList& heroes, bool countAreaAttack) {
        for (const auto& hero : heroes) {
            if (!hero) {
                continue;
            }
            switch (HeroBusy(*hero, countAreaAttack)) {
                case Busy::SpellInProgress:
                    finished = false;
                    areAllSpellFinished = false;
                    return;
                case Busy::SpellActive:
                    notActivated = false;
                    areAllSpellNotActivated = false;
                    return;
                case Busy::Moving:
                    immobile = false;
                    areAllHeroesImmobile = false;
                    return;
                case Busy::None:
                    break;
            }
        }
    };
    scan(playerHeroesScriptList(), true);
    scan(opponentHeroesScriptList(), false);

    // The towers (a fallen one fires back all the same) and the cores.
    ControlHost* host = ControlHost::Required("the end-of-motion check");
    const bool towersIdle = host == nullptr || host->TowersIdle(*this);
    const bool coreIdle = host == nullptr || host->CoresIdle(*this);

    areAllSpellFinished = finished;
    areAllSpellNotActivated = notActivated;
    areAllHeroesImmobile = immobile;
    areAllCoreInactive = coreIdle;

    if (immobile && finished && notActivated && towersIdle && !leveling && !checkOnly) {
        if (SamplerActive()) {
            StartCoroutine(StopSamplerAfterDelay(0.3f, debug));
        } else {
            const Round_Manager* rounds = Round_Manager::instance.get();
            if (rounds != nullptr && rounds->TimerTurn <= 0.0f) {
                Round_Manager::instance->Btn_EndTurn();
            }
        }
    }
    const bool result = immobile && finished && notActivated && towersIdle && !leveling && coreIdle;
    if (!checkOnly && SamplerActive()) {
        LastRestCheck() = (debug.empty() ? std::string("(unnamed)") : debug) +
                          (result ? " found the board at rest" : " found busy: " + DescribeBusy());
    } else if (!checkOnly) {
        LastRestCheck().clear();  // between moves: nothing of an earlier move is named later
    }
    OnCheckAllHeroesInactive.Invoke(result);
    return result;
}

namespace {
// Counts a delayed stop as under way for the recorder's watchdog while its routine lives.
class ClosingStop {
public:
    ClosingStop() : sync_(Network_Synchronizator::instance) {
        if (Network_Synchronizator* sync = sync_.get()) {
            ++sync->closingStops;
        }
    }
    ~ClosingStop() {
        if (Network_Synchronizator* sync = sync_.get()) {
            --sync->closingStops;
        }
    }
    ClosingStop(const ClosingStop&) = delete;
    ClosingStop& operator=(const ClosingStop&) = delete;

private:
    engine::Ref<Network_Synchronizator> sync_;
};
}  // namespace

engine::Routine PlayerControl::StopSamplerAfterDelay(float delay, std::string debug) {
    const ClosingStop closing;
    co_await SeparateOverlappedHeroes();
    co_await engine::WaitForSeconds(delay);
    if (!SamplerActive()) {
        co_return;
    }
    if (!CheckAllHeroesInactive("StopSampler", true)) {
        LastRestCheck() = "the stop after " + debug + " given up, busy: " + DescribeBusy();
        co_return;
    }
    LastRestCheck().clear();
    Network_Synchronizator::Instance()->EndMove(Network_Synchronizator::MoveEnd::BoardAtRest,
                                                debug);
    if (numberOfHeroesMovedThisRound != 0) {
        if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
            sounds->PlayOneShot("AudioS EndTurn");
        }
    } else {
        MoveHeroCB();
    }
    isBeginningTurn = false;
    co_await engine::NextFrame{};
}

engine::Routine PlayerControl::SeparateOverlappedHeroes() {
    LayerAdjustMode = true;
    struct Saved {
        engine::Ref<HeroScript> hero;
        int32_t layer;
    };
    std::vector<Saved> saved;
    // The heroes of every scene in scene order, as a scan of the scenes finds them.
    for (HeroScript* hero : heroregistry::HeroesInSceneOrder()) {
        saved.push_back({engine::Ref<HeroScript>(hero), hero->gameObject()->layer()});
        hero->gameObject()->SetLayer(hero->owner == PLAYER_ID::PLAYER_1
                                         ? MatchLayers::PLAYER1_HERO
                                         : MatchLayers::PLAYER2_HERO);
    }
    co_await engine::WaitForSeconds(0.2f);
    for (const Saved& entry : saved) {
        if (HeroScript* hero = entry.hero.get()) {
            hero->gameObject()->SetLayer(entry.layer);
        }
    }
    LayerAdjustMode = false;
}

std::string PlayerControl::DescribeBusy() const {
    std::string busy;
    const auto add = [&busy](const std::string& what) {
        busy += (busy.empty() ? "" : ", ") + what;
    };
    const ControlHost* host = ControlHost::Required("the description of a busy board");
    for (const auto* list : {&playerHeroesScriptList(), &opponentHeroesScriptList()}) {
        for (const auto& hero : *list) {
            if (!hero) {
                continue;
            }
            const std::string name = "hero " + std::to_string(hero->uniqueID);
            if (hero->get_hasSpellInProgress() != -1) {
                add(name + " spell " + std::to_string(hero->get_hasSpellInProgress()));
            } else if (const HeroSpellsManager* spells = hero->GetSpellMgr();
                       spells != nullptr && host != nullptr && hero->get_hasSpellActive()) {
                for (const int32_t id : host->ActivatedSpells(*spells)) {
                    add(name + " spell " + std::to_string(id) + " activated");
                }
            }
            if (hero->isMoving) {
                add(name + " moving");
            }
            if (hero->isRespawning) {
                add(name + " respawning");
            }
            if (hero->isDying) {
                add(name + (hero->isWaitingEndMoveToBeResurrected ? " dead, waiting" : " dying"));
            }
            if (hero->bIsDoingAOEAttack) {
                add(name + " area attack");
            }
        }
    }
    if (host != nullptr) {
        host->DescribeFiringStructures(*this, add);
    }
    const SubMenuPanel* shop = SubMenuPanel::instance.get();
    if (shop != nullptr && shop->levelUpScript && shop->levelUpScript->isLevelingUp) {
        add("level-up");
    }
    return busy.empty() ? "nothing" : busy;
}

void PlayerControl::ForceStopSampler() {
    core::Log::Info("sync", "forcing the move's end, still busy: " + DescribeBusy() +
                                "; last end-of-motion check: " +
                                (LastRestCheck().empty() ? std::string("none") : LastRestCheck()));
    LastRestCheck().clear();
    for (const auto* list : {&playerHeroesScriptList(), &opponentHeroesScriptList()}) {
        for (const auto& hero : *list) {
            if (!hero) {
                continue;
            }
            // Through the properties: a hero the resurrection power kept waiting comes back.
            hero->ResetSpells();
            hero->set_isMoving(false);
            hero->set_isRespawning(false);
            hero->set_isDying(false);
            hero->bIsDoingAOEAttack = false;
            hero->set_isWaitingEndMoveToBeResurrected(false);
        }
    }
    // The towers and cores; a fallen tower's last shot is over too: its object is gone, and the
    // shot would hold the move open for good. Not in an online match: the client that plays the
    // move back ends no shot itself, so ending it here on the recording client alone would part
    // the two (the shot lands on both, within its record).
    if (ControlHost* host = ControlHost::Required("the forced end of a move")) {
        host->ResetStructures(*this,
                              GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::PVP);
    }
    CheckAllHeroesInactive("ForceStopSampler", false);
}

void PlayerControl::ReleaseHeroesWaitingEndMove() {
    // The match is over: the move that ended it brings nobody back. The client deciding the move
    // ends it after the match's end; the other stops playing at the end and never would.
    if (Base_Manager::IsGameEnded()) {
        return;
    }
    // Side 1's heroes first on every client, whichever side it plays: the heroes come back in
    // one order on the client that decided the move and on the one that plays it back.
    const bool side1 = player_owner == PLAYER_ID::PLAYER_1;
    for (const auto* list : {side1 ? &playerHeroesScriptList() : &opponentHeroesScriptList(),
                             side1 ? &opponentHeroesScriptList() : &playerHeroesScriptList()}) {
        for (const auto& hero : *list) {
            if (hero) {
                hero->set_isWaitingEndMoveToBeResurrected(false);
                // A played charge whose death never came stays with its move.
                hero->isSavedByPlayedCharge = false;
            }
        }
    }
}

bool PlayerControl::CheckPossibleAction() {
    int32_t count = 0;
    for (const auto& hero : playerHeroesScriptList()) {
        if (hero && hero->gameObject()->activeSelf() && hero->canBeActivated &&
            hero->deadNbRound <= 0 && hero->owner == hero->GetOwner()) {
            ++count;
        }
    }
    numberOfHeroesMovedThisRound = GDDefines::GetInt("NUMBER_MOVABLE_HEROES_PER_ROUND") - count;
    return count != 0;
}

void PlayerControl::OnHeroStopMoving(HeroScript* hero) {
    (void)hero;
    if (!refreshRunning_) {
        StartCoroutine(RoutineRefreshSelectableHeroesAnimations());
    }
}

engine::Routine PlayerControl::RoutineRefreshSelectableHeroesAnimations() {
    // One refresh serves every hero that stopped meanwhile: the refresh reads all heroes.
    refreshRunning_ = true;
    while (!CheckAllHeroesInactive("refresh_selectables", true)) {
        co_await engine::NextFrame{};
    }
    for (const auto& [side, list] : heroesScriptDict) {
        (void)side;
        for (const auto& hero : *list) {
            if (hero) {
                hero->SetSelectableAnimation(hero->canBeActivated);
            }
        }
    }
    refreshRunning_ = false;
}

void PlayerControl::MoveHeroCB() {
    const HeroArrow* arrow = goHeroArrow.get();
    const bool arrowShown = arrow != nullptr && arrow->gameObject()->activeInHierarchy();
    for (const auto& hero : playerHeroesScriptList()) {
        if (!hero) {
            continue;
        }
        hero->SetColor(!hero->canBeActivated);
        if (!hero->heroAlterationMgr.HasSpecialAlterationID(
                GameConstants::ALTERATION_TYPES::ALT_OCTOPUS) &&
            !arrowShown) {
            ApplyHeroLayer(*hero);
        }
    }
}

int32_t PlayerControl::HeroLayer(const HeroScript& hero) {
    const bool side1 = hero.owner == PLAYER_ID::PLAYER_1;
    if (hero.IsFlying()) {
        return side1 ? MatchLayers::PLAYER1_FLY : MatchLayers::PLAYER2_FLY;
    }
    return side1 ? MatchLayers::PLAYER1_HERO : MatchLayers::PLAYER2_HERO;
}

void PlayerControl::ApplyHeroLayer(HeroScript& hero) {
    hero.gameObject()->SetLayer(HeroLayer(hero));
}
