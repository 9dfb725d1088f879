// The turn timer: the frame step, the bar of one block per second, the transfer of the time
// left after an end, bonus time, and the frame-time monitor that switches costly effects off.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/session/TurnHost.h"
#include "match/session/TurnHudHost.h"
#include "match/session/TurnMoveHost.h"

namespace {
using GAME_MODE = GameConstants::GAME_MODE;
using PLAYER_ID = GameConstants::PLAYER_ID;

constexpr core::Color kPlayer1Block{228.0f / 255.0f, 82.0f / 255.0f, 63.0f / 255.0f, 1.0f};
constexpr core::Color kPlayer2Block{44.0f / 255.0f, 230.0f / 255.0f, 240.0f / 255.0f, 1.0f};

// Any side other than side 2, a neutral one included, gets the colour of side 1.
core::Color BlockColor(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_2 ? kPlayer2Block : kPlayer1Block;
}

void PlaySound(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(name);
    }
}

// The block keeps its own fill because SetTimerColor reads it back; the image only mirrors it and
// may be absent.
void SetFill(Round_Manager::TimerBlock& block, float fill) {
    block.fill = fill;
    if (engine::Image* image = block.image.get()) {
        image->SetFillAmount(fill);
    }
}

void SetColor(Round_Manager::TimerBlock& block, core::Color color) {
    block.color = color;
    if (engine::Image* image = block.image.get()) {
        image->color = color;
    }
}

// The whole seconds the clock shows for the time left.
int32_t ShownSeconds(float timerTurn) {
    // Rounds up, so 4.2 s left shows 5 and 0 appears only once the time is used up. A clock past
    // its end, at -3 for instance, also shows 0.
    return static_cast<int32_t>(std::ceil(std::max(timerTurn, 0.0f)));
}

// How long a turn played on this device may stand past its clock with no move under way before
// it is ended as it stands. Nothing else ends it then: the end at rest waits for every hero and
// spell to be idle, and a state that never clears (a spell left in progress) would hold the match
// for good. Far longer than the computer player's own tries after its clock, which launch
// nothing.
constexpr float kTurnOverrunSeconds = 30.0f;

// The turn's clock stands still in a tutorial match whose step switched the timer off, and
// while the tutorial's video camera is switched on on the main camera (the match scene carries
// it switched off).
bool TimerHeld() {
    const GameFunctionsController* switches = GameFunctionsController::instance.get();
    if (GameConstants::isTutorial && switches != nullptr && !switches->IsTimerActive()) {
        return true;
    }
    const TurnHudHost* hud = TurnHudHost::Required("Round_Manager TimerHeld");
    return hud != nullptr && hud->TutorialVideoShown();
}
}  // namespace

// Each field's present value is passed as the fallback. The two frame-time limits are whole
// milliseconds, so a fraction in the field is dropped on the way through the integer.
void Round_Manager::ReadMonitorDefines() {
    nbFrameToUse = MatchDefines::Int("QA_TEST_NB_FRAME_TO_USE", nbFrameToUse);
    frameTimeToDisableFX = static_cast<float>(MatchDefines::Int(
        "QA_TEST_FRAME_TIME_FOR_DISABLE_FX", static_cast<int32_t>(frameTimeToDisableFX)));
    nbFrameToUseForSpike =
        MatchDefines::Int("QA_TEST_NB_FRAME_TO_USE_FOR_SPIKE", nbFrameToUseForSpike);
    frameTimeForSpikeToDisableFX =
        static_cast<float>(MatchDefines::Int("QA_TEST_FRAME_TIME_FOR_DISABLE_FX_SPIKE",
                                             static_cast<int32_t>(frameTimeForSpikeToDisableFX)));
    nbFrameBeforeCheckSpikes =
        MatchDefines::Int("QA_TEST_NB_FRAME_TO_WAIT_BEFORE_TEST", nbFrameBeforeCheckSpikes);
    nbFiolesPerRemainingTimeBlock = MatchDefines::Int("NB_FIOLES_PER_TIME_BLOCK", 1);
    // A window of no frames would divide by zero; one frame is the least that means anything.
    nbFrameToUse = std::max(1, nbFrameToUse);
    nbFrameToUseForSpike = std::max(1, nbFrameToUseForSpike);
}

