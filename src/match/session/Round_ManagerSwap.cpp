// The swap phase of the opening: the local player drags his heroes between his four spawn
// points until the countdown ends; and the reveal steps that bring the spawn points and the
// heroes in.
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "data/PlayerEntityDeck.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "match/session/TurnBoardHost.h"
#include "match/session/TurnHost.h"
#include "platform/Prefs.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;
constexpr int kPrimary = 0;
constexpr const char* kGraphics = "Animated_Graphics_Container/Animated_Graphics";

void PlaySound(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(name);
    }
}

// The side this device plays (side 1 while no player control stands).
std::optional<PLAYER_ID> ControlSide() {
    const TurnHost* turn = TurnHost::Required("Round_Manager ControlSide");
    return turn != nullptr ? turn->LocalSide() : std::nullopt;
}

// Falls back to side 1 so that hints, drags and reveals have a side to ask the board about. Code
// that must not act without a player control tests ControlSide() itself.
PLAYER_ID LocalSide() {
    return ControlSide().value_or(PLAYER_ID::PLAYER_1);
}

// Gives an empty list while no board stands, so callers check the size before they index it.
std::vector<engine::GameObject*> SideSpawnPoints(PLAYER_ID side) {
    const TurnBoardHost* board = TurnBoardHost::Required("Round_Manager SideSpawnPoints");
    return board != nullptr ? board->SpawnPoints(side) : std::vector<engine::GameObject*>{};
}

std::vector<engine::GameObject*> PlayerHeroes() {
    const TurnBoardHost* board = TurnBoardHost::Required("Round_Manager PlayerHeroes");
    return board != nullptr ? board->PlayerHeroes() : std::vector<engine::GameObject*>{};
}

void SetHeroPhysics(engine::GameObject& hero, bool activated) {
    if (TurnBoardHost* board = TurnBoardHost::Required("Round_Manager SetHeroPhysics")) {
        board->SetHeroPhysics(hero, activated);
    }
}

void HideSwapHint() {
    if (TurnBoardHost* board = TurnBoardHost::Required("Round_Manager HideSwapHint")) {
        board->HideSwapHint();
    }
}

core::Vector2 Position(const engine::GameObject& object) {
    return core::Vector2(object.transform()->position());
}

// Moves a hero in the arena's plane, keeping its depth.
void PlaceAt(engine::GameObject& hero, core::Vector2 at) {
    hero.transform()->SetPosition({at.x, at.y, hero.transform()->position().z});
}

// The hero's idle loop from a normalised time; the state is optional in the hero's art.
void PlayIdleLoop(engine::GameObject& hero, float normalizedTime, bool still) {
    engine::Transform* graphics = hero.transform()->Find(kGraphics);
    auto* animator =
        graphics != nullptr ? graphics->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr) {
        return;
    }
    // The search only settles that some layer has the state. Play gets layer -1, not the layer
    // found, and the loop stops there so that the state is started once.
    for (int32_t layer = 0; layer < animator->layerCount(); ++layer) {
        if (animator->HasState(layer, "StartIdleLoop")) {
            animator->Play("StartIdleLoop", -1, normalizedTime);
            break;
        }
    }
    // Applies even when no layer has the state: the animator then stops on the pose it is in.
    if (still) {
        animator->speed = 0.0f;
    }
}

// Where the idle loops start: a look only, so it draws from a source of its own and leaves the
// match's seeded one alone.
float LookOffset() {
    // Static, so each call draws the next number and the heroes get different offsets. The fixed
    // seed makes the sequence the same at every launch.
    static std::minstd_rand source(20240611u);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(source);
}

core::Vector2 PointerWorld() {
    const core::Vector3 mouse = engine::Input::mousePosition();
    const TurnBoardHost* board = TurnBoardHost::Required("Round_Manager PointerWorld");
    // Without a board there is no conversion, and the raw screen position is returned.
    return board != nullptr ? board->ScreenToWorld(core::Vector2(mouse)) : core::Vector2(mouse);
}
}  // namespace

