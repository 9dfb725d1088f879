// A finger on a hero (selection for aiming, the tooltip timer) and the hero's readiness to be
// launched: the moves it has left, the idle animation of launchable heroes, the grey look of
// spent ones.

#include "app/pools/Material_Manager.h"
#include "core/Random.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/RawImage.h"
#include "match/heroes/HeroAbilitiesHost.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroRestHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchTutorialHooks.h"
#include "ui/curves/ScalingAnimation.h"
#include "ui/curves/TranslateAnimation.h"

namespace {
constexpr const char* kGraphicsRoot = "Animated_Graphics_Container";
constexpr const char* kGraphics = "Animated_Graphics_Container/Animated_Graphics";
constexpr const char* kFace = "Animated_Graphics_Container/Animated_Graphics/Hero_Image";
constexpr float kFaceSize = 90.0f;

engine::Animator* AnimatorAt(const engine::Transform* root, const char* path) {
    const engine::Transform* found = root->Find(path);
    return found == nullptr ? nullptr : found->gameObject()->GetComponent<engine::Animator>();
}

// The energy recovery power gives the side's heroes extra moves.
bool EnergyRecovers(GameConstants::PLAYER_ID side) {
    const HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's moves left");
    return abilities != nullptr && abilities->HasEnergyRecovery(side);
}
}  // namespace

bool HeroScript::CanBeSelectedNow() const {
    HeroControlHost* control = HeroControlHost::Required("a hero's selection");
    if (control == nullptr || !control->HasPlayerControl()) {
        return false;
    }
    const bool aiTurnOk = heroctx::Mode() != GameConstants::GAME_MODE::AI || heroctx::IsLocalTurn();
    HeroRestHost* rest = HeroRestHost::Required("a hero's selection");
    // The in-match menu is not part of the match scene yet; it never blocks here.
    return heroctx::LocalSide() == GetOwner() && heroctx::TurnSide() == owner && rest != nullptr &&
           rest->CheckAllHeroesInactive("", true) && deadNbRound <= 0 && aiTurnOk;
}

void HeroScript::OnPointerDown() {
    HeroControlHost* control = HeroControlHost::Required("a finger on a hero");
    if (control == nullptr || !control->HasPlayerControl()) {
        return;
    }
    isStatic = true;
    control->FocusHero(gameObject());
    if (CanBeSelectedNow()) {
        control->SelectHero(gameObject(), timerRecall != -1.0f);
    }
    const GameConstants::GAME_MODE mode = heroctx::Mode();
    // The tooltip opens where the press selects nothing to aim: in a replay, outside the own
    // turn, or on the other side's hero of a match on one device; a camouflaged side's heroes
    // keep theirs from the other side's eyes (their timer stays off).
    const bool describes =
        mode == GameConstants::GAME_MODE::REPLAY || !heroctx::IsLocalTurn() ||
        (mode == GameConstants::GAME_MODE::LOCAL && owner != heroctx::LocalSide());
    const HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a finger on a hero");
    const bool hidden = describes && abilities != nullptr && abilities->IsCamouflaged(owner);
    timerShowTooltip = hidden ? -1.0f : 0.0f;
    control->OnHeroFocus(*this);
    if (describes && !hidden) {
        control->ShowHeroTooltip(*this);
    }
    if (mode == GameConstants::GAME_MODE::REPLAY && GetOwner() != heroctx::LocalSide() &&
        heroctx::TurnSide() == owner) {
        heroctx::PlaySound("AudioS EnemySelection");
    }
}

void HeroScript::OnPointerEnter() {
    HeroControlHost* control = HeroControlHost::Required("a finger entering a hero");
    if (control == nullptr || !control->HasPlayerControl() || control->HasSelectedHero() ||
        !CanBeSelectedNow()) {
        return;
    }
    control->SelectHero(gameObject(), timerRecall != -1.0f);
    control->AnchorAimAtPointer();
}

void HeroScript::OnPointerUp() {
    if (HeroControlHost* control = HeroControlHost::Required("a finger leaving a hero")) {
        control->HideTooltips();
    }
    timerShowTooltip = -1.0f;
}

void HeroScript::set_canBeActivated(bool b) {
    // During the tutorial a hero its step keeps from moving keeps its state.
    if (const MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
        tutorial != nullptr && !tutorial->CanMove(this)) {
        return;
    }
    canBeActivated = b;
    if (b) {
        PlayAnim = true;
        SetColor(false);
        // A hero of the local side that may move again takes back the hint to end the turn
        // that its side's last move started (the tutorial frees its heroes again so).
        HeroControlHost* control = HeroControlHost::Required("a hero free to move");
        if (control != nullptr && control->IsLocalPlayer(owner)) {
            control->StopEndTurnButtonPulsing();
        }
    }
}

