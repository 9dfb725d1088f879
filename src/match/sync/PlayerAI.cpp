/*
 * Plays the computer's side of a match with coroutines that advance frame by frame: one plays the
 * computer's own turn, another shops during the opponent's. A turn repeats one path: choose a
 * hero, sweep the arrow around it as a probe, score each direction, launch at the best and follow
 * the move until it rests, then press end turn. The scoring rules come from PlayerAIRules, while
 * this code gathers the board for them and acts on their answer. The match goes on during waits,
 * so the turn is checked again before acting on what a scan found, and currentTask holds the one
 * routine that may run.
 */
#include "match/sync/PlayerAI.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "core/Quaternion.h"
#include "core/Statics.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "match/sync/AI.h"
#include "match/sync/Network_Synchronizator.h"

engine::Ref<PlayerAI> PlayerAI::instance;
int32_t PlayerAI::PlayerPowerTest = 0;

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// The lambda runs once during static initialisation to hand over the reset of both statics. The
// bool only gives it something to initialise.
[[maybe_unused]] const bool kStatics = [] {
    core::Statics::Register("PlayerAI::instance", [] {
        PlayerAI::instance.reset();
        PlayerAI::PlayerPowerTest = 0;
    });
    return true;
}();

// Falls back to default values while no AI object exists. Otherwise the reference points into that
// object, so a routine that keeps it across frames relies on the object staying alive.
const PlayerAIRules::Tuning& CurrentTuning() {
    static const PlayerAIRules::Tuning defaults;
    return AI::instance ? AI::instance->tuning : defaults;
}

// The unit vector "up" turned by theta degrees counter-clockwise.
core::Vector2 Direction(float theta) {
    // An angle of 0 gives (0, 1) and 90 gives (-1, 0), which is to the left.
    return core::Vector2(core::Quaternion::Euler(0.0f, 0.0f, theta) * core::Vector3(0, 1, 0));
}

bool GameAgainstComputer() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI;
}

bool LocalMode() {
    return GameAgainstComputer() ||
           GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL;
}

// Towers and portals that may be aimed at: a portal behind a standing tower is left out.
std::vector<PlayerAIRules::Structure> Aimable(const std::vector<TowerScript*>& towers) {
    std::vector<PlayerAIRules::Structure> out;
    for (const TowerScript* tower : towers) {
        if (tower == nullptr || !tower->gameObject()->activeInHierarchy()) {
            continue;
        }
        const TowerScript* linked = tower->towerLinked.get();
        // A portal counts only when its linked tower is gone or inactive. A plain tower passes
        // whatever it is linked to.
        if (tower->IsPortal() && linked != nullptr && linked->gameObject()->activeInHierarchy()) {
            continue;
        }
        out.push_back({core::Vector2(tower->transform()->position()), tower->GetHp()});
    }
    return out;
}

// Repeats the filter of Aimable in the same order, so entry i here is the tower behind structure i
// there. RoutinePlayHero scores the structures and then looks up the winner here by index, so a
// change to one filter must be made in the other too.
std::vector<const TowerScript*> AimableTowers(const std::vector<TowerScript*>& towers) {
    std::vector<const TowerScript*> out;
    for (const TowerScript* tower : towers) {
        if (tower == nullptr || !tower->gameObject()->activeInHierarchy()) {
            continue;
        }
        const TowerScript* linked = tower->towerLinked.get();
        if (tower->IsPortal() && linked != nullptr && linked->gameObject()->activeInHierarchy()) {
            continue;
        }
        out.push_back(tower);
    }
    return out;
}
}  // namespace

