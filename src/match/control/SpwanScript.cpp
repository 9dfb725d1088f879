/*
 * Runs a spawn point: its glow and burst, and the recall of the selected hero when it is pressed.
 * The looks follow SetState, which is called directly and also subscribed to the hero-selected
 * event between Start and OnDestroy. A press checks the selected hero with AcceptsRecallOf, takes
 * the recall time from the distance and hands the launch to the player control. The control's
 * spawnTarget is shared by all points: while it is set, no point accepts another recall or shows
 * the recall look. Base spawn points additionally depend on the teleportation power, which the
 * control host answers for.
 */
#include "match/control/SpwanScript.h"

#include <algorithm>
#include <cmath>

#include "app/bus/Messenger.h"
#include "app/pools/Material_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroVisionHooks.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using GAME_MODE = GameConstants::GAME_MODE;

bool CarriesOctopus(const HeroScript& hero) {
    return hero.heroAlterationMgr.HasSpecialAlterationID(
        GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
}

}  // namespace

// Picks the first look, then subscribes. Base spawn points start switched off in every mode.
void SpwanScript::Start() {
    for (auto& entry : feedbackSpawnerSelected) {
        entry.reset();
    }
    bool idle = false;
    if (!isBaseSpawner) {
        switch (GameConstants::GAME_MODE_CURRENT) {
            case GAME_MODE::PVP:
            case GAME_MODE::AI:
                idle = IsLocalSide();
                break;
            case GAME_MODE::LOCAL:
                // This only asks for IDLE; SetState still tests the side, so a point that is not
                // on the local side gets the off look even here.
                idle = true;
                break;
            case GAME_MODE::REPLAY:
                idle = HeroReplayView::IsWatchingPlayer(owner);
                break;
        }
    }
    SetState(idle ? IDLE : DESACTIVATED);
    // The flag keeps a repeated Start from adding the listener twice and lets OnDestroy remove it
    // only if it was added.
    if (!subscribed_) {
        Messenger::AddListener(MatchEvents::EVENT_HERO_SELECTED, this, &SpwanScript::SetState);
        subscribed_ = true;
    }
}

// The bus was given this object's pointer, so the listener has to go before the object does.
void SpwanScript::OnDestroy() {
    if (subscribed_) {
        Messenger::RemoveListener(MatchEvents::EVENT_HERO_SELECTED, this, &SpwanScript::SetState);
        subscribed_ = false;
    }
}

bool SpwanScript::IsLocalSide() const {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && owner == control->player_owner;
}

// False while the control or the round manager is missing, which refuses recalls instead of
// guessing whose turn it is.
bool SpwanScript::IsLocalTurn() const {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::instance.get();
    return control != nullptr && rounds != nullptr && rounds->player_turn == control->player_owner;
}

bool SpwanScript::IdleGlowOn() const {
    return particleIDLE && particleIDLE->activeSelf();
}

bool SpwanScript::BurstOn() const {
    return particle && particle->activeSelf();
}

void SpwanScript::ShowIdleLook() {
    ui::SetShown(particle, false);
    ui::SetShown(particleIDLE, true);
}

void SpwanScript::ShowOffLook() {
    ui::SetShown(particle, false);
    ui::SetShown(particleIDLE, false);
}

// Switching the first child off and on again makes its effect play from the beginning, even when
// the glow was already showing.
void SpwanScript::RestartIdleChild() {
    engine::GameObject* glow = particleIDLE.get();
    if (glow == nullptr || glow->transform()->childCount() == 0) {
        return;
    }
    engine::GameObject* child = glow->transform()->GetChild(0)->gameObject();
    child->SetActive(false);
    child->SetActive(true);
}

// Scales the burst with the health the hero has lost. If the curve returns its input, 25 HP of 100
// gives x = 0.75, so a count of 23, rotations from 128 to 281 and a time scale of 2.5. At x = 0
// the values are 3, 5, 45 and 1.
void SpwanScript::ShowRecallLook(const HeroScript& hero) {
    ui::SetShown(particleIDLE, true);
    RestartIdleChild();
    ui::SetShown(particle, true);
    const PlayerControl* control = PlayerControl::Instance();
    // The floor of 1 keeps the division below valid for a hero whose base HP is 0.
    const int32_t baseHp = std::max(1, hero.get_baseHP());
    const float missing = 1.0f - static_cast<float>(hero.HP()) / static_cast<float>(baseHp);
    const float x = control != nullptr ? control->particleSpawnCount.Evaluate(missing) : missing;
    burst.count = static_cast<int32_t>(x * 27.0f) + 3;
    burst.rotationMin = static_cast<int32_t>(x * 165.0f) + 5;
    burst.rotationMax = static_cast<int32_t>(x * 315.0f) + 45;
    burst.timeScale = 2.0f * x + 1.0f;
    if (auto* system = particle ? particle->GetComponent<engine::ParticleSystem>() : nullptr) {
        system->main.simulationSpeed = burst.timeScale;
        // Only the first burst is adjusted, and a system without bursts just gets the new speed.
        if (!system->emission.bursts.empty()) {
            system->emission.bursts[0].count = burst.count;
        }
    }
}

