/*
 * Decides how a match ends on this client and when the end screen opens. EndGame and Surrender
 * both set gameIsEnd, so the first of them wins; they record the outcome, bring down a base and
 * tell the server. An ordinary end runs a countdown in Update before the explosion, while a leave
 * or surrender explodes at once. The screen then waits for two things in either order, the end of
 * EndRoutine and the server's confirmation, unless a direct end forces it open.
 */
#include "match/session/Base_Manager.h"

#include "app/pools/Particles_Manager.h"
#include "app/pools/QGSoundManager.h"
#include "app/services/QGAnalytics.h"
#include "core/Statics.h"
#include "data/EntityHeroDatas.h"
#include "data/PlayerReward.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/EndGameHost.h"
#include "match/session/Game.h"
#include "match/session/Round_Manager.h"
#include "match/session/SessionHost.h"
#include "match/session/SessionHudHost.h"
#include "platform/socket/wire/SocketObject.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<Base_Manager> Base_Manager::instance;

namespace {
using GAME_MODE = GameConstants::GAME_MODE;
using PLAYER_ID = GameConstants::PLAYER_ID;

[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Base_Manager::instance", [] { Base_Manager::instance.reset(); });
    return true;
}();

// Any side but PLAYER_1, NEUTRAL included, gives PLAYER_1.
PLAYER_ID Other(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

// Falls back to PLAYER_1 when there is no host or the host controls no side, so callers get a
// usable side without a check.
PLAYER_ID LocalSide() {
    const SessionHost* host = SessionHost::Required("LocalSide");
    return (host != nullptr ? host->ControlSide() : std::nullopt).value_or(PLAYER_ID::PLAYER_1);
}

// The side the end screen's words are for.
PLAYER_ID ViewSide() {
    const SessionHudHost* hud = SessionHudHost::Required("ViewSide");
    return hud != nullptr ? hud->ViewSide() : LocalSide();
}

void PlaySound(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(name);
    }
}

// LOCAL is tested before the challenge flag, so a local challenge is logged as "LOCAL"; any mode
// other than LOCAL and AI is logged as "PVP" unless it is a challenge.
const char* ModeType() {
    switch (GameConstants::GAME_MODE_CURRENT) {
        case GAME_MODE::LOCAL:
            return "LOCAL";
        case GAME_MODE::AI:
            return GameConstants::IS_CHALLENGE ? "CHALLENGE" : "AI";
        default:
            return GameConstants::IS_CHALLENGE ? "CHALLENGE" : "PVP";
    }
}

// A hero without data or without a name still gets a distinct event name: id 12 becomes "hero_12".
std::string HeroName(int32_t heroID) {
    const auto data = EntityHeroDatas::instance().GetHero(heroID);
    return data && data->name ? *data->name : "hero_" + std::to_string(heroID);
}

// The winner's usage events: the match, then every hero of both sides, then the kills.
void LogVictory(bool opponentLeave, bool opponentSurrender) {
    const Round_Manager* rounds = Round_Manager::instance.get();
    QGAnalytics::LogEvent("Game", "duration", rounds != nullptr ? rounds->GameDuration : 0.0, 0);
    QGAnalytics::LogEvent("Game", "nb_round", rounds != nullptr ? rounds->roundCounter : 0, 0);
    QGAnalytics::LogEvent("Game", "type", ModeType(), 0);
    // A leave takes precedence when both flags are set.
    QGAnalytics::LogEvent("Game", "victory_state",
                          opponentLeave       ? "leave"
                          : opponentSurrender ? "surrender"
                                              : "destroy_base",
                          0);
    int32_t kills = 0;
    if (const SessionHost* host = SessionHost::Required("LogVictory")) {
        for (const SessionHost::HeroTally& hero : host->Heroes(SessionHost::Roster::Synced)) {
            const std::string name = HeroName(hero.heroID);
            QGAnalytics::LogEvent("Heroes", "nb_games", name, 0);
            QGAnalytics::LogEvent("Heroes", name + "_nb_kills", hero.kills, 0);
            QGAnalytics::LogEvent("Heroes", name + "_nb_death", hero.deaths, 0);
            QGAnalytics::LogEvent("Heroes", name + "_nb_assist", hero.assists, 0);
            // Summed over the whole roster, not just the winner's heroes: tallies of 3 and 2 make
            // 5.
            kills += hero.kills;
        }
    }
    QGAnalytics::LogEvent("Game", "nb_kills", kills, 0);
}

// Without a Game instance the request is dropped without a word to the caller.
void Request(const char* code, const platform::SocketObject& args) {
    if (Game* game = Game::instance) {
        game->SendRequestToServer(code, args);
    }
}
}  // namespace