// A running transfer takes the whole frame: until it ends, neither the turn's clock nor a pending
// end of turn advances. The swap step and the frame-time monitor come before it and are not held
// up.
void Round_Manager::Update() {
    SwapStep();
    const float gameDt = engine::Time::deltaTime();
    ++nbFrames;
    if (fxActivated) {
        HandleActivatedFX(gameDt);
    }
    // -1 means that no transfer runs; StartTransferAfterDelay sets 0 to begin one.
    if (timerAnimTime > -1.0f) {
        TransferStep(gameDt);
        return;
    }
    if (isStarted && isPlaying && !Base_Manager::IsGameEnded()) {
        TimerStep(gameDt, engine::Time::unscaledDeltaTime());
    }
    ResumePendingEndTurn();
}

// The tests at the top see the time left by the previous frame, and the clock is moved on only
// after them. A turn is therefore shown as run out one frame after its clock crosses zero.
void Round_Manager::TimerStep(float gameDt, float realDt) {
    GameDuration += gameDt;
    const bool localTurn = LocalTurn();
    if (localTurn) {
        // Comes before the test for zero, so a stored bonus can still refill a clock that has just
        // run out.
        SpendStoredBonus();
        if (TimerTurn <= 0.0f) {
            if (!timerBlocks.empty()) {
                SetFill(timerBlocks.back(), 0.0f);
            }
            if (engine::GameObject* alert = endTurnAlert.get()) {
                alert->SetActive(false);
            }
            if (TurnHost* turn = TurnHost::Required("Round_Manager::TimerStep");
                turn != nullptr && !turn->EndRequested()) {
                // Running out of time doesn't cut the turn off. The check is repeated each frame
                // until an end has been requested, which leaves moves under way time to finish.
                turn->CheckAllHeroesInactive("Round_Manager - Update");
            }
        } else if (engine::GameObject* alert = endTurnAlert.get()) {
            // Also switches the alert off again when bonus time lifts the clock above five
            // seconds.
            alert->SetActive(TimerTurn <= 5.0f);
        }
    } else if (TimerTurn <= 0.0f) {
        if (!timerBlocks.empty()) {
            SetFill(timerBlocks.back(), 0.0f);
        }
        // The other side's end arrives from its own client, so its clock may run a little past
        // zero here. Only after five seconds over does the alert come up, and only in a match
        // between two clients.
        if (TimerTurn <= -5.0f && GameConstants::GAME_MODE_CURRENT == GAME_MODE::PVP) {
            if (engine::GameObject* alert = desyncTimerAlert.get()) {
                alert->SetActive(true);
            }
        }
    }
    // Only the countdown and what follows it stand still; the handling of a clock already at zero,
    // above, goes on.
    if (TimerHeld()) {
        return;
    }
    // A replay follows game time, so the clock keeps pace with the playback. A live turn uses real
    // time and is not stretched when game time slows.
    TimerTurn -= GameConstants::GAME_MODE_CURRENT == GAME_MODE::REPLAY ? gameDt : realDt;
    EndOverrunTurn();
    const int32_t secondsLeft = ShownSeconds(TimerTurn);
    if (secondsLeft != shownSecondsLeft) {
        shownSecondsLeft = secondsLeft;
        if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::TimerStep")) {
            hud->ShowSecondsLeft(Players_UI, secondsLeft);
        }
    }
    if (TimerTurn > 0.0f) {
        // The whole seconds gone by, which is also the index of the block now running: in a 30 s
        // turn with 26.4 s left, 3.6 gives block 3.
        const auto k = static_cast<int32_t>(std::floor(TurnLength() - TimerTurn));
        if (k != currentTimerIndex) {
            currentTimerIndex = k;
            if (k >= 0) {
                if (TimerTurn <= 5.0f) {
                    PlaySound("AudioS Timer");
                }
                // Reached once per second, when the index changes, so the bar is not redrawn every
                // frame.
                SetTimerColor(false, true);
            }
        }
    }
}