PLAYER_ID EnemyOf(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

// Buys toward one goal at a time: a level-up or a single item. The goal lives in members, so an
// item that is too dear now is kept and tried again on the next call. With an item of cost 500 and
// 300 gold nothing is bought; with 550 gold on a later call it is pressed, and what remains goes
// to spendTheRest.
void PlayerAIPurchases::Run(PlayerAIShop& shop, int32_t power, const PlayerAIRules::Tuning& tuning,
                            core::Random& random) {
    if (power < tuning.playerPower_UseItems) {
        return;
    }
    const auto contains = [](const std::vector<PlayerAIShop::Item>& items, int32_t id) {
        return std::any_of(items.begin(), items.end(),
                           [id](const PlayerAIShop::Item& item) { return item.clientID == id; });
    };
    // Asks the shop afresh on each call, because a purchase changes both the gold and the items on
    // offer.
    const auto buyable = [&shop]() {
        std::vector<PlayerAIShop::Item> out;
        for (const PlayerAIShop::Item& item : shop.UsableItems()) {
            if (item.cost <= shop.Gold()) {
                out.push_back(item);
            }
        }
        return out;
    };
    // Once the goal is reached, everything affordable goes too, in shop order; a press that buys
    // nothing leaves the power buyable, so the presses are bounded.
    const auto spendTheRest = [&]() {
        std::vector<PlayerAIShop::Item> b = buyable();
        for (int32_t presses = 0; !b.empty() && presses < 1001; ++presses) {
            shop.PressItem(b.front().clientID);
            b = buyable();
        }
    };
    const std::vector<PlayerAIShop::Item> usable = shop.UsableItems();
    if (targetedLevelup && !shop.LevelUpInteractable()) {
        targetedLevelup = false;
    }
    // An id of 0 means no item is targeted. A target that has left the usable items is dropped, or
    // the goal would block a new choice for good.
    if (targetItemToBuy != 0 && !contains(usable, targetItemToBuy)) {
        targetItemToBuy = 0;
    }
    if (targetItemToBuy == 0 && !targetedLevelup) {
        // An item is chosen when levelling up is not possible, or on one of two equally likely
        // draws when there are items. The draw is taken only if the level-up is available, so
        // reordering this condition would shift the later draws of a seeded run.
        if (!shop.LevelUpInteractable() || (random.Range(0, 2) == 1 && !usable.empty())) {
            std::vector<int32_t> costs;
            for (const PlayerAIShop::Item& item : usable) {
                costs.push_back(item.cost);
            }
            // The costs are listed in the order of usable, so the returned position indexes that
            // list directly. A negative pick means no choice and leaves the goal empty.
            const int32_t pick = PlayerAIRules::PurchaseTarget(costs, nbTargets, random);
            if (pick >= 0) {
                ++nbTargets;
                targetItemToBuy = usable[static_cast<size_t>(pick)].clientID;
            }
        } else if (shop.Gold() >= shop.LevelUpCost()) {
            targetedLevelup = true;
        }
    }
    // A level-up becomes the goal only when the gold already covers it, so unlike an item it is
    // pressed in the same call.
    if (targetedLevelup) {
        shop.PressLevelUp();
        targetedLevelup = false;
        spendTheRest();
    }
    if (targetItemToBuy != 0 && contains(buyable(), targetItemToBuy)) {
        shop.PressItem(targetItemToBuy);
        targetItemToBuy = 0;
        spendTheRest();
    }
}

PlayerAI::PlayerAI() = default;

// Seeds both generators from one number, so the same seed repeats the same draws. The offset gives
// the item shop a different seed from this object's own.
void PlayerAI::SeedDraws(uint32_t seed) {
    random.Seed(seed);
    itemShop.random.Seed(seed + kItemDraws);
}

void PlayerAI::Awake() {
    instance = this;
}

PlayerAI::~PlayerAI() {
    // Clears the shared reference only if it still points here. A newer PlayerAI may have claimed
    // it in Awake, and destroying the older one must not unset that.
    if (instance.get() == this) {
        instance.reset();
    }
}

void PlayerAI::OnDestroy() {
    if (instance.get() == this) {
        instance.reset();
    }
}

void PlayerAI::Register() {
    engine::ComponentRegistry::Register<PlayerAI>("PlayerAI");
}

// The routines call this after their waits. It is also false once the game has ended or the round
// manager is gone, so they stop in those cases as well.
bool PlayerAI::MyTurn() const {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr && rounds->player_turn == playerID && !Base_Manager::IsGameEnded();
}

// Called by RoutinePlayRound as it finishes, so it only forgets the handle and stops nothing. It
// also shows the arrow again, which that routine hid for a game against the computer.
void PlayerAI::EndRoutine() {
    currentTask = {};
    if (GameAgainstComputer()) {
        if (GameFunctionsController* functions = GameFunctionsController::instance.get()) {
            functions->SetArrowHidden(false);
        }
    }
}

// Stops the previous routine first, so that a shopping pass still waiting from the opponent's
// round cannot run alongside the new turn. Without a shop, no routine runs in the opponent's
// round.
void PlayerAI::OnStartRound() {
    if (currentTask) {
        StopCoroutine(currentTask);
    }
    currentTask = {};
    if (MyTurn()) {
        currentTask = StartCoroutine(RoutinePlayRound());
    } else if (shop != nullptr) {
        currentTask = StartCoroutine(RoutinePlayWhileOpponentRound());
    }
}

void PlayerAI::OnEndTurnRequested() {
    if (currentTask) {
        StopCoroutine(currentTask);
    }
    currentTask = {};
}

void PlayerAI::OnEndGame() {
    OnEndTurnRequested();
}

void PlayerAI::OnConnectionLost() {
    core::Log::Warning("match", "PlayerAI: the connection is lost");
}

// Keeps the order of the control's list and skips heroes that are inactive, cannot be activated,
// are still out for some rounds, or are held by one of the two effects below. An empty result also
// covers a missing PlayerControl.
std::vector<HeroScript*> PlayerAI::PlayableHeroes(PLAYER_ID side) const {
    std::vector<HeroScript*> out;
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return out;
    }
    for (const auto& ref : control->heroesScriptList(side)) {
        HeroScript* hero = ref.get();
        if (hero == nullptr || !hero->gameObject()->activeInHierarchy() || !hero->canBeActivated ||
            hero->deadNbRound > 0) {
            continue;
        }
        const HeroSpellsEffectManager& effects = hero->GetSpellEffectMgr();
        if (effects.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_SPORE) ||
            effects.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_DEADLY_GRIP)) {
            continue;
        }
        out.push_back(hero);
    }
    return out;
}