void Base_Manager::Awake() {
    instance = this;
}

void Base_Manager::Start() {
    const PLAYER_ID local = LocalSide();
    // Outside a replay the opponent's base must not uncover the fog around it, so its revealer is
    // switched off. A replay keeps both. The side test keeps any other side value from being
    // treated as an opponent of PLAYER_1.
    if (GameConstants::GAME_MODE_CURRENT != GAME_MODE::REPLAY &&
        (local == PLAYER_ID::PLAYER_1 || local == PLAYER_ID::PLAYER_2)) {
        const PLAYER_ID opponent =
            local == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
        if (engine::GameObject* base = Base(opponent)) {
            if (engine::Transform* revealer = base->transform()->Find("FOGRevealer")) {
                revealer->gameObject()->SetActive(false);
            }
        }
    }
    isAnimBeforeExplosionLaunched = false;
    timerBeforeEndGameExplosion = END_GAME_ANIM_TIME;
    // Update stays idle while this is empty; EndGame fills it for an ordinary end.
    endGameArrayList.reset();
    MatchEntry::SetSceneBackAction(this, core::Callback<>(this, &Base_Manager::OnBackKey));
}

void Base_Manager::OnBackKey() {
    if (GameConstants::GAME_MODE_CURRENT == GAME_MODE::REPLAY) {
        if (EndGameHost* end = EndGameHost::Required("Base_Manager::OnBackKey")) {
            end->AskLeaveReplay();
        }
        return;
    }
    const Round_Manager* rounds = Round_Manager::instance.get();
    // Before the rounds have started the back key does nothing, so no surrender can be asked for
    // from here yet.
    if (rounds == nullptr || !rounds->isStarted) {
        return;
    }
    engine::GameObject* base = Base(LocalSide());
    if (EndGameHost* end = EndGameHost::Required("Base_Manager::OnBackKey")) {
        end->ToggleSurrenderPopup(base);
    }
}

void Base_Manager::OnDestroy() {
    // Clears the shared reference only if it still points here, so that a newer object's Awake is
    // not undone.
    if (instance == this) {
        instance.reset();
    }
}

// Any side other than PLAYER_1 yields the second base, and the result may be null, so callers
// check it.
engine::GameObject* Base_Manager::Base(PLAYER_ID side) const {
    return side == PLAYER_ID::PLAYER_1 ? goPlayer1_Base.get() : goPlayer2_Base.get();
}

// winner tells whether the side shown on this client won; it is not a side.
void Base_Manager::SendEnd(bool winner, bool opponentLeave) {
    // The move that ended the match goes out before the end: the server closes the match on
    // the end and relays nothing after it, and the other side has to play that move to end.
    if (EndGameHost* end = EndGameHost::Required("Base_Manager::SendEnd")) {
        end->StopMoveRecording("Base_Manager - end of the match");
    }
    platform::SocketObject args;
    args.PutBool("winner", winner);
    args.PutBool("opponentLeave", opponentLeave);
    Request(GameConstants::RQ_END_GAME, args);
}