// The last resort for a turn that can't come to rest. It acts only where this device plays the
// turn, which in a game against the computer includes the computer's, and never in a replay,
// during a recorded move or after an end was requested.
void Round_Manager::EndOverrunTurn() {
    if (TimerTurn > -kTurnOverrunSeconds || !isPlaying) {
        return;
    }
    const TurnHost* turn = TurnHost::Required("Round_Manager::EndOverrunTurn");
    const TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager::EndOverrunTurn");
    const std::optional<PLAYER_ID> acting = turn != nullptr ? turn->ActingSide() : std::nullopt;
    // The order matters: a value in acting implies that turn is not null, so the calls on turn
    // after the first test are reached only with a host.
    if (!acting.has_value() || turn->EndRequested() || (moves != nullptr && moves->Recording()) ||
        GameConstants::GAME_MODE_CURRENT == GAME_MODE::REPLAY ||
        !(LocalTurn() ||
          (GameConstants::GAME_MODE_CURRENT == GAME_MODE::AI && player_turn == *acting))) {
        return;
    }
    core::Log::Warning(
        "match", "the turn of side " + std::to_string(static_cast<int>(player_turn)) + " stands " +
                     std::to_string(static_cast<int>(kTurnOverrunSeconds)) +
                     " s past its clock with no move under way (busy: " + turn->DescribeBusy() +
                     "): ended as it stands");
    Forced_EndTurn();
}

// Lays out one block for each started second of TimerTurn: 30 s gives 30 blocks, 2.5 s gives 3.
// TimerTurn must hold the full turn here, since later indexes count from TurnLength().
void Round_Manager::BuildTimerBar() {
    timerBlocks.clear();
    const float t0 = TimerTurn;
    // Also keeps the widths below from being divided by zero.
    if (t0 <= 0.0f) {
        return;
    }
    const core::Color color = BlockColor(first_Player);
    auto* rect = timerSpriteContainer
                     ? dynamic_cast<engine::RectTransform*>(timerSpriteContainer->transform())
                     : nullptr;
    const float w = rect != nullptr ? rect->sizeDelta().x : 0.0f;
    const float h = rect != nullptr ? rect->sizeDelta().y : 0.0f;
    for (int32_t b = 0; static_cast<float>(b) < TimerTurn; ++b) {
        TimerBlock block;
        block.color = color;
        // Without a template or container the blocks still exist as plain state, so the index
        // arithmetic elsewhere works with no bar on screen.
        if (timerBlockTemplate && rect != nullptr) {
            engine::GameObject* go = engine::Instantiate(timerBlockTemplate.get(), rect);
            if (auto* blockRect = dynamic_cast<engine::RectTransform*>(go->transform())) {
                blockRect->SetSizeDelta({w / t0, h - 9.0f});
                // The centre of block b, measured from the middle of the container and moved 3
                // units right. With a width of 300 and 30 s, blocks are 10 wide: block 0 lies at 0
                // + 3 + 5 - 150 = -142, block 29 at 148.
                blockRect->SetLocalPosition(
                    {static_cast<float>(b) * w / t0 + 3.0f + (w / t0) / 2.0f - w / 2.0f, -h / 2.0f,
                     0.0f});
            }
            go->SetActive(true);
            block.image = go->GetComponent<engine::Image>();
        }
        timerBlocks.push_back(block);
        SetColor(timerBlocks.back(), color);
        SetFill(timerBlocks.back(), 1.0f);
    }
}

// With grey set, it closes the local player's bar at the end of his turn and schedules the
// transfer of the rest. Otherwise it redraws the whole bar from currentTimerIndex, in the colour
// of the side to play.
void Round_Manager::SetTimerColor(bool grey, bool displaySkipTurn) {
    const auto n = static_cast<int32_t>(timerBlocks.size());
    if (grey) {
        // A turn ended in its first second, or before its clock began, starts no transfer.
        if (currentTimerIndex > 0) {
            // A copy is needed because OnSwitchTurn resets currentTimerIndex to -1 soon after this
            // call, while the transfer begins only after a delay.
            timerAnimIndex = currentTimerIndex;
            if (currentTimerIndex < n) {
                SetFill(timerBlocks[static_cast<size_t>(currentTimerIndex)], 0.0f);
            }
            if (animTimersAfterDelayRoutine.isRunning()) {
                StopCoroutine(animTimersAfterDelayRoutine);
            }
            animTimersAfterDelayRoutine = StartCoroutine(StartTransferAfterDelay());
        }
        return;
    }
    // An index of -1 gives a full bar, one past the end an empty bar. With 30 blocks and index 3,
    // blocks 0 to 2 are emptied and 3 to 29 filled.
    const int32_t k = std::clamp(currentTimerIndex, 0, n);
    for (int32_t i = 0; i < k; ++i) {
        if (timerBlocks[static_cast<size_t>(i)].fill > 0.0f) {
            SetFill(timerBlocks[static_cast<size_t>(i)], 0.0f);
        }
    }
    // The running second's block empties over 0.15 s (shown by the bar's fade; its state
    // here is the end of the fade).
    for (int32_t i = k; i < n; ++i) {
        SetColor(timerBlocks[static_cast<size_t>(i)], BlockColor(player_turn));
        SetFill(timerBlocks[static_cast<size_t>(i)], 1.0f);
    }
    if (displaySkipTurn) {
        if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::SetTimerColor")) {
            hud->ResetEndTurnButtonScale(Players_UI);
        }
    }
}

