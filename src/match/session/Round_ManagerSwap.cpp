// The swap phase of the opening: the local player drags his heroes between his four spawn
// points until the countdown ends; and the reveal steps that bring the spawn points and the
// heroes in.
#include <cmath>
#include <limits>
#include <random>

#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "data/PlayerEntityDeck.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/tutorial/SwapHint.h"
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

PLAYER_ID LocalSide() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? control->player_owner : PLAYER_ID::PLAYER_1;
}

std::vector<engine::Ref<engine::GameObject>>* SideSpawners(PLAYER_ID side) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return nullptr;
    }
    return side == PLAYER_ID::PLAYER_1 ? &control->player1Spwaners : &control->player2Spwaners;
}

// The spawn point of a feedback object (its parent).
engine::GameObject* SpawnPoint(const engine::Ref<engine::GameObject>& feedback) {
    engine::GameObject* object = feedback.get();
    engine::Transform* parent = object != nullptr ? object->transform()->parent() : nullptr;
    return parent != nullptr ? parent->gameObject() : nullptr;
}

// The hero's idle loop from a normalised time; the state is optional in the hero's art.
void PlayIdleLoop(HeroScript& hero, float normalizedTime, bool still) {
    engine::Transform* graphics = hero.transform()->Find(kGraphics);
    auto* animator =
        graphics != nullptr ? graphics->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr) {
        return;
    }
    for (int32_t layer = 0; layer < animator->layerCount(); ++layer) {
        if (animator->HasState(layer, "StartIdleLoop")) {
            animator->Play("StartIdleLoop", -1, normalizedTime);
            break;
        }
    }
    if (still) {
        animator->speed = 0.0f;
    }
}

// Where the idle loops start: a look only, so it draws from a source of its own and leaves the
// match's seeded one alone.
float LookOffset() {
    static std::minstd_rand source(20240611u);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(source);
}

core::Vector2 PointerWorld() {
    const core::Vector3 mouse = engine::Input::mousePosition();
    return MatchPointer::ScreenToWorld(core::Vector2(mouse));
}
}  // namespace

void Round_Manager::InitSwap() {
    swap_finished = false;
    swap_startTime = engine::Time::realtimeSinceStartup();
    CurrentSwapCountdownValue = -1;
    if (engine::Text* label = swap_Text.get()) {
        label->SetText("");
        label->gameObject()->SetActive(true);
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        for (const auto& hero : control->playerHeroesScriptList()) {
            if (hero) {
                PlayIdleLoop(*hero, LookOffset(), false);
            }
        }
    }
    const int32_t shown = platform::Prefs::GetInt(kSwapHintPref, 0);
    if (shown <= 2) {
        if (auto* spawners = SideSpawners(LocalSide());
            spawners != nullptr && spawners->size() >= 4) {
            SwapHint::Show(SpawnPoint((*spawners)[0]), SpawnPoint((*spawners)[3]));
        }
        platform::Prefs::SetInt(kSwapHintPref, shown + 1);
    }
}

std::string Round_Manager::SwapLabel(int32_t seconds) {
    return swap_text + "\n" + std::to_string(seconds);
}

void Round_Manager::SwapStep() {
    if (engine::Input::GetMouseButtonDown(kPrimary)) {
        SwapHint::Hide();
    }
    if (swap_finished) {
        // A hero let go of by the close of the phase goes back where it came from.
        if (HeroScript* hero = selectedPlayer.get()) {
            hero->transform()->SetPosition({lastPos.x, lastPos.y, hero->transform()->position().z});
        }
        return;
    }
    if (swap_text.empty()) {
        swap_text = TextManager::Tr("SWAP_TEXT", "Swap time !");
    }
    const float end =
        swap_startTime + static_cast<float>(MatchDefines::Int("GAME_SWAP_WAIT_TIME", 0));
    const auto v =
        static_cast<int32_t>(std::ceil(std::fabs(engine::Time::realtimeSinceStartup() - end)));
    if (v != CurrentSwapCountdownValue) {
        CurrentSwapCountdownValue = v;
        PlaySound("AudioS Timer");
    }
    if (engine::Text* label = swap_Text.get()) {
        label->SetText(SwapLabel(v));
    }
    if (engine::Input::GetMouseButtonDown(kPrimary)) {
        SwapPress(PointerWorld());
    } else if (engine::Input::GetMouseButton(kPrimary)) {
        if (HeroScript* hero = selectedPlayer.get()) {
            const core::Vector2 at = PointerWorld();
            hero->transform()->SetPosition({at.x, at.y, hero->transform()->position().z});
        }
    }
    if (engine::Input::GetMouseButtonUp(kPrimary)) {
        SwapRelease();
    }
}