void Base_Manager::HideLosingBase(PLAYER_ID winner) {
    PlaySound("AudioS BigExplosion");
    const PLAYER_ID loser =
        winner == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    ExplodeBase(loser);
}

void Base_Manager::ExplodeBase(PLAYER_ID side) {
    engine::GameObject* base = Base(side);
    if (base == nullptr) {
        return;
    }
    // Hiding the base does not destroy it, so its position can still be read for the particle
    // below.
    base->SetActive(false);
    if (const engine::Ref<Particles_Manager> particles = Particles_Manager::Instance()) {
        particles->SpawnParticle(side == PLAYER_ID::PLAYER_2
                                     ? Particles_Manager::PARTICLE_ENDGAME_BLUE
                                     : Particles_Manager::PARTICLE_ENDGAME_RED,
                                 base->transform()->position());
    }
}

void Base_Manager::EndGame(PLAYER_ID winner, bool opponentleave, bool opponentSurrender,
                           bool directEndGame, bool draw) {
    // An end can be reported more than once, for instance by a falling core and by a leave; the
    // first report stands. The flag is set before BringCoreDown, so a call that comes back here
    // during the fall returns at once.
    if (gameIsEnd) {
        return;
    }
    gameIsEnd = true;
    decidedWinner = winner;
    decidedDraw = draw;
    decidedByLeave = opponentleave;
    decidedBySurrender = opponentSurrender;
    // The losing core falls with the end (a leave, a surrender, a round-limit leader); a core
    // that fell in play is down already and ignores it.
    if (!directEndGame) {
        if (EndGameHost* end = EndGameHost::Required("Base_Manager::EndGame")) {
            end->BringCoreDown(Base(Other(winner)));
        }
    }
    if (GameConstants::GAME_MODE_CURRENT == GAME_MODE::REPLAY) {
        replayEndRoutine = StartCoroutine(ReplayEndRoutine());
    }
    // Just the winner's client reports the end, so two clients do not both log the match, and a
    // draw is not logged at all. In a replay the usage events are skipped as well.
    if (winner == LocalSide() && !draw) {
        if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
            analytics->sendEndGame(winner);
        }
        if (GameConstants::GAME_MODE_CURRENT != GAME_MODE::REPLAY) {
            LogVictory(opponentleave, opponentSurrender);
        }
    }
    // The result word is the viewing side's: on one device side 1's, whichever side played last.
    const bool shownWon = !draw && winner == ViewSide();
    // Three ways out. A direct end opens the screen now, without an explosion or a wait for the
    // server. A leave or surrender explodes the base now and lets EndRoutine follow. Anything else
    // starts the countdown, and Update does the sending and the explosion.
    if (directEndGame) {
        SendEnd(shownWon, draw ? false : opponentleave);
        ShowEndGame(shownWon, false, true, draw);
    } else if (opponentleave || opponentSurrender) {
        SendEnd(shownWon, opponentleave);
        HideLosingBase(winner);
        // The winner is left NEUTRAL because EndRoutine does not read it; the base has already
        // been hidden above.
        StartCoroutine(EndRoutine({shownWon, opponentleave, PLAYER_ID::NEUTRAL, false}));
    } else {
        // Here the winner matters: Update uses it to find the losing base.
        endGameArrayList = EndValues{shownWon, opponentleave, winner, draw};
        LaunchEndGameAnim();
    }
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        ui::SetShown(rounds->player1AnimThis, false);
        ui::SetShown(rounds->player1AnimEnemy, false);
        ui::SetShown(rounds->player2AnimThis, false);
        ui::SetShown(rounds->player2AnimEnemy, false);
    }
    if (SessionHudHost* hud = SessionHudHost::Required("Base_Manager::EndGame")) {
        hud->HideSpellTiming();
    }
    HideMenus();
    StopLocalHeroAnimations();
}