HeroScript* PlayerAI::GetNextHeroToPlay() {
    const std::vector<HeroScript*> heroes = PlayableHeroes(playerID);
    if (heroes.empty()) {
        return nullptr;
    }
    // The upper bound of Range is exclusive, so the draw is a valid index. The empty list has to
    // be ruled out before it.
    return heroes[static_cast<size_t>(random.Range(0, static_cast<int>(heroes.size())))];
}

// Adds 3 for each tower and 2 for each portal short of two, plus the hits on those still listed.
// One tower with 1 hit and two untouched portals give 3 * 1 + 2 * 0 + 1 = 4.
int32_t PlayerAI::GetPlayer_StructuresLifePointRemoved(PLAYER_ID player) const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return 0;
    }
    int32_t towers = 0;
    int32_t portals = 0;
    int32_t hits = 0;
    for (const TowerScript* tower : control->PlayerTowersList(player)) {
        (tower->IsPortal() ? portals : towers) += 1;
        hits += tower->NumberHit;
    }
    return 3 * (2 - towers) + 2 * (2 - portals) + hits;
}

int32_t PlayerAI::GetPlayer_CoreLifePointRemoved(PLAYER_ID player) const {
    const PlayerControl* control = PlayerControl::Instance();
    const CoreScript* core = control != nullptr ? control->PlayerCoreScript(player) : nullptr;
    return core != nullptr ? core->NumberHit : 0;
}

