// The player control's hooks into the turn cycle: what the heroes, towers and cores do at the
// switch, the change of round, the launch and the end of a turn.
#include "app/bus/Messenger.h"
#include "engine/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
using GAME_MODE = GameConstants::GAME_MODE;

bool ModeIs(GAME_MODE mode) {
    return GameConstants::GAME_MODE_CURRENT == mode;
}

// Without a synchronizator instance this does nothing, so the round hooks can call it in every
// mode without a test of their own.
void StartSampler(const char* debug) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler(debug);
    }
}

// Path of child names from a hero's transform. It has to match the hero's hierarchy, since the
// lookup goes by these names alone.
constexpr const char* kCircleSpikes = "Animated_Graphics_Container/Animated_Graphics/CircleSpikes";
}  // namespace

// Resets the heroes of both sides, then the structures, and only starts the return of physics:
// ReactivatePhysics hands that work to a routine, so the bodies have not been switched yet when
// this method returns. The time bonus and the level-up count play no part here.
void PlayerControl::OnSwitchTurn(float timeBonus, int32_t nbLvlUp, int32_t orientation) {
    (void)timeBonus;
    (void)nbLvlUp;
    numberOfHeroesMovedThisRound = 0;
    isBeginningTurn = true;
    HideStats();
    if (ModeIs(GAME_MODE::LOCAL)) {
        for (const auto& hero : opponentHeroesScriptList()) {
            if (hero) {
                hero->SetColor(true);
                ui::SetChildShown(hero->transform(), kCircleSpikes, false);
            }
        }
    }
    for (const auto& hero : playerHeroesScriptList()) {
        if (hero) {
            hero->hasBeenMovedByPlayer = false;
            hero->orientation = orientation;
            hero->OnBeginTurn();
        }
    }
    for (const auto& hero : opponentHeroesScriptList()) {
        if (hero) {
            hero->hasBeenMovedByPlayer = false;
            hero->orientation = orientation;
            hero->SetColor(true);
            hero->OnBeginTurn();
        }
    }
    if (ControlHost* host = ControlHost::Required("the start of a turn")) {
        host->BeginTurnOfStructures(*this);
    }
    ReactivatePhysics();
    isEndTurnRequested = false;
    // Cleared before the broadcast below, because a spawn point that receives IDLE while it is
    // still the recall target returns early and would keep its recall look into the new turn.
    spawnTarget.reset();
    isRemainingAction = true;
    Messenger::Broadcast(MatchEvents::EVENT_HERO_SELECTED,
                         static_cast<int>(SpwanScriptState::IDLE));
}

// The lighter counterpart of OnSwitchTurn: both sides get the orientation and OnBeginTurn, but
// only the opponent's heroes lose their moved mark, and the structures, the physics, the recall
// target and the turn flags are left alone.
void PlayerControl::OnSwitchTurnOther(float timeBonus, int32_t nbLvlUp, int32_t orientation) {
    (void)timeBonus;
    (void)nbLvlUp;
    for (const auto& hero : opponentHeroesScriptList()) {
        if (hero) {
            hero->hasBeenMovedByPlayer = false;
            hero->orientation = orientation;
            hero->OnBeginTurn();
        }
    }
    for (const auto& hero : playerHeroesScriptList()) {
        if (hero) {
            hero->orientation = orientation;
            hero->SetColor(true);
            hero->OnBeginTurn();
        }
    }
}

// The sampler starts at once and a routine stops it 0.3 seconds later, so this method returns
// while it is still running.
void PlayerControl::OnChangeRound() {
    StartSampler("OnChangeRound");
    StartCoroutine(StopSamplerAfterDelay(0.3f, "OnChangeRound"));
}

// Walks the two lists through pointers, so neither is copied, and the player's heroes take their
// venom before the opponent's.
void PlayerControl::TakeTurnStartVenom() {
    for (const auto* list : {&playerHeroesScriptList(), &opponentHeroesScriptList()}) {
        for (const auto& hero : *list) {
            if (hero) {
                hero->TakeTurnStartVenom();
            }
        }
    }
}

void PlayerControl::OnChangeRoundOther() {
    for (const auto* list : {&playerHeroesScriptList(), &opponentHeroesScriptList()}) {
        for (const auto& hero : *list) {
            if (hero) {
                hero->DecrementDeath(false);
            }
        }
    }
}

void PlayerControl::OnStartRound() {
    StartSampler("OnStartRound");
    if (ModeIs(GAME_MODE::LOCAL)) {
        for (const auto& hero : playerHeroesScriptList()) {
            if (hero) {
                hero->SetColor(false);
                // The spikes come back only on living heroes: a deadNbRound of 2 keeps them
                // hidden, 0 shows them.
                ui::SetChildShown(hero->transform(), kCircleSpikes, hero->deadNbRound <= 0);
            }
        }
    }
    for (const auto& hero : playerHeroesScriptList()) {
        if (hero) {
            hero->canBeActivated = true;
            hero->SetGrayscale(false);
        }
    }
    for (const auto& hero : opponentHeroesScriptList()) {
        if (hero) {
            hero->SetGrayscale(false);
        }
    }
    // The possible actions are counted after the heroes have been made activatable, so the check
    // sees them in their state for this round.
    isRemainingAction = CheckPossibleAction();
    isRepositioningHeroes = false;
    StartCoroutine(StopSamplerAfterDelay(1.0f, "OnStartRound"));
    numberOfHeroesMovedThisRound = 0;
}