void Base_Manager::HideMenus() {
    for (const char* path : {"UICanvas/Menu/MenuPanel", "UICanvas/Menu/SurrendPopUpContainer"}) {
        if (engine::GameObject* go = engine::GameObject::Find(path)) {
            go->SetActive(false);
        }
    }
    // This scene's menu and surrender pop-ups stand under the HUD, not under those paths.
    if (SessionHudHost* hud = SessionHudHost::Required("Base_Manager::HideMenus")) {
        hud->HideMenu();
    }
}

void Base_Manager::StopLocalHeroAnimations() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr) {
        return;
    }
    const SessionHost* host = SessionHost::Required("Base_Manager::StopLocalHeroAnimations");
    const auto side = host != nullptr ? host->ControlSide() : std::nullopt;
    // Acts just when the controlled side holds the turn; with no controlled side nothing is
    // stopped.
    if (!side || rounds->player_turn != *side) {
        return;
    }
    if (EndGameHost* end = EndGameHost::Required("Base_Manager::StopLocalHeroAnimations")) {
        end->StopHeroAnimations(*side);
    }
}

engine::Routine Base_Manager::ReplayEndRoutine() {
    // Puts game time back to normal speed, whatever speed the replay was running at.
    engine::Time::SetTimeScale(1.0f);
    if (EndGameHost* end = EndGameHost::Required("Base_Manager::ReplayEndRoutine")) {
        end->DisableReplayControls();
    }
    // Counted in real time, so the time scale has no effect on this wait.
    co_await engine::WaitForSecondsRealtime(kReplayEndSeconds);
    // The host is looked up again because it may have gone during the wait.
    if (EndGameHost* end = EndGameHost::Required("Base_Manager::ReplayEndRoutine")) {
        end->CollapseReplaySpeed();
        end->ShowReplayEnd();
    }
    // Cleared so that StopReplayEndRoutine does not try to stop a routine that has already
    // finished.
    replayEndRoutine = {};
}

void Base_Manager::StopReplayEndRoutine() {
    if (replayEndRoutine) {
        StopCoroutine(replayEndRoutine);
        replayEndRoutine = {};
    }
}

// Both values belong together: the flag lets Update run, and the full time marks the first frame
// of the countdown.
void Base_Manager::LaunchEndGameAnim() {
    isAnimBeforeExplosionLaunched = true;
    timerBeforeEndGameExplosion = END_GAME_ANIM_TIME;
}

void Base_Manager::Update() {
    if (!isAnimBeforeExplosionLaunched || !endGameArrayList) {
        return;
    }
    // The first frame of the countdown tells the server; its end blows the base up.
    if (timerBeforeEndGameExplosion == END_GAME_ANIM_TIME) {
        if (engine::GameObject* base = Base(Other(endGameArrayList->winner))) {
            if (const engine::Ref<Particles_Manager> particles = Particles_Manager::Instance()) {
                particles->SpawnParticle(Particles_Manager::PARTICLE_CORE_LAST_HIT,
                                         base->transform()->position(),
                                         core::Quaternion::identity(), false);
            }
        }
        // Must be set before the call, which sends nothing unless an end is pending.
        endGamePending = true;
        CheckPendingEndGame();
    } else if (timerBeforeEndGameExplosion <= 0.0f) {
        HideLosingBase(endGameArrayList->winner);
        // Stops Update from running this branch again. endGameArrayList stays filled, so
        // CheckPendingEndGame can still send from it.
        isAnimBeforeExplosionLaunched = false;
        StartCoroutine(EndRoutine(*endGameArrayList));
        return;
    }
    timerBeforeEndGameExplosion -= engine::Time::deltaTime();
}

// Sends the stored result as long as the server has not confirmed it. ServerConfirmEndGame clears
// endGamePending, after which a call does nothing.
void Base_Manager::CheckPendingEndGame() {
    if (endGamePending && endGameArrayList) {
        SendEnd(endGameArrayList->won, endGameArrayList->opponentLeave);
    }
}