// Places the arrow on the hero, turned to theta. Scans pass a multiplier of 10 to reach far beyond
// a normal drag, and the final pose before a launch passes 1. The size comes from the last
// ProbeScales call, so that must have run for this hero.
void PlayerAI::PoseArrow(HeroScript& hero, float theta, float lengthMultiplier) {
    HeroArrow* arrow = arrow_.get();
    if (arrow == nullptr) {
        return;
    }
    engine::Transform* t = arrow->transform();
    t->SetLocalScale({probeWidth_, probeLength_, 0.0f});
    t->SetLocalEulerAngles({0.0f, 0.0f, theta});
    t->SetPosition(hero.transform()->position());
    arrow->EnemyArrowLengthMultiplier = lengthMultiplier;
    arrow->gameObject()->SetActive(true);
}

// Reads what the posed arrow touches, after the caller has let kFramesPerProbe frames pass since
// PoseArrow. It also puts the length multiplier back to 1. With no arrow or no collider hit the
// answer is (0, 0), so a miss and a contact at the origin look the same to the scoring.
core::Vector2 PlayerAI::ReadContact() {
    HeroArrow* arrow = arrow_.get();
    if (arrow == nullptr) {
        return {};
    }
    arrow->EnemyArrowLengthMultiplier = 1.0f;
    return arrow->hitMiddle.Collider ? arrow->hitMiddle.Point : core::Vector2{};
}

// Rolls once on whether the computer taps the event in time. On a failed roll nothing is executed,
// and the caller clears the spell either way, so an event is not rolled again on the next frame.
void PlayerAI::DecideQte() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || !control->currentSpell) {
        return;
    }
    if (PlayerAIRules::QteSucceeds(PlayerPowerTest, CurrentTuning(), random)) {
        control->isClickedCurrentSpell = true;
        control->ExecuteActiveSpell();
    }
}

namespace {
// Readies the arrow probe for the hero (it must be the selected hero): the length of a
// full-power drag and the width of the hero's circle.
void ProbeScales(const PlayerControl& control, const HeroScript& hero, float& length,
                 float& width) {
    const float amplitude = control.ComputeHeroMove(MatchDefines::Float("MOVE_MAX_AMPLITUDE", 300));
    // The floor keeps the probe from shrinking to nothing for a hero with hardly any reach.
    length = std::max(control.ArrowScale_Calculation(amplitude), 0.1f);
    width = hero.transform()->localScale().x * hero.ColliderRadius() / 1.3f * 0.0273f;
}
}  // namespace

