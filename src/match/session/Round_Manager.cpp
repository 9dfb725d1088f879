// The turn manager's lifetime, its queries and its scene settings. The switch of turn, the end
// request, the opening and the timer are in Round_Manager{Switch,EndTurn,Opening,Timer}.cpp.
#include "match/session/Round_Manager.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "app/shell/App.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/session/Game.h"
#include "match/session/MatchDefines.h"
#include "match/session/TurnHost.h"
#include "match/session/TurnHudHost.h"
#include "ui/widgets/WidgetSteps.h"

// Brings the match's turn manager to life and answers simple questions about its state. Awake
// publishes the object through the static instance, then Start puts the turn state at its
// beginning, colours the banners and asks the session to start the match, so the first side comes
// later from that answer. LocalTurn, OnKill and SetMapColor ask TurnHost which side is local or
// owns a hero, and each has a fallback when no host is there. Kills gather in playerScore, which
// GetKill reads back by side.
engine::Ref<Round_Manager> Round_Manager::instance;

namespace {
// The constant exists only for its initializer, which runs during static initialization and
// registers the reset of the instance under its name. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Round_Manager::instance", [] { Round_Manager::instance.reset(); });
    return true;
}();
}  // namespace

// False as well when the host knows no local side, so a caller cannot tell "the other side's turn"
// from "no side known yet" by this result.
bool Round_Manager::LocalTurn() const {
    const TurnHost* turn = TurnHost::Required("Round_Manager::LocalTurn");
    const std::optional<PLAYER_ID> local = turn != nullptr ? turn->LocalSide() : std::nullopt;
    return local.has_value() && player_turn == *local;
}

void Round_Manager::Awake() {
    ui::SetShown(desyncTimerAlert, false);
    // The boot scene's loading screen stays up while the match starts: online it shows the
    // versus screen a second time, with the quests.
    if (const engine::Ref<App> app = App::Instance) {
        app->ShowGameLoadingScreen(
            MatchDefines::Int("LOADING_SCREEN_TIME", 0),
            GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::PVP);
    }
    instance = this;
    isFogActive = false;
}

// The order matters for the clock: TurnLength reads TimerTurn and TimerDivider as they stand, so
// it runs before the divider goes back to 1.
void Round_Manager::Start() {
    ReadMonitorDefines();
    if (!fxActivated) {
        DisableFX();
    }
    // player_turn is also a registered scene setting, so a value loaded from the scene is dropped
    // here.
    player_turn = PLAYER_ID::NEUTRAL;
    TimerTurn = TurnLength();
    TimerDivider = 1.0f;
    if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::Start")) {
        hud->OpenHud(Players_UI);
    }
    ui::SetShown(endTurnAlert, false);
    // The turn banners take their side's colour.
    for (const auto& [banner, color] :
         {std::pair{&player1AnimThis, GameConstants::PLAYER_1_COLOR},
          std::pair{&player1AnimEnemy, GameConstants::PLAYER_1_COLOR},
          std::pair{&player2AnimThis, GameConstants::PLAYER_2_COLOR},
          std::pair{&player2AnimEnemy, GameConstants::PLAYER_2_COLOR}}) {
        // A banner that is unset in the scene, or has no Image, is skipped and the others still
        // get their colour.
        if (engine::GameObject* go = banner->get()) {
            if (auto* image = go->GetComponent<engine::Image>()) {
                image->color = color;
            }
        }
    }
    // The session answers with the start of the match (the server's "9", or on one device
    // the local launch).
    if (Game* game = Game::instance) {
        // Marked first, so that a reconnection before the answer sends it again.
        game->SetStartGamePending();
        game->SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    }
    // The scene change waits for this before it shows the match.
    if (const engine::Ref<App> app = App::Instance) {
        // Comes last, when the turn length, the HUD and the banner colours are set. It does not
        // depend on a Game being present.
        app->SetTargetSceneReady();
    }
}

// Clears the instance only if it still points here: when another manager's Awake has already
// replaced it, that one must stay published.
void Round_Manager::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

// The fallback is multiplied by the divider so that the division cancels out. With a divider of 2,
// a define of 60 gives 30 seconds, while a missing define with TimerTurn at 30 gives 60 / 2 = 30,
// the same TimerTurn.
float Round_Manager::TurnLength() const {
    // Without the define the scene's turn length stands.
    return MatchDefines::Float("TIMER_PER_TURN", TimerTurn * TimerDivider) / TimerDivider;
}

// Rounds down, also below zero: 12.7 gives 12 and -0.5 gives -1, where the cast alone would give
// 0.
int32_t Round_Manager::GetTimeBonus() const {
    return static_cast<int32_t>(std::floor(timerTurnToSend));
}