// Takes the values by value because the coroutine goes on after its caller has returned; a
// reference to the caller's temporary would dangle after the wait.
engine::Routine Base_Manager::EndRoutine(EndValues values) {
    co_await engine::WaitForSeconds(3.0f);
    if (EndGameHost* end = EndGameHost::Required("Base_Manager::EndRoutine")) {
        end->StopMoveRecording("EndGameAfterDelay");
    }
    // Has to be set before ShowEndGame, which tests it.
    hasFinishEndAnim = true;
    ShowEndGame(values.won, values.opponentLeave, false, values.draw);
}

void Base_Manager::ServerConfirmEndGame(int64_t gameDBId, bool doYouWinTheGame, bool opponentLeave,
                                        std::shared_ptr<PlayerReward> rwd) {
    (void)gameDBId;
    if (Game* game = Game::instance) {
        game->OnEndGame(doYouWinTheGame, opponentLeave);
    }
    // The flag and the rewards are stored first because ShowEndGame reads both.
    hasReceivedEndFromServer = true;
    endGameRewards = std::move(rwd);
    // A direct end opened the screen already: the rewards that come later still reach it.
    if (endScreenShown) {
        // The leading :: is needed: inside this class, plain EndGame names the method, not the
        // screen's type.
        if (::EndGame* screen = endGame.get()) {
            screen->SetRewards(endGameRewards);
        }
    } else {
        ShowEndGame(doYouWinTheGame, opponentLeave, false, false);
    }
    endGamePending = false;
}

void Base_Manager::ShowEndGame(bool doYouWinTheGame, bool opponentLeave, bool forced, bool draw) {
    // Whichever condition is met second opens the screen. If the server confirms after 1 s, that
    // call returns here and EndRoutine opens the screen when its 3 s are over; if the server is
    // slower, its own call does.
    if (!forced && !(hasFinishEndAnim && hasReceivedEndFromServer)) {
        return;
    }
    endScreenShown = true;
    if (::EndGame* screen = endGame.get()) {
        screen->Init(doYouWinTheGame, opponentLeave, draw);
        // Rewards may not have arrived yet on a forced end; ServerConfirmEndGame hands them over
        // later.
        screen->SetRewards(endGameRewards);
    }
}

// Does not pass through EndGame, so neither the final telemetry nor the usage events are sent from
// here. Because gameIsEnd is set, a later EndGame call for the same match returns at once.
void Base_Manager::Surrender(bool tutorial) {
    if (gameIsEnd) {
        return;
    }
    PlaySound("AudioS BigExplosion");
    gameIsEnd = true;
    const PLAYER_ID local = LocalSide();
    const PLAYER_ID opponent =
        local == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    decidedWinner = tutorial ? local : opponent;
    // The same end as the opponent's client takes from the server's "6": a surrender (in a
    // tutorial the scripted win that the end routine shows as the opponent's leave).
    decidedBySurrender = !tutorial;
    decidedByLeave = tutorial;
    // The surrender pop-up that asked goes with the menu.
    HideMenus();
    // Follows the winner chosen above: the opponent's base falls in a tutorial, the player's own
    // otherwise.
    ExplodeBase(tutorial ? opponent : local);
    // The screen still needs the server's confirmation once the routine has finished, since this
    // end is not forced.
    StartCoroutine(EndRoutine({decidedWinner == ViewSide(), tutorial, PLAYER_ID::NEUTRAL, false}));
    // The server is told by the surrender request alone; SendEnd is not called on this path.
    Request(GameConstants::RQ_SURRENDER, platform::SocketObject());
}

void Base_Manager::Register() {
    engine::ComponentRegistry::Register<Base_Manager>("Base_Manager")
        .Member("goPlayer1_Base", &Base_Manager::goPlayer1_Base)
        .Member("goPlayer2_Base", &Base_Manager::goPlayer2_Base)
        .Member("endGame", &Base_Manager::endGame);
}