// Leaves its choice in currentHeroPlaying, since the coroutine itself returns nothing; an empty
// reference means no hero can play. The full scan takes heroes times kScanDirections times
// kFramesPerProbe frames, one pose at a time, because there is a single arrow.
engine::Routine PlayerAI::ComputeNextHeroToPlayRoutine(CoreScript* enemyCore) {
    co_await engine::NextFrame{};
    PlayerControl* control = PlayerControl::Instance();
    std::vector<HeroScript*> heroes = PlayableHeroes(playerID);
    // A hero whose launch was refused earlier this turn is still playable by the general test, so
    // it is taken out here.
    std::erase_if(heroes, [this](const HeroScript* hero) {
        return std::any_of(refused_.begin(), refused_.end(),
                           [hero](const engine::Ref<HeroScript>& r) { return r.get() == hero; });
    });
    if (heroes.empty() || control == nullptr) {
        currentHeroPlaying.reset();
        co_await engine::NextFrame{};
        co_return;
    }
    // With the core missing, dead or still covered by two or more portals, distance to it says
    // nothing useful, so the choice is random. RoutinePlayHero uses the same limit: one portal or
    // none counts as open.
    if (enemyCore == nullptr || enemyCore->GetLife() < 1 || enemyCore->listPortals.size() >= 2) {
        currentHeroPlaying =
            heroes[static_cast<size_t>(random.Range(0, static_cast<int>(heroes.size())))];
        co_await engine::NextFrame{};
        co_return;
    }
    // The hero whose best probe lands nearest the enemy core; a later probe wins a tie.
    HeroScript* winner = nullptr;
    float bestValue = -1.0f;
    const core::Vector2 corePosition = core::Vector2(enemyCore->transform()->position());
    for (HeroScript* hero : heroes) {
        // The selection changes with each candidate and stays on the last one scanned.
        // RoutinePlayRound sets it again to the hero that was chosen.
        control->goSelectedHero = hero->gameObject();
        ProbeScales(*control, *hero, probeLength_, probeWidth_);
        for (int32_t i = 0; i < PlayerAIRules::kScanDirections; ++i) {
            PoseArrow(*hero, PlayerAIRules::ScanDirection(i), 10.0f);
            for (int32_t f = 0; f < PlayerAIRules::kFramesPerProbe; ++f) {
                co_await engine::NextFrame{};
            }
            const core::Vector2 contact = ReadContact();
            // Leaves currentHeroPlaying as it was. The caller checks the turn before reading it,
            // so a stale choice is not launched.
            if (!MyTurn()) {
                co_return;
            }
            const float value = PlayerAIRules::CoreValue(hero->role, corePosition, contact);
            if (value >= bestValue) {
                bestValue = value;
                winner = hero;
            }
        }
    }
    currentHeroPlaying = winner;
    co_await engine::NextFrame{};
}

// Scans all directions for one hero, then launches it at the best. The lists are taken by value so
// that they live in the coroutine's frame through the waits, and the index in best refers back to
// them after the scan.
engine::Routine PlayerAI::RoutinePlayHero(HeroScript* hero, CoreScript* enemyCore,
                                          std::vector<TowerScript*> enemyTowers,
                                          std::vector<HeroScript*> enemyHeroes,
                                          std::vector<TowerScript*> towers) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || hero == nullptr) {
        co_return;
    }
    const PlayerAIRules::Tuning& tuning = CurrentTuning();
    PlayerAIRules::Board board;
    board.role = hero->role;
    for (const HeroScript* enemy : enemyHeroes) {
        board.enemyHeroes.push_back(core::Vector2(enemy->transform()->position()));
    }
    std::vector<HeroScript*> allies;
    for (HeroScript* ally : PlayableHeroes(playerID)) {
        // The test on base HP keeps the division below from dividing by zero. An ally with 30 of
        // 120 HP is entered as 0.25. The two lists grow together, so a scored ally index also
        // finds the hero.
        if (ally != hero && ally->get_baseHP() > 0) {
            allies.push_back(ally);
            board.allies.push_back(
                {core::Vector2(ally->transform()->position()),
                 static_cast<float>(ally->HP()) / static_cast<float>(ally->get_baseHP())});
        }
    }
    const std::vector<const TowerScript*> enemyAimable = AimableTowers(enemyTowers);
    const std::vector<const TowerScript*> ownAimable = AimableTowers(towers);
    board.enemyTowers = Aimable(enemyTowers);
    board.ownTowers = Aimable(towers);
    ProbeScales(*control, *hero, probeLength_, probeWidth_);
    selectedTarget.reset();
    // Carried through the whole scan: ScoreDirection updates it in place for each direction. Hero
    // and tower positions were read once above, while the core's state is read again at each step.
    PlayerAIRules::Best best;
    for (int32_t i = 0; i < PlayerAIRules::kScanDirections; ++i) {
        const float theta = PlayerAIRules::ScanDirection(i);
        PoseArrow(*hero, theta, 10.0f);
        for (int32_t f = 0; f < PlayerAIRules::kFramesPerProbe; ++f) {
            co_await engine::NextFrame{};
        }
        const core::Vector2 contact = ReadContact();
        if (!MyTurn()) {
            co_return;
        }
        if (enemyCore == nullptr || enemyCore->GetLife() < 1) {
            // Nothing is left to win: the routine gives up without launching.
            currentTask = {};
            co_return;
        }
        board.coreOpen = enemyCore->listPortals.size() <= 1;
        board.corePosition = core::Vector2(enemyCore->transform()->position());
        PlayerAIRules::ScoreDirection(board, theta, contact, tuning, best);
    }
    // The index counts within the list of its own kind, so each case must use the list that filled
    // the matching part of the board. With None there is no target, and the launch below keeps
    // full amplitude.
    switch (best.kind) {
        case PlayerAIRules::TargetKind::EnemyHero:
            selectedTarget = enemyHeroes[best.index]->gameObject();
            break;
        case PlayerAIRules::TargetKind::Ally:
            selectedTarget = allies[best.index]->gameObject();
            break;
        case PlayerAIRules::TargetKind::EnemyTower:
            selectedTarget = enemyAimable[best.index]->gameObject();
            break;
        case PlayerAIRules::TargetKind::OwnTower:
            selectedTarget = ownAimable[best.index]->gameObject();
            break;
        case PlayerAIRules::TargetKind::Core:
            selectedTarget = enemyCore->gameObject();
            break;
        case PlayerAIRules::TargetKind::None:
            break;
    }
    PoseArrow(*hero, best.direction, 1.0f);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    float amplitude = MatchDefines::Float("MOVE_MAX_AMPLITUDE", 300);
    // A target shortens the drag to its distance: a hero at (0, 0) and a target at (3, 4) give an
    // amplitude of 5.
    if (const engine::GameObject* target = selectedTarget.get()) {
        amplitude =
            core::Vector3::Distance(hero->transform()->position(), target->transform()->position());
    }
    // Passes the outcome to RoutinePlayRound, which clears the flag before each hero and reads it
    // afterwards.
    launchRefused_ =
        !control->MoveHero(hero->gameObject(), Direction(best.direction), amplitude, true, false);
}