void PlayerControl::OnStartRoundOther() {
    for (const auto& hero : opponentHeroesScriptList()) {
        if (hero) {
            hero->SetGrayscale(false);
        }
    }
    for (const auto& hero : playerHeroesScriptList()) {
        if (hero) {
            hero->SetGrayscale(true);
        }
    }
    // In the other modes, and on the player's own turn, the greying above is all there is to do.
    // Past this test the opponent's heroes get the activation that OnStartRound gives to the
    // player's.
    if (!ModeIs(GAME_MODE::AI) || IsPlayerTurn()) {
        return;
    }
    // The computer plays its turn on this device.
    isEndTurnRequested = false;
    for (const auto& hero : opponentHeroesScriptList()) {
        if (hero) {
            hero->canBeActivated = true;
            hero->SetColor(true);
        }
    }
    isRemainingAction = CheckPossibleAction();
    isRepositioningHeroes = false;
    StartCoroutine(StopSamplerAfterDelay(1.0f, "OnStartRound"));
    numberOfHeroesMovedThisRound = 0;
}

// Closes the turn in one of three ways. Local and replay matches only reset the player's heroes,
// an AI match also ends the turn of the structures, and an online match goes on to switch off the
// physics of the networked heroes.
void PlayerControl::EndTurnReinit(float timeBonus) {
    (void)timeBonus;
    HideStats();
    if (ModeIs(GAME_MODE::LOCAL) || ModeIs(GAME_MODE::REPLAY)) {
        for (const auto& hero : playerHeroesScriptList()) {
            if (!hero) {
                continue;
            }
            if (engine::GameObject* circle = hero->goHeroCircle.get()) {
                if (auto* image = circle->GetComponent<engine::Image>()) {
                    image->SetEnabled(true);
                }
            }
            hero->canBeActivated = false;
            // Stops the spin only; the body's linear velocity is not touched here.
            if (engine::Rigidbody2D* body = hero->RigidbodyHero()) {
                body->SetAngularVelocity(0.0f);
            }
            hero->isActivated = false;
        }
        return;
    }
    for (const auto& hero : playerHeroesScriptList()) {
        if (hero) {
            hero->canBeActivated = false;
        }
    }
    if (ControlHost* host = ControlHost::Required("the end of a turn")) {
        host->EndTurnOfStructures(*this);
    }
    if (ModeIs(GAME_MODE::AI)) {
        return;
    }
    if (const Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        // The list holds plain game objects, so the hero script is looked up on each one. Living
        // heroes get their physics back in ReactivatePhysicsStep2 after the next switch.
        for (const auto& object : sync->goHeroesList) {
            if (engine::GameObject* heroObject = object.get()) {
                if (auto* hero = heroObject->GetComponent<HeroScript>()) {
                    hero->SetPhysics(false, "EndTurnReinit");
                }
            }
        }
    }
}

void PlayerControl::ReactivatePhysics() {
    // Raised before the routine starts, so the flag already holds during its waits; the start of
    // the round lowers it again.
    isRepositioningHeroes = true;
    StartCoroutine(ReactivatePhysicsStep2());
}

engine::Routine PlayerControl::ReactivatePhysicsStep2() {
    co_await engine::WaitForSeconds(0.1f);
    // The bodies come back once the switch's handlers have counted the alterations and effects
    // down: what the wake's contacts record (a trigger entered, a hit) plays on the other client
    // after its own count, and a hit taken here before it landed on an extra life that the count
    // then took away, there on the hero's own life.
    co_await Round_Manager::SwitchDone();
    areAllSpellNotActivated = true;
    for (const auto* list : {&playerHeroesScriptList(), &opponentHeroesScriptList()}) {
        for (const auto& hero : *list) {
            if (hero) {
                // deadNbRound is read after both waits, so a hero whose count reached 0 during the
                // switch wakes with the others, while one still at 1 stays without physics.
                hero->SetPhysics(hero->deadNbRound <= 0, "ReactivatePhysicsStep2");
            }
        }
    }
    co_await engine::NextFrame{};
}

// Lets the player's heroes move again within the same turn by clearing their moved marks and any
// pending end-turn request. The count of heroes moved this round is not reset.
void PlayerControl::LevelDesignNoLimit() {
    if (ModeIs(GAME_MODE::LOCAL)) {
        for (const auto* list : {&playerHeroesScriptList(), &opponentHeroesScriptList()}) {
            for (const auto& hero : *list) {
                if (hero) {
                    hero->SetColor(false);
                }
            }
        }
    }
    for (const auto& hero : playerHeroesScriptList()) {
        if (hero) {
            hero->hasBeenMovedByPlayer = false;
        }
    }
    isRemainingAction = true;
    isEndTurnRequested = false;
}