void Round_Manager::InitSwap() {
    swap_finished = false;
    swap_startTime = engine::Time::realtimeSinceStartup();
    // The countdown is never negative, so -1 differs from whatever the first SwapStep computes and
    // the first second gets its sound too.
    CurrentSwapCountdownValue = -1;
    if (engine::Text* label = swap_Text.get()) {
        label->SetText("");
        label->gameObject()->SetActive(true);
    }
    // Each hero starts at its own point of the loop, so they don't all move in step.
    for (engine::GameObject* hero : PlayerHeroes()) {
        if (hero != nullptr) {
            PlayIdleLoop(*hero, LookOffset(), false);
        }
    }
    // Counts the swap phases opened on this device. With 0, 1 or 2 stored the hint is due and the
    // count goes up; at 3 it stays away for good.
    const int32_t shown = platform::Prefs::GetInt(kSwapHintPref, 0);
    if (shown <= 2) {
        // The hint runs from the first spawn point to the fourth, so a shorter list can't show it.
        if (const std::vector<engine::GameObject*> spawns = SideSpawnPoints(LocalSide());
            spawns.size() >= 4) {
            if (TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::InitSwap")) {
                board->ShowSwapHint(spawns[0], spawns[3]);
            }
        }
        platform::Prefs::SetInt(kSwapHintPref, shown + 1);
    }
}

std::string Round_Manager::SwapLabel(int32_t seconds) {
    return swap_text + "\n" + std::to_string(seconds);
}

// Update calls this first in every frame, also long after the phase has closed, so whatever runs
// before the swap_finished test runs for the whole match.
void Round_Manager::SwapStep() {
    if (engine::Input::GetMouseButtonDown(kPrimary)) {
        HideSwapHint();
    }
    // The selection is kept here, so a held hero is put back each frame until CloseSwap clears it
    // and turns its physics on again.
    if (swap_finished) {
        // A hero let go of by the close of the phase goes back where it came from.
        if (engine::GameObject* hero = selectedPlayer.get()) {
            PlaceAt(*hero, lastPos);
        }
        return;
    }
    if (swap_text.empty()) {
        swap_text = TextManager::Tr("SWAP_TEXT", "Swap time !");
    }
    const float end =
        swap_startTime + static_cast<float>(MatchDefines::Int("GAME_SWAP_WAIT_TIME", 0));
    // Rounded up, so a started second counts as whole: 4.3 s into a wait of 15 s, 10.7 s are left
    // and the label shows 11.
    const auto v =
        static_cast<int32_t>(std::ceil(std::fabs(engine::Time::realtimeSinceStartup() - end)));
    // The step runs every frame; comparing with the last value plays the sound once per second
    // shown.
    if (v != CurrentSwapCountdownValue) {
        CurrentSwapCountdownValue = v;
        PlaySound("AudioS Timer");
    }
    if (engine::Text* label = swap_Text.get()) {
        label->SetText(SwapLabel(v));
    }
    // The frame of the press only selects the hero, and it follows the pointer from the next frame
    // on. The release is tested apart from both, so a press and release within one frame still
    // ends the drag.
    if (engine::Input::GetMouseButtonDown(kPrimary)) {
        SwapPress(PointerWorld());
    } else if (engine::Input::GetMouseButton(kPrimary)) {
        if (engine::GameObject* hero = selectedPlayer.get()) {
            PlaceAt(*hero, PointerWorld());
        }
    }
    if (engine::Input::GetMouseButtonUp(kPrimary)) {
        SwapRelease();
    }
}

int32_t Round_Manager::SpawnIndexAt(core::Vector2 point) const {
    const TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::SpawnIndexAt");
    return board != nullptr ? board->SpawnIndexAt(point, spawnLayer, LocalSide()) : -1;
}

void Round_Manager::SwapPress(core::Vector2 point) {
    const int32_t index = SpawnIndexAt(point);
    // LocalSide() would answer side 1 without a player control, so the control is tested on its
    // own before a hero is picked up.
    if (!ControlSide().has_value() || index < 0) {
        return;
    }
    const std::vector<engine::GameObject*> heroes = PlayerHeroes();
    // The spawn point's index is also the hero's index in the list. SwapRelease keeps the two in
    // line by calling SwapHeroes after each exchange.
    if (index >= static_cast<int32_t>(heroes.size()) ||
        heroes[static_cast<size_t>(index)] == nullptr) {
        return;
    }
    PlaySound("AudioS HeroSelection");
    engine::GameObject* hero = heroes[static_cast<size_t>(index)];
    selectedPlayer = hero;
    // Taken from the spawn point, not from the hero, so a cancelled drag returns him exactly to
    // his slot. SwapRelease also sends the displaced hero here.
    lastPos = Position(*SideSpawnPoints(LocalSide())[static_cast<size_t>(index)]);
    // Off while the pointer moves the hero; SwapRelease or CloseSwap turns it on again when he is
    // put down.
    SetHeroPhysics(*hero, false);
    hero->transform()->SetAsLastSibling();
}