// Side values start at 1 and the array at 0, so PLAYER_1 reads index 0 and PLAYER_2 index 1. Any
// other owner, such as NEUTRAL, gives 0 instead of reading outside the array.
int32_t Round_Manager::GetKill(PLAYER_ID owner) const {
    const int32_t index = static_cast<int32_t>(owner) - 1;
    return index == 0 || index == 1 ? playerScore[static_cast<size_t>(index)] : 0;
}

// The count goes up for the side that owns the hero passed in. A hero of neither side, or a
// missing host, leaves both scores as they are.
void Round_Manager::OnKill(const HeroScript& hero) {
    const TurnHost* turn = TurnHost::Required("Round_Manager::OnKill");
    if (turn == nullptr) {
        return;
    }
    const int32_t index = static_cast<int32_t>(turn->OwnerOf(hero)) - 1;
    if (index == 0 || index == 1) {
        ++playerScore[static_cast<size_t>(index)];
    }
}

// With no local side known the red background is chosen, as for PLAYER_1. The two calls take
// opposite values, so the backgrounds are never both asked to show.
void Round_Manager::SetMapColor() {
    const TurnHost* turn = TurnHost::Required("Round_Manager::SetMapColor");
    const std::optional<PLAYER_ID> local = turn != nullptr ? turn->LocalSide() : std::nullopt;
    const bool red = !local.has_value() || *local == PLAYER_ID::PLAYER_1;
    ui::SetShown(mapBackgroundRed, red);
    ui::SetShown(mapBackgroundBlue, !red);
}

// Ties each field to the name under which the scene sets it, so a string changed here must change
// in the scene data too. Fields left out, such as roundCounter, are not set this way and start
// from their initializers in the class. The builder is returned so that the caller can add further
// members.
core::ClassBuilder<Round_Manager> Round_Manager::Register() {
    return engine::ComponentRegistry::Register<Round_Manager>("Round_Manager")
        .Member("player_turn", &Round_Manager::player_turn)
        .Member("TimerTurn", &Round_Manager::TimerTurn)
        .Member("time_anim_switch_round", &Round_Manager::time_anim_switch_round)
        .Member("time_anim_reset_timer", &Round_Manager::time_anim_reset_timer)
        .Member("RoundText", &Round_Manager::RoundText)
        .Member("fog", &Round_Manager::fog)
        .Member("gameCamera", &Round_Manager::gameCamera)
        .Member("bushTransparency", &Round_Manager::bushTransparency)
        .Member("player1AnimThis", &Round_Manager::player1AnimThis)
        .Member("player1AnimEnemy", &Round_Manager::player1AnimEnemy)
        .Member("player2AnimThis", &Round_Manager::player2AnimThis)
        .Member("player2AnimEnemy", &Round_Manager::player2AnimEnemy)
        .Member("player1AnimThisRoundText", &Round_Manager::player1AnimThisRoundText)
        .Member("player1AnimEnemyRoundText", &Round_Manager::player1AnimEnemyRoundText)
        .Member("player2AnimThisRoundText", &Round_Manager::player2AnimThisRoundText)
        .Member("player2AnimEnemyRoundText", &Round_Manager::player2AnimEnemyRoundText)
        .Member("Player1Tower1", &Round_Manager::Player1Tower1)
        .Member("Player1Tower2", &Round_Manager::Player1Tower2)
        .Member("Player2Tower1", &Round_Manager::Player2Tower1)
        .Member("Player2Tower2", &Round_Manager::Player2Tower2)
        .Member("desyncTimerAlert", &Round_Manager::desyncTimerAlert)
        .Member("endTurnAlert", &Round_Manager::endTurnAlert)
        .Member("timerSpriteContainer", &Round_Manager::timerSpriteContainer)
        .Member("timerBlockTemplate", &Round_Manager::timerBlockTemplate)
        .Member("topBar", &Round_Manager::topBar)
        .Member("fadeOut", &Round_Manager::fadeOut)
        .Member("loadingScreen", &Round_Manager::loadingScreen)
        .Member("uicanvas", &Round_Manager::uicanvas)
        .Member("waterFX", &Round_Manager::waterFX)
        .Member("cloudFX", &Round_Manager::cloudFX)
        .Member("mapBackgroundRed", &Round_Manager::mapBackgroundRed)
        .Member("mapBackgroundBlue", &Round_Manager::mapBackgroundBlue)
        .Member("_player1FluidColorGradient", &Round_Manager::_player1FluidColorGradient)
        .Member("_player2FluidColorGradient", &Round_Manager::_player2FluidColorGradient)
        .Member("swap_Text", &Round_Manager::swap_Text)
        .Member("spawnLayer", &Round_Manager::spawnLayer);
}