// Plays one whole turn, from the opening pause to the end-turn press. The count of launches and
// the refused heroes belong to this turn alone and are reset first.
engine::Routine PlayerAI::RoutinePlayRound() {
    nbHeroMoved = 0;
    refused_.clear();
    co_await engine::WaitForSecondsRealtime(0.5f);
    PlayerControl* control = PlayerControl::Instance();
    Round_Manager* rounds = Round_Manager::instance.get();
    if (control == nullptr || rounds == nullptr) {
        EndRoutine();
        co_return;
    }
    const PlayerAIRules::Tuning& tuning = CurrentTuning();
    arrow_ = control->goHeroArrow;
    const PlayerAIRules::Handicap handicap =
        PlayerAIRules::HandicapFor(GameAgainstComputer(), PlayerPowerTest, tuning);
    if (GameAgainstComputer()) {
        if (GameFunctionsController* functions = GameFunctionsController::instance.get()) {
            functions->SetArrowHidden(true);
        }
    }
    isVeryWeak = handicap.isVeryWeak;
    isWeak = handicap.isWeak;
    const int32_t limit = PlayerAIRules::LaunchLimit(handicap, tuning);
    bool firstMove = true;
    const PLAYER_ID enemy = EnemyOf(playerID);
    while (MyTurn() && nbHeroMoved < limit) {
        // Gathered anew for each launch, since the previous move may have destroyed towers or
        // changed the heroes.
        CoreScript* enemyCore = control->PlayerCoreScript(enemy);
        std::vector<TowerScript*> enemyTowers = control->PlayerTowersList(enemy);
        std::vector<TowerScript*> ownTowers = control->PlayerTowersList(playerID);
        std::vector<HeroScript*> enemyHeroes;
        for (const auto& ref : control->heroesScriptList(enemy)) {
            if (ref) {
                enemyHeroes.push_back(ref.get());
            }
        }
        co_await ComputeNextHeroToPlayRoutine(enemyCore);
        if (!MyTurn()) {
            EndRoutine();
            co_return;
        }
        HeroScript* hero = currentHeroPlaying.get();
        // Leaves the loop rather than the routine, because the turn still has to be ended below.
        if (hero == nullptr) {
            break;
        }
        control->goSelectedHero = hero->gameObject();
        launchRefused_ = false;
        co_await RoutinePlayHero(hero, enemyCore, std::move(enemyTowers), std::move(enemyHeroes),
                                 std::move(ownTowers));
        // A refused launch counts too. With a limit of 3, one refusal leaves two further tries, so
        // the loop ends even if no launch ever starts.
        ++nbHeroMoved;
        if (launchRefused_) {
            // The launch did not start (its speed at or under the least a launch takes: a
            // slowed hero aimed at a goal beside it), and the hero stays playable: the choice
            // would take it again at every turn of the loop, and the turn, which no clock ends
            // on this side, stood until the overrun guard ended it.
            core::Log::Warning("match", "PlayerAI: the launch of " + hero->gameObject()->name() +
                                            " was refused (speed " +
                                            std::to_string(hero->get_speed()) +
                                            "): it sits out the rest of the turn");
            refused_.emplace_back(hero);
        }
        // Follow the move until it comes to rest, tapping a quick-time event on the way.
        while (true) {
            const Network_Synchronizator* sync = Network_Synchronizator::Instance();
            if (sync == nullptr || !sync->isSamplerActive) {
                break;
            }
            if (control->currentSpell) {
                DecideQte();
                control->currentSpell.reset();
                control->isClickedCurrentSpell = false;
            }
            co_await engine::NextFrame{};
            if (!MyTurn()) {
                EndRoutine();
                co_return;
            }
        }
        const float wait =
            PlayerAIRules::WaitAfterMove(PlayerPowerTest, isWeak, firstMove, tuning, random);
        firstMove = false;
        co_await engine::WaitForSeconds(wait);
        if (!MyTurn()) {
            EndRoutine();
            co_return;
        }
    }
    // In a local game a turn without a launch pauses for 3 seconds before it ends. In other modes
    // the end-turn button must become visible first, and the wait is given up if the UI goes away.
    if (LocalMode()) {
        if (nbHeroMoved == 0) {
            co_await engine::WaitForSeconds(3.0f);
        }
    } else {
        while (rounds->Players_UI && !rounds->Players_UI->get_ButtonEndTurn_Visible()) {
            co_await engine::WaitForSeconds(0.5f);
        }
    }
    // End turn is refused while a move or a spell of the turn is still open (a strike of a
    // power at the turn's end): pressed once, as a refused press left it, the computer's turn,
    // which no clock ends on this device, stood until the overrun guard ended it 30 s past its
    // clock ("busy: nothing" by then, in tutorial matches 3 and 5). It is pressed again every
    // half second until it takes or the turn has passed.
    while (MyTurn() && !control->isEndTurnRequested) {
        rounds->Btn_EndTurn();
        // Checked right after the press, so an accepted one skips the half-second wait.
        if (control->isEndTurnRequested) {
            break;
        }
        co_await engine::WaitForSeconds(0.5f);
    }
    EndRoutine();
}

// Makes one shopping pass per opponent round, after 3 seconds: first the purchases, then the item
// shop. OnStartRound stops it if the round changes before the wait is over.
engine::Routine PlayerAI::RoutinePlayWhileOpponentRound() {
    co_await engine::WaitForSeconds(3.0f);
    // Tested again although OnStartRound did so, because the shop may have gone during the wait.
    if (shop != nullptr) {
        purchases.Run(*shop, PlayerPowerTest, CurrentTuning(), random);
    }
    if (Player_Items* items = Player_Items::get_Instance()) {
        itemShop.Run(*items, PlayerPowerTest, CurrentTuning().playerPower_UseItems);
    }
    currentTask = {};
}