// Ends a drag in one of three ways: back to lastPos when no spawn point is near, onto his own
// point again, or onto another point, whose hero then takes the place he left.
void Round_Manager::SwapRelease() {
    engine::GameObject* hero = selectedPlayer.get();
    const TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::SwapRelease");
    if (hero == nullptr || !ControlSide().has_value() || board == nullptr ||
        board->HeroOwner(*hero) != LocalSide()) {
        selectedPlayer.reset();
        return;
    }
    const std::vector<engine::GameObject*> spawns = SideSpawnPoints(LocalSide());
    const core::Vector2 at = Position(*hero);
    int32_t nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t k = 0; k < spawns.size(); ++k) {
        const engine::GameObject* spawn = spawns[k];
        if (spawn == nullptr) {
            continue;
        }
        const float d = (Position(*spawn) - at).magnitude();
        // Only points closer than the drop distance count, and the closest of them wins. On equal
        // distances the lower index stays, since the comparison is strict.
        if (d < kSwapDropDistance && d < best) {
            best = d;
            nearest = static_cast<int32_t>(k);
        }
    }
    if (nearest < 0) {
        PlaceAt(*hero, lastPos);
    } else {
        const std::vector<engine::GameObject*> heroes = PlayerHeroes();
        // Stays -1 if the hero is not in the list; he is then placed, but no slots are exchanged.
        int32_t dragged = -1;
        for (size_t i = 0; i < heroes.size(); ++i) {
            if (heroes[i] == hero) {
                dragged = static_cast<int32_t>(i);
            }
        }
        // Done before the slots are compared, so a hero dropped near his own point still snaps
        // onto it.
        PlaceAt(*hero, Position(*spawns[static_cast<size_t>(nearest)]));
        if (dragged >= 0 && dragged != nearest && nearest < static_cast<int32_t>(heroes.size())) {
            engine::GameObject* displaced = heroes[static_cast<size_t>(nearest)];
            if (displaced != nullptr) {
                // lastPos is still the dragged hero's old point here. Dragging from slot 0 to slot
                // 2 sends the hero of slot 2 to point 0, then SwapHeroes(0, 2) exchanges the
                // entries and the deck is told of the new order.
                PlaceAt(*displaced, lastPos);
                const int32_t displacedID = board->HeroID(*displaced);
                const auto [oldSlot, newSlot] = SwapHeroes(dragged, nearest);
                PlayerEntityDeck::instance().replaceHero(displacedID, board->HeroID(*hero), oldSlot,
                                                         newSlot, false);
            }
        }
    }
    // Must come after the exchange, which needs the old value.
    lastPos = Position(*hero);
    SetHeroPhysics(*hero, true);
    selectedPlayer.reset();
}

void Round_Manager::ActiveTeleport() {
    if (TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::ActiveTeleport")) {
        board->OpenSpawnPoints();
    }
}

void Round_Manager::ShowHeroes() {
    RevealHeroes(true);
}

void Round_Manager::ShowEnemies() {
    RevealHeroes(false);
}

void Round_Manager::RevealHeroes(bool ownSide) {
    if (TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::RevealHeroes")) {
        // The index the board hands back spaces the sounds 0.15 s apart: index 0 has no delay,
        // index 3 waits 0.45 s.
        board->RevealHeroes(ownSide, LocalSide(), [this](size_t index) {
            StartCoroutine(PlayHeroSoundAfter(static_cast<float>(index) * 0.15f));
        });
    }
}

engine::Routine Round_Manager::PlayHeroSoundAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    PlayHeroSound();
}

void Round_Manager::PlayHeroSound() {
    PlaySound("AudioS TowerZap");
}

void Round_Manager::CloseSwap() {
    // A hero still held goes back where it came from.
    if (engine::GameObject* hero = selectedPlayer.get()) {
        PlaceAt(*hero, lastPos);
        SetHeroPhysics(*hero, true);
    }
    // Without this, SwapStep would go on putting the hero back at lastPos in every later frame and
    // he could not leave his spawn point.
    selectedPlayer.reset();
    for (engine::GameObject* hero : PlayerHeroes()) {
        if (hero != nullptr) {
            // Drops the random offsets of InitSwap: heroes that have the state are set to its
            // start, and their animators stop.
            PlayIdleLoop(*hero, 0.0f, true);
        }
    }
    HideSwapHint();
}
