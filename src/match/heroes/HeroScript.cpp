#include "match/heroes/HeroScript.h"

#include <algorithm>

#include "engine/Routine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"

void HeroAlterationMgr::AddAlterationSpecial(ALTERATION_TYPES type, int32_t rounds) {
    specials_[type] = rounds;
}

bool HeroAlterationMgr::HasSpecialAlterationID(ALTERATION_TYPES type) const {
    return specials_.count(type) != 0;
}

void HeroAlterationMgr::RemoveAlterationSpecial(ALTERATION_TYPES type) {
    specials_.erase(type);
}

void HeroAlterationMgr::AddAlterationCaract(const std::string& stat, float value, int32_t rounds) {
    caracts_[stat].push_back(Caract{value, rounds});
}

float HeroAlterationMgr::GetCaractAlterationsValue(const std::string& stat) const {
    const auto found = caracts_.find(stat);
    if (found == caracts_.end()) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const Caract& entry : found->second) {
        sum += entry.value;
    }
    return sum;
}

void HeroAlterationMgr::RemoveCaractValue(const std::string& stat, float value) {
    const auto found = caracts_.find(stat);
    if (found == caracts_.end()) {
        return;
    }
    float left = value;
    for (Caract& entry : found->second) {
        if (left <= 0.0f) {
            break;
        }
        if (entry.value <= left) {
            left -= entry.value;
            entry.value = 0.0f;
        } else {
            entry.value -= left;
            left = 0.0f;
        }
    }
    auto& entries = found->second;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Caract& entry) { return entry.value == 0.0f; }),
                  entries.end());
    if (entries.empty()) {
        caracts_.erase(found);
    }
}

void HeroScript::Awake() {
    SetSpeed(speed);
}

void HeroScript::Start() {
    GoCIRoundBased::Start();
}

void HeroScript::SetSpeed(float value) {
    speed = std::min(value, kMaxSpeed);
}

engine::Rigidbody2D* HeroScript::body() const {
    return gameObject()->GetComponent<engine::Rigidbody2D>();
}

engine::CircleCollider2D* HeroScript::circleCollider() const {
    return gameObject()->GetComponent<engine::CircleCollider2D>();
}

float HeroScript::ColliderRadius() const {
    const engine::CircleCollider2D* circle = circleCollider();
    return circle == nullptr ? 0.0f : circle->radius();
}

HeroSpellsManager* HeroScript::spells() const {
    return gameObject()->GetComponent<HeroSpellsManager>();
}

void HeroScript::FixedUpdate() {
    engine::Rigidbody2D* rb = body();
    if (rb == nullptr || rb->isKinematic()) {
        return;
    }
    const float sqrSpeed = rb->velocity().sqrMagnitude();
    if (sqrSpeed > GameConstants::SQR_VELOCITY_MINIMUM) {
        isMoving = true;
    } else if (isMoving) {
        StopMovement();
    }
}

void HeroScript::StopMovement() {
    if (engine::Rigidbody2D* rb = body()) {
        rb->SetVelocity({0.0f, 0.0f});
    }
    isMoving = false;
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->OnHeroStopMoving(this);
    }
    StartCoroutine(EndOfMoveRoutine());
}

engine::Routine HeroScript::EndOfMoveRoutine() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitForFixedUpdate{};
    }
    OnEndOfMove();
}

void HeroScript::OnEndOfMove() {
    isActivated = false;
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    control->CheckAllHeroesInactive("HeroScript - end of move", false);
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (owner == control->player_owner_AI() && rounds != nullptr && rounds->player_turn == owner) {
        control->isRemainingAction = control->CheckPossibleAction();
        if (!control->isRemainingAction) {
            Round_Manager::instance->Btn_EndTurn();
        }
    }
}

void HeroScript::InitHeroWithHeroInfo(int32_t index, bool resetHp, bool isFirst, bool wasOctopus) {
    (void)index;
    (void)resetHp;
    (void)isFirst;
    (void)wasOctopus;
    SetSpeed(speed);
}

void HeroScript::SetOpponentVisibility(bool visible, bool isReplayRefresh) {
    (void)isReplayRefresh;
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL) {
        return;
    }
    opponentVisible = visible;
}

void HeroScript::SetColor(bool notMovable) {
    shownNotMovable = notMovable;
    if (notMovable) {
        selectableAnimation = false;
    }
}

void HeroScript::SetPhysics(bool activated, const std::string& debug) {
    (void)debug;
    if (activated && GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::PVP) {
        const PlayerControl* control = PlayerControl::Instance();
        if (control != nullptr && !control->IsPlayerTurn()) {
            return;
        }
    }
    if (engine::CircleCollider2D* circle = circleCollider()) {
        circle->SetEnabled(activated);
    }
    if (engine::Rigidbody2D* rb = body()) {
        rb->SetBodyType(activated ? engine::RigidbodyType2D::Dynamic
                                  : engine::RigidbodyType2D::Kinematic);
    }
}

void HeroScript::OnPointerPress() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    control->goHeroFocused = gameObject();
    const Round_Manager* rounds = Round_Manager::instance.get();
    const bool aiTurnOk =
        GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::AI || control->IsPlayerTurn();
    if (GetOwner() == control->player_owner && rounds != nullptr &&
        rounds->player_turn == GetOwner() && control->CheckAllHeroesInactive("", true) &&
        deadNbRound <= 0 && aiTurnOk) {
        if (recallTime >= 0.0f) {
            control->CancelRecall();
        }
        control->SelectHero(gameObject());
    }
    control->OnHeroFocus(this);
}

void HeroScript::OnHeroPlay() {
    ++movesPlayed;
}

void HeroScript::ResetSpells() {
    hasSpellInProgress = -1;
    hasSpellActive = false;
}

void HeroScript::Register() {
    engine::ComponentRegistry::Register<HeroScript>("HeroScript")
        .Base<GoCIRoundBased>()
        .Member("owner", &HeroScript::owner)
        .Member("uniqueID", &HeroScript::uniqueID)
        .Member("heroID", &HeroScript::heroID)
        .Member("heroEntityTier", &HeroScript::heroEntityTier)
        .Member("heroPlace", &HeroScript::heroPlace)
        .Member("speed", &HeroScript::speed)
        .Member("goHeroCircle", &HeroScript::goHeroCircle)
        .Member("targetImage", &HeroScript::targetImage);
}