void Round_Manager::ShowLaunchedClock() {
    // A transfer still running would make Update return before the clock step, so it is closed
    // here and its remaining steps are done at once. The redraw below then fills the bar for the
    // new turn.
    if (timerAnimTime > -1.0f) {
        timerAnimTime = -1.0f;
        TopBarTrigger("EndTransfer");
        DoTransferSteps(static_cast<int32_t>(timerBlocks.size()) - 1);
    }
    // Setting the index and the shown seconds now keeps the next TimerStep from treating an
    // unchanged second as new.
    currentTimerIndex = static_cast<int32_t>(std::max(0.0f, std::floor(TurnLength() - TimerTurn)));
    SetTimerColor(false, true);
    shownSecondsLeft = ShownSeconds(TimerTurn);
    if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::ShowLaunchedClock")) {
        hud->ShowSecondsLeft(Players_UI, shownSecondsLeft);
    }
}

void Round_Manager::TopBarTrigger(std::string_view trigger) {
    engine::GameObject* bar = topBar.get();
    engine::Animator* animator = bar != nullptr ? bar->GetComponent<engine::Animator>() : nullptr;
    if (animator != nullptr && animator->HasParameter(trigger)) {
        animator->SetTrigger(trigger);
    }
}

engine::Routine Round_Manager::StartTransferAfterDelay() {
    co_await engine::WaitForSeconds(0.7f);
    TopBarTrigger("StartTransfer");
    // From the next Update on, TransferStep takes over; this routine only opens the transfer.
    timerAnimTime = 0.0f;
    // The running second's block is already empty, so the steps count from the one after it.
    indexAnimTime = timerAnimIndex;
    co_await engine::NextFrame();
    animTimersAfterDelayRoutine = engine::Coroutine();
}

void Round_Manager::DoTransferSteps(int32_t upTo) {
    const auto n = static_cast<int32_t>(timerBlocks.size());
    // Step j empties the j-th block from the end among those left after the running second.
    for (int32_t j = indexAnimTime + 1; j <= upTo && j < n; ++j) {
        // With 30 blocks and a turn ended at index 10, step 11 empties block 29, step 12 block 28,
        // and step 29 block 11. The bar thus shrinks from its far end towards the point where the
        // clock stopped.
        const int32_t block = n - 1 - (j - timerAnimIndex - 1);
        if (block > timerAnimIndex && block < n) {
            SetFill(timerBlocks[static_cast<size_t>(block)], 0.0f);
        }
    }
    // Never moves backwards, so a later call goes on after the last step done and repeats none.
    indexAnimTime = std::max(indexAnimTime, std::min(upTo, n - 1));
}

void Round_Manager::TransferStep(float gameDt) {
    if (lockAnimTimeAndXP) {
        return;
    }
    const auto n = static_cast<int32_t>(timerBlocks.size());
    // The closing call does whatever steps are left, so the bar ends empty even if slow frames
    // skipped some.
    if (timerAnimTime > time_anim_reset_timer + time_anim_switch_round) {
        timerAnimTime = -1.0f;
        TopBarTrigger("EndTransfer");
        DoTransferSteps(n - 1);
        return;
    }
    // The animation runs at ten times game time, so the blocks empty in a tenth of
    // time_anim_reset_timer.
    timerAnimTime += 10.0f * gameDt;
    const float left = TurnLength() - static_cast<float>(timerAnimIndex);
    // Spreads the seconds left evenly over the reset time. For a 30 s turn ended at index 10, 20
    // are left; halfway through, this gives 10 + 10 = step 20.
    const int32_t e = timerAnimIndex +
                      static_cast<int32_t>(std::ceil(timerAnimTime / time_anim_reset_timer * left));
    if (e < n && e > indexAnimTime) {
        DoTransferSteps(e);
    }
}