// Takes an int because the event carries the state as one; a value without a case changes nothing.
// An early return in a case leaves the current look as it is rather than switching it off.
void SpwanScript::SetState(int state) {
    const PlayerControl* control = PlayerControl::Instance();
    const ControlHost* host = ControlHost::Required("a spawn point");
    switch (state) {
        case IDLE: {
            if (control != nullptr && control->spawnTarget.get() == gameObject()) {
                return;  // a recall to this point is under way
            }
            // An ordinary point is open at all times, a base point only while its side has the
            // teleportation power.
            const bool open =
                !isBaseSpawner || (host != nullptr && host->TeleportationActive(owner));
            if (IsLocalSide() && open) {
                ShowIdleLook();
            } else {
                ShowOffLook();
            }
            return;
        }
        case SELECTED: {
            // Without the teleportation power (and without its host) the look never shows.
            if (control == nullptr || control->spawnTarget || host == nullptr) {
                return;
            }
            const HeroScript* selected = control->SelectedHero();
            if (isBaseSpawner && selected != nullptr && !host->TeleportationActive(owner)) {
                return;
            }
            // The look needs the teleportation power of the selected hero's side; for a base
            // spawn point it shows only while the hero may still teleport, as a press would
            // recall him there.
            const PLAYER_ID side = selected != nullptr ? selected->owner : owner;
            if (!host->TeleportationActive(side) || !host->HasTeleportList(side)) {
                return;
            }
            if (isBaseSpawner && selected != nullptr && !host->MayTeleport(side, *selected)) {
                return;
            }
            if (IsLocalSide() && IsLocalTurn() && selected != nullptr &&
                !CarriesOctopus(*selected)) {
                ShowRecallLook(*selected);
            }
            return;
        }
        // Ends the burst and returns its stored numbers to their defaults; the idle glow stays as
        // it was.
        case ACTIVATED:
            ui::SetShown(particle, false);
            burst = Burst{};
            return;
        case DESACTIVATED:
            ShowOffLook();
            return;
        // Shows the glow without testing the side, unlike IDLE.
        case ANIM_BEGIN_GAME:
            ui::SetShown(particleIDLE, true);
            RestartIdleChild();
            return;
        default:
            return;
    }
}

// Recolours the flag and the recall particles for the new side. The glow is not refreshed here, so
// it follows the new owner only at the next SetState.
void SpwanScript::SetOwner(PLAYER_ID side) {
    owner = side;
    const core::Color colour =
        side == PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_1_COLOR : GameConstants::PLAYER_2_COLOR;
    if (engine::Transform* flag = transform()->Find("Flag")) {
        if (auto* image = flag->gameObject()->GetComponent<engine::Image>()) {
            image->color = colour;
        }
    }
    const Material_Manager* materials = Material_Manager::Instance.get();
    auto* system = particle ? particle->GetComponent<engine::ParticleSystem>() : nullptr;
    if (materials != nullptr && system != nullptr) {
        system->sharedMaterial =
            side == PLAYER_ID::PLAYER_1 ? materials->red_recall_mat : materials->blue_recall_mat;
    }
}

// The time grows in a straight line from kNearTime to kFarTime over kTimeRange beyond the near
// distance; halfway along that range it is the mean of the two, and farther out it stays at
// kFarTime. Base points and near heroes give -1 instead of a time.
float SpwanScript::RecallTimeFor(const HeroScript& hero) const {
    if (isBaseSpawner) {
        return -1.0f;
    }
    const core::Vector3 a = hero.transform()->position();
    const core::Vector3 b = transform()->position();
    // Measured in the plane, so a difference in depth between hero and point does not lengthen the
    // recall.
    const float d = (core::Vector2(a) - core::Vector2(b)).magnitude();
    if (d <= kNearDistance) {
        return -1.0f;
    }
    const float t = std::clamp((d - kNearDistance) / kTimeRange, 0.0f, 1.0f);
    return std::min(kFarTime, kNearTime + (kFarTime - kNearTime) * t);
}

// An ordinary point needs the local side, the local turn, a hero without the octopus and no recall
// under way. A base point also needs the power, the teleport list and the host's consent for this
// hero.
bool SpwanScript::AcceptsRecallOf(const HeroScript& hero) const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || !IsLocalSide() || !IsLocalTurn() || CarriesOctopus(hero) ||
        control->spawnTarget) {
        return false;
    }
    if (!isBaseSpawner) {
        return true;
    }
    const ControlHost* host = ControlHost::Required("a spawn point");
    return host != nullptr && host->TeleportationActive(hero.owner) &&
           host->HasTeleportList(hero.owner) && host->MayTeleport(hero.owner, hero);
}