int32_t Round_Manager::SpawnIndexAt(core::Vector2 point) const {
    auto* spawners = SideSpawners(LocalSide());
    if (spawners == nullptr) {
        return -1;
    }
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapPointAll(point, spawnLayer, engine::QueryTriggers::Collide)) {
        const auto* spawn = collider->gameObject()->GetComponent<SpwanScript>();
        if (spawn == nullptr) {
            continue;
        }
        if (spawn->owner != LocalSide()) {
            return -1;
        }
        for (size_t i = 0; i < spawners->size(); ++i) {
            if (SpawnPoint((*spawners)[i]) == collider->gameObject()) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    return -1;
}

void Round_Manager::SwapPress(core::Vector2 point) {
    PlayerControl* control = PlayerControl::Instance();
    const int32_t index = SpawnIndexAt(point);
    if (control == nullptr || index < 0) {
        return;
    }
    PlayerControl::HeroList& heroes = control->playerHeroesScriptList();
    if (index >= static_cast<int32_t>(heroes.size()) || !heroes[static_cast<size_t>(index)]) {
        return;
    }
    PlaySound("AudioS HeroSelection");
    HeroScript* hero = heroes[static_cast<size_t>(index)].get();
    selectedPlayer = hero;
    auto* spawners = SideSpawners(LocalSide());
    lastPos =
        core::Vector2(SpawnPoint((*spawners)[static_cast<size_t>(index)])->transform()->position());
    hero->SetPhysics(false, "Swap");
    hero->transform()->SetAsLastSibling();
}

void Round_Manager::SwapRelease() {
    HeroScript* hero = selectedPlayer.get();
    PlayerControl* control = PlayerControl::Instance();
    if (hero == nullptr || control == nullptr || hero->owner != LocalSide()) {
        selectedPlayer.reset();
        return;
    }
    auto* spawners = SideSpawners(LocalSide());
    const core::Vector2 at = core::Vector2(hero->transform()->position());
    int32_t nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t k = 0; spawners != nullptr && k < spawners->size(); ++k) {
        const engine::GameObject* spawn = SpawnPoint((*spawners)[k]);
        if (spawn == nullptr) {
            continue;
        }
        const float d = (core::Vector2(spawn->transform()->position()) - at).magnitude();
        if (d < kSwapDropDistance && d < best) {
            best = d;
            nearest = static_cast<int32_t>(k);
        }
    }
    const float z = hero->transform()->position().z;
    if (nearest < 0) {
        hero->transform()->SetPosition({lastPos.x, lastPos.y, z});
    } else {
        PlayerControl::HeroList& heroes = control->playerHeroesScriptList();
        int32_t dragged = -1;
        for (size_t i = 0; i < heroes.size(); ++i) {
            if (heroes[i].get() == hero) {
                dragged = static_cast<int32_t>(i);
            }
        }
        const core::Vector2 target = core::Vector2(
            SpawnPoint((*spawners)[static_cast<size_t>(nearest)])->transform()->position());
        hero->transform()->SetPosition({target.x, target.y, z});
        if (dragged >= 0 && dragged != nearest && nearest < static_cast<int32_t>(heroes.size())) {
            HeroScript* displaced = heroes[static_cast<size_t>(nearest)].get();
            if (displaced != nullptr) {
                displaced->transform()->SetPosition(
                    {lastPos.x, lastPos.y, displaced->transform()->position().z});
                const int32_t displacedID = displaced->heroID;
                const auto [oldSlot, newSlot] = SwapHeroes(dragged, nearest);
                PlayerEntityDeck::instance().replaceHero(displacedID, hero->heroID, oldSlot,
                                                         newSlot, false);
            }
        }
    }
    lastPos = core::Vector2(hero->transform()->position());
    hero->SetPhysics(true, "Swap");
    selectedPlayer.reset();
}

void Round_Manager::ActiveTeleport() {
    for (const PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        auto* spawners = SideSpawners(side);
        for (size_t i = 0; spawners != nullptr && i < spawners->size(); ++i) {
            engine::GameObject* spawn = SpawnPoint((*spawners)[i]);
            if (auto* script = spawn != nullptr ? spawn->GetComponent<SpwanScript>() : nullptr) {
                script->SetState(SpwanScript::ANIM_BEGIN_GAME);
            }
        }
    }
}

void Round_Manager::ShowHeroes() {
    RevealHeroes(true);
}

void Round_Manager::ShowEnemies() {
    RevealHeroes(false);
}

void Round_Manager::RevealHeroes(bool ownSide) {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return;
    }
    const PLAYER_ID local = LocalSide();
    for (size_t i = 0; i < sync->goHeroesList.size(); ++i) {
        const auto& object = sync->goHeroesList[i];
        HeroScript* hero = object ? object->GetComponent<HeroScript>() : nullptr;
        if (hero == nullptr) {
            continue;
        }
        if ((hero->owner == local) == ownSide) {
            StartCoroutine(PlayHeroSoundAfter(static_cast<float>(i) * 0.15f));
            hero->Spawn();
        } else if (ownSide) {
            hero->CheckVisibility(false);
        }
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
    if (HeroScript* hero = selectedPlayer.get()) {
        hero->transform()->SetPosition({lastPos.x, lastPos.y, hero->transform()->position().z});
        hero->SetPhysics(true, "Swap");
    }
    selectedPlayer.reset();
    if (PlayerControl* control = PlayerControl::Instance()) {
        for (const auto& hero : control->playerHeroesScriptList()) {
            if (hero) {
                PlayIdleLoop(*hero, 0.0f, true);
            }
        }
    }
    SwapHint::Hide();
}