// Adds the time at once only if all of it fits under the turn's length. In a 30 s turn a bonus of
// 5 goes in with 24 s left but is stored with 26 s left, or when the local player isn't playing.
void Round_Manager::AddBonusTimer(int32_t secondsToAdd) {
    if (LocalTurn() && isPlaying && isStarted &&
        TimerTurn < TurnLength() - static_cast<float>(secondsToAdd)) {
        InjectTimeInTimer(secondsToAdd);
        return;
    }
    // Bonuses are stored as a count, not as seconds; SpendStoredBonus gives each its value from
    // the match defines.
    ++timerBonusCounter;
    if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::AddBonusTimer")) {
        hud->ShowBonusCount(Players_UI, timerBonusCounter);
    }
}

void Round_Manager::SpendStoredBonus() {
    const float b = MatchDefines::Float("BUSH_LOOT_TIMER_VALUE", 0.0f);
    // Uses one bonus per call, and only when it fits whole. A value of zero spends nothing, so the
    // count is not used up for no time.
    if (timerBonusCounter > 0 && b > 0.0f && TimerTurn < TurnLength() - b) {
        --timerBonusCounter;
        if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::SpendStoredBonus")) {
            hud->ShowBonusCount(Players_UI, timerBonusCounter);
        }
        InjectTimeInTimer(static_cast<int32_t>(b));
    }
}

void Round_Manager::InjectTimeInTimer(int32_t secondsToAdd) {
    const float full = TurnLength();
    // Time overrun is paid from the bonus first: a clock at -2 given 5 s stands at 3.
    TimerTurn = std::clamp(TimerTurn + static_cast<float>(secondsToAdd), 0.0f, full);
    const float index = std::max(0.0f, std::floor(full - TimerTurn) + 1.0f);
    // The upper bound keeps the index on the last block: with a 30 s turn and the clock at zero,
    // 31 becomes 29.
    currentTimerIndex = static_cast<int32_t>(std::clamp(index, 0.0f, std::max(0.0f, full - 1.0f)));
    SetTimerColor(false, true);
    // Only the local player's own turn records the injection, so one played back for the other
    // side is not recorded again.
    if (!LocalTurn()) {
        return;
    }
    if (TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager::InjectTimeInTimer")) {
        moves->RecordTimerInjection();
    }
    if (TurnHost* turn = TurnHost::Required("Round_Manager::InjectTimeInTimer")) {
        turn->CheckAllHeroesInactive("");
    }
}

void Round_Manager::OnReplaySimulation_TimerInjecting() {
    // The record is made without an amount, so playback reads the value from the match defines.
    InjectTimeInTimer(MatchDefines::Int("BUSH_LOOT_TIMER_VALUE", 0));
}

void Round_Manager::DisableFX() {
    // Also stops the monitor, since Update calls HandleActivatedFX only while this is set.
    fxActivated = false;
    for (const auto* fx : {&waterFX, &cloudFX}) {
        if (engine::GameObject* go = fx->get()) {
            go->SetActive(false);
        }
    }
}

// Keeps two running sums over one queue, a long window and a short one at its end, so no frame
// needs a pass over all the times.
void Round_Manager::HandleActivatedFX(float frameTime) {
    const auto count = [this] { return static_cast<int32_t>(frameTimes.size()); };
    if (count() >= nbFrameToUseForSpike) {
        // Takes out the frame about to leave the short window: with 5 times held and a short
        // window of 3, that is index 2. It is read before the pop below, because with equal
        // windows it is the front entry itself.
        cumuledFrameTimesForSpike -=
            frameTimes[static_cast<size_t>(count() - nbFrameToUseForSpike)];
    }
    if (count() >= nbFrameToUse) {
        cumuledFrameTimes -= frameTimes.front();
        frameTimes.pop_front();
    }
    frameTimes.push_back(frameTime);
    cumuledFrameTimes += frameTime;
    cumuledFrameTimesForSpike += frameTime;
    // The first frames are left out of the spike test, and the short window must be full. Limits
    // are in milliseconds and frame times in seconds: a limit of 50 means an average of 0.05 s.
    if (nbFrames > nbFrameBeforeCheckSpikes && count() >= nbFrameToUseForSpike &&
        cumuledFrameTimesForSpike / static_cast<float>(nbFrameToUseForSpike) >=
            frameTimeForSpikeToDisableFX / 1000.0f) {
        DisableFX();
    }
    // Waits for a full long window, so a few slow frames at the start can't decide the average
    // alone.
    if (count() >= nbFrameToUse &&
        cumuledFrameTimes / static_cast<float>(count()) >= frameTimeToDisableFX / 1000.0f) {
        DisableFX();
    }
}