void SpwanScript::OnPress() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    HeroScript* selected = control->SelectedHero();
    // Tested before spawnTarget is set below, since the test refuses any hero while a target
    // exists.
    const bool eligible = selected != nullptr && AcceptsRecallOf(*selected);
    if (eligible && !selected->spellEffectMgr.HasSpellEffect(
                        HeroSpellsEffectManager::SPELL_EFFECT_DEADLY_GRIP)) {
        // Set before the launch, so the point already counts as the target while LaunchRecall
        // runs. Whether the recall was taken is read afterwards from spwanCurrent.
        control->spawnTarget = gameObject();
        const float time = RecallTimeFor(*selected);
        control->LaunchRecall(gameObject(), analytics_field, time);
        // A refused recall (too little turn time) leaves no target behind, so that the
        // spawn points stay open for another try this turn.
        if (control->spwanCurrent.get() != gameObject()) {
            control->spawnTarget.reset();
        }
        // The selection is dropped whether the recall was launched or refused, so another try
        // starts by selecting the hero again.
        control->goSelectedHero.reset();
        return;
    }
    const Round_Manager* rounds = Round_Manager::instance.get();
    // A press that recalls nobody explains the point instead, but only once the match has started
    // and not on a base point.
    if (rounds != nullptr && rounds->isStarted && !isBaseSpawner) {
        if (ControlHost* host = ControlHost::Required("a spawn point")) {
            host->ShowToolTipTeleport(gameObject());
        }
    }
}

void SpwanScript::OnMouseUp() {
    // The routine is stopped by name, so this string has to stay equal to the one it was started
    // with.
    StopCoroutine("waitBeforeShowToolTip");
    showToolTip = false;
    if (ControlHost* host = ControlHost::Required("a spawn point")) {
        host->HideToolTips();
    }
}

engine::Routine SpwanScript::waitBeforeShowToolTip() {
    co_await engine::WaitForSeconds(0.2f);
    // The flag is read again after the wait, so a release within the 0.2 seconds leaves no
    // tooltip.
    if (showToolTip) {
        if (ControlHost* host = ControlHost::Required("a spawn point")) {
            host->ShowToolTipTeleport(gameObject());
        }
    }
}

void SpwanScript::DesactivateImg() {
    // The first call only uses up the flag and changes nothing; later calls return the point to
    // idle and clear the recall target.
    if (firstTime) {
        firstTime = false;
        return;
    }
    SetState(IDLE);
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->spawnTarget.reset();
    }
}

// Puts a pooled marker on each living hero of the player. A hero and its marker share the same
// index, and heroes beyond the size of the marker array get none. A filled entry is overwritten,
// so the markers have to be released before they are shown again.
void SpwanScript::ShowSpawnerSelectedFeedback() {
    const PlayerControl* control = PlayerControl::Instance();
    Prefabs_Container* pools = Prefabs_Container::instance.get();
    if (control == nullptr || pools == nullptr) {
        return;
    }
    const auto& heroes = control->playerHeroesScriptList();
    for (size_t i = 0; i < heroes.size() && i < feedbackSpawnerSelected.size(); ++i) {
        HeroScript* hero = heroes[i].get();
        if (hero == nullptr || hero->deadNbRound > 0) {
            continue;
        }
        engine::GameObject* feedback =
            pools->GetGO(Prefabs_Container::PREFAB_TELEPORT_FEEDBACK, hero->transform()->position(),
                         core::Quaternion::identity());
        if (feedback == nullptr) {
            continue;
        }
        feedbackSpawnerSelected[i] = feedback;
        if (engine::Transform* graphics =
                hero->transform()->Find("Animated_Graphics_Container/Animated_Graphics")) {
            // Parented to the hero's graphics so that it moves with them; if that child is
            // missing, the marker stays where the hero stood.
            feedback->transform()->SetParent(graphics);
            feedback->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
        if (auto* animator = feedback->GetComponent<engine::Animator>()) {
            // A pooled object may come back in the middle of its last animation, so it is put at
            // the start of this state.
            animator->Play("NoAnim", -1, 0.0f);
        }
    }
}

// Hands the markers back under the same prefab key they were taken with. The entries are emptied
// even when the pool is gone, so no stale reference remains.
void SpwanScript::ReleaseSpawnerSelectedFeedbacks() {
    Prefabs_Container* pools = Prefabs_Container::instance.get();
    for (auto& entry : feedbackSpawnerSelected) {
        if (pools != nullptr && entry) {
            pools->ReleaseGO(Prefabs_Container::PREFAB_TELEPORT_FEEDBACK, entry.get());
        }
        entry.reset();
    }
}

// Binds the members set from outside by name; the strings have to match the stored data, whatever
// the fields are called.
void SpwanScript::Register() {
    engine::ComponentRegistry::Register<SpwanScript>("SpwanScript")
        .Member("owner", &SpwanScript::owner)
        .Member("jungle", &SpwanScript::jungle)
        .Member("isBaseSpawner", &SpwanScript::isBaseSpawner)
        .Member("isActivated", &SpwanScript::isActivated)
        .Member("imgActivation", &SpwanScript::imgActivation)
        .Member("particle", &SpwanScript::particle)
        .Member("particleIDLE", &SpwanScript::particleIDLE)
        .Member("analytics_field", &SpwanScript::analytics_field);
}