void HeroScript::CheckNextMove() {
    if (specialAltMoveSup) {
        if (playing || hasBeenMovedByPlayer) {
            specialAltMoveSup = false;
        }
        set_canBeActivated(true);
    } else if (hasBeenMovedByPlayer && EnergyRecovers(owner)) {
        HeroAbilitiesHost::Required("a hero's next move")->OnCheckNextMove(*this);
    }
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
        tutorial->OnHeroCheckNextMove(this);
    }
    playing = false;
    if (!canBeActivated) {
        SetGrayscale(true);
        HeroControlHost* control = HeroControlHost::Required("a spent hero");
        // Only the local side's own last move hints at ending its turn: in the opponent's
        // turn none of the local heroes may move, and the button would pulse (up to twice its
        // size) at each of the opponent's moves.
        if (control != nullptr && control->IsLocalPlayer(owner) &&
            !control->AnyLocalHeroLaunchable()) {
            control->PulseEndTurnButton();
        }
    }
    SetSelectableAnimation(canBeActivated);
}

int32_t HeroScript::GetCountMove() const {
    const int32_t c = canBeActivated ? 1 : 0;
    if (specialAltMoveSup) {
        return c + 1;
    }
    if (EnergyRecovers(owner)) {
        return c + HeroAbilitiesHost::Required("a hero's moves left")
                       ->ExtraMoves(const_cast<HeroScript&>(*this));
    }
    return c;
}

void HeroScript::SetColor(bool grey) {
    shownGrey = grey;
    const engine::Transform* root = transform();
    if (engine::RawImage* face = heroImage.get()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(face->transform())) {
            rect->SetSizeDelta({kFaceSize, kFaceSize});
        }
        face->transform()->SetRotation(core::Quaternion::Identity());
        face->transform()->SetLocalRotation(core::Quaternion::Identity());
    }
    const bool aiWaiting =
        heroctx::Mode() == GameConstants::GAME_MODE::AI && !heroctx::IsLocalTurn();
    engine::Animator* graphics = AnimatorAt(root, kGraphics);
    engine::Animator* faceAnimator = AnimatorAt(root, kFace);
    if (grey || aiWaiting) {
        if (graphics != nullptr) {
            graphics->Play("NoAnim");
        }
        if (faceAnimator != nullptr) {
            faceAnimator->Play("NoAnim", 1);
            faceAnimator->transform()->SetLocalRotation(core::Quaternion::Identity());
        }
        SetSelectableAnimation(false);
        return;
    }
    if (heroctx::TurnSide() != owner || heroctx::Mode() == GameConstants::GAME_MODE::REPLAY ||
        graphics == nullptr || deadNbRound > 0 ||
        spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_SPORE) ||
        spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_DEADLY_GRIP) ||
        Base_Manager::IsGameEnded()) {
        return;
    }
    SetSelectableAnimation(true);
    const float t = core::Random::Visual().Value();
    graphics->Play("StartIdleLoop", -1, t);
    if (faceAnimator != nullptr && !isMoving) {
        faceAnimator->Play("ShakeRotation", 1, t);
    }
}

void HeroScript::SetSelectableAnimation(bool enabled) {
    selectableAnimation = enabled;
    engine::Transform* root = transform()->Find(kGraphicsRoot);
    if (root == nullptr) {
        return;
    }
    const std::string layer = engine::LayerMask::LayerToName(gameObject()->layer());
    if (layer == "PLAYER1_FLY" || layer == "PLAYER2_FLY") {
        if (auto* scaling = root->gameObject()->GetComponent<ScalingAnimation>()) {
            scaling->SetEnabled(enabled);
        }
    } else if (layer == "PLAYER1_HERO" || layer == "PLAYER2_HERO") {
        if (auto* translate = root->gameObject()->GetComponent<TranslateAnimation>()) {
            translate->SetEnabled(enabled);
        }
    }
}

void HeroScript::SetGrayscale(bool setGray) {
    grayscale = setGray;
    if (engine::RawImage* face = heroImage.get()) {
        const Material_Manager* materials = Material_Manager::Instance.get();
        face->material = setGray && materials != nullptr ? materials->grayscaleMaterial : nullptr;
        if (setGray && face->material == nullptr) {
            if (materials == nullptr) {
                engine::WarnMissingPiece(gameObject(), "Material_Manager in its scene (grey face)");
            } else {
                engine::WarnMissingPiece(materials->gameObject(), "grayscaleMaterial");
            }
        }
    }
}
